#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace db {

// Where a PostgreSQL database lives, as libpq's URI names it
// ("postgresql://user:password@host:port/dbname?sslmode=...", or "postgres://", with libpq's
// parameters host, port, dbname, user and password allowed in the query instead), taken apart
// into its fields and put back together. Extra query parameters (connect_timeout,
// application_name ...) are kept as they were.
//
// It also holds the one rule for whether a host is this machine, which decides where traffic
// may go without TLS: the database engine, the location dialog and the alarm mail all ask it.
struct ServerLocation
{
    static constexpr int DefaultPort = 5432;

    QString host = QStringLiteral("localhost");
    int port = DefaultPort;
    QString database;
    QString user;
    QString password;
    QString sslMode; // empty: none named, libpq's own default
    QList<QPair<QString, QString>> extra;

    // A server URI back into its fields; a location that is no server URI gives the defaults.
    static ServerLocation parse(const QString &uri);
    // The URI of the location, every part percent-encoded; empty when the host makes none.
    QString uri() const;

    // Whether host names this machine by its loopback: "localhost" (in any case), an address of
    // 127.0.0.0/8 or ::1 (an IPv4-mapped one too, brackets allowed). Nothing is resolved: any other
    // name, the machine's own host name included, goes through a resolver that may point it
    // elsewhere, and is taken for another machine.
    static bool isThisMachine(const QString &host);
    // Whether libpq reaches host over a network: not for this machine, nor for a Unix socket
    // (no host, or a socket folder).
    static bool reachedOverNetwork(const QString &host);
    // Whether libpq, given the location as it stands, reaches any of its servers over a
    // network: the hosts are those of the URI's authority (a list "a,b" too), or the "host" and
    // "hostaddr" parameters, which take their place, or PGHOST when the location names none.
    static bool crossesNetwork(const QString &uri);
    // libpq's sslmode to propose for host: "prefer" (libpq's default) where no network is
    // crossed, "require" for a host elsewhere.
    static QString proposedSslMode(const QString &host);
};

} // namespace db
