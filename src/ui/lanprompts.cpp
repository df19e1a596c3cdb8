/*
 * Puts the questions of the LAN copy and import to the user as modal dialogs, all run through
 * ModalDialogs, so an installed answerer can reply to them. The password dialog is built here and
 * loops on itself until the check passes or the user cancels; the import prompts pass on to the
 * shared import dialogs with the window as parent.
 */
#include "ui/lanprompts.h"

#include "core/lan/loggerpasswordcheck.h"
#include "ui/importcommands.h"
#include "ui/modaldialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

bool DialogPasswordPrompt::askLoggerPassword(lan::LoggerPasswordCheck &check)
{
    // The logger's four digits, masked; the dialog stays open after a wrong answer.
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("fLoggerPassword"));
    dialog.setWindowTitle(tr("Hasło"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(tr("&Podaj 4 cyfrowe hasło urządzenia"), &dialog);
    auto *field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("EdtPin"));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(4);
    // Admits digits only, but also fewer than four, so a short entry can be submitted and is
    // judged by the check.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), field));
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(new QLabel(tr("(Domyślne hasło 8075, hasło można wyłączyć w urządzeniu)"), &dialog));
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK is not tied straight to accept: only a passed check closes the dialog. After a wrong
    // answer the wait starts once the warning is closed, and the field can then be used again.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (check.submit(field->text())) {
            dialog.accept();
            return;
        }
        ModalDialogs::warning(&dialog, tr("Hasło"), tr("Błędne hasło"));
        check.waitPenalty();
    });
    return ModalDialogs::exec(dialog) == QDialog::Accepted;
}

bool LanImportPrompts::askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg)
{
    return ImportDialogs::askRegistration(m_window, m_devicesXml, deviceType, id, channelCount, reg, m_askNames);
}

bool LanImportPrompts::askMismatchContinue(const QString &message)
{
    return ImportDialogs::askMismatchContinue(m_window, message);
}

void LanImportPrompts::warn(const QString &text)
{
    ModalDialogs::warning(m_window, QStringLiteral("Kelvara"), text);
}

void LanImportPrompts::progress(int)
{
    // The count is not shown; handling the pending events here keeps the window responsive, so
    // other handlers can run in the middle of an import.
    QCoreApplication::processEvents();
}
