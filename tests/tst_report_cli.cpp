#include "support/programrun.h"
#include "support/reportdb.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestReportCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;
    using Result = ProgramRun;
    // The global options stand before "report" and the caller's arguments after it. The language
    // is pinned because the refusal tests compare Polish messages; the data folder is the
    // temporary one, so the settings written by initTestCase apply.
    Result cli(const QStringList &args)
    {
        return runProgram("kelvara-cli", QStringList{"--data-dir", m_data.path(), "--lang", "pl", "report"} + args);
    }
    // A file that cannot be opened yields a marker text, so two unreadable files would compare
    // equal: callers check that the copy succeeded before taking the first reading.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    ReportDb db;
    qint64 a = 0, b = 0, c = 0;
    QString path() { return db.db.path(); }

private Q_SLOTS:
    void initTestCase();
    void statsForAllChannels();
    void groupedStatsStayRaw();
    void excursionFields_data();
    void excursionFields();
    void lastWindow();
    void tickedChannelsAndFlagsKept();
    void csvOutputs();
    void namesAlikeGetTheirLogger();
    void refusals_data();
    void refusals();
    void rangeIsReadAlikeByReportAndDeletion_data();
    void rangeIsReadAlikeByReportAndDeletion();
    void helpIsShown();
    void outputOntoDatabaseRefused_data();
    void outputOntoDatabaseRefused();
    void readOnlyDatabaseStaysUntouched();
    void killedRunLeavesFlags();
};

void TestReportCli::initTestCase()
{
    QFile ini(m_data.filePath("Kelvara.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The CSV tests expect these separators, ";" and a decimal comma, while the statistics on
    // standard output keep tabs and a decimal point under the same settings.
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
    // H1 alone is flagged, so a report of the flagged channels differs from one of all channels.
    db.conn().exec("UPDATE channels SET report=1 WHERE name='H1'");
}

void TestReportCli::statsForAllChannels()
{
    const Result r = cli({"--db", path(), "--channels", "all", "--all", "--stats"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tT1\t3\t20.5\t25\t22.3\t67.0\n%2\tH1\t1\t40\t40\t40.0\t40.0\n%3\tPusty\t0\t\t\t\t\n")
                        .arg(a)
                        .arg(b)
                        .arg(c));
}

void TestReportCli::groupedStatsStayRaw()
{
    // The range keeps 20.5 and 21.5. Their daily maximum is the single group 21.5, hence count 1,
    // yet minimum 20.5, mean 21.0 and sum 42.0 still come from the two raw values.
    const Result r = cli({"--db", path(), "--channels", QString::number(a), "--from", "2020-01-01 00:00:00", "--to",
                          "2020-01-01 23:59:59", "--group", "max", "--per", "day", "--stats"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tT1\t1\t20.5\t21.5\t21.0\t42.0\n").arg(a)); // one group, raw statistics
}

void TestReportCli::excursionFields_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("expected"); // %1, %2, %3: the channels' keys
    // T1: 20.5 at 10:00, 21.5 at 10:30, 25 the next day at 10:00; H1: 40 once; Pusty: nothing.
    // MKT of {20.5, 21.5, 25} = 10000 / -ln(mean(exp(-10000 / (T + 273.15)))) - 273.15 = 22.54.
    QTest::newRow("upper only, run to the range's end")
        << QStringList{"--upper", "21"}
        << QString("%1\tT1\t3\t20.5\t25\t22.3\t67.0\t84600\t0\t1\t84600\t22.54\n"
                   "%2\tH1\t1\t40\t40\t40.0\t40.0\t0\t0\t1\t0\t40.00\n"
                   "%3\tPusty\t0\t\t\t\t\t0\t0\t0\t0\t-\n");
    QTest::newRow("both sides") << QStringList{"--lower", "21", "--upper", "24"}
                                << QString("%1\tT1\t3\t20.5\t25\t22.3\t67.0\t0\t1800\t2\t1800\t22.54\n"
                                           "%2\tH1\t1\t40\t40\t40.0\t40.0\t0\t0\t1\t0\t40.00\n"
                                           "%3\tPusty\t0\t\t\t\t\t0\t0\t0\t0\t-\n");
    QTest::newRow("no threshold shown: only the temperature")
        << QStringList{}
        << QString("%1\tT1\t3\t20.5\t25\t22.3\t67.0\t0\t0\t0\t0\t22.54\n"
                   "%2\tH1\t1\t40\t40\t40.0\t40.0\t0\t0\t0\t0\t40.00\n"
                   "%3\tPusty\t0\t\t\t\t\t0\t0\t0\t0\t-\n");
}

void TestReportCli::excursionFields()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, expected);
    const Result r = cli(QStringList{"--db", path(), "--channels", "all", "--all", "--stats", "--excursions"} + extra);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, expected.arg(a).arg(b).arg(c));
    // The thresholds belong to --excursions.
    QCOMPARE(cli({"--db", path(), "--all", "--stats", "--upper", "3"}).code, 2);
}

void TestReportCli::lastWindow()
{
    // The window ends at the pinned "now": the last day before noon of 2 January holds one value.
    const QStringList pinned{"--db",   path(), "--channels", QString::number(a), "--now", "2020-01-02 12:00:00",
                             "--stats"};
    Result r = cli(pinned + QStringList{"--last", "1", "days"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tT1\t1\t25\t25\t25.0\t25.0\n").arg(a));
    r = cli(pinned + QStringList{"--last", "2", "days"});
    QCOMPARE(r.out, QString("%1\tT1\t3\t20.5\t25\t22.3\t67.0\n").arg(a));
    r = cli(pinned + QStringList{"--last", "90", "minutes"});
    QCOMPARE(r.out, QString("%1\tT1\t0\t\t\t\t\n").arg(a));
}

void TestReportCli::tickedChannelsAndFlagsKept()
{
    // With neither channels nor a range named, the flags choose the channel, and its value of 2020
    // is still found.
    const Result r = cli({"--db", path(), "--stats"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString("%1\tH1\t1\t40\t40\t40.0\t40.0\n").arg(b));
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

// Two loggers whose first channels share a name: every place the report names a channel tells
// them apart by the logger, and a name of its own stays as it is.
void TestReportCli::namesAlikeGetTheirLogger()
{
    ReportDb two;
    two.device(7, "Chłodnia");
    two.device(8, "Magazyn");
    const qint64 x = two.channel(7, 1, "Temperatura");
    const qint64 y = two.channel(8, 1, "Temperatura");
    const qint64 z = two.channel(8, 2, "Wilgotność");
    two.value(x, "2020-01-01 10:00:00", 4);
    two.value(y, "2020-01-01 10:00:00", 18);
    two.value(z, "2020-01-01 10:00:00", 55);
    QTemporaryDir out;
    const Result r = cli({"--db", two.db.path(), "--channels", "all", "--all", "--stats", "--channel-csv", out.path(),
                          "--summary-csv", out.filePath("sum.csv")});
    QCOMPARE(r.code, 0);
    QStringList names;
    for (const QString &line : r.out.split('\n', Qt::SkipEmptyParts))
        names << line.section('\t', 1, 1);
    QCOMPARE(names, (QStringList{"Temperatura (Chłodnia)", "Temperatura (Magazyn)", "Wilgotność"}));
    QCOMPARE(read(out.filePath("sum.csv")).section("\r\n", 0, 0),
             QString("\"Data\";\"Temperatura (Chłodnia)\";\"Temperatura (Magazyn)\";\"Wilgotność\""));
    QStringList files = QDir(out.path()).entryList({"*.csv"}, QDir::Files, QDir::Name);
    files.removeOne("sum.csv");
    QCOMPARE(files.size(), 3);
    QVERIFY2(files.filter("Chłodnia").size() == 1 && files.filter("Magazyn").size() == 1, qPrintable(files.join('|')));
}

void TestReportCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{"--all"} << 2 << "choose at least one output";
    // Qt's own words, in the language of the run.
    QTest::newRow("unknown option") << QStringList{"--stats", "--bogus"} << 2 << "Nieznana opcja \"bogus\".";
    QTest::newRow("bad date") << QStringList{"--stats", "--from", "2020-13-01 00:00:00", "--to", "2020-01-01 00:00:00"}
                              << 2 << "--from przyjmuje datę i czas";
    QTest::newRow("from without to") << QStringList{"--stats", "--from", "2020-01-01 00:00:00"} << 2
                                     << "--from i --to podaje się razem";
    QTest::newRow("bad unit") << QStringList{"--stats", "--last", "2", "weeks"} << 2 << "--last przyjmuje";
    QTest::newRow("precision") << QStringList{"--stats", "--precision", "4"} << 2 << "--precision";
    QTest::newRow("end before start") << QStringList{"--stats", "--from", "2020-01-02 00:00:00", "--to",
                                                     "2020-01-01 00:00:00"}
                                      << 2 << "Data początku zakresu czasu poźniejsza od daty końca";
    QTest::newRow("no channel") << QStringList{"--stats", "--channels", ""} << 1 << "Wybierz punkty do raportu";
    QTest::newRow("crossed thresholds") << QStringList{"--stats", "--excursions", "--lower", "10", "--upper",
                                                       "5",       "--channels",   "all"}
                                        << 1 << "Próg dolny nie może być wyższy od progu górnego";
    QTest::newRow("unknown rowid") << QStringList{"--stats", "--channels", "9999"} << 2 << "no channel with rowid 9999";
    QTest::newRow("bad now") << QStringList{"--stats", "--now", "yesterday"} << 2 << "--now przyjmuje datę i czas";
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

// "report" and "measurements delete" read a range with the same words and judge it by the same
// rule: the same input is taken by both (and covers the same values) or refused by both with the
// same message.
void TestReportCli::rangeIsReadAlikeByReportAndDeletion_data()
{
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<int>("values"); // -1: refused as wrong use
    QTest::addColumn<QString>("message");
    QTest::newRow("all") << QStringList{"--all"} << 4 << "";
    QTest::newRow("bare dates: the whole days") << QStringList{"--from", "2020-01-01", "--to", "2020-01-01"} << 3 << "";
    QTest::newRow("minutes") << QStringList{"--from", "2020-01-01 10:00", "--to", "2020-01-01 10:29"} << 2 << "";
    QTest::newRow("seconds") << QStringList{"--from", "2020-01-01 10:30:00", "--to", "2020-01-02 10:00:00"} << 2 << "";
    QTest::newRow("last 2 days") << QStringList{"--last", "2", "days"} << 4 << "";
    QTest::newRow("last 100 months") << QStringList{"--last", "100", "months"} << 4 << "";
    QTest::newRow("last 101") << QStringList{"--last", "101", "days"} << -1
                              << "Liczba jednostek zakresu czasu musi być od 1 do 100";
    QTest::newRow("last 0") << QStringList{"--last", "0", "hours"} << -1
                            << "Liczba jednostek zakresu czasu musi być od 1 do 100";
    QTest::newRow("last weeks") << QStringList{"--last", "2", "weeks"} << -1 << "--last przyjmuje";
    QTest::newRow("last without unit") << QStringList{"--last", "2"} << -1 << "--last przyjmuje";
    QTest::newRow("end before start") << QStringList{"--from", "2020-01-02", "--to", "2020-01-01 23:00"} << -1
                                      << "Data początku zakresu czasu poźniejsza od daty końca";
    QTest::newRow("from alone") << QStringList{"--from", "2020-01-01"} << -1 << "--from i --to podaje się razem";
    QTest::newRow("no such day") << QStringList{"--from", "2020-02-30", "--to", "2020-03-01"} << -1
                                 << "--from przyjmuje datę i czas";
    QTest::newRow("two ranges") << QStringList{"--all", "--last", "1", "days"} << -1 << "wybierz jeden zakres";
}

void TestReportCli::rangeIsReadAlikeByReportAndDeletion()
{
    QFETCH(QStringList, range);
    QFETCH(int, values);
    QFETCH(QString, message);
    const QStringList now{"--now", "2020-01-02 12:00:00"};
    const Result report = cli(QStringList{"--db", path(), "--channels", "all", "--stats"} + now + range);
    // The deletion works on a copy: the report's database stays as it is for the other cases.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath("copy.sqlite");
    QVERIFY(QFile::copy(path(), copy));
    const Result deletion =
        runProgram("kelvara-cli", QStringList{"--data-dir", m_data.path(), "--lang", "pl", "measurements", "delete",
                                              "--db", copy, "--channels", "all", "--reason", "pomyłka"}
                                      + now + range);
    if (values < 0) {
        QCOMPARE(report.code, 2);
        QCOMPARE(deletion.code, 2);
        const QString reportWhy = report.err.section('\n', 0, 0).section(": ", 1);
        QCOMPARE(deletion.err.section('\n', 0, 0).section(": ", 1), reportWhy);
        QVERIFY2(reportWhy.contains(message), qPrintable(reportWhy));
        return;
    }
    QCOMPARE(report.code, 0);
    QCOMPARE(deletion.code, 0);
    int counted = 0;
    for (const QString &line : report.out.split('\n', Qt::SkipEmptyParts))
        counted += line.section('\t', 2, 2).toInt();
    QCOMPARE(counted, values);
    QCOMPARE(deletion.out.section('\n', 0, 0), QString("Usunięto pomiarów: %1").arg(values));
}

void TestReportCli::helpIsShown()
{
    const Result r = cli({"--help"});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains("--channels") && r.out.contains("--summary-csv"), qPrintable(r.out));
}

void TestReportCli::outputOntoDatabaseRefused_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target"); // in a folder holding base.sqlite and a link to it
    QTest::newRow("summary onto the database") << "--summary-csv"
                                               << "base.sqlite";
    QTest::newRow("summary through a link") << "--summary-csv"
                                            << "link.csv";
    QTest::newRow("summary onto the journal") << "--summary-csv"
                                              << "base.sqlite-journal";
    QTest::newRow("channel table onto the database") << "--channel-csv"
                                                     << ".";
}

void TestReportCli::outputOntoDatabaseRefused()
{
    QFETCH(QString, option);
    QFETCH(QString, target);
    QTemporaryDir dir;
    // A channel table is named "<rowid>_<name>.csv": a database of that name is in its way.
    const QString dbFile =
        dir.filePath(option == "--channel-csv" ? QString("%1_T1.csv").arg(a) : QString("base.sqlite"));
    QVERIFY(QFile::copy(path(), dbFile));
    QVERIFY(QFile::link(dbFile, dir.filePath("link.csv")));
    const QByteArray before = bytes(dbFile);
    const Result r = cli({"--db", dbFile, "--channels", QString::number(a), "--all", option,
                          dir.filePath(option == "--channel-csv" ? QString() : target)});
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("bazy danych"), qPrintable(r.err));
    QVERIFY(bytes(dbFile) == before);
    QVERIFY(!QFile::exists(dbFile + "-journal"));
}

void TestReportCli::readOnlyDatabaseStaysUntouched()
{
    QTemporaryDir dir;
    const QString dbFile = dir.filePath("ro.sqlite");
    QVERIFY(QFile::copy(path(), dbFile));
    QVERIFY(QFile::setPermissions(dbFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = bytes(dbFile);
    const Result r =
        cli({"--db", dbFile, "--channels", "all", "--all", "--stats", "--summary-csv", dir.filePath("s.csv")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith(QString("%1\tT1\t3\t").arg(a)), qPrintable(r.err));
    QVERIFY(bytes(dbFile) == before); // not one byte written, not even flags put back
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"ro.sqlite", "s.csv"}));
}

void TestReportCli::killedRunLeavesFlags()
{
    // A database big enough that the summary table takes a while after the statistics are out.
    QTemporaryDir dir;
    ReportDb big;
    big.device(1, "d");
    QList<qint64> keys;
    for (int i = 1; i <= 4; ++i)
        keys << big.channel(1, i, QString("K%1").arg(i));
    big.conn().exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < 199999) "
        "INSERT INTO meas(pid,date,event,value) SELECT c.rowid, datetime('2023-01-01', '+' || n.i || ' minutes'), "
        "5, n.i % 97 FROM n, channels c");
    big.conn().exec("UPDATE channels SET report=1 WHERE rowid=" + std::to_string(keys[1]));
    const QList<int> before{big.reportFlag(keys[0]), big.reportFlag(keys[1]), big.reportFlag(keys[2])};

    QProcess p;
    p.start(TestEnv::program("kelvara-cli"),
            {"--data-dir", m_data.path(), "report", "--db", big.db.path(), "--channels", "all", "--all", "--stats",
             "--summary-csv", dir.filePath("sum.csv")});
    QVERIFY(p.waitForStarted());
    // The statistics are printed once every channel is fetched; the summary table is still to come.
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains('\n') && p.state() != QProcess::NotRunning && waited.elapsed() < 120000)
        if (p.waitForReadyRead(1000))
            out += p.readAllStandardOutput();
    const bool killedMidRun = out.contains('\n') && p.state() != QProcess::NotRunning;
    p.kill();
    p.waitForFinished();
    QVERIFY2(killedMidRun, p.readAllStandardError().constData());
    QCOMPARE((QList<int>{big.reportFlag(keys[0]), big.reportFlag(keys[1]), big.reportFlag(keys[2])}), before);
    QVERIFY(!QFile::exists(dir.filePath("sum.csv"))); // no half-written table either
}

QTEST_MAIN(TestReportCli)
#include "tst_report_cli.moc"
