#pragma once
#include <QString>

#include <memory>

class QLockFile;

namespace app {

// The mark that a program works on a data folder: its window or its scheduled service write
// Kelvara.ini, the schedule and the connection files there, and a second one started on the
// same folder would write over them. A lock file in the folder, held while the program runs; a
// program that ended without removing it leaves a stale lock, which the next one takes over.
class DataFolderLock
{
public:
    DataFolderLock();
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // True when this program holds the folder now, and also when the lock cannot be made at all
    // (a folder without write access: nothing would be written there either). False when another
    // running program holds it; holder() then names it.
    bool take(const QString &dataFolder);
    QString holder() const { return m_holder; }

private:
    std::unique_ptr<QLockFile> m_file;
    QString m_holder;
};

} // namespace app
