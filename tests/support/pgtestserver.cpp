/*
 * Finds the test server's address in the environment and makes empty databases on it through
 * libpq. freshDatabase() checks the name, connects with the URI from adminUri(), drops and creates
 * the database, and has withOption() put the new name into that URI. Connections and results sit
 * in smart pointers, so every early return frees them. Failures come back as an empty or null
 * result, with the reason written through setError(), which accepts a null pointer.
 */
#include "support/pgtestserver.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QUrl>

#include <libpq-fe.h>
#include <memory>

namespace {

struct ConnectionCloser
{
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct ResultClearer
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;
using Result = std::unique_ptr<PGresult, ResultClearer>;

// PostgreSQL cuts longer names to this many bytes, and the URI would then name another database.
constexpr int MaxNameBytes = 63;

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

Connection connect(const QString &uri, QString *error)
{
    Connection c(PQconnectdb(uri.toUtf8().constData()));
    // PQconnectdb returns an object even for a failed connection, and that object holds the
    // message. It must be read before the return closes the connection.
    if (PQstatus(c.get()) != CONNECTION_OK) {
        setError(error, QStringLiteral("cannot connect to the PostgreSQL test server: %1")
                            .arg(QString::fromUtf8(PQerrorMessage(c.get())).trimmed()));
        return nullptr;
    }
    return c;
}

// Takes one statement that returns no rows; anything but PGRES_COMMAND_OK counts as failure. DROP
// and CREATE DATABASE need a call each: PostgreSQL runs several statements in one string as a
// single transaction and refuses these two inside one.
bool run(PGconn *c, const QByteArray &sql, QString *error)
{
    Result r(PQexec(c, sql.constData()));
    if (PQresultStatus(r.get()) == PGRES_COMMAND_OK)
        return true;
    // libpq gives a null result when it could not send the command or ran out of memory; the
    // message is then on the connection.
    const char *message = r ? PQresultErrorMessage(r.get()) : PQerrorMessage(c);
    setError(error, QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(message).trimmed()));
    return false;
}

// URI with one connection option set to another value. Rebuilt from libpq's own reading of it,
// so that every other option survives as it was.
QString withOption(const QString &uri, const char *keyword, const QString &value)
{
    char *parseError = nullptr;
    PQconninfoOption *options = PQconninfoParse(uri.toUtf8().constData(), &parseError);
    if (!options) {
        PQfreemem(parseError);
        return {};
    }
    QList<QPair<QByteArray, QString>> set;
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        // Options that the URI does not mention have a null value here and are left out, so
        // libpq's defaults still apply to them later.
        if (o->val)
            set.append({QByteArray(o->keyword), QString::fromUtf8(o->val)});
    }
    PQconninfoFree(options);
    bool replaced = false;
    for (auto &[key, val] : set) {
        if (key == keyword) {
            val = value;
            replaced = true;
        }
    }
    // A URI without the option gets it added, so the value takes effect either way.
    if (!replaced)
        set.append({QByteArray(keyword), value});

    QByteArray database;
    QByteArrayList query;
    for (const auto &[key, val] : set) {
        if (key == "dbname")
            database = QUrl::toPercentEncoding(val);
        else
            query.append(key + '=' + QUrl::toPercentEncoding(val, "/"));
    }
    return QString::fromLatin1("postgresql:///" + database + '?' + query.join('&'));
}

} // namespace

namespace PgTestServer {

bool configured()
{
    return !qEnvironmentVariableIsEmpty("KELVARA_TEST_PG") || !qEnvironmentVariableIsEmpty("KELVARA_TEST_PG_FILE");
}

QString adminUri()
{
    // The file first: CTest sets it for the server of this run, while KELVARA_TEST_PG may be left
    // over in the developer's shell.
    const QString path = qEnvironmentVariable("KELVARA_TEST_PG_FILE");
    // Once the file variable is set, KELVARA_TEST_PG is not consulted, even if the file cannot be
    // read.
    if (path.isEmpty())
        return qEnvironmentVariable("KELVARA_TEST_PG").trimmed();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool available(QString *why)
{
    if (!configured()) {
        setError(why,
                 QStringLiteral("no PostgreSQL test server: neither KELVARA_TEST_PG nor KELVARA_TEST_PG_FILE is set"));
        return false;
    }
    const QString uri = adminUri();
    if (uri.isEmpty()) {
        setError(why, QStringLiteral("the PostgreSQL test server's address file %1 is missing or empty (did "
                                     "pg_server_start run?)")
                          .arg(qEnvironmentVariable("KELVARA_TEST_PG_FILE")));
        return false;
    }
    // The connection is only a trial and closes at the end of this statement.
    return connect(uri, why) != nullptr;
}

QString freshDatabase(const QString &name, QString *error)
{
    const QByteArray utf8 = name.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 32 letters "ą" make 64 bytes and are refused.
    if (utf8.isEmpty() || utf8.size() > MaxNameBytes) {
        setError(error, QStringLiteral("a database name takes 1 to %1 bytes, not %2: \"%3\"")
                            .arg(MaxNameBytes)
                            .arg(utf8.size())
                            .arg(name));
        return {};
    }
    const QString admin = adminUri();
    if (admin.isEmpty()) {
        // Called for its message alone: it meets the same empty address and writes the reason.
        available(error);
        return {};
    }
    const Connection c = connect(admin, error);
    if (!c)
        return {};
    // DROP ... IF EXISTS reports a missing database as a notice, which libpq would print.
    PQsetNoticeProcessor(
        c.get(), [](void *, const char *) {}, nullptr);

    // The name becomes a quoted identifier, with quotes inside it doubled: a"b turns into "a""b".
    // Capitals and blanks survive as well. The string belongs to libpq, so it is copied before it
    // is freed.
    char *quoted = PQescapeIdentifier(c.get(), utf8.constData(), size_t(utf8.size()));
    if (!quoted) {
        setError(error, QString::fromUtf8(PQerrorMessage(c.get())).trimmed());
        return {};
    }
    const QByteArray identifier(quoted);
    PQfreemem(quoted);

    // FORCE: a session a failed earlier test left open must not keep the old database alive.
    if (!run(c.get(), "DROP DATABASE IF EXISTS " + identifier + " WITH (FORCE)", error)
        || !run(c.get(), "CREATE DATABASE " + identifier + " TEMPLATE template0", error))
        return {};
    // Every option but the database name stays that of the superuser's URI.
    const QString uri = withOption(admin, "dbname", name);
    if (uri.isEmpty())
        setError(error, QStringLiteral("libpq cannot read the test server's URI %1").arg(admin));
    return uri;
}

QString overTcp(const QString &uri)
{
    return withOption(uri, "host", QStringLiteral("127.0.0.1"));
}

} // namespace PgTestServer
