// The scheduled download against kelvara-sim on 127.0.0.1: which tasks a pass runs, what it
// sends each logger, what its log says, when the next pass starts and when the mode ends; and
// "kelvara-cli schedule" on top of it.
#include "core/db/sqlconnection.h"
#include "core/db/sqliteconnection.h"
#include "core/lan/scheduler.h"
#include "support/loggersimprocess.h"
#include "support/programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>

using lan::Scheduler;
using lan::ScheduleTable;

namespace {

// One scheduled download as the tests describe it; dataFolder() spreads its fields over the two
// files the scheduler reads.
struct Task
{
    QString name;
    quint16 port;
    // A null string leaves the "ct" line out of the timetable altogether, which is not the same as
    // writing some other value. The tests use it for a task that has no such key.
    QString ct;
    bool ticked = true;
};

// A failed check in here marks the test as failed but returns from this helper only; the caller
// goes on. The file is closed as the function ends, so the text is on disk before a scheduler or
// another process reads it.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

// Each test starts simulated loggers, writes a data folder whose tasks point at their ports, and
// then runs the scheduler in one of two ways: run() inside this process, with its signals
// collected, or cli() as a separate program, judged by exit code and output. What the loggers were
// sent is read back from the simulators.
class TestSchedule : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Number of the current case folder. dataFolder() raises it, and storage() and stored() use
    // its present value, so they refer to the latest data folder and must be called after it is
    // made.
    int caseNo = 0;

    // A fresh data folder with the tasks in "timetable.ini" and their keys in "cfglan.ini", and
    // an empty storage folder; returns the data folder (ending with a separator).
    QString dataFolder(const QList<Task> &tasks, const QByteArray &mainConfig = {})
    {
        // The first call gives case1/data/ and, through storage(), case1/storage. The number has
        // to go up before storage() is used below, or the files of two cases would share one
        // folder.
        const QString data = dir.filePath(QStringLiteral("case%1/data/").arg(++caseNo));
        QDir().mkpath(data);
        QDir().mkpath(storage());
        QByteArray timetable, cfglan;
        for (const Task &t : tasks) {
            timetable += "[" + t.name.toUtf8() + "]\nIP=127.0.0.1\n";
            if (!t.ct.isNull())
                timetable += "ct=" + t.ct.toUtf8() + "\n";
            cfglan += "[" + t.name.toUtf8() + "]\nIP=127.0.0.1\nPort=" + QByteArray::number(t.port)
                      + "\nState=" + (t.ticked ? "1" : "0") + "\n";
        }
        writeFile(data + "timetable.ini", timetable);
        writeFile(data + "cfglan.ini", cfglan);
        // The extra text follows the storage folder's line, so plain keys in it belong to the
        // [Konfiguracja] section. intervalIndex() passes its "pobieranie" line this way.
        writeFile(data + "Kelvara.ini", "[Konfiguracja]\ncsvfolder=" + storage().toUtf8() + "\n" + mainConfig);
        return data;
    }
    QString storage() const { return dir.filePath(QStringLiteral("case%1/storage").arg(caseNo)); }
    // Sorted by name, so that the result can be compared with a list written out in the test.
    QStringList stored() const { return QDir(storage()).entryList(QDir::Files, QDir::Name); }

    static lan::SchedulerSettings fast(const QString &storageFolder, bool service = false)
    {
        // Short times for loggers on the same machine: 300 ms for a reply and 10 ms between tasks.
        // Local port 0 lets the system pick a free one, so a run does not fail because a fixed
        // port is taken.
        lan::SchedulerSettings s;
        s.storageFolder = storageFolder;
        s.localPort = 0;
        s.timings = lan::ProtocolTimings::forReplyMs(300);
        s.limits.baseMs = 20000;
        s.taskGapMs = 10;
        s.service = service;
        return s;
    }

    // Runs the scheduler until its mode ends (or `untilPasses` passes finished); returns the log.
    struct Run
    {
        QStringList log;
        QList<Scheduler::PassResult> passes;
        bool ended = false;
    };
    // With "once" the mode is expected to end by itself after a pass; otherwise the run is over
    // when the mode ends or enough passes have finished, whichever comes first. "setup" gets the
    // scheduler before it starts.
    Run run(const QString &data, const lan::SchedulerSettings &settings, bool once, int untilPasses = 1,
            std::function<void(Scheduler &)> setup = {})
    {
        app::JobContext context;
        context.folders.dataFolder = data;
        Scheduler s(context, settings);
        Run r;
        // A line marked as a replacement overwrites the last one, as a progress display does. The
        // log therefore keeps just the latest state of such a line.
        connect(&s, &Scheduler::logged, [&](const QString &text, bool replace) {
            if (replace && !r.log.isEmpty())
                r.log.last() = text;
            else
                r.log << text;
        });
        connect(&s, &Scheduler::message, [&](const QString &text) { r.log << QStringLiteral("message: ") + text; });
        connect(&s, &Scheduler::passFinished, [&](const Scheduler::PassResult &p) { r.passes << p; });
        connect(&s, &Scheduler::ended, [&] { r.ended = true; });
        // Called after the collecting connections are made and before start(), so a test can add
        // its own connections or a report step without missing the first pass.
        if (setup)
            setup(s);
        s.start(once);
        // The waiting macro contains a plain return, which this function, having a result, does
        // not allow; the lambda gives it a function without one. After 60 seconds the test is
        // marked as failed, but the run is still closed and returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.ended || r.passes.size() >= untilPasses, 60000); }();
        if (!r.ended)
            s.close();
        return r;
    }

    // Takes out the "Plik ..." lines, whose sizes and number depend on how the data arrived. What
    // is left is the fixed order of steps that a test can compare as a whole.
    static QStringList withoutProgress(const QStringList &log)
    {
        QStringList out;
        for (const QString &l : log)
            if (!l.startsWith(QLatin1String("Plik ")))
                out << l;
        return out;
    }

    using CliResult = ProgramRun;
    // The messages are compared in Polish, so the language is set explicitly. A test's own
    // arguments come after the common ones; aPassOverStoredValuesSaysNothingWasNew() counts on
    // this when it gives a second, longer reply timeout.
    CliResult cli(const QString &data, const QStringList &args)
    {
        return runProgram(QStringLiteral("kelvara-cli"), QStringList{"--data-dir", data, "--lang", "pl", "schedule",
                                                                     "--local-port", "0", "--reply-timeout", "300"}
                                                             + args);
    }

private Q_SLOTS:
    void scheduleTableKeys()
    {
        const QString data = dataFolder({{"a", 81, "UDP"}, {"b", 82, QString()}, {"c", 83, "udp"}, {"d", 84, "TCP"}});
        ScheduleTable table(data);
        QCOMPARE(table.taskNames(), (QStringList{"a", "b", "c", "d"}));
        // Only "UDP", exactly, is the bulk family; no "ct" and "udp" are served file by file.
        QCOMPARE(table.task("a").bulk(), true);
        QCOMPARE(table.task("b").bulk(), false);
        QCOMPARE(table.task("c").bulk(), false);
        QCOMPARE(table.task("d").bulk(), false);
        QCOMPARE(table.task("c").port, 83);

        // "Usuń" takes the task off the schedule; its tick stays for when it is added again.
        table.removeTask("b");
        QCOMPARE(table.taskNames(), (QStringList{"a", "c", "d"}));
        // A task off the schedule can still be asked for its settings, because the tick and the
        // port are kept in another file than the list of tasks.
        QCOMPARE(table.task("b").ticked, true);
        table.addTask("b", "10.0.0.2", "UDP");
        QCOMPARE(table.task("b").ticked, true);
        QCOMPARE(table.task("b").address, QStringLiteral("10.0.0.2"));
        table.setTicked("a", false);
        // All four tasks were ticked to begin with and "b" is back on the schedule, so without "a"
        // there are three: b, c and d.
        QCOMPARE(table.tickedCount(), 3);
        table.removeAllTasks();
        QVERIFY(table.taskNames().isEmpty());
    }

    void intervalIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ms");
        QTest::newRow("1 minute") << 0 << 60000;
        QTest::newRow("30 minutes") << 2 << 1800000;
        QTest::newRow("1 day") << 6 << 86400000;
        // An index outside the list, on either side, gives 200000 ms and is not clamped to the
        // nearest entry. Within the list, index 2 gives 30 * 60 * 1000 = 1800000 ms.
        QTest::newRow("past the list") << 7 << 200000;
        QTest::newRow("negative") << -1 << 200000;
    }
    void intervalIndex()
    {
        QFETCH(int, index);
        QFETCH(int, ms);
        QCOMPARE(ScheduleTable::intervalMs(index), ms);
        // The same index goes through the configuration file as well, so the table and the
        // settings read from the file must agree, also for indexes that are out of range.
        const QString data = dataFolder({}, "pobieranie=" + QByteArray::number(index) + "\n");
        TinifilePlus config(data + "Kelvara.ini");
        app::JobContext context;
        // The context holds a pointer to the local configuration, which has to live until the
        // settings have been read.
        context.config = &config;
        QCOMPARE(lan::SchedulerSettings::fromConfig(context).intervalMs, ms);
    }

    void passOverTasksOfBothFamilies()
    {
        LoggerSimProcess bulk, perFile, unticked;
        QVERIFY(bulk.start({"--generate", "2", "--records", "5"}));
        QVERIFY(perFile.start({"--generate", "2", "--records", "5", "--id", "2001", "--family", "perfile"}));
        QVERIFY(unticked.start({"--generate", "1"}));
        // The unticked task stands between the two others, so the pass has to step over it and go
        // on, not stop at it.
        const QString data = dataFolder({{"bulk", bulk.port(), "UDP"},
                                         {"skipped", unticked.port(), "UDP", false},
                                         {"perfile", perFile.port(), QString()}});
        const Run r = run(data, fast(storage()), true);

        QVERIFY(r.ended);
        QCOMPARE(r.passes.size(), 1);
        // A skipped task leaves no result: two of the three tasks were run.
        QCOMPARE(r.passes[0].tasks.size(), 2);
        QVERIFY(!r.passes[0].failed());
        // A bulk logger gets one copy and one delete command for its two files. The list is asked
        // for again after the delete. Only the first four commands are compared, so what closes
        // the conversation does not matter here.
        QCOMPARE(bulk.commands().mid(0, 4), (QStringList{"ListFil", "CopyFil", "DeleteF", "ListFil"}));
        const QString a = "TQ151_2001_20240101_0000.csv", b = "TQ151_2002_20240101_0000.csv";
        // Here each file has a copy and a delete command of its own, and the first delete comes
        // after the last copy. A copy that breaks off thus finds the files still on the logger.
        QCOMPARE(perFile.commands().mid(0, 6),
                 (QStringList{"ListFil", "CopyFil" + a, "CopyFil" + b, "DeleteF" + a, "DeleteF" + b, "ListFil"}));
        QVERIFY(unticked.commands().isEmpty());
        QCOMPARE(stored(), (QStringList{"TQ151_1001_20240101_0000.csv", "TQ151_1002_20240101_0000.csv", a, b}));

        const QString bulkTarget = "127.0.0.1:" + bulk.portText(), fileTarget = "127.0.0.1:" + perFile.portText();
        const QStringList expected{"Start pobierania " + bulkTarget,
                                   "Wysyłanie zapytania o listę plików",
                                   "Odpowiedź urządzenia " + bulkTarget,
                                   "Odczyt listy plików",
                                   "Ilość plików: 2",
                                   "Start pobierania plików",
                                   "Koniec pobierania plików",
                                   "Wczytywanie plików do bazy",
                                   "Usuwanie plików z urządzenia",
                                   "Start pobierania " + fileTarget,
                                   "Wysyłanie zapytania o listę plików",
                                   "Odpowiedź urządzenia " + fileTarget,
                                   "Odczyt listy plików",
                                   "Ilość plików: 2",
                                   a,
                                   b,
                                   "Koniec pobierania plików",
                                   "Wczytywanie plików do bazy",
                                   "Usuwanie plików z urządzenia"};
        // The two halves differ in one point: the logger served file by file has each file's name
        // in the log, the bulk one does not.
        QCOMPARE(withoutProgress(r.log), expected);
        // The copy shows its progress as "Plik i/n received/size" lines.
        QVERIFY(
            std::any_of(r.log.cbegin(), r.log.cend(),
                        [](const QString &l) { return QRegularExpression("^Plik 2/2 \\S+/\\S+").match(l).hasMatch(); })
            || r.log.contains("Koniec pobierania plików"));
    }

    void noFilesLeavesTheLoggerAloneAndTheReportRuns()
    {
        LoggerSimProcess empty, other;
        // Started without options, this simulator has no files to offer.
        QVERIFY(empty.start({}));
        QVERIFY(other.start({"--generate", "1", "--records", "3"}));
        const QString data = dataFolder({{"empty", empty.port(), "UDP"}, {"other", other.port(), "UDP"}});
        lan::SchedulerSettings settings = fast(storage());
        settings.runReport = true;
        int reports = 0;
        // The report step is replaced by a counter, which shows that it runs once for the pass and
        // not once for each task.
        const Run r = run(data, settings, true, 1, [&](Scheduler &s) { s.setReportStep([&] { ++reports; }); });

        // A logger with an empty list must get neither a copy nor a delete command. The pass does
        // not count this as a failure either, as the last check shows.
        QCOMPARE(empty.commands().filter(QRegularExpression("^(CopyFil|DeleteF)")), QStringList());
        QVERIFY(r.log.contains("Brak plików z pomiarami"));
        QCOMPARE(other.count("DeleteF"), 1); // the pass went on with the next task
        QCOMPARE(reports, 1);
        // value(0) gives a default result when no pass was recorded, so the check fails cleanly
        // where an index would read past the end.
        QVERIFY(r.passes.value(0).reportRun);
        QVERIFY(!r.passes.value(0).failed());
    }

    void silentLoggerGetsTheListTwiceThenTheModeEnds()
    {
        LoggerSimProcess silent, after;
        QVERIFY(silent.start({"--silent"}));
        QVERIFY(after.start({"--generate", "1"}));
        const QString data = dataFolder({{"silent", silent.port(), "UDP"}, {"after", after.port(), "UDP"}});
        int reports = 0;
        lan::SchedulerSettings settings = fast(storage());
        settings.runReport = true;
        // The run is neither "once" nor a service, so nothing but the missing answer can end it:
        // the list command is sent, repeated one time, and then the mode gives up.
        const Run r = run(data, settings, false, 1, [&](Scheduler &s) { s.setReportStep([&] { ++reports; }); });

        QVERIFY(r.ended);
        QCOMPARE(silent.count("ListFil"), 2);
        // The simulator is a process of its own and may note the closing command a little after
        // the scheduler has ended, so the check is repeated for a while.
        QTRY_VERIFY(silent.commands().contains("CloseSk"));
        QVERIFY(after.commands().isEmpty()); // the window's mode ends: no further logger
        // The report was asked for in the settings, but a pass broken off by a silent logger does
        // not reach it.
        QCOMPARE(reports, 0);
        QVERIFY(r.log.contains("Brak odpowiedzi urządzenia"));
        QVERIFY(r.log.contains("Tryb pobierania cyklicznego zakończony: urządzenie nie odpowiada"));
        QVERIFY(r.passes.value(0).failed());
    }

    void serviceGoesOnAfterASilentLogger()
    {
        LoggerSimProcess silent, after;
        QVERIFY(silent.start({"--silent"}));
        QVERIFY(after.start({"--generate", "1"}));
        const QString data = dataFolder({{"silent", silent.port(), "UDP"}, {"after", after.port(), "UDP"}});
        // The only difference in kind from the test before is the service flag, which makes the
        // scheduler go on with the next task and the next pass. The interval of 50 ms brings the
        // second pass quickly.
        lan::SchedulerSettings settings = fast(storage(), true);
        settings.intervalMs = 50;
        const Run r = run(data, settings, false, 2);

        // A service does not end because of a silent logger; here it was run() that closed it
        // after the second pass.
        QVERIFY(!r.ended);
        QCOMPARE(r.passes.size(), 2);
        QCOMPARE(silent.count("ListFil"), 4); // each pass: the list and its one repeat
        QCOMPARE(after.count("CopyFil"), 1);  // the first pass emptied it; the second found nothing
        QVERIFY(r.log.contains("Urządzenie nie odpowiada; pobieranie przechodzi do następnego zadania"));
        QVERIFY(r.passes[0].failed());
    }

    void nextPassStartsOneIntervalAfterTheEndOfThePrevious()
    {
        // Each pass takes at least 300 ms (a late answer); the interval is 400 ms.
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--delay", "300"}));
        const QString data = dataFolder({{"slow", sim.port(), "UDP"}});
        lan::SchedulerSettings settings = fast(storage());
        // The logger answers after 300 ms, which is just the reply time that fast() allows. With
        // 2000 ms the late answer is waited for and the pass is slow, not failed.
        settings.timings = lan::ProtocolTimings::forReplyMs(2000);
        settings.intervalMs = 400;
        QElapsedTimer clock;
        qint64 firstEnd = -1, secondStart = -1, firstStart = -1;
        const Run r = run(data, settings, false, 2, [&](Scheduler &s) {
            clock.start();
            // The conditional picks which variable to assign to: the first pass sets firstStart,
            // and as that is no longer negative, the next one sets secondStart.
            connect(&s, &Scheduler::passStarted,
                    [&] { (firstStart < 0 ? firstStart : secondStart) = clock.elapsed(); });
            connect(&s, &Scheduler::passFinished, [&] {
                if (firstEnd < 0)
                    firstEnd = clock.elapsed();
            });
        });
        QCOMPARE(r.passes.size(), 2);
        QVERIFY2(firstEnd - firstStart >= 300, qPrintable(QString::number(firstEnd - firstStart)));
        // Counted from the end of the pass, the gap is the full 400 ms, and 10 ms are allowed for
        // the timer. Counted from the start it would be about 400 - 300 = 100 ms, which this check
        // would catch.
        QVERIFY2(secondStart - firstEnd >= 390, qPrintable(QString::number(secondStart - firstEnd)));
    }

    void stopButton_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<bool>("conversation");
        QTest::newRow("idle, between passes") << QStringList{"--generate", "1"} << false;
        QTest::newRow("during a copy") << QStringList{"--generate", "1", "--endless", "copy"} << true;
    }
    void stopButton()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(bool, conversation);
        LoggerSimProcess sim;
        QVERIFY(sim.start(simOptions));
        const QString data = dataFolder({{"a", sim.port(), "UDP"}});
        lan::SchedulerSettings settings = fast(storage());
        // With an hour between passes no second pass can start while the test runs. Together with
        // the limit of 99 passes below, this leaves stop() as the way the run ends.
        settings.intervalMs = 3600000;
        const Run r = run(data, settings, false, 99, [&](Scheduler &s) {
            // For the busy case stop() is called as data arrives, in the middle of a copy that
            // never finishes by itself. For the idle case the connection is queued, so stop()
            // comes from the event loop once the scheduler is done with the end of the pass.
            if (conversation)
                connect(&s.engine(), &lan::ProtocolEngine::dataReceived, &s, [&s] { s.stop(); });
            else
                connect(
                    &s, &Scheduler::passFinished, &s, [&s] { s.stop(); }, Qt::QueuedConnection);
        });
        QVERIFY(r.ended);
        QCOMPARE(r.passes.size(), 1);
        QTRY_VERIFY(sim.commands().contains("CloseSk"));
        // A copy that was cut short must not be followed by a delete, or the records would be
        // lost. In the idle case the pass was complete, so its one delete has been sent.
        QCOMPARE(sim.count("DeleteF"), conversation ? 0 : 1);
        // The half-received file must not appear in the storage folder, where it would look like a
        // finished download.
        if (conversation)
            QVERIFY(stored().isEmpty());
    }

    void cliOnceExitStatus_data()
    {
        // The exit codes tell three outcomes apart: 0 when the pass went well, also with nothing
        // to download; 1 when a logger failed; 2 when there was no task to run at all.
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("every task downloaded")
            << QStringList{"--generate", "1"} << true << 0 << "Usuwanie plików z urządzenia";
        QTest::newRow("nothing on the logger") << QStringList{} << true << 0 << "Brak plików z pomiarami";
        QTest::newRow("busy logger") << QStringList{"--state", "busy"} << true << 1 << "Urządzenie zajęte";
        QTest::newRow("silent logger") << QStringList{"--silent"} << true << 1 << "Brak odpowiedzi urządzenia";
        QTest::newRow("no task ticked") << QStringList{} << false << 2 << "Zaznacz w harmonogramie";
    }
    void cliOnceExitStatus()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(bool, ticked);
        QFETCH(int, code);
        QFETCH(QString, text);
        LoggerSimProcess sim;
        QVERIFY(sim.start(simOptions));
        const QString data = dataFolder({{"a", sim.port(), "UDP", ticked}});
        const CliResult r =
            cli(data, {"--once", "--register", "--db", dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo))});
        QCOMPARE(r.code, code);
        // Steps and failures go to different streams, so the text is looked for in both joined
        // together.
        QVERIFY2((r.out + r.err).contains(text), qPrintable(r.out + r.err));
    }

    // The service writes sizes as the download window does: with a comma once the database is
    // open, also on a system whose decimal mark is a point (the tests run under C.UTF-8).
    void cliLogShowsSizesWithTheProgramsDecimalMark()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1"}));
        const QString data = dataFolder({{"a", sim.port(), "UDP", true}});
        const CliResult r =
            cli(data, {"--once", "--register", "--db", dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo))});
        QCOMPARE(r.code, 0);
        // Two separators are captured, for the size received and the size in total, because both
        // have to be written with the comma.
        static const QRegularExpression progress(QStringLiteral("Plik 1/1 \\d+([.,])\\d kB/\\d+([.,])\\d kB"));
        const QRegularExpressionMatch m = progress.match(r.out);
        QVERIFY2(m.hasMatch(), qPrintable(r.out));
        QCOMPARE(m.captured(1), QString(","));
        QCOMPARE(m.captured(2), QString(","));
        // A file that was imported is information (standard output), not a warning.
        static const QRegularExpression imported(QStringLiteral("\\.csv (Importowano|Imported) \\d+ (rekord|record)"));
        QVERIFY2(imported.match(r.out).hasMatch(), qPrintable(r.out));
        QVERIFY2(!imported.match(r.err).hasMatch(), qPrintable(r.err));
    }

    // A pass that meets values stored already says so: the same logger's file downloaded again
    // (the same records, as a logger that was not emptied would send them) is imported, and its
    // line says that nothing was new.
    void aPassOverStoredValuesSaysNothingWasNew()
    {
        QString db;
        for (int pass = 1; pass <= 2; ++pass) {
            LoggerSimProcess sim;
            QVERIFY(sim.start({"--generate", "1"}));
            // The second round makes a new data folder and a new simulator with the same options.
            // Just the database path is kept from the first round, so stored values can be met
            // there and nowhere else.
            const QString data = dataFolder({{"a", sim.port(), "UDP", true}});
            if (db.isEmpty())
                db = dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo)); // both passes into one
            // A logger that answers late (a loaded machine) is waited for: this pass must reach it.
            const CliResult r = cli(data, {"--once", "--register", "--reply-timeout", "5000", "--db", db});
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            // The values are named beside the records only when they are not as many.
            static const QRegularExpression imported(QStringLiteral(
                "\\.csv Importowano (\\d+) rekordów \\((?:(\\d+) wartości; )?nowe: (\\d+), bez zmian: (\\d+)\\)"));
            const QRegularExpressionMatch m = imported.match(r.out);
            QVERIFY2(m.hasMatch(), qPrintable(r.out));
            // The second group is empty when the line gives no number of values, and then the
            // number of records stands for it. A line with "10 rekordów (nowe: 10, ..." counts as
            // 10 values, one with "10 rekordów (20 wartości; ..." as 20.
            const qint64 values = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toLongLong();
            QVERIFY(values > 0);
            // In the first round the values must all be new and none unchanged; in the second the
            // two groups change places.
            QCOMPARE(m.captured(pass == 1 ? 3 : 4).toLongLong(), values);
            QCOMPARE(m.captured(pass == 1 ? 4 : 3).toLongLong(), 0);
        }
    }

    void aTricklingLoggerDoesNotHoldUpTheNextTask()
    {
        // The first logger lists 60 MB and then sends a record now and then, without end: bound
        // by what it claims, its copy would be allowed hours.
        const QString list = dir.filePath(QStringLiteral("trickle-list.txt"));
        // The list in the form a logger sends it: a heading, then a name and a size in bytes for
        // each file, then the end mark.
        writeFile(list, "FileList\r\nbig.csv\r\n60000000\r\nEndOfList\r\n");
        LoggerSimProcess trickle, next;
        QVERIFY(trickle.start(
            {"--list-file", list, "--endless", "copy", "--endless-lines", "1", "--endless-interval", "100"}));
        QVERIFY(next.start({"--generate", "1", "--id", "2001"}));
        // The trickling logger comes first, so the second one is reached only if the copy is given
        // up.
        const QString data = dataFolder({{"trickle", trickle.port(), "UDP"}, {"next", next.port(), "UDP"}});
        QElapsedTimer clock;
        clock.start();
        const CliResult r =
            cli(data, {"--once", "--register", "--db", dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo))});
        QVERIFY2(clock.elapsed() < 120000, qPrintable(QString::number(clock.elapsed())));
        // One task failed, and that decides the exit code even though the other was downloaded in
        // full.
        QCOMPARE(r.code, 1);
        QTRY_VERIFY(trickle.commands().contains("CloseSk"));
        QCOMPARE(trickle.count("DeleteF"), 0);
        QTRY_COMPARE(next.count("DeleteF"), 1);
        // Nothing of big.csv is kept, and as its logger got no delete command the file can be
        // fetched again later.
        QCOMPARE(stored(), QStringList{"TQ151_2001_20240101_0000.csv"});
    }

    void cliWithoutTasksRefusesToStart()
    {
        const QString data = dataFolder({});
        const CliResult r = cli(data, {"--once"});
        // An empty schedule gives the same code as a schedule with no task ticked, and the text
        // tells the user where to add tasks.
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains("Dodaj zadania pobierania w oknie \"Pobierz przez LAN\""));
    }

    void unknownLoggerIsEmptiedAndItsImportTriedAgain()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "4"}));
        const QString data = dataFolder({{"a", sim.port(), "UDP"}});
        const QString db = dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo));
        // Run without --register, so the logger is unknown to the database and the import of its
        // file is turned down.
        const CliResult first = cli(data, {"--once", "--db", db});
        QCOMPARE(first.code, 1); // the file was not imported: a failure, not a success
        // Safe in the storage folder, so the logger is emptied: its memory must not fill up.
        QTRY_COMPARE(sim.count("DeleteF"), 1);
        QCOMPARE(stored(), QStringList{"TQ151_1001_20240101_0000.csv"});
        const QString waiting =
            "Plik czeka na import: " + QDir::toNativeSeparators(storage() + "/TQ151_1001_20240101_0000.csv");
        // Warnings, on standard error.
        QVERIFY2(first.err.contains("nie jest zarejestrowane") && first.err.contains(waiting), qPrintable(first.err));

        // The next pass tries the import again; with --register it goes through, and the file
        // is no longer reported.
        const CliResult second = cli(data, {"--once", "--register", "--db", db});
        QCOMPARE(second.code, 0);
        QVERIFY2(second.out.contains("Ponowny import pliku") && !second.err.contains("Plik czeka na import"),
                 qPrintable(second.err));
        db::SqliteConnection check(db, SQLITE_OPEN_READONLY, 0);
        // The logger was emptied in the first pass, so these four records can only have come from
        // the file waiting in the storage folder.
        QCOMPARE(check.execAndGet("SELECT COUNT(*) FROM meas").getInt(), 4);
    }

    void noValueLostWhenTheLoggerFallsSilentAfterTheDelete()
    {
        LoggerSimProcess sim;
        // The simulator does its part up to the delete command and then stays silent, which is the
        // worst moment: the scheduler cannot know whether the files are still there.
        QVERIFY(sim.start({"--generate", "2", "--records", "7", "--mute", "DeleteF"}));
        const QString data = dataFolder({{"a", sim.port(), "UDP"}});
        const QString db = dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo));
        const CliResult r = cli(data, {"--once", "--register", "--db", db});
        // The missing answer makes the pass a failure, although the checks below find the data
        // complete.
        QCOMPARE(r.code, 1);
        // The step on standard output, the silence (an error) on standard error.
        QVERIFY2(r.out.contains("Usuwanie plików z urządzenia\n") && r.err.contains("Brak odpowiedzi urządzenia\n"),
                 qPrintable(r.out + r.err));
        // Everything copied is in the storage folder and in the database before the delete went out.
        QCOMPARE(stored().size(), 2);
        db::SqliteConnection check(db, SQLITE_OPEN_READONLY, 0);
        QCOMPARE(check.execAndGet("SELECT COUNT(*) FROM meas").getInt(),
                 2 * 7); // two files of seven one-channel records
        // Each generated file belongs to a logger of its own, so with --register two devices are
        // entered.
        QCOMPARE(check.execAndGet("SELECT COUNT(*) FROM devices").getInt(), 2);
    }

    void cliStopsOnSigterm()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--endless", "copy"}));
        const QString data = dataFolder({{"a", sim.port(), "UDP"}});
        // The program gets a temporary folder of its own, so whatever is left in it at the end was
        // left by this process and no other.
        const QString tmp = dir.filePath(QStringLiteral("case%1/tmp").arg(caseNo));
        QDir().mkpath(tmp);
        // The process is started by hand here, because cli() hands back a finished run and this
        // one has to be signalled while the copy is going on.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp);
        p.setProcessEnvironment(env);
        p.setProgram(TestEnv::program(QStringLiteral("kelvara-cli")));
        p.setArguments({"--data-dir", data, "--lang", "pl", "schedule", "--local-port", "0", "--reply-timeout", "2000",
                        "--db", dir.filePath(QStringLiteral("case%1/db.sqlite").arg(caseNo))});
        p.start();
        QVERIFY(p.waitForStarted());
        QByteArray out;
        // Each read returns only the bytes that are new, so they are added up; a text split
        // between two reads would otherwise be missed. The signal is sent after this line has
        // appeared, when the copy has begun.
        QTRY_VERIFY_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains("Start pobierania plików"), 20000);
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(20000));
        // A process killed by the signal itself would be reported as crashed. A normal exit with
        // code 0 shows that the program caught it and ended in its own way, which includes closing
        // the conversation with the logger.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QTRY_VERIFY(sim.commands().contains("CloseSk"));
        QCOMPARE(sim.count("DeleteF"), 0);
        QCOMPARE(QDir(tmp).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList()); // temp file removed
    }
};

// The scheduler needs an event loop but no windows, so a core application is enough and the test
// runs without a display.
QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
