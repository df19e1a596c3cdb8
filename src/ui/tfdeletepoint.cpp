/*
 * Builds a modal-style yes or no question around a text given by the caller. The answer is the
 * dialog's result: accepted for "Ok", rejected for "Anuluj" or Esc.
 */
#include "ui/tfdeletepoint.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfDeletePoint::TfDeletePoint(const QString &question, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fDeletePoint"));
    setWindowTitle(tr("Usuwanie"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(question, this);
    m_label->setObjectName(QStringLiteral("Label1"));
    // Changes a copy of the label's own font, so family and size stay as the style sets them.
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    layout->addWidget(new QLabel(tr("Uwaga: zostaną usunięte wszystkie wczytane pomiary"), this));
    // The roles do the work here: they decide the button order on each platform and which of the
    // accepted and rejected signals a click sends.
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    QPushButton *cancel = buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    // Deleting takes a deliberate click: Enter, and the focus the dialog opens with, mean "Anuluj".
    ok->setAutoDefault(false);
    cancel->setDefault(true);
    cancel->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
