/*
 * Runs the scheduled downloads in passes on one shared ProtocolEngine. A pass checks the database
 * connection, retries imports left from earlier passes, then takes the ticked tasks one after
 * another, each through its own DownloadJob. Control moves by timers and signals: nextTask()
 * starts the gap timer, which calls runTask(), and the job's end reaches onJobFinished(), which
 * calls nextTask() again until endPass(). m_stop is the shared brake, looked at between steps, and
 * a non-empty m_pass.importsHeld keeps further files out of the database for the rest of the pass.
 * Call start() once; stop() winds down and reports ended(), while close() ends silently.
 */
#include "core/lan/scheduler.h"

#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/pendingimports.h"
#include "core/lan/schedulernarrator.h"

#include <QDir>
#include <QFileInfo>

namespace lan {

// A scheduled task was put on the schedule from the LAN window by someone who could list the
// logger; nobody sits at the keyboard during a pass, so the password the logger lists is taken
// as given.
class SchedulerPasswordPrompt : public PasswordPrompt
{
public:
    explicit SchedulerPasswordPrompt(ProtocolEngine &engine) : m_engine(engine) {}
    bool askLoggerPassword(LoggerPasswordCheck &check) override { return check.submit(m_engine.passwordState()); }

private:
    // Held by reference and read at the moment of asking, because the password state changes with
    // the logger being addressed.
    ProtocolEngine &m_engine;
};

// Without a config the interval and the report switch keep the defaults of SchedulerSettings.
SchedulerSettings SchedulerSettings::fromConfig(const app::JobContext &context)
{
    SchedulerSettings s;
    s.read(context.config, context.folders);
    if (const TinifilePlus *c = context.config) {
        s.intervalMs = ScheduleTable::intervalMs(c->read(Keys::pobieranie));
        s.runReport = c->read(Keys::TimeRaport);
    }
    return s;
}

// A pass can fail although every task went well: files still waiting for import, or imports held
// back by a database fault, are enough. notImported is filled in late in endPass(), so that part
// counts only from then on.
bool Scheduler::PassResult::failed() const
{
    return !notImported.isEmpty() || !importsHeld.isEmpty()
           || std::any_of(tasks.cbegin(), tasks.cend(), [](const TaskResult &t) { return !t.ok(); });
}

Scheduler::Scheduler(const app::JobContext &context, const SchedulerSettings &settings, QObject *parent)
    : QObject(parent), m_context(context), m_settings(settings),
      m_narrator(std::make_unique<SchedulerNarrator>(
          [this](const QString &text, bool replaceLast, app::LogLevel level) {
              Q_EMIT logged(text, replaceLast, level);
          },
          [this](const QString &text) { Q_EMIT progress(text); }, settings.decimalMark)),
      m_table(context.folders.dataFolder)
{
    m_prompt = std::make_unique<SchedulerPasswordPrompt>(m_engine);
    m_engine.setPasswordPrompt(m_prompt.get());
    m_engine.setLocalPort(settings.localPort);
    m_engine.setTimings(settings.timings);
    m_passTimer.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, which would be three minutes on an
    // interval of one hour.
    m_passTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_passTimer, &QTimer::timeout, this, &Scheduler::beginPass);
    m_gapTimer.setSingleShot(true);
    // The gap timer carries the chosen task in m_task. Should a stop have been requested by the
    // time it fires, the pass ends instead of contacting another logger.
    connect(&m_gapTimer, &QTimer::timeout, this, [this] {
        if (m_stop != StopRequest::None)
            endPass();
        else
            runTask(m_task);
    });
    connectEngine();
}

Scheduler::~Scheduler()
{
    // Jobs retired with deleteLater() still refer to the engine: they go before it does.
    qDeleteAll(findChildren<DownloadJob *>(Qt::FindDirectChildrenOnly));
    // Closing the engine may still emit signals, and the handlers from connectEngine() test m_job,
    // so it must not point at a deleted job.
    m_job = nullptr;
    m_engine.close();
}

QString Scheduler::stamped(const QDateTime &when, const QString &text)
{
    return Formats::dateTime(when) + QLatin1Char(' ') + text;
}

void Scheduler::start(bool once)
{
    if (m_started)
        return;
    m_started = true;
    m_once = once;
    // The task names are fixed here for the whole run; each task itself is looked up in nextTask()
    // when its turn comes.
    m_taskNames = m_table.taskNames();
    if (!holdScheduleLock())
        return;
    m_passTimer.start(0);
}

// Returns false just when another schedule holds this database, and has then already called
// stop(). From start() that queues endMode(). From openDatabase() it ends the running pass on the
// spot; beginPass() still goes on to nextTask(), whose second endPass() returns because
// m_passRunning is false.
bool Scheduler::holdScheduleLock()
{
    if (!m_context.db)
        return true;
    if (!m_lock)
        m_lock = std::make_unique<db::ScheduleLock>();
    QString holder;
    // Any result other than HeldElsewhere lets the schedule run, so trouble with taking the lock
    // does not by itself stop the downloads.
    if (m_lock->take(*m_context.db, m_settings.database, &holder) != db::ScheduleLock::Result::HeldElsewhere)
        return true;
    m_refused = true;
    m_narrator->secondSchedule(holder);
    stop();
    return false;
}

// The order matters: m_pass is emptied before the steps that write to it, and the database is
// opened before the retries, which must see whether imports are held.
void Scheduler::beginPass()
{
    if (m_passRunning || m_stop != StopRequest::None)
        return;
    m_passTimer.stop();
    m_passRunning = true;
    m_pass = PassResult{};
    ++m_passes;
    m_taskIndex = 0;
    Q_EMIT passStarted();
    openDatabase();
    retryImports();
    nextTask();
}

void Scheduler::openDatabase()
{
    Database *db = m_context.db;
    if (m_settings.database.isEmpty() || !db)
        return;
    const bool wasOpen = db->isOpen();
    // An open handle is not enough: the connection may have dropped since the last pass, so it is
    // tested and, if lost, opened again.
    if (wasOpen && db->stillConnected())
        return;
    if (wasOpen)
        m_narrator->connectionLost();
    LoggedDatabaseMessages messages;
    const bool opened = db->OpenBase(m_settings.database, &messages);
    m_narrator->databaseOpened(messages, opened, Database::displayLocation(m_settings.database));
    if (opened) {
        // A server's lock belongs to its session: taken (again) with every new connection.
        if (!holdScheduleLock())
            holdImports(tr("drugie pobieranie cykliczne tej bazy danych"));
        return;
    }
    // Downloads go on without a database; the files are kept for a later pass, with the last
    // message of the failed opening as the reason.
    holdImports(messages.last().isEmpty() ? tr("Brak bazy") : messages.last());
}

// The text doubles as the flag that imports are held, so it must not be empty. The first reason of
// a pass is kept and later ones are ignored. Line breaks are joined, so "A\nB" is stored as "A;
// B".
void Scheduler::holdImports(const QString &why)
{
    if (!m_pass.importsHeld.isEmpty())
        return;
    m_pass.importsHeld = QString(why).replace(QLatin1Char('\n'), QStringLiteral("; "));
    m_narrator->importsHeld();
}

void Scheduler::retryImports()
{
    if (!m_import)
        return;
    PendingImports pending(m_context.folders.dataFolder);
    for (const QString &path : pending.paths()) {
        // Tested before each file, so an import that aborts on a database error ends the retries
        // at the next round and leaves the remaining files on the pending list.
        if (m_stop != StopRequest::None || !m_pass.importsHeld.isEmpty())
            return;
        if (!QFileInfo::exists(path)) {
            m_narrator->retryFileMissing(path);
            pending.remove(path);
            continue;
        }
        m_narrator->retrying(path);
        const ImportStepResult r = m_import(path);
        if (r.outcome == ImportStepResult::Outcome::Aborted)
            holdImports(r.summary);
        m_pass.retried << ImportedFile{r.outcome == ImportStepResult::Outcome::Imported, r.deviceId, r.lowBattery};
        // Only an imported file leaves the list here; one that failed is tried again next pass.
        if (r.outcome == ImportStepResult::Outcome::Imported && !pending.remove(path))
            m_narrator->line(pending.error(), app::LogLevel::Error);
    }
}

void Scheduler::nextTask()
{
    if (m_stop != StopRequest::None) {
        endPass();
        return;
    }
    // m_taskIndex moves on with every name looked at, so the next call resumes behind the chosen
    // task. Unticked tasks are passed over and leave no result. With names A, B, C and B unticked,
    // the calls pick A, then C, then end the pass.
    while (m_taskIndex < m_taskNames.size()) {
        const ScheduledTask task = m_table.task(m_taskNames.at(m_taskIndex++));
        if (!task.ticked)
            continue;
        m_task = task;
        m_gapTimer.start(m_settings.taskGapMs);
        return;
    }
    endPass();
}

void Scheduler::runTask(const ScheduledTask &task)
{
    TaskResult result;
    result.name = task.name;
    // A task rejected by these checks still gets a result with its reason, so the pass counts it,
    // and nextTask() moves on without contacting the logger.
    if (!task.portUsable()) {
        result.reason = tr("Błędny port UDP");
        m_pass.tasks << result;
        Q_EMIT message(result.reason);
        nextTask();
        return;
    }
    if (task.address.trimmed().isEmpty()) {
        result.reason = tr("Podaj IP urządzenia");
        m_pass.tasks << result;
        Q_EMIT message(result.reason);
        nextTask();
        return;
    }
    const QString target = task.address + QLatin1Char(':') + QString::number(task.port);
    m_narrator->taskStarted(target);
    if (m_settings.storageFolder.isEmpty() || !QDir(m_settings.storageFolder).exists()) {
        result.outcome = DownloadJob::Outcome::BadArchive;
        result.reason = tr("Niepoprawny folder przechowywania plików archiwum");
        m_pass.tasks << result;
        m_narrator->line(result.reason, app::LogLevel::Error);
        nextTask();
        return;
    }

    // These belong to one task and are reset before its job exists; a flag left from the previous
    // logger would make onJobFinished() misread this one's end.
    m_phase = DownloadJob::Phase::Listing;
    m_copyRefused = false;
    m_importBrokenOff = false;
    m_narrator->conversationBegins();

    DownloadRequest request;
    request.address = task.address.trimmed();
    request.portText = QString::number(task.port);
    request.archiveFolder = m_settings.storageFolder;
    request.allFiles = true;
    request.deleteAfter = true; // the scheduled run always empties the logger of what it keeps
    if (m_import) {
        request.import = [this](const QString &path) {
            // Nothing more is imported once a stop is requested; the file stays on the logger.
            if (m_stop != StopRequest::None)
                return ImportStepResult{ImportStepResult::Outcome::Failed, QString()};
            // After a database error the file waits for the next pass with the others, rather
            // than making each of them wait out the same fault.
            ImportStepResult r = m_pass.importsHeld.isEmpty() ? m_import(path)
                                                              : ImportStepResult{ImportStepResult::Outcome::Failed,
                                                                                 SchedulerNarrator::heldText()};
            if (r.outcome == ImportStepResult::Outcome::Cancelled)
                m_importBrokenOff = true; // the user's: the scheduled mode ends after this run
            else if (r.outcome == ImportStepResult::Outcome::Aborted)
                holdImports(r.summary);
            // Each attempt is recorded, but just the first file that was not imported gives the
            // task its reason. onJobFinished() keeps that reason if the task is otherwise ok and
            // replaces it if the job failed.
            const bool imported = r.outcome == ImportStepResult::Outcome::Imported;
            m_currentResult.files << ImportedFile{imported, r.deviceId, r.lowBattery};
            if (!imported && m_currentResult.reason.isEmpty())
                m_currentResult.reason = QFileInfo(path).fileName() + QLatin1Char(' ') + r.summary;
            return r;
        };
    }

    m_job = new DownloadJob(m_engine, m_context, this);
    m_job->setLimits(m_settings.limits);
    connect(m_job, &DownloadJob::phaseChanged, this, [this](DownloadJob::Phase phase) {
        m_phase = phase;
        m_narrator->phaseChanged(phase, m_engine.listMode());
    });
    connect(m_job, &DownloadJob::priorityChangeFailed, this, [this] { m_narrator->priorityChangeFailed(); });
    connect(m_job, &DownloadJob::finished, this, &Scheduler::onJobFinished);
    m_currentResult = result;
    m_currentResult.ran = true;
    m_narrator->listRequested();
    // Started last, since the import callback and the slots connected above write to
    // m_currentResult and m_phase.
    m_job->start(request);
}

// Connected once, as the engine serves every job in turn. The handlers therefore check that a job
// exists, and those for lists and copy progress also its phase, so that a signal arriving outside
// that phase is not narrated as part of it.
void Scheduler::connectEngine()
{
    auto listing = [this] { return m_job && m_phase == DownloadJob::Phase::Listing; };
    auto copying = [this] { return m_job && m_phase == DownloadJob::Phase::Copying; };
    connect(&m_engine, &ProtocolEngine::listReady, this, [this, listing](const FileListing &l) {
        if (listing())
            m_narrator->listed(m_task.address, m_task.port, l, m_task.bulk());
    });
    connect(&m_engine, &ProtocolEngine::listRefused, this, [this, listing](ProtocolEngine::Refusal why) {
        if (listing())
            m_narrator->listRefused(m_task.address, m_task.port, why);
    });
    connect(&m_engine, &ProtocolEngine::dataReceived, this, [this, copying](int bytes) {
        if (copying())
            m_narrator->received(bytes);
    });
    connect(&m_engine, &ProtocolEngine::fileEnded, this, [this, copying] {
        if (copying())
            m_narrator->fileEnded(m_engine.listMode());
    });
    connect(&m_engine, &ProtocolEngine::copyFinished, this, [this, copying] {
        if (copying())
            m_narrator->copyFinished();
    });
    connect(&m_engine, &ProtocolEngine::copyRefused, this, [this](ProtocolEngine::Refusal) {
        // Lets onJobFinished() tell a refused copy from a refused list, as both end with the
        // outcome Refused.
        if (m_job)
            m_copyRefused = true;
    });
    connect(&m_engine, &ProtocolEngine::deleteAnswered, this, [this](ProtocolEngine::DeleteReply reply) {
        if (m_job)
            m_narrator->deleteAnswered(reply);
    });
    connect(&m_engine, &ProtocolEngine::noReply, this, [this] {
        if (m_job)
            m_narrator->noReply(m_stop != StopRequest::None);
    });
}

// Outside service mode a failure of this kind ends the schedule: the nextTask() that follows finds
// m_stop set and ends the pass. A service carries on with the next task.
void Scheduler::endOnFailure()
{
    if (!m_settings.service && m_stop == StopRequest::None)
        m_stop = StopRequest::Stop;
}

void Scheduler::onJobFinished(const DownloadJob::Result &result)
{
    using O = DownloadJob::Outcome;
    // Saved first, because clearJob() sets m_phase to Finished and the failure branches need the
    // phase in which the job ended.
    const DownloadJob::Phase phase = m_phase;
    TaskResult r = m_currentResult;
    r.outcome = result.outcome;
    if (!r.ok()) {
        if (result.outcome == O::NoReply || result.outcome == O::TimedOut)
            r.reason = SchedulerNarrator::noAnswerText();
        else if (phase == DownloadJob::Phase::Listing && result.outcome == O::Failed)
            r.reason = SchedulerNarrator::noLoggerText();
        else
            r.reason = result.messages.isEmpty() ? DownloadJob::outcomeText(result.outcome) : result.messages.last();
    }
    clearJob();
    m_pass.tasks << r;
    if (m_import) {
        PendingImports pending(m_context.folders.dataFolder);
        // Files that were downloaded but not imported go on the pending list, from which
        // retryImports() takes them in the next pass.
        for (const DownloadJob::FileResult &f : result.notImported())
            if (!pending.add(f.path))
                m_narrator->line(pending.error(), app::LogLevel::Error);
    }

    switch (result.outcome) {
    case O::Done:
    case O::Stopped:
        break;
    case O::NoFiles:
        m_narrator->noFiles();
        break;
    case O::NoReply:
    case O::TimedOut:
        // Must come before endOnFailure(), which sets m_stop itself; the narrator would then take
        // the silence for part of a requested stop.
        m_narrator->loggerSilent(m_stop != StopRequest::None, m_settings.service);
        endOnFailure();
        break;
    case O::Refused:
        if (m_copyRefused) {
            // A logger that refuses in the middle of a copy: nothing was deleted or imported.
            const QString text = result.messages.isEmpty() ? ProtocolEngine::refusalText(ProtocolEngine::Refusal::Busy)
                                                           : result.messages.last();
            if (m_settings.service) {
                m_narrator->line(text, app::LogLevel::Error);
            } else {
                Q_EMIT message(text);
                m_narrator->copyBrokenOff();
                endOnFailure();
            }
        } else {
            // A refused list is reported and the schedule goes on, even outside service mode.
            m_narrator->refused(result.messages);
        }
        break;
    case O::Failed:
        if (phase == DownloadJob::Phase::Listing) {
            m_narrator->line(SchedulerNarrator::noLoggerText(), app::LogLevel::Error);
            break;
        }
        [[fallthrough]];
    default:
        m_narrator->failed(result.messages, result.outcome);
        break;
    }
    // Turned into a stop here, after the job has ended, so the run in progress was completed. A
    // stop or closing already under way is left as it is.
    if (m_importBrokenOff && m_stop == StopRequest::None)
        m_stop = StopRequest::Stop;
    nextTask();
}

void Scheduler::clearJob()
{
    if (!m_job)
        return;
    m_job->disconnect(this);
    // Deleted later, since this runs inside the job's own finished signal when called from
    // onJobFinished().
    m_job->deleteLater();
    m_job = nullptr;
    m_phase = DownloadJob::Phase::Finished;
}

void Scheduler::endPass()
{
    m_gapTimer.stop();
    // The end can be reached twice, for example through stop() and then nextTask(); the second
    // call does nothing.
    if (!m_passRunning)
        return;
    // The alarm hook runs after stopped passes too, whereas the report needs a pass that no stop
    // has cut short.
    if (m_alarm)
        m_alarm(m_pass, [this](const QString &text, app::LogLevel level) { m_narrator->line(text, level); });
    if (m_settings.runReport && m_stop == StopRequest::None && m_report) {
        m_report();
        m_pass.reportRun = true;
    }
    m_passRunning = false;
    if (m_import) {
        m_pass.notImported = PendingImports(m_context.folders.dataFolder).paths();
        for (const QString &path : std::as_const(m_pass.notImported))
            m_narrator->waitingForImport(path);
    }
    m_lastPass = m_pass;
    Q_EMIT passFinished(m_lastPass);
    // Read after passFinished, whose receivers may call stop() or close(). A stop() made there
    // also queues endMode(), and that second call finds m_endedSent set.
    switch (m_stop) {
    case StopRequest::None:
        if (m_once)
            endMode();
        else
            m_passTimer.start(m_settings.intervalMs); // one full interval after this pass ended
        break;
    case StopRequest::Stop:
        endMode();
        break;
    case StopRequest::Closing:
        break;
    }
}

// Sends ended() at most once, however many paths lead here.
void Scheduler::endMode()
{
    if (m_endedSent)
        return;
    m_endedSent = true;
    m_passTimer.stop();
    m_engine.close(); // "CloseSk" to the last logger; the temporary download file goes
    Q_EMIT ended();
}

// Takes one of three ways: with a job running it cancels and waits for the job's end, between
// tasks it ends the pass at once, and between passes it ends the mode directly. Repeated calls do
// nothing.
void Scheduler::stop()
{
    if (m_stop != StopRequest::None)
        return;
    m_stop = StopRequest::Stop;
    m_passTimer.stop();
    if (m_job) {
        m_job->cancel(); // the stop handshake; the pass ends when the job reports Stopped
        return;
    }
    if (m_passRunning) {
        endPass(); // between two tasks
        return;
    }
    // Queued, so ended() does not arrive while the caller is still inside stop() or start(). If
    // close() comes first, the queued call does nothing.
    QMetaObject::invokeMethod(this, &Scheduler::endMode, Qt::QueuedConnection);
}

void Scheduler::close()
{
    // Closing replaces an earlier Stop, and marking ended() as already sent keeps any queued
    // endMode() quiet. Neither passFinished nor ended() follows.
    m_stop = StopRequest::Closing;
    m_endedSent = true;
    m_passTimer.stop();
    m_gapTimer.stop();
    // Done before the engine closes, so that whatever it emits while closing finds no job to
    // report on.
    clearJob();
    m_passRunning = false;
    m_engine.close();
}

} // namespace lan
