#pragma once
#include "core/alarms/alarm.h"
#include "core/alarms/alarmevaluator.h"
#include "core/alarms/alarmmail.h"
#include "core/app/jobcontext.h"
#include "core/lan/scheduler.h"

#include <QChar>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <functional>

namespace alarms {

// The alarms of the scheduled download, for the window and kelvara-cli alike: after every pass
// it judges what the pass did (AlarmEvaluator), keeps the changes in the alarm log, puts them in
// the e-mail outbox and sends what waits there when mail is configured, writes one log line per
// change (a warning for a raised alarm) and one when the mail could not go, and hands the changes
// to whoever shows them (the window's desktop notice).
//
// Nothing of this may stop the download: every failure becomes a log line, and the outbox tries
// its mail again after the next pass.
class AlarmService
{
    Q_DECLARE_TR_FUNCTIONS(AlarmService)

public:
    using Notice = std::function<void(const QList<Change> &changes)>;

    // The context's database and configuration (settings read at every pass: a service runs for
    // days); the decimal mark of the log lines.
    AlarmService(const app::JobContext &context, QChar decimalMark);

    void setNotice(Notice notice) { m_notice = std::move(notice); }
    // Makes this the scheduler's alarm step; this object must outlive the scheduler's passes.
    void attach(lan::Scheduler &scheduler);

    // The step after a pass: the changes it made (empty on a failure, which was logged).
    QList<Change> afterPass(const lan::Scheduler::PassResult &pass, const lan::Scheduler::LogLine &log);

    // The pass as the evaluation judges it; `end` is the end of the pass.
    static PassReport report(const lan::Scheduler::PassResult &pass, const QDateTime &end);

private:
    // Sends what waits in the outbox, bounded in time; what could not go is logged.
    void mail(Outbox &outbox, const MailSettings &settings, const lan::Scheduler::LogLine &log);

    app::JobContext m_context;
    QChar m_mark;
    Notice m_notice;
};

} // namespace alarms
