/*
 * Runs the alarm step after a download pass: report turns the scheduler's result into what the
 * evaluator judges, afterPass evaluates it and logs the changes, then mail and the notice pass
 * them on. Evaluation, mail and notice each catch their own exceptions, so a failure in a later
 * stage does not lose changes already evaluated. Between passes the object holds only its context,
 * decimal mark and notice.
 */
#include "core/alarm/alarmservice.h"

#include "core/alarm/alarmmail.h"
#include "core/alarm/alarmsettings.h"
#include "core/alarm/alarmtext.h"
#include "core/app/msg.h"
#include "core/db/database.h"

namespace alarms {

AlarmService::AlarmService(const app::JobContext &context, QChar decimalMark) : m_context(context), m_mark(decimalMark)
{}

void AlarmService::attach(lan::Scheduler &scheduler)
{
    // The lambda keeps a bare pointer to this object and drops the list of changes afterPass
    // returns.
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
        // A stopped task stays in the report but is marked as not counted, so its passed value of
        // false is not taken for a failure.
        task.counted = t.outcome != lan::DownloadJob::Outcome::Stopped;
        task.passed = t.passed();
        task.reason = t.reason;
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
    // Without an open database the step ends silently: no evaluation, no mail, no notice.
    if (!m_context.db || !m_context.db->isOpen())
        return {};
    QList<Change> changes;
    try {
        // A null config is accepted here and gives the default settings; mail, which needs a
        // config, checks for it itself.
        AlarmEvaluator evaluator(m_context.db->connection(), AlarmSettings::fromConfig(m_context.config));
        changes = evaluator.evaluate(report(pass, QDateTime::currentDateTime()));
    } catch (const std::exception &e) {
        log(Msg::tr("Błąd oceny alarmów") + QStringLiteral(": ") + QString::fromUtf8(e.what()), app::LogLevel::Error);
        // Leaving here also skips the mail, so messages already waiting are not tried after this
        // pass.
        return {};
    }
    for (const Change &c : std::as_const(changes))
        log(AlarmText::changeLine(c, m_mark), c.type == Change::Raised ? app::LogLevel::Warning : app::LogLevel::Info);
    // Called even when nothing changed, because messages from earlier passes may still wait; the
    // notice below needs at least one change.
    mail(changes, log);
    if (m_notice && !changes.isEmpty()) {
        try {
            m_notice(changes);
        } catch (const std::exception &e) {
            log(QString::fromUtf8(e.what()), app::LogLevel::Error);
        }
    }
    return changes;
}

void AlarmService::mail(const QList<Change> &changes, const lan::Scheduler::LogLine &log)
{
    if (!m_context.config)
        return;
    try {
        const MailSettings settings = MailSettings::fromConfig(*m_context.config);
        // Without a server nothing is queued: mail configured later does not bring old news.
        if (!settings.configured())
            return;
        // The database pointer is not checked again here: afterPass calls this only after finding
        // it open.
        Outbox outbox(m_context.db->connection());
        outbox.ensureTables();
        outbox.queue(changes);
        // Counted after queueing, so it covers new and older messages; with none the server is not
        // contacted.
        if (outbox.waiting() == 0)
            return;
        const Outbox::SendResult sent = outbox.sendPending(settings);
        if (!sent.error.isEmpty() || sent.waiting > 0)
            log(Msg::tr("Nie wysłano wiadomości o alarmach: %1").arg(sent.error) + QLatin1Char(' ')
                    + Msg::tr("(czeka: %1)").arg(sent.waiting),
                app::LogLevel::Warning);
    } catch (const std::exception &e) {
        log(Msg::tr("Nie wysłano wiadomości o alarmach: %1").arg(QString::fromUtf8(e.what())), app::LogLevel::Warning);
    }
}

} // namespace alarms
