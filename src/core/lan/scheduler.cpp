#include "core/lan/scheduler.h"

#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/pendingimports.h"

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
    ProtocolEngine &m_engine;
};

namespace {
// The log's short line for a silent logger (the message box text of the LAN window is longer).
QString noAnswerText()
{
    return Scheduler::tr("Brak odpowiedzi urządzenia");
}

// The imports of a pass stopped by a database error: what the log says once, and every file
// that then waits says.
QString heldText()
{
    return Scheduler::tr("Import wstrzymany do następnego przebiegu; pliki czekają w folderze archiwum");
}

// What opening the database has to say, for the scheduler's log: nobody is there to close a
// message box. A message box's line breaks separate parts of one message. A plain message is
// a warning when the database opened (a new empty file was made) and the reason when it did
// not; the last one said is the reason the pass gives.
class LogDatabaseMessages : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override { m_lines.append({oneLine(text), false}); }
    void showError(const QString &title, const QString &text) override
    {
        m_lines.append({oneLine(title + QStringLiteral(": ") + text), true});
    }
    void writeTo(const std::function<void(const QString &, app::LogLevel)> &log, bool opened) const
    {
        for (const auto &[text, error] : m_lines)
            log(text, error || !opened ? app::LogLevel::Error : app::LogLevel::Warning);
    }
    QString last() const { return m_lines.isEmpty() ? QString() : m_lines.last().first; }

private:
    static QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("; ")); }
    QList<std::pair<QString, bool>> m_lines;
};
} // namespace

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

bool Scheduler::PassResult::failed() const
{
    return !notImported.isEmpty() || !importsHeld.isEmpty()
           || std::any_of(tasks.cbegin(), tasks.cend(), [](const TaskResult &t) { return !t.ok(); });
}

Scheduler::Scheduler(const app::JobContext &context, const SchedulerSettings &settings, QObject *parent)
    : QObject(parent), m_context(context), m_settings(settings), m_table(context.folders.dataFolder)
{
    m_prompt = std::make_unique<SchedulerPasswordPrompt>(m_engine);
    m_engine.setPasswordPrompt(m_prompt.get());
    m_engine.setLocalPort(settings.localPort);
    m_engine.setTimings(settings.timings);
    m_passTimer.setSingleShot(true);
    m_passTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_passTimer, &QTimer::timeout, this, &Scheduler::beginPass);
    m_gapTimer.setSingleShot(true);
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
    m_job = nullptr;
    m_engine.close();
}

QString Scheduler::stamped(const QDateTime &when, const QString &text)
{
    return Formats::dateTime(when) + QLatin1Char(' ') + text;
}

void Scheduler::log(const QString &text, app::LogLevel level)
{
    m_lastWasProgress = false;
    Q_EMIT logged(text, false, level);
}

void Scheduler::start(bool once)
{
    if (m_started)
        return;
    m_started = true;
    m_once = once;
    m_taskNames = m_table.taskNames();
    if (!holdScheduleLock())
        return;
    m_passTimer.start(0);
}

bool Scheduler::holdScheduleLock()
{
    if (!m_context.db)
        return true;
    if (!m_lock)
        m_lock = std::make_unique<db::ScheduleLock>();
    QString holder;
    if (m_lock->take(*m_context.db, m_settings.database, &holder) != db::ScheduleLock::Result::HeldElsewhere)
        return true;
    m_refused = true;
    log(tr("Pobieranie cykliczne tej bazy danych już działa (%1); drugie nie zostanie uruchomione, bo pobierałoby "
           "te same rejestratory.")
            .arg(holder),
        app::LogLevel::Error);
    stop();
    return false;
}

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
    if (wasOpen && db->stillConnected())
        return;
    if (wasOpen)
        log(tr("Połączenie z bazą danych zostało przerwane; ponowne łączenie"), app::LogLevel::Warning);
    LogDatabaseMessages messages;
    const bool opened = db->OpenBase(m_settings.database, &messages);
    messages.writeTo([this](const QString &text, app::LogLevel level) { log(text, level); }, opened);
    if (opened) {
        log(tr("Połączono z bazą danych") + QLatin1Char(' ') + Database::displayLocation(m_settings.database));
        // A server's lock belongs to its session: taken (again) with every new connection.
        if (!holdScheduleLock())
            holdImports(tr("drugie pobieranie cykliczne tej bazy danych"));
        return;
    }
    holdImports(messages.last().isEmpty() ? tr("Brak bazy") : messages.last());
}

void Scheduler::holdImports(const QString &why)
{
    if (!m_pass.importsHeld.isEmpty())
        return;
    m_pass.importsHeld = QString(why).replace(QLatin1Char('\n'), QStringLiteral("; "));
    log(heldText(), app::LogLevel::Warning);
}

void Scheduler::retryImports()
{
    if (!m_import)
        return;
    PendingImports pending(m_context.folders.dataFolder);
    for (const QString &path : pending.paths()) {
        if (m_stop != StopRequest::None || !m_pass.importsHeld.isEmpty())
            return;
        if (!QFileInfo::exists(path)) {
            log(tr("Brak pliku do ponownego importu") + QStringLiteral(": ") + QDir::toNativeSeparators(path),
                app::LogLevel::Warning);
            pending.remove(path);
            continue;
        }
        log(tr("Ponowny import pliku") + QStringLiteral(": ") + QDir::toNativeSeparators(path));
        const ImportStepResult r = m_import(path);
        if (r.outcome == ImportStepResult::Outcome::Aborted)
            holdImports(r.summary);
        m_pass.retried << ImportedFile{r.outcome == ImportStepResult::Outcome::Imported, r.deviceId, r.lowBattery};
        if (r.outcome == ImportStepResult::Outcome::Imported && !pending.remove(path))
            log(pending.error(), app::LogLevel::Error);
    }
}

void Scheduler::nextTask()
{
    if (m_stop != StopRequest::None) {
        endPass();
        return;
    }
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
    log(tr("Start pobierania") + QLatin1Char(' ') + target);
    if (m_settings.storageFolder.isEmpty() || !QDir(m_settings.storageFolder).exists()) {
        result.outcome = DownloadJob::Outcome::BadArchive;
        result.reason = tr("Niepoprawny folder przechowywania plików archiwum");
        m_pass.tasks << result;
        log(result.reason, app::LogLevel::Error);
        nextTask();
        return;
    }

    m_phase = DownloadJob::Phase::Listing;
    m_noReplyLogged = false;
    m_refusalLogged = false;
    m_copyRefused = false;
    m_importBrokenOff = false;
    m_copyNames.clear();
    m_copySizes.clear();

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
            ImportStepResult r = m_pass.importsHeld.isEmpty()
                                     ? m_import(path)
                                     : ImportStepResult{ImportStepResult::Outcome::Failed, heldText()};
            if (r.outcome == ImportStepResult::Outcome::Cancelled)
                m_importBrokenOff = true; // the user's: the scheduled mode ends after this run
            else if (r.outcome == ImportStepResult::Outcome::Aborted)
                holdImports(r.summary);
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
        switch (phase) {
        case DownloadJob::Phase::Copying:
            m_fileIndex = 0;
            m_fileBytes = 0;
            if (m_engine.listMode() == ListMode::Bulk)
                log(tr("Start pobierania plików"));
            else if (!m_copyNames.isEmpty())
                log(m_copyNames.first());
            break;
        case DownloadJob::Phase::Checking:
            log(tr("Wczytywanie plików do bazy"));
            break;
        case DownloadJob::Phase::Deleting:
            log(tr("Usuwanie plików z urządzenia"));
            break;
        default:
            break;
        }
    });
    connect(m_job, &DownloadJob::finished, this, &Scheduler::onJobFinished);
    m_currentResult = result;
    m_currentResult.ran = true;
    log(tr("Wysyłanie zapytania o listę plików"));
    m_job->start(request);
}

void Scheduler::connectEngine()
{
    auto listing = [this] { return m_job && m_phase == DownloadJob::Phase::Listing; };
    auto answered = [this] {
        log(tr("Odpowiedź urządzenia") + QLatin1Char(' ') + m_task.address + QLatin1Char(':')
            + QString::number(m_task.port));
    };
    connect(&m_engine, &ProtocolEngine::listReady, this, [this, listing, answered](const FileListing &l) {
        if (!listing())
            return;
        answered();
        log(tr("Odczyt listy plików"));
        log(tr("Ilość plików") + QStringLiteral(": ") + QString::number(l.count));
        for (const tDeviceFile &f : l.files)
            if (!f.name.isEmpty()) {
                m_copyNames << f.name;
                m_copySizes << f.size;
            }
        if (l.headerFound && (l.mode == ListMode::Bulk) != m_task.bulk())
            log(tr("Urządzenie podało inny sposób pobierania niż zadanie; pobieranie według listy urządzenia"),
                app::LogLevel::Warning);
        if (l.count == 0) {
            m_refusalLogged = true;
            log(ProtocolEngine::refusalText(ProtocolEngine::Refusal::NoFiles));
        }
    });
    connect(&m_engine, &ProtocolEngine::listRefused, this, [this, listing, answered](ProtocolEngine::Refusal why) {
        if (!listing())
            return;
        answered();
        m_refusalLogged = true;
        log(ProtocolEngine::refusalText(why),
            why == ProtocolEngine::Refusal::NoFiles ? app::LogLevel::Info : app::LogLevel::Error);
    });
    connect(&m_engine, &ProtocolEngine::dataReceived, this, [this](int bytes) {
        if (!m_job || m_phase != DownloadJob::Phase::Copying)
            return;
        m_fileBytes += bytes;
        if (m_fileIndex < m_copyNames.size()) {
            const QString line =
                tr("Plik %1/%2 %3/%4")
                    .arg(m_fileIndex + 1)
                    .arg(m_copyNames.size())
                    .arg(TextUtils::sizeText(int32_t(qMin<qint64>(m_fileBytes, INT32_MAX)), m_settings.decimalMark))
                    .arg(TextUtils::sizeText(int32_t(m_copySizes.at(m_fileIndex)), m_settings.decimalMark));
            // A progress line takes the place of the previous progress line only, so that the
            // copy's first line and the per-file names stay in the log.
            const bool replace = m_lastWasProgress;
            m_lastWasProgress = true;
            Q_EMIT progress(line);
            Q_EMIT logged(line, replace);
        }
    });
    connect(&m_engine, &ProtocolEngine::fileEnded, this, [this] {
        if (!m_job || m_phase != DownloadJob::Phase::Copying)
            return;
        m_fileBytes = 0;
        ++m_fileIndex;
        if (m_engine.listMode() == ListMode::PerFile && m_fileIndex < m_copyNames.size())
            log(m_copyNames.at(m_fileIndex));
    });
    connect(&m_engine, &ProtocolEngine::copyFinished, this, [this] {
        if (!m_job || m_phase != DownloadJob::Phase::Copying)
            return;
        const bool replace = m_lastWasProgress;
        m_lastWasProgress = false;
        Q_EMIT logged(tr("Koniec pobierania plików"), replace);
    });
    connect(&m_engine, &ProtocolEngine::copyRefused, this, [this](ProtocolEngine::Refusal) {
        if (m_job)
            m_copyRefused = true;
    });
    connect(&m_engine, &ProtocolEngine::deleteAnswered, this, [this](ProtocolEngine::DeleteReply reply) {
        if (!m_job)
            return;
        switch (reply) {
        case ProtocolEngine::DeleteReply::Success:
            break;
        case ProtocolEngine::DeleteReply::DriveAbsent:
            log(tr("Pamięć niedostępna"), app::LogLevel::Warning);
            break;
        case ProtocolEngine::DeleteReply::FileAbsent:
            log(tr("Brak plików do usunięcia"), app::LogLevel::Warning);
            break;
        case ProtocolEngine::DeleteReply::Usb:
            log(ProtocolEngine::refusalText(ProtocolEngine::Refusal::Usb), app::LogLevel::Warning);
            break;
        case ProtocolEngine::DeleteReply::Other:
            if (!m_noReplyLogged) // a silence already said so
                log(noAnswerText(), app::LogLevel::Error);
            break;
        }
    });
    connect(&m_engine, &ProtocolEngine::noReply, this, [this] {
        if (!m_job || m_noReplyLogged)
            return;
        m_noReplyLogged = true;
        if (m_stop == StopRequest::None)
            log(noAnswerText(), app::LogLevel::Error);
    });
}

void Scheduler::endOnFailure(const QString &why)
{
    log(why, app::LogLevel::Error);
    if (!m_settings.service && m_stop == StopRequest::None)
        m_stop = StopRequest::Stop;
}

void Scheduler::onJobFinished(const DownloadJob::Result &result)
{
    using O = DownloadJob::Outcome;
    const DownloadJob::Phase phase = m_phase;
    TaskResult r = m_currentResult;
    r.outcome = result.outcome;
    if (!r.ok()) {
        if (result.outcome == O::NoReply || result.outcome == O::TimedOut)
            r.reason = noAnswerText();
        else if (phase == DownloadJob::Phase::Listing && result.outcome == O::Failed)
            r.reason = tr("Brak urządzenia");
        else
            r.reason = result.messages.isEmpty() ? DownloadJob::outcomeText(result.outcome) : result.messages.last();
    }
    clearJob();
    m_pass.tasks << r;
    if (m_import) {
        PendingImports pending(m_context.folders.dataFolder);
        for (const DownloadJob::FileResult &f : result.notImported())
            if (!pending.add(f.path))
                log(pending.error(), app::LogLevel::Error);
    }

    switch (result.outcome) {
    case O::Done:
    case O::Stopped:
        break;
    case O::NoFiles:
        if (!m_refusalLogged)
            log(ProtocolEngine::refusalText(ProtocolEngine::Refusal::NoFiles));
        break;
    case O::NoReply:
    case O::TimedOut:
        if (!m_noReplyLogged && m_stop == StopRequest::None)
            log(noAnswerText(), app::LogLevel::Error);
        endOnFailure(m_settings.service ? tr("Urządzenie nie odpowiada; pobieranie przechodzi do następnego zadania")
                                        : tr("Tryb pobierania cyklicznego zakończony: urządzenie nie odpowiada"));
        break;
    case O::Refused:
        if (m_copyRefused) {
            // A logger that refuses in the middle of a copy: nothing was deleted or imported.
            const QString text = result.messages.isEmpty() ? ProtocolEngine::refusalText(ProtocolEngine::Refusal::Busy)
                                                           : result.messages.last();
            if (m_settings.service) {
                log(text, app::LogLevel::Error);
            } else {
                Q_EMIT message(text);
                endOnFailure(tr("Tryb pobierania cyklicznego zakończony: urządzenie przerwało kopiowanie"));
            }
        } else if (!m_refusalLogged) {
            for (const QString &m : result.messages)
                log(m, app::LogLevel::Error);
        }
        break;
    case O::Failed:
        if (phase == DownloadJob::Phase::Listing) {
            log(tr("Brak urządzenia"), app::LogLevel::Error);
            break;
        }
        [[fallthrough]];
    default:
        for (const QString &m : result.messages)
            log(m, app::LogLevel::Error);
        if (result.messages.isEmpty())
            log(DownloadJob::outcomeText(result.outcome), app::LogLevel::Error);
        break;
    }
    if (m_importBrokenOff && m_stop == StopRequest::None)
        m_stop = StopRequest::Stop;
    nextTask();
}

void Scheduler::clearJob()
{
    if (!m_job)
        return;
    m_job->disconnect(this);
    m_job->deleteLater();
    m_job = nullptr;
    m_phase = DownloadJob::Phase::Finished;
}

void Scheduler::endPass()
{
    m_gapTimer.stop();
    if (!m_passRunning)
        return;
    if (m_alarm)
        m_alarm(m_pass, [this](const QString &text, app::LogLevel level) { log(text, level); });
    if (m_settings.runReport && m_stop == StopRequest::None && m_report) {
        m_report();
        m_pass.reportRun = true;
    }
    m_passRunning = false;
    if (m_import) {
        m_pass.notImported = PendingImports(m_context.folders.dataFolder).paths();
        for (const QString &path : std::as_const(m_pass.notImported))
            log(tr("Plik czeka na import") + QStringLiteral(": ") + QDir::toNativeSeparators(path),
                app::LogLevel::Warning);
    }
    m_lastPass = m_pass;
    Q_EMIT passFinished(m_lastPass);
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

void Scheduler::endMode()
{
    if (m_endedSent)
        return;
    m_endedSent = true;
    m_passTimer.stop();
    m_engine.close(); // "CloseSk" to the last logger; the temporary download file goes
    Q_EMIT ended();
}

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
    QMetaObject::invokeMethod(this, &Scheduler::endMode, Qt::QueuedConnection);
}

void Scheduler::close()
{
    m_stop = StopRequest::Closing;
    m_endedSent = true;
    m_passTimer.stop();
    m_gapTimer.stop();
    clearJob();
    m_passRunning = false;
    m_engine.close();
}

} // namespace lan
