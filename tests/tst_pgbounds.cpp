// A database server never holds the program without end: a server that stops answering ends
// each command within the bounds of the settings, with the step that gave up named. Its messages
// never show the location's password, and a compaction the server skipped is not called done.
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"
#include "support/teststartup.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <libpq-fe.h>
#include <list>

namespace {

// A TCP proxy on 127.0.0.1 in front of the test server, in a thread of its own (the test waits
// for programs without an event loop). It forwards the protocol until it freezes, then passes
// nothing on in either direction and closes nothing: a proxy or a host that hangs. It freezes
// when told to, or (freezeAfterReady) each connection right after the server's first
// ReadyForQuery, the moment a connection is made.
class FreezingProxy : public QThread
{
public:
    FreezingProxy(quint16 serverPort, bool freezeAfterReady) : m_serverPort(serverPort), m_afterReady(freezeAfterReady)
    {
        start();
        m_listening.acquire();
    }
    ~FreezingProxy() override
    {
        quit();
        wait();
    }
    quint16 port() const { return m_port; }
    void freeze() { m_frozen = true; }

protected:
    void run() override
    {
        struct Link
        {
            QTcpSocket *client;
            QTcpSocket *server;
            QByteArray fromServer; // what the server sent and the client has not got
            bool frozen = false;
        };
        std::list<Link> links;
        QTcpServer listener;
        listener.listen(QHostAddress::LocalHost, 0);
        m_port = listener.serverPort();
        m_listening.release();
        auto frozen = [this](const Link &l) { return l.frozen || m_frozen.load(); };
        auto passOn = [this, frozen](Link &l) {
            l.fromServer += l.server->readAll();
            // Whole messages (a type byte, then a length that counts itself) up to the freeze.
            qsizetype end = 0;
            while (!frozen(l) && l.fromServer.size() - end >= 5) {
                const auto length = qFromBigEndian<quint32>(l.fromServer.constData() + end + 1);
                if (l.fromServer.size() - end < 1 + qsizetype(length))
                    break;
                const char type = l.fromServer.at(end);
                end += 1 + qsizetype(length);
                if (type == 'Z' && m_afterReady)
                    l.frozen = true;
            }
            l.client->write(l.fromServer.left(end));
            l.fromServer.remove(0, end);
        };
        QObject::connect(&listener, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *client = listener.nextPendingConnection()) {
                auto *server = new QTcpSocket(client);
                server->connectToHost(QHostAddress::LocalHost, m_serverPort);
                if (!server->waitForConnected(5000)) {
                    client->abort();
                    continue;
                }
                Link &l = links.emplace_back(Link{client, server, QByteArray(), false});
                QObject::connect(server, &QTcpSocket::readyRead, [&l, passOn] { passOn(l); });
                QObject::connect(client, &QTcpSocket::readyRead, [&l, frozen] {
                    if (!frozen(l))
                        l.server->write(l.client->readAll());
                });
                if (client->bytesAvailable() > 0)
                    server->write(client->readAll());
            }
        });
        exec();
        for (Link &l : links)
            delete l.client;
    }

private:
    const quint16 m_serverPort;
    const bool m_afterReady;
    quint16 m_port = 0;
    std::atomic_bool m_frozen{false};
    QSemaphore m_listening;
};

// uri (the test server's, through its Unix socket) through TCP to 127.0.0.1:port, without TLS,
// so that the proxy sees the protocol's messages.
QString throughPort(const QString &uri, quint16 port)
{
    QUrl url(uri);
    QUrlQuery q(url);
    for (const char *key : {"host", "port", "sslmode", "gssencmode"})
        q.removeAllQueryItems(QString::fromLatin1(key));
    q.addQueryItem(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    q.addQueryItem(QStringLiteral("port"), QString::number(port));
    q.addQueryItem(QStringLiteral("sslmode"), QStringLiteral("disable"));
    q.addQueryItem(QStringLiteral("gssencmode"), QStringLiteral("disable"));
    url.setQuery(q);
    return url.toString();
}

quint16 serverPort(const QString &uri)
{
    return quint16(QUrlQuery(QUrl(uri)).queryItemValue(QStringLiteral("port")).toUInt());
}

// The same URI as another role, which the Unix socket lets in without a password.
QString asRole(const QString &uri, const QString &role)
{
    QUrl url(uri);
    QUrlQuery q(url);
    q.removeAllQueryItems(QStringLiteral("user"));
    q.removeAllQueryItems(QStringLiteral("password"));
    q.addQueryItem(QStringLiteral("user"), role);
    url.setQuery(q);
    return url.toString();
}

bool runSql(const QString &uri, const QByteArray &sql, QString *why)
{
    PGconn *c = PQconnectdb(uri.toUtf8().constData());
    PQsetNoticeProcessor(
        c, [](void *, const char *) {}, nullptr); // "role ... does not exist, skipping"
    PGresult *r = PQexec(c, sql.constData());
    const ExecStatusType s = PQresultStatus(r);
    *why = QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    PQfinish(c);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

} // namespace

class TestPgBounds : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_server; // a database with the program's tables and one logger

    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    ProgramRun cli(const QStringList &args, int timeoutMs = 60000)
    {
        return runProgram(
            QStringLiteral("kelvara-cli"),
            QStringList{QStringLiteral("--data-dir"), dataDir(), QStringLiteral("--lang"), QStringLiteral("pl")} + args,
            timeoutMs);
    }
    // The bounds, in seconds, for this process and the programs it runs (one Kelvara.ini).
    static void setBounds(int statement, int longStatement, int grace)
    {
        TinifilePlus &config = *AppContext::instance().config;
        config.write(Keys::ServerStatementSeconds, statement);
        config.write(Keys::ServerLongStatementSeconds, longStatement);
        config.write(Keys::ServerAnswerGraceSeconds, grace);
    }

private Q_SLOTS:
    void initTestCase()
    {
        KELVARA_REQUIRE_PG();
        QVERIFY(QDir().mkpath(dataDir()));
        Startup::run(TestEnv::startupIn(dataDir()));
        QString error;
        m_server = PgTestServer::freshDatabase(QStringLiteral("kelvara_bounds"), &error);
        QVERIFY2(!m_server.isEmpty(), qPrintable(error));
        Database db;
        QVERIFY(db.OpenBase(m_server));
        db.exec(QStringLiteral("INSERT INTO devices (deviceID, type, name) VALUES (7, 'TQ151', 'Komora')"));
        db.exec(QStringLiteral(
            "INSERT INTO channels (devid, channel, munit, report, color, name) VALUES (7, 1, 'C', 1, 255, 'T')"));
        db.exec(QStringLiteral("INSERT INTO meas (pid, date, event, value) VALUES (1, '2024-05-01 10:00:00', 5, 4.5)"));
    }

    // Each command that reaches a server which stops answering once the connection is made ends
    // by itself, says that the server did not answer and while waiting for what.
    void commandsEndWhenTheServerStopsAnswering_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("device list") << QStringList{QStringLiteral("device"), QStringLiteral("list")};
        QTest::newRow("db compact") << QStringList{QStringLiteral("db"), QStringLiteral("compact")};
        QTest::newRow("report") << QStringList{QStringLiteral("report"), QStringLiteral("--channels"),
                                               QStringLiteral("all"), QStringLiteral("--all"),
                                               QStringLiteral("--stats")};
    }
    void commandsEndWhenTheServerStopsAnswering()
    {
        QFETCH(QStringList, args);
        setBounds(2, 3, 2);
        FreezingProxy proxy(serverPort(m_server), true);
        QElapsedTimer clock;
        clock.start();
        const ProgramRun r =
            cli(args + QStringList{QStringLiteral("--db"), throughPort(m_server, proxy.port())}, 45000);
        const qint64 elapsed = clock.elapsed();
        const QString said = r.out + r.err;
        QVERIFY2(r.code == 1, qPrintable(QStringLiteral("exit %1 after %2 ms: %3").arg(r.code).arg(elapsed).arg(said)));
        // 5 s at most by the settings; the rest is a loaded machine's start of the program.
        QVERIFY2(elapsed < 30000, qPrintable(QString::number(elapsed)));
        QVERIFY2(said.contains(QLatin1String("Serwer bazy danych nie odpowiada"))
                     && said.contains(QStringLiteral("ustawienie parametrów sesji")),
                 qPrintable(said));
    }

    // A statement of an open connection that the server never answers: given up within the
    // bound, named in the error, and the connection closed, so that the next one fails at once.
    void aStatementWithoutAnswerIsGivenUpAndNamed()
    {
        setBounds(2, 3, 2);
        FreezingProxy proxy(serverPort(m_server), false);
        Database db;
        QVERIFY(db.OpenBase(throughPort(m_server, proxy.port())));
        QCOMPARE(db.queryValue(QStringLiteral("SELECT count(*) FROM meas")).toLongLong(), 1);
        proxy.freeze();
        QElapsedTimer clock;
        clock.start();
        QString error;
        try {
            db.queryValue(QStringLiteral("SELECT count(*) FROM meas WHERE pid = 1"));
        } catch (const std::exception &e) {
            error = db::errorText(e, QStringLiteral("lista urządzeń"));
        }
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(error.contains(QStringLiteral("„lista urządzeń”")) && error.contains(QLatin1String("nie odpowiada"))
                     && error.contains(QLatin1String("SELECT count(*) FROM meas WHERE pid = 1")),
                 qPrintable(error));
        clock.restart();
        QString again;
        try {
            db.exec(QStringLiteral("SELECT 1"));
        } catch (const std::exception &e) {
            again = QString::fromUtf8(e.what());
        }
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY2(again.contains(QLatin1String("nie odpowiada")), qPrintable(again));
    }

    // The server itself stops a statement at the ordinary limit; a report's or a copy's work has
    // the longer one, and after it the ordinary limit holds again.
    void theServerStopsAStatementAtItsLimit()
    {
        setBounds(1, 20, 5);
        Database db;
        QVERIFY(db.OpenBase(m_server));
        db::Connection &c = db.connection();
        auto sleeps = [&c]() -> QString {
            try {
                c.exec("SELECT pg_sleep(2.5)");
                return QStringLiteral("done");
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
        };
        QVERIFY2(sleeps().contains(QLatin1String("statement timeout")), "the ordinary limit");
        {
            const db::LongStatements report(c);
            QCOMPARE(sleeps(), QStringLiteral("done"));
        }
        QVERIFY2(sleeps().contains(QLatin1String("statement timeout")), "the ordinary limit again");
    }

    // Passwords that libpq cannot read are quoted in its message; neither that message nor any
    // text made from the location shows them, in any of their forms.
    void messagesNeverShowThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("location"); // PW stands for the password, PORT for the server's
        QTest::addColumn<QStringList>("args");
        const QStringList list{QStringLiteral("device"), QStringLiteral("list")};
        const QStringList report{QStringLiteral("report"), QStringLiteral("--channels"), QStringLiteral("all"),
                                 QStringLiteral("--all"), QStringLiteral("--stats")};
        const QString user = QStringLiteral("postgresql://u:PW@127.0.0.1:PORT/x");
        const QString param = QStringLiteral("postgresql://127.0.0.1:PORT/x?user=u&password=PW");
        QTest::newRow("s3cr%t, user part") << QStringLiteral("s3cr%t") << user << list;
        QTest::newRow("%00, user part") << QStringLiteral("%00") << user << list;
        QTest::newRow("p%zz, parameter") << QStringLiteral("p%zz") << param << list;
        QTest::newRow("%00, parameter, report") << QStringLiteral("%00") << param << report;
        QTest::newRow("s3cr%t, report") << QStringLiteral("s3cr%t") << user << report;
        QTest::newRow("s3cr%t, scheme mistyped")
            << QStringLiteral("s3cr%t") << QStringLiteral("postgresq://u:PW@127.0.0.1:PORT/x") << list;
        QTest::newRow("p%zz, scheme mistyped, report")
            << QStringLiteral("p%zz") << QStringLiteral("postgresq://u:PW@127.0.0.1:PORT/x") << report;
    }
    void messagesNeverShowThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, location);
        QFETCH(QStringList, args);
        location.replace(QLatin1String("PW"), password)
            .replace(QLatin1String("PORT"), QString::number(serverPort(m_server)));
        const ProgramRun r = cli(args + QStringList{QStringLiteral("--db"), location});
        const QString said = r.out + r.err;
        QCOMPARE(r.code, 1);
        QVERIFY2(!r.err.isEmpty(), "the failure is still told");
        for (const QString &form : {password, QString::fromLatin1(QUrl::toPercentEncoding(password))})
            QVERIFY2(!said.contains(form), qPrintable(said));
        QString byTheWindow = Database::testConnection(location);
        QVERIFY2(!byTheWindow.contains(password), qPrintable(byTheWindow));
    }

    // VACUUM by a role that owns no table only warns; the compaction was not done and is not
    // reported as done. The owner's compaction is.
    void compactionTheServerSkippedFails()
    {
        QString why;
        QVERIFY2(runSql(PgTestServer::adminUri(), "DROP ROLE IF EXISTS kelvara_bounds_reader", &why), qPrintable(why));
        QVERIFY2(runSql(PgTestServer::adminUri(), "CREATE ROLE kelvara_bounds_reader LOGIN", &why), qPrintable(why));
        QVERIFY2(runSql(m_server, "GRANT SELECT ON ALL TABLES IN SCHEMA public TO kelvara_bounds_reader", &why),
                 qPrintable(why));
        setBounds(120, 3600, 15);
        const QString reader = asRole(m_server, QStringLiteral("kelvara_bounds_reader"));
        const ProgramRun refused =
            cli({QStringLiteral("db"), QStringLiteral("compact"), QStringLiteral("--db"), reader});
        QVERIFY2(refused.code == 1, qPrintable(refused.out + refused.err));
        QVERIFY2(refused.err.contains(QStringLiteral("nie została skompaktowana")) && refused.err.contains("meas"),
                 qPrintable(refused.err));
        const ProgramRun done =
            cli({QStringLiteral("db"), QStringLiteral("compact"), QStringLiteral("--db"), m_server});
        QVERIFY2(done.code == 0 && done.err.isEmpty(), qPrintable(done.out + done.err));
    }
};

QTEST_GUILESS_MAIN(TestPgBounds)
#include "tst_pgbounds.moc"
