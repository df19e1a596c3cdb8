#include "core/lan/schedulerimport.h"

#include "core/logfile/registrationdefaults.h"

#include <QFileInfo>

namespace lan {

namespace {

class LogLinePrompts : public ImportPrompts
{
public:
    LogLinePrompts(const app::JobContext &context, const QString &helpLanguage, const ScheduledImport::LogLine &log)
        : m_context(context), m_helpLanguage(helpLanguage), m_log(log)
    {}

    bool askRegistration(const QString &deviceType, qint64, int channelCount, Registration &reg) override
    {
        QStringList messages;
        reg = RegistrationDefaults::propose(deviceType, channelCount,
                                            m_context.folders.productFolder + QStringLiteral("devices.xml"),
                                            m_context.folders.deviceCfgFolder + QStringLiteral("translation.txt"),
                                            m_helpLanguage, &messages, reg.colors());
        for (const QString &m : messages)
            warn(m);
        return true;
    }
    bool askMismatchContinue(const QString &message) override
    {
        warn(message);
        return true; // nobody to ask: this file is passed over, the next one is taken
    }
    void warn(const QString &text) override { say(text, app::LogLevel::Warning); }
    void say(const QString &text, app::LogLevel level) const
    {
        if (m_log)
            m_log(QString(text).replace(QLatin1Char('\n'), QStringLiteral("; ")).trimmed(), level);
    }

private:
    const app::JobContext &m_context;
    QString m_helpLanguage;
    const ScheduledImport::LogLine &m_log;
};

} // namespace

ScheduledImport::ScheduledImport(const app::JobContext &context, bool registerNew, const QString &helpLanguage,
                                 LogLine logLine)
    : m_context(context), m_registerNew(registerNew), m_helpLanguage(helpLanguage), m_log(std::move(logLine))
{}

ImportStepResult ScheduledImport::operator()(const QString &path) const
{
    LogLinePrompts prompts(m_context, m_helpLanguage, m_log);
    // Read at every file: the service runs for days, and the options the user sets in the
    // program meanwhile hold from the next file on.
    ImportOptions options = ImportOptions::fromConfig(m_context.config);
    options.unattended = !m_registerNew;
    DownloadImportStep step(m_context, prompts, options);
    // The importer's lines are weighed by the file's outcome, known only when it ends.
    QStringList lines;
    step.setLineSink([&lines](const QString &line) { lines << line; });
    ImportStepResult r = step(path);
    const app::LogLevel level =
        r.outcome == ImportStepResult::Outcome::Imported ? app::LogLevel::Info : app::LogLevel::Warning;
    for (const QString &line : std::as_const(lines))
        prompts.say(line, level);
    r.summary.replace(QLatin1Char('\n'), QStringLiteral("; "));
    if (r.outcome == ImportStepResult::Outcome::Aborted)
        prompts.say(r.summary, app::LogLevel::Error); // the imports of this pass end here; the files wait
    else if (r.outcome == ImportStepResult::Outcome::Imported && !options.unattended)
        prompts.say(QFileInfo(path).fileName() + QLatin1Char(' ') + r.summary,
                    app::LogLevel::Info); // the unattended variant wrote its own line
    return r;
}

} // namespace lan
