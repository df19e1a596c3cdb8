#pragma once
#include "core/app/jobcontext.h"
#include "core/app/servicelog.h"
#include "core/db/schedulelock.h"
#include "core/lan/downloadjob.h"
#include "core/lan/lansettings.h"
#include "core/lan/scheduletable.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace lan {

// How a scheduled run behaves, read from the configuration or set by a test. The port, the
// storage folder and the waits are those of every conversation with a logger (LanSettings).
struct SchedulerSettings : LanSettings
{
    // Each task's download is bounded as a whole too, so that the others still run.
    SchedulerSettings() { limits.jobMs = 30 * 60 * 1000; }

    int intervalMs = ScheduleTable::intervalMs(ScheduleTable::kDefaultIntervalIndex);
    bool runReport = false; // "TimeRaport": the report after every pass
    // The mark of the numbers in the log lines: the front end's program decimal mark.
    QChar decimalMark = QLatin1Char(',');
    int taskGapMs = 100; // the wait before each ticked task
    // The window ends the scheduled mode when a logger stops answering or refuses a copy; a
    // service must not stop for one logger, so it logs the failure and goes on with the next
    // task and the next pass.
    bool service = false;
    // The location of the service's own database, which the context's Database object is
    // opened on by the scheduler: at the start of the first pass, and at the start of every
    // later pass in which it is not open or its connection was lost. A database that another
    // program holds, or a server that restarted, then costs the imports of a pass at most: the
    // files wait in the archive for the next one. Empty: the context's database is used as it
    // stands (the window's, which the main window owns).
    QString database;

    // "pobieranie", "TimeRaport" and the LanSettings of the context's configuration.
    static SchedulerSettings fromConfig(const app::JobContext &context);
};

// The scheduled download, for the download window and for "kelvara-cli schedule" alike.
//
// A pass runs every ticked task of the schedule in file order, one DownloadJob each (list, copy,
// split into the storage folder, read back, import, delete on the logger only what passed), then
// the report when asked. The next pass starts one full interval after the end of the previous
// one; passes never overlap. Progress goes out as log lines whose texts the window shows in its
// log pane and the service prints; message() carries what the window shows in a message box.
//
// A file written whole is deleted on the logger even when its import fails (a logger that is not
// registered yet must still be emptied); it is kept in PendingImports, its import is tried again
// at the start of every pass, and the pass reports it (PassResult::notImported) until it succeeds.
//
// The scheduled mode ends (ended()) on stop(), when the user breaks an import off, and, unless
// `service`, when a logger stops answering or refuses a copy. A database error is no reason to
// end it: the imports of the pass stop there, the downloads go on, and the files wait for the
// next pass.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    enum class StopRequest { None, Stop, Closing };
    Q_ENUM(StopRequest)

    // One file the pass tried to import, as the import step saw it.
    struct ImportedFile
    {
        bool imported = false;
        qint64 deviceId = -1; // -1: the file named no logger
        bool lowBattery = false;
    };
    struct TaskResult
    {
        QString name;
        bool ran = false; // a conversation took place (false: skipped before the list request)
        DownloadJob::Outcome outcome = DownloadJob::Outcome::Failed;
        QList<ImportedFile> files; // the imports of the files this task copied, in order
        QString reason;            // why the task or one of its files failed; empty when none did
        bool ok() const
        {
            return ran && (outcome == DownloadJob::Outcome::Done || outcome == DownloadJob::Outcome::NoFiles);
        }
        // Answered and every file it copied passed (imported, when the pass imports).
        bool passed() const
        {
            return ok() && std::all_of(files.cbegin(), files.cend(), [](const ImportedFile &f) { return f.imported; });
        }
    };
    struct PassResult
    {
        QList<TaskResult> tasks;     // the ticked tasks the pass reached
        QList<ImportedFile> retried; // the imports of earlier passes' files tried again
        bool reportRun = false;
        // Archive files still waiting for their import when the pass ended (their own and
        // earlier passes'); each pass tries them again.
        QStringList notImported;
        // Why the imports of this pass stopped early (the database could not be opened, was
        // held past its wait, or lost its connection); empty when they did not. The files
        // wait for the next pass.
        QString importsHeld;
        bool failed() const;
    };

    Scheduler(const app::JobContext &context, const SchedulerSettings &settings, QObject *parent = nullptr);
    ~Scheduler() override;

    // Imports each file the pass wrote; empty: the files are only written.
    void setImportStep(ImportStep step) { m_import = std::move(step); }
    // Runs the report after a pass ("TimeRaport").
    void setReportStep(std::function<void()> step) { m_report = std::move(step); }
    // Runs after every pass, before the report, with what the pass did and the scheduler's log.
    // The step must not throw: the download goes on whatever happens to it.
    using LogLine = std::function<void(const QString &text, app::LogLevel level)>;
    using AlarmStep = std::function<void(const PassResult &pass, const LogLine &log)>;
    void setAlarmStep(AlarmStep step) { m_alarm = std::move(step); }

    // The first pass starts from the event loop at once; when `once`, the mode ends after it.
    void start(bool once = false);
    // The stop button: no further task begins, a running conversation is ended with "CloseSk",
    // then ended().
    void stop();
    // The window closes: every wait ends at once, "CloseSk" goes to the current logger, the
    // temporary download file is removed. ended() is not emitted.
    void close();

    // True when the mode did not start, or ended, because another scheduled download runs on
    // the same database (a mistake of the set-up, not a fault that waiting mends).
    bool refusedAsSecond() const { return m_refused; }
    bool passRunning() const { return m_passRunning; }
    bool conversationRunning() const { return m_job && m_job->isRunning(); }
    bool passTimerActive() const { return m_passTimer.isActive(); }
    StopRequest stopRequest() const { return m_stop; }
    const SchedulerSettings &settings() const { return m_settings; }
    const PassResult &lastPass() const { return m_lastPass; }
    int passes() const { return m_passes; }
    ProtocolEngine &engine() { return m_engine; }

    // A log line as shown: the local date and time as the language writes them (never a zone
    // name), a space, the text.
    static QString stamped(const QDateTime &when, const QString &text);

Q_SIGNALS:
    // One line of the log; `replaceLast`: it takes the place of the last line (progress).
    // `level` says how much it matters to whoever reads a service's log.
    void logged(const QString &text, bool replaceLast, app::LogLevel level = app::LogLevel::Info);
    // A line that is progress only (the service does not print these); it comes just before the
    // same line's logged().
    void progress(const QString &text);
    void message(const QString &text);
    void passStarted();
    void passFinished(const lan::Scheduler::PassResult &result);
    void ended();

private:
    void beginPass();
    void openDatabase();
    void holdImports(const QString &why);
    void retryImports();
    void nextTask();
    void runTask(const ScheduledTask &task);
    void onJobFinished(const DownloadJob::Result &result);
    void endPass();
    void endMode();
    // A logger that stops answering or refuses a copy ends the mode, unless it is a service's.
    void endOnFailure();
    // Takes (or keeps) the database's schedule lock; false after saying that another scheduled
    // download holds it, and the mode then ends.
    bool holdScheduleLock();
    void connectEngine();
    void clearJob();

    app::JobContext m_context;
    SchedulerSettings m_settings;
    // Before the engine: the engine's last signals, while it goes, still reach the log.
    std::unique_ptr<class SchedulerNarrator> m_narrator;
    ScheduleTable m_table;
    ProtocolEngine m_engine;
    std::unique_ptr<class SchedulerPasswordPrompt> m_prompt;
    DownloadJob *m_job = nullptr; // children of the scheduler; retired with deleteLater()
    ImportStep m_import;
    std::function<void()> m_report;
    AlarmStep m_alarm;
    QTimer m_passTimer;
    QTimer m_gapTimer;

    QStringList m_taskNames; // read once when the mode starts
    int m_taskIndex = 0;
    bool m_once = false;
    bool m_started = false;
    bool m_passRunning = false;
    bool m_endedSent = false;
    int m_passes = 0;
    StopRequest m_stop = StopRequest::None;
    std::unique_ptr<db::ScheduleLock> m_lock;
    bool m_refused = false;
    PassResult m_pass;
    PassResult m_lastPass;

    // The running task.
    ScheduledTask m_task;
    DownloadJob::Phase m_phase = DownloadJob::Phase::Finished;
    TaskResult m_currentResult;
    bool m_copyRefused = false;
    bool m_importBrokenOff = false;
};

} // namespace lan
