#pragma once
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>

namespace lan {

// One measurement file cut out of the temporary download file.
struct SplitFile
{
    QString name; // the name line as the logger sent it (decoded, control characters kept)
    QString path; // where it was written (empty when nothing was written)
    bool ok = false;
    // Not written because it did not arrive whole, or the logger did not list it: such a copy
    // must never take the place of a whole archive file of the same name. It stays on the logger.
    bool keptOut = false;
    qint64 bytes = 0;        // bytes written
    qint64 streamBytes = 0;  // bytes that arrived between the name line and "EndOfFile", as sent
    int finalBreakBytes = 0; // the line break after the last text, which the framing may have added (0, 1 or 2)
    QString error;           // "Błąd zapisu pliku" and the path or name, when not ok

    // Every byte the logger listed arrived, no more: the bytes between the name line and the
    // marker are the listed size, or the listed size and one final line break that the framing
    // adds to a file that has none. A lost datagram makes fewer, a repeated one more.
    bool arrivedWhole(qint64 listedSize) const
    {
        return streamBytes == listedSize || (finalBreakBytes > 0 && streamBytes - finalBreakBytes == listedSize);
    }
};

// Cuts the temporary download file of a copy into one measurement file per logger file in the
// archive folder. Walking the lines: a line containing ".csv" names a new file (what was
// gathered before it is dropped), the line "EndOfFile" ends the file, every other line is data.
// A file's bytes are written as they arrived, byte for byte (a line break the framing added to
// a file without one is left out), so that a whole file in the archive has exactly its listed
// size. Lines after the last "EndOfFile" are dropped. The file is read in pieces, so no whole
// file is held in memory.
//
// A file is written under its name without control characters, only directly inside the
// archive folder, through a temporary file beside it that is renamed into place: a link planted
// under that name is replaced, never followed, and a failed write leaves the old file whole.
// Every written file is read back and compared with what was meant to be written.
class DownloadSplitter
{
    Q_DECLARE_TR_FUNCTIONS(DownloadSplitter)

public:
    // The logger's listed sizes, by name. When given, only a file that is listed and arrived
    // whole is written; any other copy is kept out (SplitFile::keptOut), so that a short or
    // repeated copy never replaces a whole file written by an earlier download. When null,
    // every file is written as it arrived.
    using ListedSizes = QHash<QString, qint64>;

    // databasePath, when given, is never written (a file named like the database is refused).
    static QList<SplitFile> split(const QString &downloadFile, const QString &archiveFolder,
                                  const QString &databasePath = QString(), const ListedSizes *listed = nullptr);

    // A name the logger sent may only name a file directly inside the archive folder: no path
    // separator, no "..", no drive letter, no control character, not empty after trimming.
    static bool isSafeName(const QString &name);
    // The name a logger's file is written under: its control characters dropped.
    static QString fileNameFor(const QString &loggerName);
};

} // namespace lan
