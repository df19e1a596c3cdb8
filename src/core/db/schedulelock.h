#pragma once
#include <QString>

#include <memory>

class Database;
class QLockFile;

namespace db {

// One scheduled download per database: a second one would list and copy the same loggers,
// import every file twice and delete on the loggers what the first is still copying. For a
// database file the lock is a lock file beside it (kept by this process); for a database on a
// server, a lock of the server session, so that it covers every workstation and ends with the
// session (taken again after a reconnection).
class ScheduleLock
{
public:
    ScheduleLock();
    ~ScheduleLock();
    ScheduleLock(const ScheduleLock &) = delete;
    ScheduleLock &operator=(const ScheduleLock &) = delete;

    enum class Result {
        Taken,         // this process holds the lock now
        HeldElsewhere, // another scheduled download holds it: do not start
        Unavailable,   // it cannot be taken (no database, a folder without write access): go on without
    };
    // Takes the lock for the database open in db, or at `location` when db is not open (a file).
    // holder: who holds it, for the message, when another does.
    Result take(Database &db, const QString &location, QString *holder = nullptr);

private:
    std::unique_ptr<QLockFile> m_file;
};

} // namespace db
