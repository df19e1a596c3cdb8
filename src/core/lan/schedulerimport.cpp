#include "core/lan/schedulerimport.h"

#include "core/app/msg.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/logfile/importjob.h"
#include "core/logfile/registrationdefaults.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace lan {

namespace {

class LogLinePrompts : public ImportPrompts
{
public:
    LogLinePrompts(const app::JobContext &context, const QString &helpLanguage, const ScheduledImport::LogLine &log)
        : m_context(context), m_helpLanguage(helpLanguage), m_log(log)
    {
    }

    bool askRegistration(const QString &deviceType, qint64, int channelCount, Registration &reg) override
    {
        QStringList messages;
        reg = RegistrationDefaults::propose(deviceType, channelCount, m_context.folders.productFolder + QStringLiteral("devices.xml"),
                                            m_context.folders.deviceCfgFolder + QStringLiteral("translation.txt"),
                                            m_helpLanguage, &messages);
        for (const QString &m : messages)
            warn(m);
        return true;
    }
    bool askMismatchContinue(const QString &message) override
    {
        warn(message);
        return true; // nobody to ask: this file is passed over, the next one is taken
    }
    void warn(const QString &text) override
    {
        if (m_log)
            m_log(QString(text).replace(QLatin1Char('\n'), QStringLiteral("; ")).trimmed());
    }

private:
    const app::JobContext &m_context;
    QString m_helpLanguage;
    const ScheduledImport::LogLine &m_log;
};

} // namespace

ScheduledImport::ScheduledImport(const app::JobContext &context, bool registerNew, const QString &helpLanguage, LogLine logLine)
    : m_context(context), m_registerNew(registerNew), m_helpLanguage(helpLanguage), m_log(std::move(logLine))
{
}

ImportStepResult ScheduledImport::operator()(const QString &path) const
{
    using Outcome = ImportStepResult::Outcome;
    if (!m_context.db)
        return {Outcome::Failed, Msg::tr("Brak bazy")};
    LogLinePrompts prompts(m_context, m_helpLanguage, m_log);
    ImportOptions options;
    options.unattended = !m_registerNew;
    if (m_context.config) {
        options.crcCheck = m_context.config->readBool(Keys::CRCCheck, false);
        options.noImport = m_context.config->readBool(Keys::NoImport, false);
    }
    logfile::ImportJob job(m_context, prompts, options);
    const logfile::RunResult run = job.run({path});
    // The unattended import stamps its own lines; the scheduler's log stamps every line.
    static const QRegularExpression ownStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    for (QString line : job.importer().takeLog())
        prompts.warn(line.remove(ownStamp));
    if (!run.error.isEmpty()) {
        // An error the import cannot handle itself (an unreadable "devices.xml") ends the
        // imports of this pass; the files stay in the storage folder and on the logger.
        prompts.warn(run.error);
        return {Outcome::Cancelled, QString(run.error).replace(QLatin1Char('\n'), QStringLiteral("; "))};
    }
    const logfile::FileResult r = run.files.value(0);
    const QString summary = QString(r.summary).replace(QLatin1Char('\n'), QStringLiteral("; "));
    switch (r.outcome) {
    case logfile::FileOutcome::Imported:
    case logfile::FileOutcome::ImportedWithSkips:
        // A file read to its end is imported; records it could not store never will be.
        if (!options.unattended) // the unattended variant wrote its own line for the file
            prompts.warn(QFileInfo(path).fileName() + QLatin1Char(' ') + summary);
        return {Outcome::Imported, summary};
    case logfile::FileOutcome::Stopped:
        return {Outcome::Cancelled, summary};
    case logfile::FileOutcome::Refused:
    case logfile::FileOutcome::NotImported:
        break;
    }
    return {Outcome::Failed, summary};
}

} // namespace lan
