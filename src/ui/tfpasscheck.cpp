/*
 * Asks for a password and closes as accepted only when PasswordDigest accepts it. The OK button
 * leads to check() and not straight to accept(), so a wrong entry leaves the dialog open. Each
 * failure raises m_attempts, emits wrongPassword, shows a warning and then waits in a local event
 * loop.
 */
#include "ui/tfpasscheck.h"

#include "core/admin/passworddigest.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

TfPassCheck::TfPassCheck(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fPassCheck"));
    setWindowTitle(tr("Hasło"));
    auto *layout = new QFormLayout(this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("EdPass"));
    m_field->setEchoMode(QLineEdit::Password);
    layout->addRow(tr("&Podaj hasło"), m_field);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfPassCheck::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

void TfPassCheck::check()
{
    // A password that could not be read back is handled like a wrong one, with the same count and
    // wait; just the message differs.
    const admin::PasswordDigest::Check c = admin::PasswordDigest::CheckPass(m_field->text());
    if (c == admin::PasswordDigest::Check::Accepted) {
        m_accepted = true;
        accept();
        return;
    }
    m_accepted = false;
    ++m_attempts;
    Q_EMIT wrongPassword(m_attempts);
    ModalDialogs::warning(this, tr("Hasło"),
                          c == admin::PasswordDigest::Check::ReadError ? tr("Błąd odczytu hasła") : tr("Błędne hasło"));
    // The wait keeps the window painted but takes no input.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait starts once the warning is closed. The third failure waits 3 x 200 = 600 ms.
    QEventLoop wait;
    QTimer::singleShot(delayMs(m_attempts), &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}
