/*
 * Shows each message in a modal box over m_parent, so the caller waits until the user closes it.
 */
#include "ui/databasemessageboxes.h"

#include <QMessageBox>

void DatabaseMessageBoxes::showMessage(const QString &text)
{
    QMessageBox::information(m_parent, QStringLiteral("Kelvara"), text);
}

void DatabaseMessageBoxes::showError(const QString &title, const QString &text)
{
    QMessageBox::critical(m_parent, title, text);
}
