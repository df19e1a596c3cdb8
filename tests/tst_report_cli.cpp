#include "support/reportdb.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestReportCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;
    struct Result { int code; QString out, err; };
    Result cli(const QStringList &args)
    {
        QProcess p;
        p.start(TestEnv::program("kelvara-cli"), QStringList{"--data-dir", m_data.path(), "--lang", "pl", "report"} + args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    static QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    ReportDb db;
    qint64 a = 0, b = 0, c = 0;
    QString path() { return db.db.path(); }

private slots:
    void initTestCase();
    void statsForAllChannels();
    void groupedStatsStayRaw();
    void lastWindow();
    void tickedChannelsAndFlagsKept();
    void csvOutputs();
    void refusals_data();
    void refusals();
};

void TestReportCli::initTestCase()
{
    QFile ini(m_data.filePath("Kelvara.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[konfiguracja]\nFieldDelimiter=;\nDecimalSeparator=,\nTab=0\n");
    ini.close();
    db.device(1, "Hala");
    db.device(2, "Biuro");
    a = db.channel(1, 1, "T1");
    b = db.channel(1, 2, "H1");
    c = db.channel(2, 1, "Pusty");
    db.value(a, "2020-01-01 10:00:00", 20.5);
    db.value(a, "2020-01-01 10:30:00", 21.5);
    db.value(a, "2020-01-02 10:00:00", 25);
    db.value(b, "2020-01-01 10:00:00", 40);
    db.conn().exec("UPDATE channels SET report=1 WHERE name='H1'");
}

void TestReportCli::statsForAllChannels()
{
    const Result r = cli({"--db", path(), "--channels", "all", "--all", "--stats"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tT1\t3\t20.5\t25\t22.3333333333333\t67\n%2\tH1\t1\t40\t40\t40\t40\n%3\tPusty\t0\t\t\t\t\n")
                        .arg(a).arg(b).arg(c));
}

void TestReportCli::groupedStatsStayRaw()
{
    const Result r = cli({"--db", path(), "--channels", QString::number(a), "--from", "2020-01-01 00:00:00", "--to",
                          "2020-01-01 23:59:59", "--group", "max", "--per", "day", "--stats"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tT1\t1\t20.5\t21.5\t21\t42\n").arg(a)); // one group, raw statistics
}

void TestReportCli::lastWindow()
{
    // 2020's values lie within the last 100 months of any date up to 2028, and outside the last 100 days.
    Result r = cli({"--db", path(), "--channels", QString::number(a), "--last", "100", "months", "--stats"});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith(QString("%1\tT1\t3\t").arg(a)), qPrintable(r.out));
    r = cli({"--db", path(), "--channels", QString::number(a), "--last", "100", "days", "--stats"});
    QCOMPARE(r.out, QString("%1\tT1\t0\t\t\t\t\n").arg(a));
}

void TestReportCli::tickedChannelsAndFlagsKept()
{
    const Result r = cli({"--db", path(), "--stats"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tH1\t1\t40\t40\t40\t40\n").arg(b));
    cli({"--db", path(), "--channels", "all", "--stats"});
    // The desktop's ticks are the report flags: a command-line report leaves them as they were.
    QCOMPARE(db.reportFlag(a), 0);
    QCOMPARE(db.reportFlag(b), 1);
}

void TestReportCli::csvOutputs()
{
    QTemporaryDir out;
    const Result r = cli({"--db", path(), "--channels", QString("%1,%2").arg(a).arg(c), "--all", "--newest-first",
                          "--channel-csv", out.path(), "--summary-csv", out.filePath("sum.csv")});
    QCOMPARE(r.code, 0);
    const QStringList lines = read(out.filePath(QString("%1_T1.csv").arg(a))).split("\r\n");
    QCOMPARE(lines.size(), 5); // header, three rows, the empty rest after the last CR LF
    QCOMPARE(lines[0], QString("\"date\";\"d\";\"value\";\"pid\""));
    QVERIFY2(lines[1].endsWith(QString("\"25\";\"%1\"").arg(a)), qPrintable(lines[1])); // newest first
    QCOMPARE(read(out.filePath(QString("%1_Pusty.csv").arg(c))), QString("\"date\";\"d\";\"value\";\"pid\"\r\n"));
    QCOMPARE(read(out.filePath("sum.csv")),
             QString("\"Data\";\"T1\";\"Pusty\"\r\n\"2020-01-02 10:00:00\";\"25\";\"\"\r\n"
                     "\"2020-01-01 10:30:00\";\"21,5\";\"\"\r\n\"2020-01-01 10:00:00\";\"20,5\";\"\"\r\n"));
}

void TestReportCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{"--all"} << 2 << "choose at least one output";
    QTest::newRow("unknown option") << QStringList{"--stats", "--bogus"} << 2 << "unknown option --bogus";
    QTest::newRow("bad date") << QStringList{"--stats", "--from", "2020-13-01 00:00:00", "--to", "2020-01-01 00:00:00"} << 2
                              << "not a date";
    QTest::newRow("from without to") << QStringList{"--stats", "--from", "2020-01-01 00:00:00"} << 2 << "go together";
    QTest::newRow("bad unit") << QStringList{"--stats", "--last", "2", "weeks"} << 2 << "--last unit";
    QTest::newRow("precision") << QStringList{"--stats", "--precision", "4"} << 2 << "--precision";
    QTest::newRow("end before start")
        << QStringList{"--stats", "--from", "2020-01-02 00:00:00", "--to", "2020-01-01 00:00:00"} << 1
        << "Data początku zakresu czasu poźniejsza od daty końca";
    QTest::newRow("no channel") << QStringList{"--stats", "--channels", ""} << 1 << "Wybierz punkty do raportu";
    QTest::newRow("unknown rowid") << QStringList{"--stats", "--channels", "9999"} << 2 << "no channel with rowid 9999";
}

void TestReportCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Result r = cli(QStringList{"--db", path()} + args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

QTEST_MAIN(TestReportCli)
#include "tst_report_cli.moc"
