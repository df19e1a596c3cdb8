#pragma once
#include "core/db/sqlconnection.h"

namespace SQLite {
class Database;
}

namespace db {

// The embedded engine: one SQLite file, through SQLiteCpp for the connection and the C
// interface for statements (the report loops fetch hundreds of thousands of rows).
class SqliteConnection : public Connection
{
public:
    // flags: SQLite's open flags (SQLITE_OPEN_READWRITE, ...). Throws SqlError.
    SqliteConnection(const QString &path, int flags, int busyTimeoutMs);
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::SQLite; }
    int exec(const std::string &sql) override;
    std::unique_ptr<StatementBackend> prepare(const std::string &sql) override;
    void begin(Begin how) override;
    void commit() override;
    void rollback() override;
    void setBusyTimeout(int ms) override;
    void setCancelFlag(const std::atomic_bool *flag) override;
    sqlite3 *sqliteHandle() override;
    QString description() const override { return m_path; }

private:
    std::unique_ptr<SQLite::Database> m_db;
    QString m_path;
};

} // namespace db
