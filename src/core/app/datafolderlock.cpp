/*
 * Keeps a second program off a data folder through a QLockFile, giving up at once when another
 * holds it.
 */
#include "core/app/datafolderlock.h"

#include <QDir>
#include <QLockFile>

namespace app {

DataFolderLock::DataFolderLock() = default;
// Defined here because deleting the lock needs the complete QLockFile type.
DataFolderLock::~DataFolderLock() = default;

bool DataFolderLock::take(const QString &dataFolder)
{
    m_holder.clear();
    m_file = std::make_unique<QLockFile>(QDir(dataFolder).filePath(QStringLiteral("kelvara.lock")));
    m_file->setStaleLockTime(0); // only a lock whose process is gone is stale
    if (m_file->tryLock(0))
        return true;
    if (m_file->error() != QLockFile::LockFailedError) {
        m_file.reset();
        return true;
    }
    qint64 pid = 0;
    QString host, program;
    // The owner must be read before the lock object is dropped.
    m_file->getLockInfo(&pid, &host, &program);
    m_holder = QStringLiteral("%1 (PID %2, %3)").arg(program, QString::number(pid), host);
    m_file.reset();
    return false;
}

} // namespace app
