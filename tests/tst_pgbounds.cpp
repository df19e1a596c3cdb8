// The messages of a database server's connection never show the location's password.
#include "core/app/startup.h"
#include "core/db/database.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"
#include "support/teststartup.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

quint16 serverPort(const QString &uri)
{
    return quint16(QUrlQuery(QUrl(uri)).queryItemValue(QStringLiteral("port")).toUInt());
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
};

QTEST_GUILESS_MAIN(TestPgBounds)
#include "tst_pgbounds.moc"
