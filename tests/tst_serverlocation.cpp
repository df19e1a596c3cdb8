// A PostgreSQL server's location: its URI taken apart and put back together, and the one rule
// for whether a host is this machine, which decides the TLS that the engine insists on, the
// location dialog proposes and the alarm mail allows.
#include "core/alarms/alarmmail.h"
#include "core/db/pgconnection.h"
#include "core/db/serverlocation.h"
#include "ui/databaselocationdialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QRadioButton>
#include <QSemaphore>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

using Params = QList<QPair<QString, QString>>;

// One connection's worth of a PostgreSQL server without TLS, on an address of its own: it
// declines the client's TLS (and GSSAPI) requests, as such a server does, and notes whether the
// client then went on to its startup message, which libpq does only when its sslmode does not
// demand TLS. The startup is answered with an error: the connection ends there.
class DecliningServer : public QThread
{
public:
    static constexpr int BoundMs = 15000;

    explicit DecliningServer(const QHostAddress &address) : m_address(address) {}
    ~DecliningServer() override { wait(BoundMs); }

    // The port, once listening; 0 when the address cannot be listened on.
    quint16 listen()
    {
        start();
        return m_listening.tryAcquire(1, BoundMs) ? m_port.load() : 0;
    }
    bool startupSeen() const { return m_startup; }

protected:
    void run() override
    {
        QTcpServer server;
        if (server.listen(m_address))
            m_port = server.serverPort();
        m_listening.release();
        if (m_port == 0 || !server.waitForNewConnection(BoundMs))
            return;
        const std::unique_ptr<QTcpSocket> client(server.nextPendingConnection());
        QDeadlineTimer deadline(BoundMs);
        const auto read = [&](qint64 n) {
            while (client->bytesAvailable() < n && client->waitForReadyRead(int(deadline.remainingTime()))) {
            }
            return client->bytesAvailable() >= n ? client->read(n) : QByteArray();
        };
        constexpr quint32 SslRequest = 80877103, GssEncRequest = 80877104;
        for (;;) {
            const QByteArray head = read(8); // the length, then the request code or protocol version
            if (head.isEmpty())
                return;
            const quint32 code = qFromBigEndian<quint32>(head.constData() + 4);
            if (code == SslRequest || code == GssEncRequest) {
                client->write("N");
                client->waitForBytesWritten(int(deadline.remainingTime()));
                continue;
            }
            m_startup = (code >> 16) == 3;
            QByteArray fields = QByteArrayLiteral("SFATAL") + '\0' + "C28000" + '\0' + "Mstand-in" + '\0' + '\0';
            QByteArray error(5, '\0');
            error[0] = 'E';
            qToBigEndian<quint32>(quint32(4 + fields.size()), error.data() + 1);
            client->write(error + fields);
            client->waitForBytesWritten(int(deadline.remainingTime()));
            return;
        }
    }

private:
    const QHostAddress m_address;
    std::atomic<quint16> m_port{0};
    std::atomic_bool m_startup{false};
    QSemaphore m_listening;
};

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

    // What the engine insists on TLS for: any server libpq would reach over a network, wherever
    // the location names it. A host given as a parameter, or in a list, once slipped past it.
    void locationsThatCrossTheNetwork_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("network");
        QTest::newRow("loopback") << "postgresql://kelvara@127.0.0.2:5432/kelvara" << false;
        QTest::newRow("IPv6 loopback, port") << "postgresql://u:p@[::1]:5433/kelvara" << false;
        QTest::newRow("socket by default") << "postgresql:///kelvara" << false;
        QTest::newRow("socket folder parameter") << "postgresql:///kelvara?host=/run/postgresql" << false;
        QTest::newRow("remote") << "postgresql://kelvara@db.example.com/kelvara" << true;
        QTest::newRow("remote as a parameter") << "postgresql:///kelvara?host=db.example.com" << true;
        QTest::newRow("remote address behind a local name")
            << "postgresql://localhost/kelvara?hostaddr=192.0.2.7" << true;
        QTest::newRow("list of local hosts") << "postgresql://localhost,127.0.0.3:5433/kelvara" << false;
        QTest::newRow("list with a remote host") << "postgresql://localhost,db.example.com/kelvara" << true;
        QTest::newRow("encoded remote host") << "postgresql://db%2Eexample.com/kelvara" << true;
    }
    void locationsThatCrossTheNetwork()
    {
        QFETCH(QString, uri);
        QFETCH(bool, network);
        qunsetenv("PGHOST");
        QCOMPARE(db::ServerLocation::crossesNetwork(uri), network);
    }

    // The engine (and so the command line), the dialog and the mail check judge a host alike.
    // An address of the loopback other than 127.0.0.1 is this machine: the engine does not
    // insist on TLS, the dialog proposes libpq's default, mail may go in the clear. The
    // machine's own address on its network interface is not: it is what another machine's
    // address looks like.
    void everyCallerJudgesAHostAlike_data()
    {
        QTest::addColumn<QString>("host"); // empty: the machine has no such address
        QTest::addColumn<bool>("thisMachine");
        QTest::addColumn<bool>("asParameter"); // the host named by libpq's host parameter
        QTest::newRow("another loopback address") << "127.0.0.2" << true << false;
        QTest::newRow("another loopback address, as a parameter") << "127.0.0.2" << true << true;
        QString lanAddress;
        for (const QHostAddress &a : QNetworkInterface::allAddresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && lanAddress.isEmpty())
                lanAddress = a.toString();
        QTest::newRow("this machine's network address") << lanAddress << false << false;
        QTest::newRow("this machine's network address, as a parameter") << lanAddress << false << true;
    }
    void everyCallerJudgesAHostAlike()
    {
        QFETCH(QString, host);
        QFETCH(bool, thisMachine);
        QFETCH(bool, asParameter);
        if (host.isEmpty())
            QSKIP("this machine has no IPv4 address besides the loopback");
        qunsetenv("PGSSLMODE"); // the engine leaves the TLS mode to it when set

        DecliningServer server{QHostAddress(host)};
        const quint16 port = server.listen();
        QVERIFY2(port != 0, qPrintable(QStringLiteral("cannot listen on ") + host));
        QString reason;
        try {
            const QString location = asParameter ? QStringLiteral("postgresql:///kelvara?host=%1&port=%2&user=kelvara")
                                                 : QStringLiteral("postgresql://kelvara@%1:%2/kelvara");
            db::PgConnection(location.arg(host).arg(port), false, 1000);
        } catch (const std::exception &e) {
            reason = QString::fromUtf8(e.what());
        }
        QVERIFY(server.wait(DecliningServer::BoundMs));
        QVERIFY2(server.startupSeen() == thisMachine, qPrintable(reason));

        DatabaseLocationDialog d(QString(), QString(), {});
        d.serverKind()->click();
        d.hostField()->clear();
        QTest::keyClicks(d.hostField(), host);
        QCOMPARE(d.sslModeField()->currentData().toString(),
                 thisMachine ? QStringLiteral("prefer") : QStringLiteral("require"));

        alarms::MailSettings mail;
        mail.server = host;
        mail.port = 25;
        mail.tls = alarms::MailSettings::Tls::None;
        mail.from = QStringLiteral("kelvara@example.com");
        mail.to = QStringList{QStringLiteral("chlodnia@example.com")};
        QCOMPARE(mail.serverIsLocal(), thisMachine);
        QCOMPARE(mail.problem().isEmpty(), thisMachine);
    }
};

QTEST_MAIN(TestServerLocation)
#include "tst_serverlocation.moc"
