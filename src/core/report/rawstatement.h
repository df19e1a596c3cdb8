#pragma once
#include <QString>

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace SQLite {
class Database;
}

// A prepared statement stepped directly through the SQLite C interface, for the loops that
// fetch hundreds of thousands of rows into memory without a wrapper object per column.
class RawStatement
{
public:
    RawStatement(SQLite::Database &db, const QString &sql);
    ~RawStatement();
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    void bind(const char *name, qint64 value);
    void bind(const char *name, const QString &value);
    // True while a row is available; throws db::DatabaseError on an error (a damaged or busy
    // database is never taken for a channel without values).
    bool step();
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    int index(const char *name) const;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
