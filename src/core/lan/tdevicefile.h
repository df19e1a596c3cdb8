#pragma once
#include <QList>
#include <QString>

namespace lan {

// One file on a logger, as the logger lists it.
struct tDeviceFile
{
    QString name;
    qint32 size = 0;
};

// How a logger is served: the header of its file list decides.
enum class ListMode {
    Bulk,    // "FileList": one command copies or deletes every file
    PerFile, // "FileListTQ450": files by name, a password line, optional acknowledgement
};

// A parsed file list. rowNames holds what each row shows as its name; files holds the
// counted entries at the same index (an entry whose size line is missing or not a number
// stays empty: empty name, size 0).
struct FileListing
{
    ListMode mode = ListMode::Bulk;
    bool headerFound = false; // false: the list named no family (mode is the last one known)
    QStringList rowNames;
    QList<tDeviceFile> files;
    int count = 0;
    qint64 total = 0;
};

} // namespace lan
