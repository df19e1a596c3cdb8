/*
 * Shows plain messages in an information box under a fixed title, and errors in a critical box
 * under the title given by the caller.
 */
#include "ui/databasemessageboxes.h"

#include "ui/modaldialogs.h"

#include <QMessageBox>

void DatabaseMessageBoxes::showMessage(const QString &text)
{
    ModalDialogs::information(m_parent, QStringLiteral("Kelvara"), text);
}

void DatabaseMessageBoxes::showError(const QString &title, const QString &text)
{
    ModalDialogs::critical(m_parent, title, text);
}
