// The test run's private PostgreSQL server and the way tests reach it, through libpq alone.
#include "support/pgtestserver.h"

#include <QtTest>

#include <libpq-fe.h>
#include <memory>

namespace {

// One libpq session. Errors end up in the values compared, so a failed comparison shows the
// server's message.
class Session
{
public:
    // PQconnectdb waits until the attempt has succeeded or failed, and a failed attempt still
    // returns a connection object. That object holds the error text and must go to PQfinish like
    // an open one. The temporary UTF-8 array lives until the call returns.
    explicit Session(const QString &uri) : m_conn(PQconnectdb(uri.toUtf8().constData()))
    {
        if (PQstatus(m_conn.get()) != CONNECTION_OK)
            m_error = QString::fromUtf8(PQerrorMessage(m_conn.get())).trimmed();
    }
    // Derived from m_error alone, so a failed exec() also turns it false, and a later success does
    // not clear it. Errors in value() leave it as it is.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // For statements that return no rows. A SELECT ends in PGRES_TUPLES_OK and would count as a
    // failure here.
    bool exec(const char *sql)
    {
        Result r(PQexec(m_conn.get(), sql));
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK)
            return true;
        m_error = QString::fromUtf8(PQerrorMessage(m_conn.get())).trimmed();
        return false;
    }
    // The first column of the first row, or the server's error.
    QString value(const char *sql)
    {
        // Values arrive as text: a boolean is "t" or "f", a count is "0", and SQL NULL reads as an
        // empty string. A query without rows also takes the error path.
        Result r(PQexec(m_conn.get(), sql));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) < 1)
            return QStringLiteral("error: ") + QString::fromUtf8(PQerrorMessage(m_conn.get())).trimmed();
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }

private:
    struct Closer
    {
        void operator()(PGconn *c) const { PQfinish(c); }
    };
    struct Clearer
    {
        void operator()(PGresult *r) const { PQclear(r); }
    };
    using Result = std::unique_ptr<PGresult, Clearer>;
    std::unique_ptr<PGconn, Closer> m_conn;
    QString m_error;
};

// Puts the server helper's reason in the test log, so a test only has to check that the URI is not
// empty.
QString freshDatabase(const QString &name)
{
    QString error;
    const QString uri = PgTestServer::freshDatabase(name, &error);
    if (uri.isEmpty())
        qWarning("%s", qPrintable(error));
    return uri;
}

} // namespace

class TestPgServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KELVARA_REQUIRE_PG(); }

    void freshDatabaseIsReachedUnderItsExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("kelvara_plain");
        // Quotes, spaces and a semicolon have to survive both as an SQL identifier and inside a
        // connection URI.
        QTest::newRow("capitals, quotes, spaces") << QStringLiteral("Kelvara \"Pomiary\" 2024; drop");
        // In a URI a slash separates the host from the database name, so the one in this name must
        // not be read that way.
        QTest::newRow("Polish letters and a slash") << QStringLiteral("chłodnie/magazyn źródło");
        QTest::newRow("63 bytes, the longest") << QString(63, QLatin1Char('n'));
    }
    void freshDatabaseIsReachedUnderItsExactName()
    {
        QFETCH(QString, name);
        const QString uri = freshDatabase(name);
        QVERIFY(!uri.isEmpty());
        Session s(uri);
        QVERIFY2(s.ok(), qPrintable(s.error()));
        // The server itself is asked for the name, which would expose one cut short or altered on
        // the way.
        QCOMPARE(s.value("SELECT current_database()"), name);
        QCOMPARE(s.value("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), QStringLiteral("0"));
    }

    void unusableNamesAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('n'));
        // Only 32 characters, but U+0142 takes two bytes in UTF-8, so the name is 64 bytes long:
        // the limit counts bytes.
        QTest::newRow("32 letters of 2 bytes each") << QString(32, QChar(0x0142));
    }
    void unusableNamesAreRefusedWithAReason()
    {
        QFETCH(QString, name);
        QString error;
        // Calls the helper directly, since the wrapper above would log the reason and not hand it
        // over.
        QCOMPARE(PgTestServer::freshDatabase(name, &error), QString());
        QVERIFY(error.contains(QLatin1String("1 to 63 bytes")));
    }

    void freshDatabasesAreSeparateAndStartEmpty()
    {
        const QString uriA = freshDatabase(QStringLiteral("kelvara_harness_a"));
        const QString uriB = freshDatabase(QStringLiteral("kelvara_harness_b"));
        QVERIFY(!uriA.isEmpty() && !uriB.isEmpty());
        QVERIFY(uriA != uriB);

        Session a(uriA);
        QVERIFY2(a.ok(), qPrintable(a.error()));
        QVERIFY2(a.exec("CREATE TABLE readings (v integer)"), qPrintable(a.error()));
        // to_regclass gives NULL for a missing table where a plain SELECT from it would raise an
        // error, so absence reads as "f".
        QCOMPARE(a.value("SELECT to_regclass('readings') IS NOT NULL"), QStringLiteral("t"));
        Session b(uriB);
        QVERIFY2(b.ok(), qPrintable(b.error()));
        QCOMPARE(b.value("SELECT to_regclass('readings') IS NOT NULL"), QStringLiteral("f"));

        // Made fresh again while a session is still in it: the old table is gone.
        QCOMPARE(freshDatabase(QStringLiteral("kelvara_harness_a")), uriA);
        // A new connection, because session a was opened before the database was made again.
        Session again(uriA);
        QVERIFY2(again.ok(), qPrintable(again.error()));
        QCOMPARE(again.value("SELECT to_regclass('readings') IS NOT NULL"), QStringLiteral("f"));
    }

    void secondConnectionSeesOnlyCommittedRows_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("Unix socket") << false;
        QTest::newRow("TCP on 127.0.0.1, with the password") << true;
    }
    void secondConnectionSeesOnlyCommittedRows()
    {
        QFETCH(bool, tcp);
        const QString uri = freshDatabase(QStringLiteral("kelvara_harness_commit"));
        QVERIFY(!uri.isEmpty());
        Session writer(uri);
        QVERIFY2(writer.ok(), qPrintable(writer.error()));
        QVERIFY2(writer.exec("CREATE TABLE readings (v integer)"), qPrintable(writer.error()));
        // Only the reader changes its route; the writer stays on the original URI in both rows.
        Session reader(tcp ? PgTestServer::overTcp(uri) : uri);
        QVERIFY2(reader.ok(), qPrintable(reader.error()));
        // No server address on a Unix socket.
        QCOMPARE(reader.value("SELECT coalesce(host(inet_server_addr()), 'socket')"),
                 tcp ? QStringLiteral("127.0.0.1") : QStringLiteral("socket"));

        // Without an explicit BEGIN the INSERT would commit by itself and the reader would see its
        // rows at once.
        QVERIFY2(writer.exec("BEGIN"), qPrintable(writer.error()));
        QVERIFY2(writer.exec("INSERT INTO readings VALUES (21), (7)"), qPrintable(writer.error()));
        QCOMPARE(reader.value("SELECT count(*) FROM readings"), QStringLiteral("0"));
        QVERIFY2(writer.exec("COMMIT"), qPrintable(writer.error()));
        // Two rows, and 21 + 7 = 28.
        QCOMPARE(reader.value("SELECT count(*) || ' ' || sum(v) FROM readings"), QStringLiteral("2 28"));
    }

    void tcpAsksForThePassword()
    {
        Session admin(PgTestServer::adminUri());
        QVERIFY2(admin.ok(), qPrintable(admin.error()));
        // The port is read from the running server, so the TCP attempt below reaches this same
        // server.
        const QString port = admin.value("SELECT current_setting('port')");
        Session s(
            QStringLiteral("host=127.0.0.1 port=%1 user=postgres dbname=postgres password=wrong connect_timeout=10")
                .arg(port));
        QVERIFY(!s.ok());
        // The reason is checked too: a refused connection or a timeout would also make ok() false
        // without proving that a password was asked for.
        QVERIFY2(s.error().contains(QLatin1String("password authentication failed")), qPrintable(s.error()));
    }
};

QTEST_GUILESS_MAIN(TestPgServer)
#include "tst_pgserver.moc"
