#include "core/db/pgconnection.h"

#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/sqldialect.h"

#include <QUrl>
#include <QUrlQuery>

#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <optional>
#include <poll.h>
#include <sqlite3.h>

namespace db {

int sqliteCodeForState(const std::string &s)
{
    if (s.rfind("08", 0) == 0)
        return SQLITE_CANTOPEN;
    if (s == "40001" || s == "40P01" || s == "55P03" || s == "55006")
        return SQLITE_BUSY;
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

[[noreturn]] void failWith(const PGresult *r, PGconn *c, const QString &location)
{
    const char *state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = trimmed(r ? PQresultErrorMessage(r) : PQerrorMessage(c));
    if (message.empty())
        message = trimmed(PQerrorMessage(c));
    // "ERROR:  relation ... does not exist": the severity word is the server's, not the user's.
    for (const char *prefix : {"ERROR:  ", "FATAL:  "})
        if (message.rfind(prefix, 0) == 0)
            message.erase(0, std::char_traits<char>::length(prefix));
    const std::string code = state ? state : (PQstatus(c) == CONNECTION_BAD ? "08006" : "");
    throw SqlError(sqliteCodeForState(code), withoutPassword(message, location), code);
}

// A host libpq reaches without a network: a socket folder or the loopback.
bool isLocalHost(const QString &host)
{
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host == QLatin1String("localhost")
           || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

class PgStatement : public StatementBackend
{
public:
    PgStatement(PgConnection &c, const std::string &sqliteSql) : m_c(c), m_t(dialect::toPostgres(sqliteSql))
    {
        m_values.resize(m_t.names.size());
    }

    int parameterIndex(const char *name) const override
    {
        for (size_t i = 0; i < m_t.names.size(); ++i)
            if (m_t.names[i] == name)
                return int(i) + 1;
        return 0;
    }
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
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            slot(i) = std::string(buf, r.ptr);
        }
    }
    void bindText(int i, const char *t, int n) override { slot(i) = std::string(t, size_t(n)); }
    void bindBlob(int i, const void *d, int n) override
    {
        // bytea's hex input form
        static const char hex[] = "0123456789abcdef";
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
        return ++m_row < PQntuples(res());
    }
    int exec() override
    {
        run();
        const char *n = PQcmdTuples(res());
        return n && *n ? std::atoi(n) : 0;
    }
    void reset() override
    {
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
        if (type(c) == ColumnType::Float)
            return std::int64_t(std::strtod(v, nullptr));
        return std::strtoll(v, nullptr, 10);
    }
    double doubleAt(int c) const override { return std::strtod(PQgetvalue(res(), m_row, c), nullptr); }
    const char *textAt(int c, int *bytes) const override
    {
        *bytes = PQgetlength(res(), m_row, c);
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

PgConnection::PgConnection(const QString &location, bool readOnly, int busyTimeoutMs) : m_location(location)
{
    const QUrl url(location);
    const QUrlQuery query(url);
    const QByteArray uri = location.toUtf8();
    // Defaults first: what the location says overrides them. A remote server is reached over
    // TLS unless the location (or PGSSLMODE) asks otherwise: values and names of rooms do not
    // cross a network in the clear by default.
    std::vector<const char *> keys{"application_name", "client_encoding", "connect_timeout"};
    std::vector<const char *> values{"kelvara", "UTF8", "10"};
    if (!isLocalHost(url.host()) && !query.hasQueryItem(QStringLiteral("sslmode"))
        && !qEnvironmentVariableIsSet("PGSSLMODE") && !query.hasQueryItem(QStringLiteral("host"))) {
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
    // The server's notices ("relation already exists, skipping") are not the user's business;
    // libpq would print them on the console.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
    exec("SET datestyle TO ISO");
    if (readOnly)
        exec("SET default_transaction_read_only TO on");
    setBusyTimeout(busyTimeoutMs);
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

PgConnection::Result PgConnection::wait()
{
    // Waits on the socket in short steps, so that a cancel flag set by another thread stops
    // the statement on the server.
    bool cancelled = false;
    while (PQisBusy(m_conn)) {
        if (m_cancel && m_cancel->load() && !cancelled) {
            if (PGcancel *c = PQgetCancel(m_conn)) {
                char err[256];
                PQcancel(c, err, sizeof err);
                PQfreeCancel(c);
            }
            cancelled = true;
        }
        pollfd p{PQsocket(m_conn), POLLIN, 0};
        poll(&p, 1, 50);
        if (!PQconsumeInput(m_conn))
            failWith(nullptr, m_conn, m_location);
    }
    Result last;
    Result failed;
    while (PGresult *r = PQgetResult(m_conn)) {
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
        failWith(static_cast<PGresult *>(failed.get()), m_conn, m_location);
    return last;
}

PgConnection::Result PgConnection::run(const std::string &sql, const std::vector<const char *> &values,
                                       const std::vector<int> &lengths)
{
    if (!PQsendQueryParams(m_conn, sql.c_str(), int(values.size()), nullptr, values.data(), lengths.data(), nullptr, 0))
        failWith(nullptr, m_conn, m_location);
    return wait();
}

int PgConnection::exec(const std::string &sql)
{
    const std::string translated = dialect::toPostgres(sql).sql;
    // Several statements go as one simple query; the changes counted are the last one's.
    if (!PQsendQuery(m_conn, translated.c_str()))
        failWith(nullptr, m_conn, m_location);
    Result r = wait();
    const char *n = r ? PQcmdTuples(static_cast<PGresult *>(r.get())) : nullptr;
    return n && *n ? std::atoi(n) : 0;
}

std::unique_ptr<StatementBackend> PgConnection::prepare(const std::string &sql)
{
    return std::make_unique<PgStatement>(*this, sql);
}

void PgConnection::begin(Begin)
{
    // The server locks rows, not the database: an immediate transaction needs nothing more.
    exec("BEGIN");
}

void PgConnection::commit()
{
    exec("COMMIT");
}

void PgConnection::rollback()
{
    exec("ROLLBACK");
}

void PgConnection::setBusyTimeout(int ms)
{
    exec("SET lock_timeout TO " + std::to_string(std::max(0, ms)));
}

qint64 PgConnection::copyIn(const std::string &copyStatement, const std::function<QByteArray()> &next)
{
    if (!PQsendQuery(m_conn, copyStatement.c_str()))
        failWith(nullptr, m_conn, m_location);
    PGresult *start = PQgetResult(m_conn);
    const ExecStatusType s = PQresultStatus(start);
    if (s != PGRES_COPY_IN) {
        Result owned(start);
        while (PGresult *r = PQgetResult(m_conn))
            PQclear(r);
        failWith(static_cast<PGresult *>(owned.get()), m_conn, m_location);
    }
    PQclear(start);
    bool ok = true;
    for (QByteArray chunk = next(); !chunk.isEmpty() && ok; chunk = next())
        ok = PQputCopyData(m_conn, chunk.constData(), int(chunk.size())) == 1;
    if (PQputCopyEnd(m_conn, ok ? nullptr : "aborted") != 1)
        failWith(nullptr, m_conn, m_location);
    Result r = wait();
    const char *n = r ? PQcmdTuples(static_cast<PGresult *>(r.get())) : nullptr;
    return n && *n ? std::atoll(n) : 0;
}

void PgConnection::copyOut(const std::string &copyStatement, const std::function<void(const char *, int)> &sink)
{
    if (!PQsendQuery(m_conn, copyStatement.c_str()))
        failWith(nullptr, m_conn, m_location);
    PGresult *start = PQgetResult(m_conn);
    if (PQresultStatus(start) != PGRES_COPY_OUT) {
        Result owned(start);
        while (PGresult *r = PQgetResult(m_conn))
            PQclear(r);
        failWith(static_cast<PGresult *>(owned.get()), m_conn, m_location);
    }
    PQclear(start);
    for (;;) {
        char *buf = nullptr;
        const int n = PQgetCopyData(m_conn, &buf, 0);
        if (n > 0) {
            sink(buf, n);
            PQfreemem(buf);
            continue;
        }
        if (n == -2)
            failWith(nullptr, m_conn, m_location);
        break;
    }
    wait();
}

} // namespace db
