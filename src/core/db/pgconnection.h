#pragma once
#include "core/db/sqlconnection.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;
class TinifilePlus;

namespace db {

// How long the program waits for a database server (the settings Keys::Server*): one statement
// may run statementMs on the server (longStatementMs at Connection::Pace::Long), and the program
// waits graceMs more for the answer before it takes the server for gone and closes the connection.
struct ServerLimits
{
    int statementMs;
    int longStatementMs;
    int graceMs;
    // Out-of-range values count as their nearest bound; a null config gives the defaults.
    static ServerLimits fromConfig(const TinifilePlus *config);
    // The program's settings (Kelvara.ini), read when a connection is made.
    static ServerLimits current();
};

// The server engine: one libpq connection to a PostgreSQL database. The location is libpq's URI
// ("postgresql://user@host:port/dbname?sslmode=..."); the password comes from the URI, libpq's
// environment (PGPASSWORD) or ~/.pgpass, never from the program's settings.
class PgConnection : public Connection
{
    Q_DECLARE_TR_FUNCTIONS(PgConnection)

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
    // The server's warnings about the last statement (a VACUUM that skipped a table it may not
    // touch says so only as a warning).
    const std::vector<std::string> &warnings() const { return m_warnings; }
    // Runs a statement already in the server's dialect with text parameters (null for NULL) and
    // waits for its result, answering the cancel flag. Returns the PGresult (owned by caller).
    struct ResultDeleter
    {
        void operator()(void *r) const;
    };
    using Result = std::unique_ptr<void, ResultDeleter>;
    Result run(const std::string &sql, const std::vector<const char *> &values, const std::vector<int> &lengths);

private:
    // Every wait on the server is bounded: a server that stops answering (a frozen proxy, a host
    // gone without a word) would otherwise hold the program and its locks for ever. After the
    // bound the connection is closed, and the error names the step that gave up.
    int limitMs() const;
    QDeadlineTimer deadline() const;
    void setUp(bool readOnly, int busyTimeoutMs);
    void open();
    int execute(const std::string &sql, bool withPace);
    void applyPace();
    void send(bool queued, const std::string &step, const QDeadlineTimer &until);
    Result wait(const std::string &step, const QDeadlineTimer &until);
    void waitIdle(const std::string &step, const QDeadlineTimer &until);
    void pump(const std::string &step, const QDeadlineTimer &until, bool writing);
    void drain(const std::string &step, const QDeadlineTimer &until);
    // Sends a COPY statement and waits for the server to start the copy (in: FROM STDIN); the
    // deadline of the whole copy.
    QDeadlineTimer startCopy(const std::string &copyStatement, const std::string &step, bool in);
    [[noreturn]] void giveUp(const std::string &waitedFor);
    [[noreturn]] void fail(const PGresult *r);
    static void receiveNotice(void *self, const PGresult *r);

    PGconn *m_conn = nullptr;
    QString m_location;
    QString m_description;
    ServerLimits m_limits;
    int m_sessionLimitMs = -1; // the session's statement_timeout; -1 when not known
    std::string m_closedBecause;
    std::vector<std::string> m_warnings;
    const std::atomic_bool *m_cancel = nullptr;
    bool m_cancelSent = false;
};

// The server's SQLSTATE as one of SQLite's result codes, so that one classification serves both.
int sqliteCodeForState(const std::string &sqlState);

} // namespace db
