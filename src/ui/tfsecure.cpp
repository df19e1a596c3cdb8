/*
 * Changes the password through three masked fields. confirm() checks the old password, then
 * compares the two new entries, then saves; each failure warns and returns with the dialog open,
 * so accept() is reached only after SavePass succeeded.
 */
#include "ui/tfsecure.h"

#include "core/admin/passworddigest.h"
#include "core/app/userstore.h"
#include "ui/modaldialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

TfSecure::TfSecure(bool passwordExists, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSecure"));
    setWindowTitle(tr("Zmień hasło"));
    auto *layout = new QFormLayout(this);
    const auto field = [this](const char *name) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setEchoMode(QLineEdit::Password);
        return f;
    };
    m_old = field("EdOld");
    m_new = field("EdNew");
    m_repeat = field("EdRepeat");
    // The enabled state is also the record of whether a password exists: confirm() reads it to
    // decide if the old one must be checked.
    m_old->setEnabled(passwordExists);
    layout->addRow(tr("&Stare hasło"), m_old);
    layout->addRow(tr("&Nowe hasło"), m_new);
    layout->addRow(tr("&Powtórz nowe hasło"), m_repeat);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfSecure::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

void TfSecure::confirm()
{
    // A disabled field skips CheckPass altogether. Any result but Accepted, a read error included,
    // refuses the change with the same message.
    if (m_old->isEnabled()
        && admin::PasswordDigest::CheckPass(m_old->text()) != admin::PasswordDigest::Check::Accepted) {
        ModalDialogs::warning(this, windowTitle(), tr("Błędne hasło"));
        return;
    }
    if (m_new->text() != m_repeat->text()) {
        ModalDialogs::warning(this, windowTitle(), tr("Wpisane hasła nie są identyczne"));
        return;
    }
    if (!admin::PasswordDigest::SavePass(m_repeat->text())) {
        ModalDialogs::warning(this, windowTitle(), UserStore::writeFailure());
        return;
    }
    accept();
}
