/*
 * Compares the device and inode that fstat() reports for a descriptor with the two decimal numbers
 * in the given text.
 */
#include "platform/journalstream.h"

#include <QList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace JournalStream {

bool isJournal(int fd, const QByteArray &journalStream)
{
#ifdef Q_OS_UNIX
    const QList<QByteArray> parts = journalStream.split(':');
    // An empty text splits into one part and stops here, before at(1) is read.
    if (parts.size() != 2)
        return false;
    bool devOk = false, inodeOk = false;
    const qulonglong dev = parts.at(0).toULongLong(&devOk);
    const qulonglong inode = parts.at(1).toULongLong(&inodeOk);
    struct stat st;
    if (!devOk || !inodeOk || ::fstat(fd, &st) != 0)
        return false;
    return qulonglong(st.st_dev) == dev && qulonglong(st.st_ino) == inode;
#else
    Q_UNUSED(fd);
    Q_UNUSED(journalStream);
    return false;
#endif
}

} // namespace JournalStream
