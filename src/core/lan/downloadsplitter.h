#pragma once
#include <QList>
#include <QString>

namespace lan {

// One measurement file cut out of the temporary download file.
struct SplitFile
{
    QString name;  // the name line as the logger sent it
    QString path;  // where it was written (empty when the name was refused)
    bool ok = false;
    qint64 bytes = 0;
    QString error; // "Błąd zapisu pliku" and the path or name, when not ok
};

// Cuts the temporary download file of a copy into one measurement file per logger file in the
// archive folder. Walking the lines: a line containing ".csv" names a new file (what was
// gathered before it is dropped), the line "EndOfFile" writes the file, every other line is
// data. Data lines are kept byte for byte and each ends with CR LF in the written file.
// Lines after the last "EndOfFile" are dropped. The file is read in pieces and every file is
// written as it is walked, so no whole file is held in memory.
class DownloadSplitter
{
public:
    static QList<SplitFile> split(const QString &downloadFile, const QString &archiveFolder);

    // A name the logger sent may only name a file directly inside the archive folder: no path
    // separator, no "..", no drive letter, no control character, not empty after trimming.
    static bool isSafeName(const QString &name);
};

} // namespace lan
