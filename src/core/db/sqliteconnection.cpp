/*
 * Runs SQL on one SQLite file: SQLiteCpp opens the connection, while statements go straight to the
 * C interface on the same handle. A prepared statement owns its sqlite3_stmt and only borrows the
 * handle, for error texts and change counts, so it must be destroyed before the connection. A
 * failure in preparing, binding, stepping or exec() becomes an SqlError made from the result code
 * and the handle's current message. Transactions are plain exec() calls, and SQLite itself polls
 * the cancel flag while a statement runs.
 */
#include "core/db/sqliteconnection.h"

#include "core/db/databaseerror.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace db {

namespace {

// Call it straight after the failed call: sqlite3_errmsg gives the text of the handle's latest
// error, and another call on the handle may replace it.
[[noreturn]] void fail(sqlite3 *h, int rc)
{
    throw SqlError(rc, sqlite3_errmsg(h));
}

class SqliteStatement : public StatementBackend
{
public:
    SqliteStatement(sqlite3 *h, const std::string &sql) : m_h(h)
    {
        const int rc = sqlite3_prepare_v2(m_h, sql.c_str(), int(sql.size()), &m_st, nullptr);
        if (rc != SQLITE_OK) {
            // A destructor does not run for an object whose constructor throws, so the statement
            // is released here. Finalizing the null that a failed prepare leaves does nothing, and
            // the error text survives for fail().
            sqlite3_finalize(m_st);
            m_st = nullptr;
            fail(m_h, rc);
        }
    }
    ~SqliteStatement() override { sqlite3_finalize(m_st); }

    // SQLite answers 0 for a name the statement does not have; the name includes its prefix, as in
    // ":id".
    int parameterIndex(const char *name) const override { return sqlite3_bind_parameter_index(m_st, name); }
    void bindNull(int i) override { check(sqlite3_bind_null(m_st, i)); }
    void bindInt64(int i, std::int64_t v) override { check(sqlite3_bind_int64(m_st, i, v)); }
    void bindDouble(int i, double v) override { check(sqlite3_bind_double(m_st, i, v)); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may go
    // before step().
    void bindText(int i, const char *t, int n) override { check(sqlite3_bind_text(m_st, i, t, n, SQLITE_TRANSIENT)); }
    void bindBlob(int i, const void *d, int n) override { check(sqlite3_bind_blob(m_st, i, d, n, SQLITE_TRANSIENT)); }
    void clearBindings() override { sqlite3_clear_bindings(m_st); }

    // After the last row or an error m_done keeps the answer at false until reset(). Without it
    // another sqlite3_step would start the finished statement again and, for example, insert its
    // row twice.
    bool step() override
    {
        if (m_done)
            return false;
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        m_done = true;
        if (rc == SQLITE_DONE)
            return false;
        fail(m_h, rc);
    }
    int exec() override
    {
        while (step()) {
        }
        // The count belongs to the latest INSERT, UPDATE or DELETE on the connection, so it means
        // nothing after a SELECT.
        return sqlite3_changes(m_h);
    }
    void reset() override
    {
        m_done = false;
        // The result is not checked, because sqlite3_reset only repeats the error that step() has
        // already thrown. Bound values survive the reset.
        sqlite3_reset(m_st);
    }
    int columnCount() const override { return sqlite3_column_count(m_st); }
    std::string columnName(int c) const override
    {
        const char *n = sqlite3_column_name(m_st, c);
        return n ? n : "";
    }
    ColumnType type(int c) const override
    {
        // Ask for the type before reading the column in another form: after a conversion SQLite no
        // longer defines this answer.
        switch (sqlite3_column_type(m_st, c)) {
        case SQLITE_INTEGER:
            return ColumnType::Integer;
        case SQLITE_FLOAT:
            return ColumnType::Float;
        case SQLITE_TEXT:
            return ColumnType::Text;
        case SQLITE_BLOB:
            return ColumnType::Blob;
        default:
            return ColumnType::Null;
        }
    }
    std::int64_t int64At(int c) const override { return sqlite3_column_int64(m_st, c); }
    double doubleAt(int c) const override { return sqlite3_column_double(m_st, c); }
    const char *textAt(int c, int *bytes) const override
    {
        // The text comes first, since the length is that of the converted value: the integer 1234
        // read as text has 4 bytes. The pointer holds only until the next step, reset or
        // conversion.
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
        *bytes = sqlite3_column_bytes(m_st, c);
        return t ? t : "";
    }
    const void *blobAt(int c, int *bytes) const override
    {
        // An empty blob gives null and 0 bytes just as a NULL column does; type() tells them
        // apart.
        const void *b = sqlite3_column_blob(m_st, c);
        *bytes = sqlite3_column_bytes(m_st, c);
        return b;
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            fail(m_h, rc);
    }
    sqlite3 *m_h;
    sqlite3_stmt *m_st = nullptr;
    bool m_done = false;
};

} // namespace

SqliteConnection::SqliteConnection(const QString &path, int flags, int busyTimeoutMs) : m_path(path)
{
    try {
        m_db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), flags, busyTimeoutMs);
    } catch (const SQLite::Exception &e) {
        // The name may be a server's URI mistyped, password and all.
        throw SqlError(e.getErrorCode(), withoutPassword(std::string(e.what()), path));
    }
    // The statements write string literals in double quotes; make the connection accept them
    // even when the library was built with SQLITE_DQS=0.
    sqlite3 *h = m_db->getHandle();
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
}

SqliteConnection::~SqliteConnection() = default;

int SqliteConnection::exec(const std::string &sql)
{
    sqlite3 *h = m_db->getHandle();
    // Runs the statements of the text in turn and stops at the first that fails; those before it
    // keep their effect unless a transaction surrounds them.
    const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(h, rc);
    return sqlite3_changes(h);
}

std::unique_ptr<StatementBackend> SqliteConnection::prepare(const std::string &sql)
{
    return std::make_unique<SqliteStatement>(m_db->getHandle(), sql);
}

void SqliteConnection::begin(Begin how)
{
    // The immediate form takes the write lock now, so waiting for another writer happens here and
    // not at the first write.
    exec(how == Begin::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

void SqliteConnection::commit()
{
    exec("COMMIT");
}

void SqliteConnection::rollback()
{
    exec("ROLLBACK");
}

void SqliteConnection::setBusyTimeout(int ms)
{
    sqlite3_busy_timeout(m_db->getHandle(), ms);
}

// SQLite keeps the bare pointer, so the flag must outlive its use here; passing null removes the
// handler. An interrupted statement fails with SQLITE_INTERRUPT, thrown as an SqlError.
void SqliteConnection::setCancelFlag(const std::atomic_bool *flag)
{
    // Asked every few thousand virtual machine steps; a non-zero answer interrupts.
    sqlite3_progress_handler(
        m_db->getHandle(), flag ? 4096 : 0,
        [](void *f) -> int { return static_cast<const std::atomic_bool *>(f)->load() ? 1 : 0; },
        const_cast<std::atomic_bool *>(flag));
}

sqlite3 *SqliteConnection::sqliteHandle()
{
    return m_db->getHandle();
}

} // namespace db
