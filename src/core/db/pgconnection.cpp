#include "core/db/pgconnection.h"

#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/serverlocation.h"
#include "core/db/sqldialect.h"
#include "platform/socketwait.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace db {

// Translates a server SQLSTATE into the nearest SQLite code, so that faultOf can sort server
// errors like file errors. For example a deadlock, "40P01", becomes SQLITE_BUSY and so
// DatabaseFault::Busy, while "23505" matches the class "23" and becomes SQLITE_CONSTRAINT. An
// unlisted or empty state gives SQLITE_ERROR.
int sqliteCodeForState(const std::string &s)
{
    if (s.rfind("08", 0) == 0)
        return SQLITE_CANTOPEN;
    // Serialization failure, deadlock, lock timeout and object in use: another session is in the
    // way. "55P03" is what the lock_timeout set by setBusyTimeout raises.
    if (s == "40001" || s == "40P01" || s == "55P03" || s == "55006")
        return SQLITE_BUSY;
    // A cancelled query, as after the PQcancel in wait().
    if (s == "57014")
        return SQLITE_INTERRUPT;
    if (s == "25006")
        return SQLITE_READONLY;
    if (s == "42501")
        return SQLITE_PERM;
    if (s.rfind("23", 0) == 0)
        return SQLITE_CONSTRAINT;
    if (s == "53100")
        return SQLITE_FULL;
    if (s == "53200")
        return SQLITE_NOMEM;
    if (s == "53300" || s == "57P01" || s == "57P02" || s == "57P03")
        return SQLITE_CANTOPEN;
    return SQLITE_ERROR;
}

namespace {

std::string trimmed(const char *text)
{
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// A statement as the step that waited for it: its first words, on one line.
std::string stepOf(const std::string &sql)
{
    std::string step;
    for (char c : sql) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space && (step.empty() || step.back() == ' '))
            continue;
        step += space ? ' ' : c;
    }
    constexpr size_t Longest = 80;
    if (step.size() > Longest) {
        size_t cut = Longest;
        while (cut > 0 && (static_cast<unsigned char>(step[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 character
        step = step.substr(0, cut) + "…";
    }
    return step;
}

// TCP keepalives find a server host that vanished without closing the connection: after 30 s of
// silence a probe every 10 s, three unanswered probes end the connection; data the server's host
// does not acknowledge for a minute ends it too. libpq ignores them on a Unix socket.
constexpr const char *KeepaliveKeys[] = {"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
                                         "tcp_user_timeout"};
constexpr const char *KeepaliveValues[] = {"1", "30", "10", "3", "60000"};
// The server notices as often that the program's end of the connection is gone, and stops the
// statement instead of holding its locks until it ends.
constexpr int ClientCheckMs = 10000;

// One translated statement with its bound values and result. The first step() sends it and later
// ones only move m_row; values bound after that take effect only when reset() or exec() leads to a
// new run.
class PgStatement : public StatementBackend
{
public:
    PgStatement(PgConnection &c, const std::string &sqliteSql) : m_c(c), m_t(dialect::toPostgres(sqliteSql))
    {
        m_values.resize(m_t.names.size());
    }

    int parameterIndex(const char *name) const override
    {
        // Indexes count from 1, as in SQLite, and 0 means there is no such parameter.
        for (size_t i = 0; i < m_t.names.size(); ++i)
            if (m_t.names[i] == name)
                return int(i) + 1;
        return 0;
    }
    // An empty slot is sent as NULL, so a parameter that was never bound is NULL too.
    void bindNull(int i) override { slot(i).reset(); }
    void bindInt64(int i, std::int64_t v) override { slot(i) = std::to_string(v); }
    void bindDouble(int i, double v) override
    {
        if (std::isnan(v)) {
            slot(i) = "NaN";
        } else if (std::isinf(v)) {
            slot(i) = v > 0 ? "Infinity" : "-Infinity";
        } else {
            char buf[32];
            // Gives the shortest text that reads back as the same double, at most 24 characters.
            // It writes no terminating zero, hence the explicit end.
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            slot(i) = std::string(buf, r.ptr);
        }
    }
    void bindText(int i, const char *t, int n) override { slot(i) = std::string(t, size_t(n)); }
    void bindBlob(int i, const void *d, int n) override
    {
        // bytea's hex input form
        static const char hex[] = "0123456789abcdef";
        // The bytes 10 and 255 become "\x0aff".
        std::string s = "\\x";
        const auto *b = static_cast<const unsigned char *>(d);
        for (int k = 0; k < n; ++k) {
            s += hex[b[k] >> 4];
            s += hex[b[k] & 15];
        }
        slot(i) = s;
    }
    void clearBindings() override
    {
        for (auto &v : m_values)
            v.reset();
    }
    bool step() override
    {
        if (!m_result)
            run();
        // m_row starts at -1. With two rows the calls give row 0, row 1, then false at 2; with
        // none the first call is false.
        return ++m_row < PQntuples(res());
    }
    int exec() override
    {
        // Sends the statement on each call, even when a result is still held.
        run();
        const char *n = PQcmdTuples(res());
        return n && *n ? std::atoi(n) : 0;
    }
    void reset() override
    {
        // Drops the result but keeps the bound values, so the next step() runs the statement again
        // with them.
        m_result.reset();
        m_row = -1;
    }
    int columnCount() const override { return m_result ? PQnfields(res()) : 0; }
    std::string columnName(int c) const override
    {
        const char *n = m_result ? PQfname(res(), c) : nullptr;
        return n ? n : "";
    }
    ColumnType type(int c) const override
    {
        if (PQgetisnull(res(), m_row, c))
            return ColumnType::Null;
        switch (PQftype(res(), c)) {
        case 20: // int8
        case 21: // int2
        case 23: // int4
        case 26: // oid
            return ColumnType::Integer;
        case 700:  // float4
        case 701:  // float8
        case 1700: // numeric
            return ColumnType::Float;
        case 17: // bytea
            return ColumnType::Blob;
        default:
            return ColumnType::Text;
        }
    }
    std::int64_t int64At(int c) const override
    {
        const char *v = PQgetvalue(res(), m_row, c);
        // A float can arrive with an exponent: strtoll would read "1e+15" as 1. A NULL arrives as
        // an empty string and gives 0 either way.
        if (type(c) == ColumnType::Float)
            return std::int64_t(std::strtod(v, nullptr));
        return std::strtoll(v, nullptr, 10);
    }
    double doubleAt(int c) const override { return std::strtod(PQgetvalue(res(), m_row, c), nullptr); }
    const char *textAt(int c, int *bytes) const override
    {
        *bytes = PQgetlength(res(), m_row, c);
        // The text belongs to the held result: it is gone after reset() or the next run.
        return PQgetvalue(res(), m_row, c);
    }
    const void *blobAt(int c, int *bytes) const override
    {
        // Text results carry bytea in hex; the program keeps no binary columns of its own.
        return textAt(c, bytes);
    }

private:
    std::optional<std::string> &slot(int i)
    {
        if (i < 1 || size_t(i) > m_values.size())
            throw SqlError(SQLITE_RANGE, "parameter index out of range");
        return m_values[size_t(i) - 1];
    }
    PGresult *res() const { return static_cast<PGresult *>(m_result.get()); }
    void run()
    {
        // These pointers borrow the strings in m_values, which stay unchanged until the run
        // returns.
        std::vector<const char *> values;
        std::vector<int> lengths;
        for (const auto &v : m_values) {
            values.push_back(v ? v->c_str() : nullptr);
            lengths.push_back(v ? int(v->size()) : 0);
        }
        m_result = m_c.run(m_t.sql, values, lengths);
        m_row = -1;
    }

    PgConnection &m_c;
    dialect::Translated m_t;
    std::vector<std::optional<std::string>> m_values;
    PgConnection::Result m_result;
    int m_row = -1;
};

} // namespace

void PgConnection::ResultDeleter::operator()(void *r) const
{
    PQclear(static_cast<PGresult *>(r));
}

ServerLimits ServerLimits::fromConfig(const TinifilePlus *config)
{
    auto seconds = [config](const Keys::Int &key, int most) {
        return qBound(1, config ? config->read(key) : key.def, most) * 1000;
    };
    ServerLimits l;
    l.statementMs = seconds(Keys::ServerStatementSeconds, 86400);
    l.longStatementMs = std::max(l.statementMs, seconds(Keys::ServerLongStatementSeconds, 7 * 86400));
    l.graceMs = seconds(Keys::ServerAnswerGraceSeconds, 3600);
    return l;
}

ServerLimits ServerLimits::current()
{
    return fromConfig(AppContext::instance().config.get());
}

PgConnection::PgConnection(const QString &location, bool readOnly, int busyTimeoutMs)
    : m_location(location), m_limits(ServerLimits::current())
{
    const QUrl url(location);
    const QUrlQuery query(url);
    const QByteArray uri = location.toUtf8();
    // Defaults first: what the location says overrides them. A remote server is reached over
    // TLS unless the location (or PGSSLMODE) asks otherwise: values and names of rooms do not
    // cross a network in the clear by default.
    std::vector<const char *> keys{"application_name", "client_encoding", "connect_timeout"};
    std::vector<const char *> values{"kelvara", "UTF8", "10"};
    keys.insert(keys.end(), std::begin(KeepaliveKeys), std::end(KeepaliveKeys));
    values.insert(values.end(), std::begin(KeepaliveValues), std::end(KeepaliveValues));
    if (ServerLocation::crossesNetwork(location) && !query.hasQueryItem(QStringLiteral("sslmode"))
        && !qEnvironmentVariableIsSet("PGSSLMODE")) {
        keys.push_back("sslmode");
        values.push_back("require");
    }
    keys.push_back("dbname");
    values.push_back(uri.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 1);
    m_description = Database::displayLocation(location);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // libpq quotes a malformed part of the URI, which may be the password.
        const std::string reason = withoutPassword(trimmed(PQerrorMessage(m_conn)), location);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw SqlError(SQLITE_CANTOPEN, reason, "08001");
    }
    try {
        setUp(readOnly, busyTimeoutMs);
    } catch (const std::exception &) {
        PQfinish(m_conn); // a constructor that throws has no destructor to close it
        m_conn = nullptr;
        throw;
    }
}

void PgConnection::setUp(bool readOnly, int busyTimeoutMs)
{
    // Nothing of the session waits unbounded: sending too goes through the bounded waits below.
    PQsetnonblocking(m_conn, 1);
    // The server's notices ("relation already exists, skipping") are not the user's business;
    // libpq would print them on the console. Its warnings are kept for the caller to judge.
    PQsetNoticeReceiver(m_conn, &PgConnection::receiveNotice, this);
    std::string settings = "SET datestyle TO ISO; SET statement_timeout TO " + std::to_string(m_limits.statementMs)
                           + "; SET client_connection_check_interval TO " + std::to_string(ClientCheckMs)
                           + "; SET lock_timeout TO " + std::to_string(std::max(0, busyTimeoutMs));
    if (readOnly)
        settings += "; SET default_transaction_read_only TO on";
    const QDeadlineTimer until = deadline();
    const std::string step = tr("ustawienie parametrów sesji").toStdString();
    send(PQsendQuery(m_conn, settings.c_str()), step, until);
    wait(step, until);
    m_sessionLimitMs = m_limits.statementMs;
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

void PgConnection::receiveNotice(void *self, const PGresult *r)
{
    const char *severity = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && std::string_view(severity) == "WARNING")
        static_cast<PgConnection *>(self)->m_warnings.push_back(
            trimmed(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)));
}

[[noreturn]] void PgConnection::fail(const PGresult *r)
{
    if (!m_conn)
        throw SqlError(SQLITE_CANTOPEN, m_closedBecause, "08006");
    const char *state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = trimmed(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn));
    if (message.empty())
        message = trimmed(PQerrorMessage(m_conn));
    // "ERROR:  relation ... does not exist": the severity word is the server's, not the user's.
    for (const char *prefix : {"ERROR:  ", "FATAL:  "})
        if (message.rfind(prefix, 0) == 0)
            message.erase(0, std::char_traits<char>::length(prefix));
    const std::string code = state ? state : (PQstatus(m_conn) == CONNECTION_BAD ? "08006" : "");
    throw SqlError(sqliteCodeForState(code), withoutPassword(message, m_location), code);
}

[[noreturn]] void PgConnection::giveUp(const std::string &waitedFor)
{
    // No cancel request: it would need the same server to answer. Closing the connection ends the
    // session there too (client_connection_check_interval), with its transaction and its locks.
    PQfinish(m_conn);
    m_conn = nullptr;
    const int seconds = (limitMs() + m_limits.graceMs + 999) / 1000;
    m_closedBecause = tr("Serwer bazy danych nie odpowiada: po %1 s oczekiwania na %2 połączenie zostało "
                         "zamknięte.")
                          .arg(seconds)
                          .arg(QString::fromStdString(waitedFor))
                          .toStdString();
    throw SqlError(SQLITE_CANTOPEN, m_closedBecause, "08006");
}

int PgConnection::limitMs() const
{
    return pace() == Pace::Long ? m_limits.longStatementMs : m_limits.statementMs;
}

QDeadlineTimer PgConnection::deadline() const
{
    // The server gives up on a statement at its limit; an answer later than a while after that
    // is not coming.
    return QDeadlineTimer(qint64(limitMs()) + m_limits.graceMs);
}

void PgConnection::open()
{
    if (!m_conn)
        throw SqlError(SQLITE_CANTOPEN, m_closedBecause, "08006");
    m_warnings.clear();
    m_cancelSent = false;
}

void PgConnection::pump(const std::string &step, const QDeadlineTimer &until, bool writing)
{
    if (m_cancel && m_cancel->load() && !m_cancelSent) {
        // A reader in the background was told to stop: the statement stops on the server.
        if (PGcancel *c = PQgetCancel(m_conn)) {
            char err[256];
            PQcancel(c, err, sizeof err);
            PQfreeCancel(c);
        }
        m_cancelSent = true;
    }
    if (until.hasExpired())
        giveUp(writing ? tr("przyjęcie polecenia „%1”").arg(QString::fromStdString(step)).toStdString()
                       : tr("odpowiedź na „%1”").arg(QString::fromStdString(step)).toStdString());
    // Short steps, so that the cancel flag set by another thread is seen soon.
    SocketWait::ready(PQsocket(m_conn), writing, int(std::clamp<qint64>(until.remainingTime(), 0, 50)));
    if (!PQconsumeInput(m_conn))
        fail(nullptr);
}

void PgConnection::send(bool queued, const std::string &step, const QDeadlineTimer &until)
{
    if (!queued)
        fail(nullptr);
    for (;;) {
        const int left = PQflush(m_conn);
        if (left == 0)
            return;
        if (left < 0)
            fail(nullptr);
        pump(step, until, true);
    }
}

void PgConnection::waitIdle(const std::string &step, const QDeadlineTimer &until)
{
    while (PQisBusy(m_conn))
        pump(step, until, false);
}

PgConnection::Result PgConnection::wait(const std::string &step, const QDeadlineTimer &until)
{
    Result last;
    Result failed;
    // PQgetResult would block while the next result of the statement has not arrived: each one
    // is waited for within the bound first.
    for (;;) {
        waitIdle(step, until);
        PGresult *r = PQgetResult(m_conn);
        if (!r)
            break;
        const ExecStatusType s = PQresultStatus(r);
        Result owned(r);
        if (s == PGRES_FATAL_ERROR || s == PGRES_BAD_RESPONSE || s == PGRES_NONFATAL_ERROR) {
            if (!failed)
                failed = std::move(owned);
            continue;
        }
        last = std::move(owned);
    }
    if (failed)
        fail(static_cast<PGresult *>(failed.get()));
    return last;
}

void PgConnection::drain(const std::string &step, const QDeadlineTimer &until)
{
    for (;;) {
        waitIdle(step, until);
        PGresult *r = PQgetResult(m_conn);
        if (!r)
            return;
        PQclear(r);
    }
}

void PgConnection::applyPace()
{
    const int wanted = limitMs();
    // In a failed transaction the SET would fail as the statement itself will.
    if (wanted == m_sessionLimitMs || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return;
    const std::string set = "SET statement_timeout TO " + std::to_string(wanted);
    const QDeadlineTimer until = deadline();
    send(PQsendQuery(m_conn, set.c_str()), set, until);
    wait(set, until);
    m_sessionLimitMs = wanted;
}

PgConnection::Result PgConnection::run(const std::string &sql, const std::vector<const char *> &values,
                                       const std::vector<int> &lengths)
{
    open();
    applyPace();
    const QDeadlineTimer until = deadline();
    const std::string step = stepOf(sql);
    send(PQsendQueryParams(m_conn, sql.c_str(), int(values.size()), nullptr, values.data(), lengths.data(), nullptr, 0),
         step, until);
    return wait(step, until);
}

int PgConnection::exec(const std::string &sql)
{
    return execute(sql, true);
}

int PgConnection::execute(const std::string &sql, bool withPace)
{
    open();
    if (withPace)
        applyPace();
    const std::string translated = dialect::toPostgres(sql).sql;
    const QDeadlineTimer until = deadline();
    const std::string step = stepOf(translated);
    // Several statements go as one simple query; the changes counted are the last one's.
    send(PQsendQuery(m_conn, translated.c_str()), step, until);
    Result r = wait(step, until);
    const char *n = r ? PQcmdTuples(static_cast<PGresult *>(r.get())) : nullptr;
    return n && *n ? std::atoi(n) : 0;
}

std::unique_ptr<StatementBackend> PgConnection::prepare(const std::string &sql)
{
    // Nothing is sent yet, so an error in the SQL shows at the first step() or exec(). The
    // statement refers to this connection and must not outlive it.
    return std::make_unique<PgStatement>(*this, sql);
}

void PgConnection::begin(Begin)
{
    // The server locks rows, not the database: an immediate transaction needs nothing more.
    exec("BEGIN");
}

void PgConnection::commit()
{
    try {
        exec("COMMIT");
    } catch (const std::exception &) {
        // A failed commit rolled back, and with it a statement limit set inside the transaction.
        m_sessionLimitMs = -1;
        throw;
    }
}

void PgConnection::rollback()
{
    // A statement limit set inside the transaction goes with it; none is set on the way out.
    m_sessionLimitMs = -1;
    execute("ROLLBACK", false);
}

void PgConnection::setBusyTimeout(int ms)
{
    // Counts milliseconds. The server takes no negative value, and 0 means waiting for a lock
    // without limit.
    exec("SET lock_timeout TO " + std::to_string(std::max(0, ms)));
}

QDeadlineTimer PgConnection::startCopy(const std::string &copyStatement, const std::string &step, bool in)
{
    open();
    applyPace();
    const QDeadlineTimer until = deadline();
    send(PQsendQuery(m_conn, copyStatement.c_str()), step, until);
    waitIdle(step, until);
    PGresult *start = PQgetResult(m_conn);
    if (PQresultStatus(start) != (in ? PGRES_COPY_IN : PGRES_COPY_OUT)) {
        Result owned(start);
        drain(step, until);
        fail(static_cast<PGresult *>(owned.get()));
    }
    PQclear(start);
    return until;
}

qint64 PgConnection::copyIn(const std::string &copyStatement, const std::function<QByteArray()> &next)
{
    const LongStatements copying(*this);
    const std::string step = stepOf(copyStatement);
    const QDeadlineTimer until = startCopy(copyStatement, step, true);
    bool ok = true;
    for (QByteArray chunk = next(); !chunk.isEmpty() && ok; chunk = next()) {
        int queued = 0;
        // 0: libpq's buffer is full until the server has taken what it holds.
        while ((queued = PQputCopyData(m_conn, chunk.constData(), int(chunk.size()))) == 0)
            send(true, step, until);
        ok = queued == 1;
    }
    int ended = 0;
    while ((ended = PQputCopyEnd(m_conn, ok ? nullptr : "aborted")) == 0)
        send(true, step, until);
    send(ended == 1, step, until);
    Result r = wait(step, until);
    const char *n = r ? PQcmdTuples(static_cast<PGresult *>(r.get())) : nullptr;
    return n && *n ? std::atoll(n) : 0;
}

void PgConnection::copyOut(const std::string &copyStatement, const std::function<void(const char *, int)> &sink)
{
    const LongStatements copying(*this);
    const std::string step = stepOf(copyStatement);
    const QDeadlineTimer until = startCopy(copyStatement, step, false);
    for (;;) {
        char *buf = nullptr;
        const int n = PQgetCopyData(m_conn, &buf, 1);
        if (n > 0) {
            sink(buf, n);
            PQfreemem(buf);
            continue;
        }
        if (n == 0) {
            pump(step, until, false); // no whole row yet
            continue;
        }
        if (n == -2)
            fail(nullptr);
        break;
    }
    wait(step, until);
}

} // namespace db
