// A PostgreSQL server's location: its URI taken apart and put back together, and the one rule
// for whether a host is this machine, which decides the TLS that the engine insists on, the
// location dialog proposes and the alarm mail allows.
#include "core/db/serverlocation.h"

#include <QSysInfo>
#include <QtTest>

namespace {

using Params = QList<QPair<QString, QString>>;

} // namespace

class TestServerLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each form of location the program accepts comes apart into the same fields, and the
    // fields make one URI that comes apart into them again.
    void locationsComeApartAndBack_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("fields"); // host, port, database, user, password, sslmode
        QTest::addColumn<Params>("extra");
        QTest::addColumn<QString>("built");
        QTest::newRow("every part") << "postgresql://jan:tajne@db.firma.pl:6432/pomiary?sslmode=verify-full"
                                    << QStringList{"db.firma.pl", "6432", "pomiary", "jan", "tajne", "verify-full"}
                                    << Params()
                                    << "postgresql://jan:tajne@db.firma.pl:6432/pomiary?sslmode=verify-full";
        QTest::newRow("the short scheme, no port, no user, no TLS mode")
            << "postgres://db.firma.pl/pomiary" << QStringList{"db.firma.pl", "5432", "pomiary", "", "", ""} << Params()
            << "postgresql://db.firma.pl:5432/pomiary";
        QTest::newRow("percent-encoded parts")
            << "postgresql://jan%20kowalski%40firma:t%40j%2Fne@db.firma.pl:5432/pomiary%202026%2F%C5%82%23%3F"
            << QStringList{"db.firma.pl", "5432", "pomiary 2026/ł#?", "jan kowalski@firma", "t@j/ne", ""} << Params()
            << "postgresql://jan%20kowalski%40firma:t%40j%2Fne@db.firma.pl:5432/pomiary%202026%2F%C5%82%23%3F";
        QTest::newRow("libpq's parameters in the query")
            << "postgres:///?host=10.0.0.7&port=5433&dbname=pomiary&user=jan&password=t%40jne&sslmode=disable"
            << QStringList{"10.0.0.7", "5433", "pomiary", "jan", "t@jne", "disable"} << Params()
            << "postgresql://jan:t%40jne@10.0.0.7:5433/pomiary?sslmode=disable";
        QTest::newRow("other parameters kept in their order")
            << "postgresql://localhost/kelvara?connect_timeout=3&sslmode=prefer&application_name=Kelvara%20biuro"
            << QStringList{"localhost", "5432", "kelvara", "", "", "prefer"}
            << Params{{"connect_timeout", "3"}, {"application_name", "Kelvara biuro"}}
            << "postgresql://localhost:5432/kelvara?sslmode=prefer&connect_timeout=3&application_name=Kelvara%20biuro";
        QTest::newRow("a socket folder stays a parameter")
            << "postgresql://db.firma.pl/kelvara?host=%2Fvar%2Frun%2Fpostgresql"
            << QStringList{"db.firma.pl", "5432", "kelvara", "", "", ""} << Params{{"host", "/var/run/postgresql"}}
            << "postgresql://db.firma.pl:5432/kelvara?host=%2Fvar%2Frun%2Fpostgresql";
        QTest::newRow("IPv6 host") << "postgresql://[::1]:5432/kelvara"
                                   << QStringList{"::1", "5432", "kelvara", "", "", ""} << Params()
                                   << "postgresql://[::1]:5432/kelvara";
        QTest::newRow("a file is no server: the defaults, no host")
            << "/srv/pomiary/kelvara.sqlite" << QStringList{"localhost", "5432", "", "", "", ""} << Params()
            << "postgresql://localhost:5432/";
    }
    void locationsComeApartAndBack()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, fields);
        QFETCH(Params, extra);
        QFETCH(QString, built);
        const auto fieldsOf = [](const db::ServerLocation &s) {
            return QStringList{s.host, QString::number(s.port), s.database, s.user, s.password, s.sslMode};
        };
        const db::ServerLocation parsed = db::ServerLocation::parse(location);
        QCOMPARE(fieldsOf(parsed), fields);
        QCOMPARE(parsed.extra, extra);
        QCOMPARE(parsed.uri(), built);
        const db::ServerLocation again = db::ServerLocation::parse(built);
        QCOMPARE(fieldsOf(again), fields);
        QCOMPARE(again.extra, extra);
    }

    // A host that makes no URI gives none, rather than one that names another server.
    void aHostThatMakesNoUriGivesNone_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("empty") << "";
        QTest::newRow("a blank inside") << "db firma.pl";
        QTest::newRow("a user in it") << "jan@db.firma.pl";
    }
    void aHostThatMakesNoUriGivesNone()
    {
        QFETCH(QString, host);
        db::ServerLocation s;
        s.host = host;
        s.database = QStringLiteral("kelvara");
        QCOMPARE(s.uri(), QString());
    }

    // This machine is its loopback, by address or by the name "localhost"; any other name, the
    // machine's own host name too, is another machine: no network name is resolved. A Unix
    // socket crosses no network either.
    void hostsOnThisMachine_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("thisMachine");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("localhost") << "localhost" << true << "prefer";
        QTest::newRow("localhost in capitals") << "LocalHost" << true << "prefer";
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true << "prefer";
        QTest::newRow("127.0.0.2") << "127.0.0.2" << true << "prefer";
        QTest::newRow("the loopback range's last address") << "127.255.255.254" << true << "prefer";
        QTest::newRow("::1") << "::1" << true << "prefer";
        QTest::newRow("[::1]") << "[::1]" << true << "prefer";
        QTest::newRow("a loopback address mapped to IPv6") << "::ffff:127.0.0.2" << true << "prefer";
        QTest::newRow("blanks around") << " 127.0.0.2 " << true << "prefer";
        QTest::newRow("no host: the Unix socket") << "" << false << "prefer";
        QTest::newRow("a socket folder") << "/var/run/postgresql" << false << "prefer";
        QTest::newRow("a LAN address") << "192.168.1.10" << false << "require";
        QTest::newRow("just past the loopback range") << "128.0.0.1" << false << "require";
        QTest::newRow("another IPv6 address") << "::2" << false << "require";
        QTest::newRow("a name") << "db.firma.pl" << false << "require";
        QTest::newRow("a name beginning like localhost") << "localhost.example.com" << false << "require";
        QTest::newRow("a name beginning like a loopback address") << "127.0.0.1.example.com" << false << "require";
        const QString ownName = QSysInfo::machineHostName();
        if (!ownName.isEmpty() && ownName.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            QTest::newRow("this machine's host name") << ownName << false << "require";
    }
    void hostsOnThisMachine()
    {
        QFETCH(QString, host);
        QFETCH(bool, thisMachine);
        QFETCH(QString, proposed);
        QCOMPARE(db::ServerLocation::isThisMachine(host), thisMachine);
        QCOMPARE(db::ServerLocation::proposedSslMode(host), proposed);
        QCOMPARE(db::ServerLocation::reachedOverNetwork(host), proposed == QLatin1String("require"));
    }
};

QTEST_GUILESS_MAIN(TestServerLocation)
#include "tst_serverlocation.moc"
