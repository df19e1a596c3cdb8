/*
 * Carries a finished download pass through the alarm chain: the scheduler's result becomes a
 * PassReport, the evaluator turns that into changes, and the changes go to the log, the outbox and
 * the notice callback. Evaluation commits before anything is sent or announced, so a failure in
 * mail or notice leaves the recorded alarms as they are. The evaluator and the outbox share the
 * context's database connection.
 */
#include "core/alarms/alarmservice.h"

#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmsettings.h"
#include "core/alarms/alarmtext.h"
#include "core/db/database.h"

namespace alarms {

AlarmService::AlarmService(const app::JobContext &context, QChar decimalMark) : m_context(context), m_mark(decimalMark)
{}

void AlarmService::attach(lan::Scheduler &scheduler)
{
    // The step captures this, so the service must stay alive and at the same address while the
    // scheduler can still run it.
    scheduler.setAlarmStep(
        [this](const lan::Scheduler::PassResult &pass, const lan::Scheduler::LogLine &log) { afterPass(pass, log); });
}

PassReport AlarmService::report(const lan::Scheduler::PassResult &pass, const QDateTime &end)
{
    auto file = [](const lan::Scheduler::ImportedFile &f) {
        return PassReport::File{f.deviceId, f.lowBattery, f.imported};
    };
    PassReport r;
    r.end = end;
    for (const lan::Scheduler::TaskResult &t : pass.tasks) {
        PassReport::Task task;
        task.name = t.name;
        task.counted = t.outcome != lan::DownloadJob::Outcome::Stopped;
        task.passed = t.passed();
        task.reason = t.reason;
        // Import order must survive the copy: the last file from a logger decides its battery
        // alarm.
        for (const lan::Scheduler::ImportedFile &f : t.files)
            task.files << file(f);
        r.tasks << task;
    }
    for (const lan::Scheduler::ImportedFile &f : pass.retried)
        r.otherFiles << file(f);
    return r;
}

QList<Change> AlarmService::afterPass(const lan::Scheduler::PassResult &pass, const lan::Scheduler::LogLine &log)
{
    if (!m_context.db || !m_context.db->isOpen())
        return {};
    QList<Change> changes;
    std::optional<MailSettings> mailSettings;
    Outbox outbox(m_context.db->connection());
    try {
        // Without a server nothing is queued: mail configured later does not bring old news.
        if (m_context.config)
            if (MailSettings s = MailSettings::fromConfig(*m_context.config); s.configured())
                mailSettings = s;
        AlarmEvaluator evaluator(m_context.db->connection(), AlarmSettings::fromConfig(m_context.config));
        // The end is the clock time now, after the downloads. With staleMinutes at 60 and an end
        // of 12:00, a newest value from 10:59 is stale.
        changes = evaluator.evaluate(report(pass, QDateTime::currentDateTime()), mailSettings ? &outbox : nullptr);
    } catch (const std::exception &e) {
        // Neither the alarms nor their message were kept: the next pass judges the same values.
        log(tr("Błąd oceny alarmów") + QStringLiteral(": ") + QString::fromUtf8(e.what()), app::LogLevel::Error);
        // Leaving here also skips the mail, so messages waiting from earlier passes are not tried
        // in this one.
        return {};
    }
    for (const Change &c : std::as_const(changes))
        log(AlarmText::changeLine(c, m_mark), c.type == Change::Raised ? app::LogLevel::Warning : app::LogLevel::Info);
    // Runs even when nothing changed, which gives messages held from earlier passes their next
    // try.
    if (mailSettings)
        mail(outbox, *mailSettings, log);
    if (m_notice && !changes.isEmpty()) {
        // An exception from the callback is logged here, so the caller still gets the changes.
        try {
            m_notice(changes);
        } catch (const std::exception &e) {
            log(QString::fromUtf8(e.what()), app::LogLevel::Error);
        }
    }
    return changes;
}

void AlarmService::mail(Outbox &outbox, const MailSettings &settings, const lan::Scheduler::LogLine &log)
{
    try {
        if (outbox.waiting() == 0)
            return;
        const Outbox::SendResult sent = outbox.sendPending(settings);
        for (const QString &note : sent.notes)
            log(note, app::LogLevel::Warning);
        if (!sent.error.isEmpty())
            log(tr("Nie wysłano wiadomości o alarmach: %1").arg(sent.error) + QLatin1Char(' ')
                    + tr("(czeka: %1)").arg(sent.waiting),
                app::LogLevel::Warning);
    } catch (const std::exception &e) {
        log(tr("Nie wysłano wiadomości o alarmach: %1").arg(QString::fromUtf8(e.what())), app::LogLevel::Warning);
    }
}

} // namespace alarms
