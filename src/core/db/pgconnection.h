#pragma once
#include "core/db/sqlconnection.h"

#include <QByteArray>

#include <functional>

typedef struct pg_conn PGconn;

namespace db {

// The server engine: one libpq connection to a PostgreSQL database. The location is libpq's URI
// ("postgresql://user@host:port/dbname?sslmode=..."); the password comes from the URI, libpq's
// environment (PGPASSWORD) or ~/.pgpass, never from the program's settings.
class PgConnection : public Connection
{
public:
    // Throws SqlError (SQLITE_CANTOPEN) with the server's reason when it cannot connect.
    PgConnection(const QString &location, bool readOnly, int busyTimeoutMs);
    ~PgConnection() override;

    Engine engine() const override { return Engine::PostgreSQL; }
    int exec(const std::string &sql) override;
    std::unique_ptr<StatementBackend> prepare(const std::string &sql) override;
    void begin(Begin how) override;
    void commit() override;
    void rollback() override;
    void setBusyTimeout(int ms) override;
    void setCancelFlag(const std::atomic_bool *flag) override { m_cancel = flag; }
    QString description() const override { return m_description; }

    // COPY ... FROM STDIN: the statement (server's dialect), then the rows as COPY's text
    // format, chunk by chunk from next() until it returns an empty array. The rows loaded.
    qint64 copyIn(const std::string &copyStatement, const std::function<QByteArray()> &next);
    // COPY ... TO STDOUT: every chunk (one or more rows of COPY's text format) to sink.
    void copyOut(const std::string &copyStatement, const std::function<void(const char *, int)> &sink);

    PGconn *handle() const { return m_conn; }
    // Runs a statement already in the server's dialect with text parameters (null for NULL) and
    // waits for its result, answering the cancel flag. Returns the PGresult (owned by caller).
    struct ResultDeleter
    {
        void operator()(void *r) const;
    };
    using Result = std::unique_ptr<void, ResultDeleter>;
    Result run(const std::string &sql, const std::vector<const char *> &values, const std::vector<int> &lengths);

private:
    Result wait();
    PGconn *m_conn = nullptr;
    QString m_location;
    QString m_description;
    const std::atomic_bool *m_cancel = nullptr;
};

// The server's SQLSTATE as one of SQLite's result codes, so that one classification serves both.
int sqliteCodeForState(const std::string &sqlState);

} // namespace db
