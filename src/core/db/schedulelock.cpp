#include "core/db/schedulelock.h"

#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/db/sqldialect.h"

#include <QFileInfo>
#include <QLockFile>

namespace db {

ScheduleLock::ScheduleLock() = default;
ScheduleLock::~ScheduleLock() = default;

ScheduleLock::Result ScheduleLock::take(Database &db, const QString &location, QString *holder)
{
    const QString where = db.isOpen() ? db.path() : location;
    if (where.isEmpty())
        return Result::Unavailable;
    if (Database::isServer(where)) {
        if (!db.isOpen())
            return Result::Unavailable; // taken once the scheduler has connected
        try {
            db::Statement q(db.connection(), dialect::tryScheduleLock());
            if (q.executeStep() && q.getColumn(0).getInt() != 0)
                return Result::Taken;
        } catch (const std::exception &) {
            return Result::Unavailable; // the pass will meet the same error and say it
        }
        if (holder)
            *holder = Database::displayLocation(where);
        return Result::HeldElsewhere;
    }
    if (m_file && m_file->isLocked())
        return Result::Taken;
    m_file = std::make_unique<QLockFile>(QFileInfo(where).absoluteFilePath() + QStringLiteral(".schedule.lock"));
    // A lock whose process has ended is stale and taken over; a live one is never.
    m_file->setStaleLockTime(0);
    if (m_file->tryLock(0))
        return Result::Taken;
    if (m_file->error() != QLockFile::LockFailedError) {
        m_file.reset();
        return Result::Unavailable;
    }
    if (holder) {
        qint64 pid = 0;
        QString host, program;
        m_file->getLockInfo(&pid, &host, &program);
        *holder = QStringLiteral("%1, PID %2, %3").arg(program, QString::number(pid), host);
    }
    m_file.reset();
    return Result::HeldElsewhere;
}

} // namespace db
