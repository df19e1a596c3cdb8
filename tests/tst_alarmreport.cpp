// The period's alarms in the PDF report: kelvara-cli report --pdf --alarms lists the alarms
// raised within the report's range, and nothing of a database without an alarm log.
#include "core/alarms/alarmstore.h"
#include "core/report/reportalarms.h"
#include "core/report/reportsettings.h"
#include "support/pdfreader.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"
#include "support/recordingmessages.h"
#include "support/reportdb.h"
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds an alarm above the upper limit whose other times are derived from the two given. Raised
// at 12:00:00 and cleared at 13:00:00, it starts 1800 s before the raising, at 11:30:00, and ends
// 60 s before the clearing, at 12:59:00. Without a clearing time the alarm stays open.
alarms::Alarm limitAlarm(const QString &channel, const QString &raised, const QString &cleared = {})
{
    // Text that doesn't match this pattern exactly gives an invalid QDateTime and no error, so
    // callers must write the seconds too.
    const auto time = [](const QString &t) { return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    alarms::Alarm a;
    a.kind = alarms::Kind::Limit;
    a.deviceId = 1;
    a.deviceName = QStringLiteral("Hala");
    a.channelName = channel;
    a.side = QStringLiteral("upper");
    a.limit = 8;
    a.extreme = 9.5;
    a.start = time(raised).addSecs(-1800);
    a.raised = time(raised);
    a.cleared = cleared.isEmpty() ? QDateTime() : time(cleared);
    // Reads a.cleared, so it has to come after the line that sets it. An open alarm gets an
    // invalid end as well.
    a.end = a.cleared.isValid() ? a.cleared.addSecs(-60) : QDateTime();
    return a;
}

} // namespace

// Checks the choice of alarms at two levels: through the command line program, by reading the text
// of the PDF it writes, and directly through report::periodAlarms, where times on the very edge of
// a range can be tried on both database engines.
class TestAlarmReport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;

    // Runs the report command on the given database with the arguments the tests share; args are
    // appended to them. The language is fixed to Polish because the expected texts are Polish, and
    // --now is fixed so that the result doesn't depend on the day the test runs.
    ProgramRun cli(const QString &db, const QStringList &args)
    {
        return runProgram("kelvara-cli",
                          QStringList{"--data-dir", m_data.path(), "--lang", "pl", "report", "--db", db, "--channels",
                                      "all", "--now", "2020-01-03 12:00:00"}
                              + args,
                          120000, [](QProcess &p) {
                              // setProcessEnvironment replaces the child's whole environment, so
                              // this starts from a copy of the system's and takes out one
                              // variable.
                              QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                              env.remove("QT_QPA_PLATFORM"); // the command chooses a platform without a display itself
                              p.setProcessEnvironment(env);
                          });
    }
    QString file(const QString &name) { return m_data.filePath(name); }

    // The device has the ID and name that limitAlarm uses, but T1 is the only channel made here.
    // The report is still expected to name T2, which it can take only from the alarm record.
    static void fill(ReportDb &r)
    {
        r.device(1, "Hala");
        const qint64 pid = r.channel(1, 1, "T1");
        r.value(pid, "2020-01-01 10:00:00", 20.5);
        r.value(pid, "2020-01-02 10:00:00", 25);
    }

private Q_SLOTS:
    void alarmsOfThePeriodListed_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("listed");
        // Texts that must not appear in the PDF.
        QTest::addColumn<QStringList>("left");
        const QString inRange = QStringLiteral("01.01.2020 12:00:00 – 01.01.2020 13:00:00 przekroczenie limitu");
        // Spans two lines of the PDF text, so it also checks that the device and channel follow
        // directly under the times of the open alarm.
        const QString open = QStringLiteral("02.01.2020 08:00:00 – trwa przekroczenie limitu\nHala (ID 1), kanał T2");
        const QString before = QStringLiteral("31.12.2019 08:00:00");
        QTest::newRow("from-to") << QStringList{"--from", "2020-01-01 00:00:00", "--to", "2020-01-02 23:59:59",
                                                "--alarms"}
                                 << QStringList{inRange, open} << QStringList{before};
        QTest::newRow("all") << QStringList{"--all", "--alarms"} << QStringList{before, inRange, open} << QStringList{};
        // The log holds the same alarms as in the other rows; without --alarms neither the
        // section's heading nor an alarm may be printed.
        QTest::newRow("not asked for") << QStringList{"--all"} << QStringList{}
                                       << QStringList{"Alarmy w okresie raportu", before, inRange};
    }
    void alarmsOfThePeriodListed()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, left);
        ReportDb r;
        fill(r);
        alarms::AlarmStore store(r.conn());
        store.record(limitAlarm(QStringLiteral("T1"), QStringLiteral("2019-12-31 08:00:00"),
                                QStringLiteral("2019-12-31 09:00:00")));
        // The ID is kept because the acknowledgement below needs it, and its user and time are
        // expected in the PDF.
        const qint64 id = store.record(limitAlarm(QStringLiteral("T1"), QStringLiteral("2020-01-01 12:00:00"),
                                                  QStringLiteral("2020-01-01 13:00:00")));
        store.acknowledge(id, QStringLiteral("anna"), QDateTime(QDate(2020, 1, 1), QTime(12, 5)));
        store.record(limitAlarm(QStringLiteral("T2"), QStringLiteral("2020-01-02 08:00:00")));

        const QString pdf = file(QStringLiteral("r.pdf"));
        // The rows share one file name. Without the removal, a run that wrote nothing could pass
        // on the PDF of the row before.
        QFile::remove(pdf);
        const ProgramRun run = cli(r.db.path(), args + QStringList{"--pdf", pdf});
        QCOMPARE(run.code, 0);
        const PdfContent content = readPdf(pdf);
        QVERIFY(content.ok);
        const QString text = content.all();
        for (const QString &line : listed)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text.right(800)));
        for (const QString &line : left)
            QVERIFY2(!text.contains(line), qPrintable(line));
        // Only the rows that list the closed alarm go on to its full text: 11:30:00 and 12:59:00
        // are the times limitAlarm derived, and 9.5 is written with a decimal comma.
        if (listed.contains(QStringLiteral("01.01.2020 12:00:00 – 01.01.2020 13:00:00 przekroczenie limitu"))) {
            QVERIFY2(text.contains(QStringLiteral(
                         "01.01.2020 12:00:00 – 01.01.2020 13:00:00 przekroczenie limitu\nHala (ID 1), kanał "
                         "T1: powyżej limitu 8, najwyższa wartość 9,5, od 01.01.2020 11:30:00 do "
                         "01.01.2020 12:59:00\npotwierdził: anna, 01.01.2020 12:05:00")),
                     qPrintable(text.mid(text.indexOf(QStringLiteral("Alarmy w okresie")))));
            // Oldest first, after the statistics.
            QVERIFY(text.indexOf(QStringLiteral("Punkt pomiarowy")) < text.indexOf(QStringLiteral("Alarmy w okresie")));
            QVERIFY(text.indexOf(QStringLiteral("kanał T1")) < text.indexOf(QStringLiteral("kanał T2")));
        }
    }

    // A database that never kept alarms: the section says there were none, and the report (which
    // only reads) makes no alarm tables.
    void databaseWithoutAlarmLog()
    {
        ReportDb r;
        r.withoutAlarmTables();
        fill(r);
        const QString pdf = file(QStringLiteral("none.pdf"));
        const ProgramRun run = cli(r.db.path(), {"--all", "--alarms", "--pdf", pdf});
        QCOMPARE(run.code, 0);
        const PdfContent content = readPdf(pdf);
        QVERIFY(content.ok);
        QVERIFY2(content.all().contains(QStringLiteral("Brak alarmów w okresie raportu")), qPrintable(content.all()));
        // Asked after the program has ended, so a table it had made would be counted here.
        QCOMPARE(r.conn().execAndGet("SELECT count(*) FROM sqlite_master WHERE name LIKE 'alarm%'").getInt64(), 0);
    }

    // The period's alarms on the file and on the server: none (and no tables made) in a database
    // from before alarms were kept, then those raised within a from-to range or the last day.
    void periodOnBothEngines_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void periodOnBothEngines()
    {
        QFETCH(bool, server);
        QTemporaryDir dir;
        QString location = dir.filePath(QStringLiteral("a.sqlite"));
        if (server) {
            KELVARA_REQUIRE_PG();
            QString error;
            location = PgTestServer::freshDatabase(QStringLiteral("kelvara_alarmreport"), &error);
            QVERIFY2(!location.isEmpty(), qPrintable(error));
        }
        RecordingMessages messages;
        Database db;
        QVERIFY(db.OpenBase(location, &messages));
        // Puts the newly opened database into the state of one that never had an alarm log.
        ReportDb::dropAlarmTables(db.connection());
        const QDateTime now(QDate(2020, 1, 3), QTime(12, 0));
        ReportSettings s;
        s.rangeMode = ReportSettings::FromTo;
        s.from = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        s.to = QDateTime(QDate(2020, 1, 2), QTime(23, 59, 59));
        // The reading comes first and the check for a log second: this shows both that missing
        // tables give an empty list and that reading doesn't create them.
        QCOMPARE(report::periodAlarms(db.connection(), s, now).size(), 0);
        QVERIFY(!report::hasAlarmLog(db.connection()));

        alarms::AlarmStore store(db.connection());
        // The four alarms lie one second outside and exactly on each end of the range. Their
        // starts are 30 minutes earlier, so "first" starts before the range and "after" starts
        // inside it; the expected lists therefore hold only if the raising time decides.
        store.record(limitAlarm(QStringLiteral("before"), QStringLiteral("2019-12-31 23:59:59")));
        store.record(limitAlarm(QStringLiteral("first"), QStringLiteral("2020-01-01 00:00:00")));
        store.record(limitAlarm(QStringLiteral("last"), QStringLiteral("2020-01-02 23:59:59")));
        store.record(limitAlarm(QStringLiteral("after"), QStringLiteral("2020-01-03 00:00:00")));
        QVERIFY(report::hasAlarmLog(db.connection()));
        // Keeps the order of the list, so the comparisons below check the sorting as well as the
        // choice.
        const auto channels = [](const QList<alarms::Alarm> &alarms) {
            QStringList out;
            for (const alarms::Alarm &a : alarms)
                out << a.channelName;
            return out;
        };
        // Both ends of the range belong to it. "before" is still open during the range and is left
        // out all the same.
        QCOMPARE(channels(report::periodAlarms(db.connection(), s, now)), (QStringList{"first", "last"}));
        s.rangeMode = ReportSettings::LastN;
        s.lastValue = 1;
        s.lastUnit = ReportSettings::Days;
        // One day back from 2020-01-03 12:00 is 2020-01-02 12:00, so "first" drops out. "after" is
        // listed although it lies past s.to, which is still set: the from-to fields don't count in
        // this mode.
        QCOMPARE(channels(report::periodAlarms(db.connection(), s, now)), (QStringList{"last", "after"}));
        // The clock's milliseconds do not push the window's start past an alarm of its first second.
        s.lastValue = 2;
        // Two days back from 00:00:00.500 is 2020-01-01 00:00:00.500, half a second after "first"
        // was raised; it is listed only if the start is taken to the whole second.
        QCOMPARE(channels(report::periodAlarms(db.connection(), s, QDateTime(QDate(2020, 1, 3), QTime(0, 0, 0, 500)))),
                 (QStringList{"first", "last", "after"}));
        s.rangeMode = ReportSettings::All;
        QCOMPARE(channels(report::periodAlarms(db.connection(), s, now)),
                 (QStringList{"before", "first", "last", "after"}));
    }

    // The alarms are asked for together with --stats but without --pdf, and the command must
    // refuse with exit code 2 instead of leaving them out silently.
    void alarmsNeedThePdf()
    {
        ReportDb r;
        fill(r);
        const ProgramRun run = cli(r.db.path(), {"--all", "--alarms", "--stats"});
        QCOMPARE(run.code, 2);
    }
};

// The test itself needs no GUI application, since the PDF is made in the separate program.
QTEST_GUILESS_MAIN(TestAlarmReport)
#include "tst_alarmreport.moc"
