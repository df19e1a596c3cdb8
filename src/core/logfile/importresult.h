#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace logfile {

// How the import of one file ended.
enum class FileOutcome {
    Imported,          // every measurement record of the file was stored
    ImportedWithSkips, // read to the end and stored, but some records were not (see skipped)
    Stopped,           // ended part-way; the batches committed before stay in the database
    Refused,           // nothing stored (see reason)
    NotImported,       // not tried: an earlier file stopped the run
};

// Why a file was refused, stopped or not tried.
enum class FileReason {
    None,
    NotRegularFile,     // a folder, a device, a FIFO: refused before it is opened
    Unreadable,         // missing or cannot be opened
    WrongFormat,        // no identification record, or no channel count
    ConflictingIds,     // identification records of two loggers in one file
    NotRegistered,      // an unknown logger that was not registered (declined, or nobody to ask)
    RegistrationFailed, // registering the logger failed; nothing of it was kept
    ChannelMismatch,    // a known logger with another channel count
    RunStopped,         // "Przerwij" in the channel count dialog stops this and every later file
    RunFailed,          // an error an earlier file met stopped the run
    Break,              // "Przerwij" on the progress panel
    ErrorsFound,        // "Nie importuj błędnych" and the file had errors
    WriteFailed,        // writing to the database failed
};

// Measurement records of a file that were not stored, by why.
struct SkippedRecords
{
    qint64 format = 0;          // a record that cannot be read (also a line longer than 64 KiB)
    qint64 beyondChannels = 0;  // more values than the logger has channels
    qint64 checksum = 0;        // refused for its own checksum ("Nie importuj błędnych")
    qint64 numbering = 0;       // refused for its own numbering gap ("Nie importuj błędnych")
    qint64 afterError = 0;      // refused after an earlier error of the file ("Nie importuj błędnych")
    qint64 uncommitted = 0;     // taken, but their batch was dropped (refused file, failed write)
    qint64 afterWriteError = 0; // read after writing to the database had failed
    qint64 total() const
    {
        return format + beyondChannels + checksum + numbering + afterError + uncommitted + afterWriteError;
    }
};

struct FileResult
{
    QString path;
    FileOutcome outcome = FileOutcome::Refused;
    FileReason reason = FileReason::None;
    QString deviceType;      // from the file's name: "TQ" and three more characters, or "n/d"
    qint64 deviceId = -1;    // the identification number found, -1 when none
    qint64 records = 0;      // measurement records whose values were taken
    qint64 valuesTaken = 0;  // values taken from those records
    qint64 valuesStored = 0; // values committed to the database and still there (see below)
    // Records with the time of an earlier record of the same file, and their values: each such
    // value replaced the earlier one (one value per channel and time), so it is counted once.
    qint64 repeatedRecords = 0;
    qint64 valuesReplaced = 0;
    // How the stored values met the database: each channel and time once, by the file's last
    // value for it, against what the database held before the file. They add up to valuesStored.
    qint64 valuesNew = 0;       // nothing was stored for that channel and time
    qint64 valuesUnchanged = 0; // the same value was
    qint64 valuesChanged = 0;   // another value was, which this one replaced
    SkippedRecords skipped;
    // The counters of the check report: format errors are counted only when checksums are
    // verified, as the report lists them.
    int checksumErrors = 0;
    int numberingErrors = 0;
    int formatErrors = 0;
    int batches = 0;         // batches committed before the last write
    bool lowBattery = false; // the file reported a low battery ("LVBAT")
    QString summary;         // the file's result for the summary, translated; may hold line breaks
    QStringList messages;    // the messages the file brought, as shown to the user

    bool complete() const { return outcome == FileOutcome::Imported; }
};

struct RunResult
{
    QList<FileResult> files; // the files tried or skipped, in the order given
    QString error;           // the error that stopped the run (later files not tried), or empty
    QString importFolder;    // the folder of the last file, for the next file dialog
    QString deviceType;      // the device type of the last file tried

    qint64 valuesStored() const;
    qint64 recordsNotStored() const;
    // Every record of every file stored and no error.
    bool complete() const;
};

} // namespace logfile

namespace logfile {
// The number a counted text ("%n rekordów") takes its form from: the count itself, held in an
// int as Qt's plural forms want it; exactCount then writes the whole count into the text.
int countForm(qint64 n);
QString exactCount(QString counted, qint64 n);
// "Nie zapisano N rekordów (błędny format: 2, suma kontrolna: 1, ...)", naming only the reasons
// that occurred.
QString skippedText(const SkippedRecords &skipped);
// "nowe: 20, bez zmian: 40, zmienione: 5": how a file's stored values met the database (the
// changed ones only when there are any).
QString storedText(const FileResult &file);
} // namespace logfile
