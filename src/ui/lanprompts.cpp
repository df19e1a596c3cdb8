#include "ui/lanprompts.h"

#include "core/app/msg.h"
#include "core/lan/loggerpasswordcheck.h"
#include "ui/importcommands.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

bool DialogPasswordPrompt::askLoggerPassword(lan::LoggerPasswordCheck &check)
{
    for (;;) {
        bool ok = false;
        const QString pin = QInputDialog::getText(m_parent, tr("Hasło"), tr("Podaj hasło urządzenia"),
                                                  QLineEdit::Password, QString(), &ok);
        if (!ok)
            return false;
        if (check.submit(pin))
            return true;
        QMessageBox::warning(m_parent, tr("Hasło"), Msg::tr("Błędne hasło"));
        check.waitPenalty();
    }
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
    QMessageBox::warning(m_window, QStringLiteral("Kelvara"), text);
}

void LanImportPrompts::progress(int)
{
    QCoreApplication::processEvents();
}
