/*
 * Drives one download from a logger: it gets the file list, copies the files, has a worker split
 * the received stream into the archive, then imports and deletes them if asked and lists again.
 * Engine signals, timers and the worker's end move the job from phase to phase, and m_phase and
 * m_stopping let the handlers ignore what comes late. m_result.files is the shared table: the list
 * fills it, and the split, the import and the deletion update its rows. A started job ends in
 * finish(), directly or through stopWith(), which first lets a running conversation settle.
 */
#include "core/lan/downloadjob.h"

#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/lan/downloadsplitter.h"
#include "core/lan/lansettings.h"
#include "platform/processpriority.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <limits>

namespace lan {

namespace {

// What the framing adds to a file in the stream: its name line with a line break, a line break
// the logger may add before the marker, and the marker "EndOfFile".
qint64 framedSize(const tDeviceFile &file)
{
    // A file of 1000 bytes named "a.txt" counts as 1000 + 5 + 2 + 2 + 9 = 1018.
    return qint64(file.size) + file.name.toLatin1().size() + 2 + 2 + 9;
}

// A size of -1 marks a row that the logger's list does not back; later steps test for listedSize
// >= 0 before they import or delete.
DownloadJob::FileResult fileEntry(const QString &name, qint64 listedSize = -1)
{
    DownloadJob::FileResult f;
    f.name = name;
    f.listedSize = listedSize;
    return f;
}

} // namespace

QStringList DownloadJob::DeletionCheck::safeNames() const
{
    QStringList names;
    for (const tDeviceFile &f : safe)
        names << f.name;
    return names;
}

// A file is safe only when its listed name and size are usable and the archive holds a regular
// file, not a link, of exactly that size which reads back whole. Whatever misses one condition
// goes to unsafe, so doubt keeps it on the logger. An empty file listed with size 0 can pass.
DownloadJob::DeletionCheck DownloadJob::safeToDelete(const QString &archiveFolder, const QList<tDeviceFile> &listed)
{
    DeletionCheck check;
    const QDir archive(archiveFolder);
    for (const tDeviceFile &f : listed) {
        const QString fileName = DownloadSplitter::fileNameFor(f.name);
        bool whole = false;
        if (!f.name.isEmpty() && f.size >= 0 && !archiveFolder.isEmpty() && DownloadSplitter::isSafeName(fileName)) {
            const QString path = archive.filePath(fileName);
            const QFileInfo info(path);
            QFile file(path);
            if (!info.isSymLink() && info.isFile() && info.size() == f.size && file.open(QIODevice::ReadOnly)) {
                // Readable to its end: a file the system cannot read back is as good as lost.
                qint64 read = 0;
                QByteArray piece;
                while (!(piece = file.read(64 * 1024)).isEmpty())
                    read += piece.size();
                // An empty piece ends the loop both at the end of the file and on a read error, so
                // the byte count and the error state are both needed.
                whole = read == f.size && file.error() == QFileDevice::NoError;
            }
        }
        (whole ? check.safe : check.unsafe).append(f);
    }
    return check;
}

// The base time plus the time the bytes take at bytesPerSecond: 5000 ms, 1000 bytes per second and
// 20000 bytes give 5000 + 20000 = 25000 ms. The cap is the larger of maxStepMs and baseMs, so a
// low maxStepMs cannot cut into the base. A rate of 0 or less leaves the base alone.
int DownloadLimits::deadlineMs(qint64 bytes) const
{
    const qint64 ms = qMin(baseMs + (bytesPerSecond > 0 ? bytes * 1000 / bytesPerSecond : 0), qMax(maxStepMs, baseMs));
    // QTimer takes an int, and a time of 0 would run out on the next pass of the event loop.
    return int(qBound(qint64(1), ms, qint64(std::numeric_limits<int>::max())));
}

DownloadLimits DownloadLimits::forReplyMs(int replyMs)
{
    DownloadLimits l;
    // Four replies long but at least 10 ms: replyMs of 500 gives a window of 2000 ms.
    l.progressWindowMs = qMax(10, replyMs * 4);
    return l;
}

DownloadJob::DownloadJob(ProtocolEngine &engine, const app::JobContext &context, QObject *parent)
    : QObject(parent), m_engine(engine), m_context(context)
{
    // This timer is started afresh as the phases of the conversation change, while m_jobTimer is
    // started once and bounds the whole job.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { stopWith(Outcome::TimedOut, tr("Przekroczono czas operacji")); });
    m_jobTimer.setSingleShot(true);
    connect(&m_jobTimer, &QTimer::timeout, this,
            [this] { stopWith(Outcome::TimedOut, tr("Przekroczono czas operacji")); });
    connect(&m_progress, &QTimer::timeout, this, [this] {
        if (m_phase != Phase::Copying || m_stopping)
            return;
        // Close to the end less is asked for than a full window's worth. At 100 bytes per second
        // and a window of 2000 ms, 200 bytes are wanted, but 50 are enough when only 50 are still
        // due. The floor of 1 means a silent logger is still stopped when all the expected bytes
        // are in and no end has come.
        const qint64 due = qMax<qint64>(1, m_expectedBytes - m_copyBytes);
        const qint64 wanted = qMin(due, m_limits.minBytesPerSecond * m_limits.progressWindowMs / 1000);
        if (m_copyBytes - m_bytesAtLastCheck < wanted)
            stopWith(Outcome::TimedOut, tr("Urządzenie przysyła dane zbyt wolno"));
        m_bytesAtLastCheck = m_copyBytes;
    });
}

DownloadJob::~DownloadJob()
{
    // The slots use this object's members, which are destroyed before QObject's own destructor
    // would cut the connections.
    for (const QMetaObject::Connection &c : m_connections)
        disconnect(c);
    // The worker writes into the archive folder: it is let finish, its report is dropped with
    // this object.
    if (m_splitter)
        m_splitter->wait();
    // The priority belongs to the process and would otherwise stay raised after a job destroyed
    // while it was copying.
    restorePriority();
}

QString DownloadJob::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Done:
        return tr("Pobieranie zakończone");
    case Outcome::NoFiles:
        return tr("Brak plików z pomiarami");
    case Outcome::Partial:
        return tr("Nie każdy plik przeszedł wszystkie kroki");
    case Outcome::NothingChosen:
        return tr("Nie został wybrany żaden plik do importu");
    case Outcome::BadArchive:
        return tr("Niepoprawny folder przechowywania plików archiwum");
    // These outcomes share the general text below. With no default label, a compiler that checks
    // enum switches can point at a newly added outcome.
    case Outcome::Failed:
    case Outcome::Refused:
    case Outcome::PasswordNotGiven:
    case Outcome::NoReply:
    case Outcome::ListTooLong:
    case Outcome::TooMuchData:
    case Outcome::WriteFailed:
    case Outcome::TimedOut:
    case Outcome::Stopped:
        break;
    }
    return tr("Pobieranie przerwane");
}

void DownloadJob::note(const QString &text)
{
    m_result.messages << text;
}

void DownloadJob::raisePriority()
{
    // Without the right to raise it (an ordinary user on Linux) the copy simply runs at normal
    // priority: that is how the system is meant to be, not an error to report on every copy.
    const ProcessPriority::Result r = ProcessPriority::raise();
    if (r == ProcessPriority::Result::Failed)
        Q_EMIT priorityChangeFailed();
    else
        m_priorityRaised = true;
}

// Called when the copy ends, again from finish() and from the destructor; the flag lets only the
// first call after a raise do anything.
void DownloadJob::restorePriority()
{
    if (!m_priorityRaised)
        return;
    m_priorityRaised = false;
    if (ProcessPriority::restore() != ProcessPriority::Result::Changed)
        Q_EMIT priorityChangeFailed();
}

void DownloadJob::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    // Stored before the signal goes out, so that a slot calling back into the job meets the new
    // phase.
    m_phase = phase;
    Q_EMIT phaseChanged(phase);
}

void DownloadJob::startDeadline(qint64 bytes)
{
    m_deadline.start(m_limits.deadlineMs(bytes));
}

// Does nothing while a job runs. The state is reset and m_running set before the folder and the
// choice of files are checked, because those checks end through finish(), which ignores a job that
// is not running and reports through m_result.
void DownloadJob::start(const DownloadRequest &request)
{
    if (m_running)
        return;
    // A worker left from a stopped job may still be reading the temporary download file that
    // this copy would truncate.
    if (m_splitter) {
        m_splitter->wait();
        m_splitter.reset();
    }
    // Makes a report still queued from the old worker out of date, so it is not taken for this
    // job's.
    ++m_splitGeneration;
    m_request = request;
    m_result = Result{};
    m_running = true;
    m_stopping = false;
    m_copyBytes = 0;
    m_deleteOrder.clear();
    m_deleteAnswers = 0;
    // Set without a signal: a job that fails the checks below announces no phase, and otherwise
    // the first one announced is Listing.
    m_phase = Phase::Finished;

    m_archive = request.archiveFolder;
    if (m_archive.isEmpty())
        m_archive = LanSettings::fromConfig(m_context.config, m_context.folders).storageFolder;
    if (m_archive.isEmpty() || !QFileInfo(m_archive).isDir()) {
        note(tr("Niepoprawny folder przechowywania plików archiwum"));
        finish(Outcome::BadArchive);
        return;
    }
    if (!request.allFiles && request.files.isEmpty()) {
        note(tr("Nie został wybrany żaden plik do importu"));
        finish(Outcome::NothingChosen);
        return;
    }

    // The engine is only borrowed, so each connection is kept for finish() to cut. Otherwise later
    // conversations on the same engine would still reach a finished job.
    const auto on = [this](auto signal, auto slot) { m_connections << connect(&m_engine, signal, this, slot); };
    on(&ProtocolEngine::notice, [this](const EngineNotice &what) { note(what.text()); });
    on(&ProtocolEngine::listReady, [this](const FileListing &l) { onListReady(l); });
    on(&ProtocolEngine::listRefused, [this](ProtocolEngine::Refusal why) { onListRefused(why); });
    on(&ProtocolEngine::listAbandoned, [this] {
        if (m_phase == Phase::Listing)
            finish(Outcome::PasswordNotGiven);
    });
    on(&ProtocolEngine::noReply, [this] { onNoReply(); });
    on(&ProtocolEngine::operationFailed, [this](const EngineNotice &) {
        if (m_phase == Phase::Listing)
            finish(Outcome::Failed);
        else if (m_phase == Phase::Relisting)
            finish(Outcome::Done); // decided by the files below; the list after is only shown
        else if (m_phase == Phase::Copying || m_phase == Phase::Deleting)
            finish(Outcome::Failed);
    });
    on(&ProtocolEngine::dataReceived, [this](int bytes) { onData(bytes); });
    on(&ProtocolEngine::copyFinished, [this] {
        // The transfer is over: the split and the import run at normal priority.
        restorePriority();
        onCopyFinished();
    });
    on(&ProtocolEngine::copyRefused, [this](ProtocolEngine::Refusal) {
        if (m_phase == Phase::Copying)
            finish(Outcome::Refused);
    });
    on(&ProtocolEngine::copyFailed, [this](const EngineNotice &) {
        // The engine started the stop handshake itself; the job ends when it has settled.
        if (m_phase == Phase::Copying) {
            m_deadline.stop();
            // The flags are set by hand instead of through stopWith(), which would ask the engine
            // to stop a second time. The stopped signal then ends the job with this outcome, and
            // the progress check does nothing meanwhile.
            m_stopping = true;
            m_stopOutcome = Outcome::WriteFailed;
        }
    });
    on(&ProtocolEngine::deleteAnswered, [this](ProtocolEngine::DeleteReply r) { onDeleteAnswered(r); });
    on(&ProtocolEngine::deletesFinished, [this] { onDeletesFinished(); });
    on(&ProtocolEngine::stopped, [this] {
        if (m_stopping)
            finish(m_stopOutcome);
    });

    raisePriority();
    setPhase(Phase::Listing);
    startDeadline(0);
    m_engine.resetStrangers();
    // A limit of 0 or less leaves the job as a whole unbounded; the deadlines of the phases still
    // apply.
    if (m_limits.jobMs > 0)
        m_jobTimer.start(int(qMin<qint64>(m_limits.jobMs, std::numeric_limits<int>::max())));
    m_engine.setAcknowledged(request.acknowledged);
    const ParsedTarget target = parseTarget(request.address, request.portText);
    if (!target.ok())
        note(EngineNotice::of(target.error).text());
    // If a signal sent during listRequest() has already ended the job, this finish() does nothing
    // and the earlier outcome stays.
    if (!target.ok() || !m_engine.listRequest(target.target))
        finish(Outcome::Failed);
}

void DownloadJob::cancel()
{
    if (m_running && !m_stopping)
        stopWith(Outcome::Stopped);
}

// The first reason to stop wins: a timeout or a cancel that comes while the job is stopping
// changes neither the outcome nor the messages.
void DownloadJob::stopWith(Outcome outcome, const QString &text)
{
    if (!m_running || m_stopping)
        return;
    m_deadline.stop();
    m_progress.stop();
    if (!text.isEmpty())
        note(text);
    m_stopOutcome = outcome;
    // Set before the engine is told to stop, because its stopped signal may come during that call
    // and its slot acts only when the flag is set. The finish() below is then a second call
    // without effect.
    m_stopping = true;
    m_engine.stop();
    if (m_engine.state() != ProtocolEngine::State::Stopping)
        finish(outcome); // no conversation was running: nothing to settle
}

// The engine sends the same signal for the first list and for the one after a deletion; the phase
// tells them apart.
void DownloadJob::onListReady(const FileListing &listing)
{
    if (m_stopping)
        return;
    if (m_phase == Phase::Relisting) {
        m_result.listedAgain = true;
        m_result.listingAfter = listing;
        finish(Outcome::Done);
        return;
    }
    if (m_phase != Phase::Listing)
        return;
    m_deadline.stop();
    m_result.mode = listing.mode;
    Q_EMIT listed(listing);
    if (listing.count == 0) {
        note(tr("Brak plików z pomiarami"));
        finish(Outcome::NoFiles);
        return;
    }

    // The files to copy, each with its listed size.
    qint64 total = 0;
    QStringList names;
    const bool bulk = listing.mode == ListMode::Bulk;
    // A bulk logger sends everything whatever was chosen, so its named files all get a row here,
    // as they do when all files were asked for.
    if (bulk || m_request.allFiles) {
        for (const tDeviceFile &f : listing.files)
            if (!f.name.isEmpty()) {
                m_result.files.append(fileEntry(f.name, f.size));
                names << f.name;
                total += framedSize(f);
            }
        if (bulk && !m_request.allFiles)
            note(tr("To urządzenie kopiuje zawsze wszystkie pliki"));
    } else {
        for (const QString &name : m_request.files) {
            const auto it = std::find_if(listing.files.cbegin(), listing.files.cend(),
                                         [&](const tDeviceFile &f) { return f.name == name && !name.isEmpty(); });
            if (it == listing.files.cend()) {
                // The row stays in the result without a size, so it is neither imported nor
                // deleted, and it turns a job that reaches its end into Partial.
                FileResult missing = fileEntry(name);
                missing.status = FileStatus::NotListed;
                m_result.files.append(missing);
                note(tr("Pliku nie ma na liście urządzenia") + QStringLiteral(": ")
                     + TextUtils::escapedForTerminal(name));
                continue;
            }
            m_result.files.append(fileEntry(it->name, it->size));
            names << it->name;
            total += framedSize(*it);
        }
        // None of the chosen names is on the list, so the job ends without asking for a copy.
        if (names.isEmpty()) {
            finish(Outcome::Partial);
            return;
        }
    }

    // Checked before the copy starts, because the listed sizes also set its deadline and its byte
    // budget, and an absurd sum would loosen both.
    if (total > m_limits.maxListedBytes) {
        note(tr("Lista plików zapowiada więcej danych, niż mieści pamięć urządzenia"));
        finish(Outcome::ListTooLong);
        return;
    }
    // "EndOfCopy" closes a bulk copy.
    m_expectedBytes = total + 9;
    // Two bounds come from one total: the progress check measures what is still due against
    // m_expectedBytes, and onData() stops the copy above the budget. A total of 1018 gives 1027
    // expected bytes; with a slack of 100, byte 1127 still passes and byte 1128 stops the job.
    m_copyBudget = m_expectedBytes + m_limits.copySlack;
    m_copyBytes = 0;
    m_bytesAtLastCheck = 0;
    setPhase(Phase::Copying);
    startDeadline(total);
    if (m_limits.progressWindowMs > 0)
        m_progress.start(m_limits.progressWindowMs);
    const bool started = bulk ? m_engine.bulkCopy() : m_engine.copyFiles(names);
    // The engine may have ended or stopped the job by a signal during the call, so the state is
    // looked at again before the failure is reported.
    if (!started && m_running && m_phase == Phase::Copying)
        finish(Outcome::Failed);
}

void DownloadJob::onListRefused(ProtocolEngine::Refusal why)
{
    if (m_stopping)
        return;
    if (m_phase == Phase::Relisting) {
        // "Nofiles" after a delete is the emptied logger.
        m_result.listedAgain = why == ProtocolEngine::Refusal::NoFiles;
        // A refusal of the second list does not spoil the job: finish() judges by the files, and
        // listedAgain tells whether the empty list means anything.
        m_result.listingAfter = FileListing{};
        finish(Outcome::Done);
        return;
    }
    if (m_phase != Phase::Listing)
        return;
    switch (why) {
    case ProtocolEngine::Refusal::NoFiles:
        finish(Outcome::NoFiles);
        return;
    case ProtocolEngine::Refusal::TooLong:
        finish(Outcome::ListTooLong);
        return;
    case ProtocolEngine::Refusal::Busy:
    case ProtocolEngine::Refusal::Usb:
        finish(Outcome::Refused);
        return;
    }
}

void DownloadJob::onNoReply()
{
    if (m_stopping)
        return;
    switch (m_phase) {
    case Phase::Listing:
        finish(Outcome::NoReply);
        return;
    case Phase::Copying: {
        // Say what did not come: a lost datagram may have carried an end marker.
        const int done = m_engine.filesFinished();
        QStringList copied;
        for (const FileResult &f : std::as_const(m_result.files))
            if (f.listedSize >= 0)
                copied << f.name;
        // In bulk mode, once every file has ended, only the closing marker can be missing.
        if (m_result.mode == ListMode::Bulk && done >= copied.size())
            note(tr("Nie nadszedł znacznik końca kopiowania (EndOfCopy)"));
        else
            note(tr("Nie nadszedł koniec pliku (EndOfFile)") + QStringLiteral(": ")
                 + TextUtils::escapedForTerminal(copied.value(done)));
        finish(Outcome::NoReply);
        return;
    }
    case Phase::Deleting:
        // The engine goes on with the next name (per-file) or the delete is over (bulk); this
        // file's fate on the logger is unknown, so it counts as not deleted.
        onDeleteAnswered(ProtocolEngine::DeleteReply::Other);
        return;
    case Phase::Relisting:
        finish(Outcome::Done);
        return;
    // The job waits for no reply in these phases, so a late report changes nothing.
    case Phase::Checking:
    case Phase::Importing:
    case Phase::Finished:
        return;
    }
}

void DownloadJob::onData(int bytes)
{
    if (m_phase != Phase::Copying || m_stopping)
        return;
    m_copyBytes += bytes;
    if (m_copyBytes > m_copyBudget)
        stopWith(Outcome::TooMuchData, tr("Urządzenie przysłało więcej danych, niż zapowiedziała lista plików"));
}

// Hands the received temporary file to a worker thread, so that the event loop keeps running
// during the split. The worker works on copies of the paths and sizes and writes into a shared
// list that both lambdas keep alive; the list is read only after the thread has finished.
void DownloadJob::onCopyFinished()
{
    if (m_phase != Phase::Copying || m_stopping)
        return;
    m_deadline.stop();
    m_progress.stop();
    setPhase(Phase::Checking);
    const QString dbPath = m_context.db ? m_context.db->path() : QString();
    const QString download = m_engine.tempFilePath();
    const QString archive = m_archive;
    // Only a file that arrived whole is written: a short copy never replaces a whole one.
    DownloadSplitter::ListedSizes listed;
    // When the logger lists a name twice, the first size is the one the split gets.
    for (const FileResult &f : std::as_const(m_result.files))
        if (f.listedSize >= 0 && !listed.contains(f.name))
            listed.insert(f.name, f.listedSize);
    auto split = std::make_shared<QList<SplitFile>>();
    m_splitter.reset(QThread::create([split, download, archive, dbPath, listed] {
        *split = DownloadSplitter::split(download, archive, dbPath, &listed);
    }));
    // Queued: the thread object lives here, the signal comes from the worker. A report from the
    // worker of an earlier, stopped job is recognised by its number and dropped.
    const quint64 generation = ++m_splitGeneration;
    connect(m_splitter.get(), &QThread::finished, this, [this, split, generation] {
        if (generation == m_splitGeneration)
            onSplitDone(*split);
    });
    m_splitter->start();
}

void DownloadJob::onSplitDone(const QList<SplitFile> &split)
{
    if (m_splitter) {
        // The finished signal comes just before the thread really ends, and destroying a QThread
        // that still runs aborts the program, so the worker is waited for first.
        m_splitter->wait();
        m_splitter.reset();
    }
    // The job may have been stopped during the split; what the worker has written by then stays in
    // the archive.
    if (!m_running || m_stopping || m_phase != Phase::Checking)
        return;
    checkFiles(split);
    if (m_request.import) {
        setPhase(Phase::Importing);
        m_importCancelled = false;
        importNext(0);
    } else {
        afterImports();
    }
}

void DownloadJob::afterImports()
{
    if (m_request.deleteAfter)
        deleteFiles();
    else
        finish(Outcome::Done);
}

void DownloadJob::checkFiles(const QList<SplitFile> &split)
{
    QList<bool> matched(m_result.files.size(), false);
    for (const SplitFile &s : split) {
        int index = -1;
        for (int i = 0; i < m_result.files.size() && index < 0; ++i)
            if (!matched[i] && m_result.files[i].listedSize >= 0 && m_result.files[i].name == s.name)
                index = i;
        if (index < 0) {
            // A file nobody asked for, or a second copy of one: kept for the user, never deleted.
            FileResult extra = fileEntry(s.name);
            // Only a file that was neither written nor held back on purpose counts as a failed
            // write. Without a listed size the row is skipped by the import and by the deletion.
            extra.status = s.ok || s.keptOut ? FileStatus::NotListed : FileStatus::WriteFailed;
            extra.path = s.path;
            extra.arrivedBytes = s.streamBytes;
            m_result.files.append(extra);
            note(tr("Plik spoza listy urządzenia") + QStringLiteral(": ") + TextUtils::escapedForTerminal(s.name));
            continue;
        }
        matched[index] = true;
        FileResult &f = m_result.files[index];
        f.path = s.path;
        f.arrivedBytes = s.streamBytes;
        // Tested before the write error, because a file kept out of the archive is incomplete
        // rather than badly written. The path is cleared so that the result does not point at a
        // file that did not arrive whole.
        if (s.keptOut || (s.ok && !s.arrivedWhole(f.listedSize))) {
            f.path.clear();
            f.status = FileStatus::Incomplete;
            note(tr("Plik skopiowany niekompletnie") + QStringLiteral(": ") + TextUtils::escapedForTerminal(f.name)
                 + QStringLiteral(" (%1/%2)").arg(s.streamBytes).arg(f.listedSize));
        } else if (!s.ok) {
            f.status = FileStatus::WriteFailed;
            note(s.error);
        } else {
            f.status = FileStatus::Written;
        }
    }
    for (int i = 0; i < m_result.files.size(); ++i) {
        FileResult &f = m_result.files[i];
        if (i < matched.size() && !matched[i] && f.status == FileStatus::NotCopied)
            note(tr("Plik nie został skopiowany") + QStringLiteral(": ") + TextUtils::escapedForTerminal(f.name));
    }
}

// Imports the files in order from index on. With a pause set it returns after each import and a
// timer calls it again with index + 1, so events run in between; without one the loop goes through
// them all. Either way the state is checked again before the next file.
void DownloadJob::importNext(int index)
{
    for (; index < m_result.files.size(); ++index) {
        if (!m_running || m_stopping || m_phase != Phase::Importing)
            return;
        FileResult &f = m_result.files[index];
        // After a cancelled or aborted import the loop runs on without importing, since the
        // deletion that may follow asks for whole files and not for imported ones.
        if (m_importCancelled || f.status != FileStatus::Written || f.listedSize < 0)
            continue;
        const ImportStepResult r = m_request.import(f.path);
        // The import may have let events run (a dialog, its progress): the job may be over.
        if (!m_running || m_stopping)
            return;
        f.importSummary = r.summary;
        switch (r.outcome) {
        case ImportStepResult::Outcome::Imported:
            f.status = FileStatus::Imported;
            break;
        case ImportStepResult::Outcome::Failed:
            f.status = FileStatus::ImportFailed;
            break;
        case ImportStepResult::Outcome::Cancelled:
        case ImportStepResult::Outcome::Aborted:
            f.status = FileStatus::ImportFailed;
            m_importCancelled = true; // the files after it stay written, not imported
            break;
        }
        if (m_request.pauseAfterEachImportMs > 0) {
            QTimer::singleShot(m_request.pauseAfterEachImportMs, this, [this, index] { importNext(index + 1); });
            return;
        }
    }
    if (!m_running || m_stopping || m_phase != Phase::Importing)
        return;
    if (m_request.pauseAfterImportsMs <= 0) {
        afterImports();
        return;
    }
    QTimer::singleShot(m_request.pauseAfterImportsMs, this, [this] {
        // The job can be stopped or finished during the pause, so its state is checked again when
        // the timer fires.
        if (m_running && !m_stopping && m_phase == Phase::Importing)
            afterImports();
    });
}

// Written is given only to a file that arrived whole, and the import changes only rows that are
// Written. The three statuses therefore all say that the archive got the file, even when its
// import failed.
bool DownloadJob::FileResult::writtenWhole() const
{
    return listedSize >= 0
           && (status == FileStatus::Written || status == FileStatus::Imported || status == FileStatus::ImportFailed);
}

// Empty when no import was asked for, so that files merely copied are not reported as missed. It
// relies on importAsked, which finish() sets before it calls this.
QList<DownloadJob::FileResult> DownloadJob::Result::notImported() const
{
    QList<FileResult> out;
    if (importAsked)
        for (const FileResult &f : files)
            if (f.writtenWhole() && f.status != FileStatus::Imported)
                out << f;
    return out;
}

// Stricter than the test for deletion: a file whose import failed may be deleted from the logger
// and still makes the job Partial.
bool DownloadJob::passedEverything(const FileResult &f) const
{
    return f.writtenWhole() && (!m_request.import || f.status == FileStatus::Imported);
}

// Picks the files to delete and sends the command. m_deleteOrder and names are filled side by
// side, because a per-file answer carries no name and onDeleteAnswered() matches answers to rows
// by their position.
void DownloadJob::deleteFiles()
{
    m_deleteOrder.clear();
    m_deleteAnswers = 0;
    QStringList names;
    bool everyFilePassed = true;
    // What is on disk now decides, not what the steps above remember of it.
    QList<tDeviceFile> listed;
    // Rows without a listed size cannot be compared with the archive, so they are not offered for
    // the check and stay on the logger.
    for (const FileResult &f : std::as_const(m_result.files))
        if (f.listedSize >= 0)
            listed.append(tDeviceFile{f.name, qint32(f.listedSize)});
    const QStringList safe = safeToDelete(m_archive, listed).safeNames();
    for (int i = 0; i < m_result.files.size(); ++i) {
        FileResult &f = m_result.files[i];
        // Safe once written and read back whole, imported or not: a logger whose files cannot be
        // imported (not registered yet, a refused record) must still be emptied, or its memory
        // fills and it stops recording. The import is tried again later.
        if (f.writtenWhole() && safe.contains(f.name)) {
            m_deleteOrder << i;
            names << f.name;
        } else {
            everyFilePassed = false;
        }
        // Stands until the logger answers, when onDeleteAnswered() turns it into Deleted or Failed
        // for the files that were sent.
        f.deletion = Deletion::Kept;
    }
    if (m_result.mode == ListMode::Bulk) {
        // One command deletes every file the logger has, so every file it listed must have
        // passed, rows without a size included (those were never checked).
        everyFilePassed = everyFilePassed && m_engine.listing().files.size() == m_engine.listing().count;
        if (!everyFilePassed) {
            // One row that did not pass keeps all the files on a bulk logger, and the empty list
            // of names then ends the job as Partial.
            m_deleteOrder.clear();
            names.clear();
        }
    }
    if (names.isEmpty()) {
        note(tr("Nie usunięto plików z urządzenia: nie każdy plik przeszedł wszystkie kroki"));
        finish(Outcome::Partial);
        return;
    }
    setPhase(Phase::Deleting);
    startDeadline(0);
    const bool started = m_result.mode == ListMode::Bulk ? m_engine.bulkDelete() : m_engine.deleteFiles(names);
    if (!started && m_running && m_phase == Phase::Deleting)
        finish(Outcome::Failed);
}

// In bulk mode one answer holds for every file, and the new list is asked for here. Otherwise the
// answers come in the order of the names: with m_deleteOrder of 0 and 2, the second answer goes to
// row 2. A missing reply must be counted too, as onNoReply() does, or the later answers would
// shift to the wrong files.
void DownloadJob::onDeleteAnswered(ProtocolEngine::DeleteReply reply)
{
    if (m_phase != Phase::Deleting || m_stopping)
        return;
    const Deletion d = reply == ProtocolEngine::DeleteReply::Success ? Deletion::Deleted : Deletion::Failed;
    if (m_result.mode == ListMode::Bulk) {
        for (int i : std::as_const(m_deleteOrder))
            m_result.files[i].deletion = d;
        relist();
        return;
    }
    // An answer beyond the last name sent changes no file.
    if (m_deleteAnswers < m_deleteOrder.size())
        m_result.files[m_deleteOrder[m_deleteAnswers]].deletion = d;
    ++m_deleteAnswers;
}

void DownloadJob::onDeletesFinished()
{
    if (m_phase != Phase::Deleting || m_stopping)
        return;
    // The engine lists a per-file logger again by itself after its deletes.
    setPhase(Phase::Relisting);
    startDeadline(0);
}

void DownloadJob::relist()
{
    setPhase(Phase::Relisting);
    startDeadline(0);
    // The deletion is already settled, so a list that cannot be asked for ends the job as Done,
    // and finish() still judges it by the files.
    if (!m_engine.listAgain())
        finish(Outcome::Done);
}

// Ends a running job once: m_running falls first, so later calls return at once and callers need
// not know whether a signal has already ended the job. The timers and the engine connections go
// before the result is worked out, so nothing late can change the rows while they are counted.
void DownloadJob::finish(Outcome outcome)
{
    if (!m_running)
        return;
    m_running = false;
    m_deadline.stop();
    m_jobTimer.stop();
    m_progress.stop();
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    restorePriority();

    // Must be set before notImported() is called below, which otherwise answers with an empty
    // list.
    m_result.importAsked = bool(m_request.import);
    if (m_engine.strangersDropped() > 0)
        note(tr("Pominięto datagramy spoza rozmowy z urządzeniem (inny adres lub port): %1")
                 .arg(m_engine.strangersDropped()));
    for (const FileResult &f : m_result.notImported())
        note(tr("Plik nie został zaimportowany") + QStringLiteral(": ") + TextUtils::escapedForTerminal(f.name)
             + (f.importSummary.isEmpty()
                    ? QString()
                    : QStringLiteral(" (") + QString(f.importSummary).replace(QLatin1Char('\n'), QStringLiteral("; "))
                          + QLatin1Char(')')));
    // Reaching the end decides by the files: a partial result is never Done.
    if (outcome == Outcome::Done) {
        // With deletion asked for, three files imported but only two of them deleted make the job
        // Partial. Other outcomes keep the reason they were given.
        for (const FileResult &f : std::as_const(m_result.files))
            if (!passedEverything(f) || (m_request.deleteAfter && f.deletion != Deletion::Deleted))
                outcome = Outcome::Partial;
    }
    m_result.outcome = outcome;
    m_result.written = m_result.imported = m_result.deleted = 0;
    for (const FileResult &f : std::as_const(m_result.files)) {
        // The totals overlap: a file that was imported and then deleted adds one to each of the
        // three, and one whose import failed still counts as written.
        if (f.status == FileStatus::Written || f.status == FileStatus::Imported || f.status == FileStatus::ImportFailed)
            ++m_result.written;
        if (f.status == FileStatus::Imported)
            ++m_result.imported;
        if (f.deletion == Deletion::Deleted)
            ++m_result.deleted;
    }
    setPhase(Phase::Finished);
    // Always from the event loop, so that a caller that starts the job and then waits sees it.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT finished(m_result); }, Qt::QueuedConnection);
}

} // namespace lan
