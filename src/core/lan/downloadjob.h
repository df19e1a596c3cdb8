#pragma once
#include "core/app/jobcontext.h"
#include "core/lan/downloadimportstep.h"
#include "core/lan/protocolengine.h"
#include "core/lan/tdevicefile.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QThread;

namespace lan {

struct SplitFile;

struct DownloadRequest
{
    QString address; // IPv4 address or name, looked up once for the whole job
    QString portText;
    QString archiveFolder; // empty: [Konfiguracja] "csvfolder" of the context, else its archive folder
    bool allFiles = true;  // false: only `files` (per-file loggers; a bulk logger copies all anyway)
    QStringList files;
    bool acknowledged = false; // per-file loggers: "CopyACK" and "ACKbuff"
    bool deleteAfter = false;  // delete on the logger what is safe in the archive (see safeToDelete)
    ImportStep import;         // empty: the files are only written into the archive folder
    // Pauses that let a window show a finished file before it moves on: after each file's
    // import, and after the last one. Timers, never a blocking sleep.
    int pauseAfterEachImportMs = 0;
    int pauseAfterImportsMs = 0;
};

// How long a download may take before it is stopped, whatever the logger does or claims.
struct DownloadLimits
{
    // A network step: a base time and the listed bytes at a slow but honest rate, never more
    // than maxStepMs.
    qint64 baseMs = 60000;
    qint64 bytesPerSecond = 10 * 1024;
    qint64 maxStepMs = 30 * 60 * 1000;
    // A list that claims more than any logger's memory can hold is refused before the copy.
    qint64 maxListedBytes = 64 * 1024 * 1024;
    // A copy must keep making progress: in every window of this length at least minBytesPerSecond
    // on average must arrive (or all that is still due). A logger that sends a record every few
    // seconds is stopped, not waited for.
    int progressWindowMs = 20000;
    qint64 minBytesPerSecond = 1024;
    // The whole job, every step included (0: no bound beyond the steps'). A scheduled pass gives
    // each task one, so that one bad logger cannot hold the others up.
    qint64 jobMs = 0;
    // Bytes a copy may bring beyond the listed sizes and their framing before it is stopped.
    qint64 copySlack = 64 * 1024;

    int deadlineMs(qint64 bytes) const;
    // The waits scaled down with a shortened reply time (--reply-timeout).
    static DownloadLimits forReplyMs(int replyMs);
};

// A logger is downloaded: list -> copy (every file, or the chosen ones) -> split into the archive
// folder -> every written file read back and checked against its listed size -> import (when
// asked) -> delete on the logger only the files that passed every step -> list again.
//
// This is the one place that decides what may be deleted on a logger. A file is deleted only
// when exactly its listed bytes arrived in this download, it was written and read back whole,
// and its archive file is whole on disk at the moment of the delete (safeToDelete). Whether it
// was imported does not matter: it is safe in the archive, and a file that was not imported is
// reported (Result::notImported) for its import to be tried again. A copy that did not arrive
// whole is never written over an archive file. A bulk logger deletes every file with one
// command, so it is asked to delete only when every file it listed is safe. Every network step
// is bounded (see DownloadLimits); a step that ends early ends the job, and nothing is deleted.
//
// Splitting the copy into files and reading every file back takes a while for a large copy: it
// runs on a worker thread, which only reports what it found (bytes that arrived, whether the
// file was written and read back whole); the verdict on each file is given here, on the job's
// thread, when those facts come back. The imports run one at a time from the event loop.
//
// The network steps run at a raised priority (see ProcessPriority), so that datagrams are taken
// off the socket before the system's buffer overflows; the split, the check and the imports run
// at the priority the caller had. A system that does not let the program raise it costs nothing.
//
// The job drives an engine the caller owns and has set up (local port, timings, password
// prompt); windows follow the engine's signals for their progress display. It reads no
// program-wide state: folders, configuration and database come in through the context.
class DownloadJob : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Done,          // every chosen file passed every step that was asked for
        NoFiles,       // the logger has no files ("Nofiles", or a list without counted files)
        Partial,       // the job ran to its end, but some file did not pass a step
        NothingChosen, // an empty choice of files
        BadArchive,    // the archive folder does not exist
        Failed,        // bad address or port, unknown name, a socket error
        Refused,       // the logger is busy or on USB
        PasswordNotGiven,
        NoReply,
        ListTooLong,
        TooMuchData, // the copy brought more than the listed files can hold
        WriteFailed, // the temporary download file could not be written
        TimedOut,
        Stopped, // cancel()
    };
    Q_ENUM(Outcome)
    enum class FileStatus {
        NotListed,   // chosen, or arrived, without a listed size: never deleted
        NotCopied,   // the copy ended before the file arrived
        Incomplete,  // fewer or more bytes than listed arrived
        WriteFailed, // not written, or not read back whole
        Written,     // written and checked; not imported (not asked, or an import was cancelled)
        ImportFailed,
        Imported,
    };
    Q_ENUM(FileStatus)
    enum class Deletion { NotAsked, Kept, Deleted, Failed };
    Q_ENUM(Deletion)
    enum class Phase { Listing, Copying, Checking, Importing, Deleting, Relisting, Finished };
    Q_ENUM(Phase)

    struct FileResult
    {
        QString name;           // as the logger lists it
        qint64 listedSize = -1; // -1: not listed
        qint64 arrivedBytes = 0;
        QString path; // the written measurement file
        FileStatus status = FileStatus::NotCopied;
        Deletion deletion = Deletion::NotAsked;
        QString importSummary;
        // Listed, arrived whole in this download, written and read back: safe on the logger.
        bool writtenWhole() const;
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        ListMode mode = ListMode::Bulk;
        QList<FileResult> files; // the chosen files in copy order, then anything else that arrived
        int written = 0;         // passed the copy and the check
        int imported = 0;
        int deleted = 0;
        QStringList messages; // every message of the run, in order, as texts for people
        bool listedAgain = false;
        FileListing listingAfter; // the list after the delete, when listedAgain
        bool importAsked = false;

        // Files written whole whose import was asked for and did not succeed (the import failed,
        // or an earlier file's was broken off). They are safe in the archive and may be gone from
        // the logger; their import is to be tried again.
        QList<FileResult> notImported() const;

        bool ok() const { return outcome == Outcome::Done || outcome == Outcome::NoFiles; }
    };

    // Which of a logger's listed files may be deleted on the logger.
    struct DeletionCheck
    {
        QList<tDeviceFile> safe;   // whole in the archive now
        QList<tDeviceFile> unsafe; // missing or another size there, unreadable, or listed without a size
        QStringList safeNames() const;
        // A bulk logger deletes every file with one command: only when this holds.
        bool everyFileSafe() const { return unsafe.isEmpty() && !safe.isEmpty(); }
    };
    // Judged from the archive folder as it is on disk now, never from what a window remembers:
    // a listed file is safe when its archive file is a plain file of exactly the listed size that
    // reads to its end. An entry without a name (a row listed without a valid size) is unsafe.
    // The window asks this before its "Usuń pliki z urządzenia" question; the job asks it before
    // its own delete.
    static DeletionCheck safeToDelete(const QString &archiveFolder, const QList<tDeviceFile> &listed);

    DownloadJob(ProtocolEngine &engine, const app::JobContext &context, QObject *parent = nullptr);
    ~DownloadJob() override;

    void setLimits(const DownloadLimits &limits) { m_limits = limits; }
    // Starts the job; finished() follows, always from the event loop (never inside start()).
    void start(const DownloadRequest &request);
    // The stop button: the engine's stop handshake, then finished() with Stopped.
    void cancel();
    bool isRunning() const { return m_running; }
    const Result &result() const { return m_result; }

    static QString outcomeText(Outcome outcome);

Q_SIGNALS:
    void phaseChanged(lan::DownloadJob::Phase phase);
    void listed(const lan::FileListing &listing);
    void finished(const lan::DownloadJob::Result &result);
    // The priority could not be raised or put back for a reason other than a lack of rights.
    void priorityChangeFailed();

private:
    void setPhase(Phase phase);
    void startDeadline(qint64 bytes);
    void onListReady(const FileListing &listing);
    void onListRefused(ProtocolEngine::Refusal why);
    void onNoReply();
    void onData(int bytes);
    void onCopyFinished();
    void onSplitDone(const QList<SplitFile> &split);
    void importNext(int index);
    void afterImports();
    void onDeleteAnswered(ProtocolEngine::DeleteReply reply);
    void onDeletesFinished();
    void checkFiles(const QList<SplitFile> &split);
    void deleteFiles();
    void relist();
    // Ends a network step early: the stop handshake when a conversation runs, then finish.
    void stopWith(Outcome outcome, const QString &text = QString());
    void finish(Outcome outcome);
    void note(const QString &text);
    void raisePriority();
    void restorePriority();
    bool passedEverything(const FileResult &f) const;

    ProtocolEngine &m_engine;
    app::JobContext m_context;
    DownloadLimits m_limits;
    DownloadRequest m_request;
    QString m_archive;
    Result m_result;
    Phase m_phase = Phase::Finished;
    bool m_running = false;
    bool m_stopping = false;
    Outcome m_stopOutcome = Outcome::Stopped;
    qint64 m_copyBudget = 0;
    qint64 m_copyBytes = 0;
    QList<int> m_deleteOrder; // indexes into m_result.files, in the order of the delete requests
    int m_deleteAnswers = 0;
    bool m_importCancelled = false;
    bool m_priorityRaised = false;
    std::unique_ptr<QThread> m_splitter;
    quint64 m_splitGeneration = 0;
    QTimer m_deadline;
    QTimer m_jobTimer;
    QTimer m_progress;
    qint64 m_expectedBytes = 0; // what the listed files bring with their framing
    qint64 m_bytesAtLastCheck = 0;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace lan
