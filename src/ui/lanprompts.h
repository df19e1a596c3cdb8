#pragma once
#include "core/lan/passwordprompt.h"
#include "core/logfile/importprompts.h"

#include <QCoreApplication>

#include <functional>

class QWidget;
class TfNewPoint;

// The per-file logger's password, asked in a dialog until it is right or the user gives up.
class DialogPasswordPrompt : public lan::PasswordPrompt
{
    Q_DECLARE_TR_FUNCTIONS(DialogPasswordPrompt)
public:
    explicit DialogPasswordPrompt(QWidget *parent) : m_parent(parent) {}
    bool askLoggerPassword(lan::LoggerPasswordCheck &check) override;

private:
    QWidget *m_parent;
};

// The import's questions over the LAN window, as the import command asks them; the
// registration dialog can ask the window's logger for its channel names.
class LanImportPrompts : public ImportPrompts
{
public:
    using NamesRequest = std::function<void(TfNewPoint *dialog, bool tcp)>;
    LanImportPrompts(QWidget *window, const QString &devicesXml, NamesRequest askNames)
        : m_window(window), m_devicesXml(devicesXml), m_askNames(std::move(askNames))
    {}

    bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) override;
    bool askMismatchContinue(const QString &message) override;
    void warn(const QString &text) override;
    void progress(int) override;

private:
    QWidget *m_window;
    QString m_devicesXml;
    NamesRequest m_askNames;
};
