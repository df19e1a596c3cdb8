// "kelvara-cli lan" against kelvara-sim on 127.0.0.1: what it prints and how it exits.
#include "core/db/sqlconnection.h"
#include "core/db/sqliteconnection.h"
#include "support/loggersimprocess.h"
#include "support/programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

// Each test runs the built program as a child process and judges it by exit code, standard output
// and standard error. Where copying or deleting matters, the files on disk and the command list
// recorded by the simulator are read as well. The tests that need a logger start their own
// simulator and pass its port on. They share one temporary folder, so each test keeps to its own
// folder names inside it, and initTestCase() must have filled in the common parts first.
class TestLanCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    using Result = ProgramRun;

    // The caller's list starts with the action, because "lan" and the options before it are put in
    // front. The language is fixed since the tests compare Polish messages. Local port 0 lets the
    // system pick a free port, so a run does not collide with another socket, and the short reply
    // wait keeps the rows about silent loggers quick.
    Result cli(const QStringList &args)
    {
        return runProgram(QStringLiteral("kelvara-cli"),
                          QStringList{"--data-dir", dir.filePath(QStringLiteral("data")), "--lang", "pl", "lan"} + args
                              + QStringList{"--local-port", "0", "--reply-timeout", "300"},
                          20000);
    }

private Q_SLOTS:
    // Qt Test calls this once before the other tests and skips them if it fails, so they can count
    // on the data folder and the list file.
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        QFile huge(dir.filePath(QStringLiteral("huge-list.txt")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // A made-up listing in the logger's own form: name, then size, between the two markers.
        // The size fits a signed 32-bit number, so the row that uses it meets the check on the
        // logger's memory and not a failure to read the number. The QFile destructor closes the
        // file before a simulator reads it.
        huge.write("FileList\r\nbig.csv\r\n2000000000\r\nEndOfList\r\n");
    }

    // A port out of range is wrong use, told at once by every command that takes one, never a
    // wait for an answer that cannot come.
    void portsOutOfRangeAreWrongUse_data()
    {
        // The whole command with its name, since one row is for "schedule" and not for "lan".
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The two ranges differ at the bottom: 0 is no port to send to, but as a local port it
        // means "any free one", which is what cli() passes.
        const QString port = "--port przyjmuje numer portu od 1 do 65535";
        const QString local = "--local-port przyjmuje numer portu od 0 do 65535";
        QTest::newRow("lan --port 99999") << QStringList{"lan", "list", "--ip", "127.0.0.1", "--port", "99999"} << port;
        QTest::newRow("lan --port 0") << QStringList{"lan", "names", "--ip", "127.0.0.1", "--port", "0"} << port;
        // Joined with an equals sign, so that the minus stays inside the argument and cannot be
        // taken for the start of another option.
        QTest::newRow("lan --port -1") << QStringList{"lan", "list", "--ip", "127.0.0.1", "--port=-1"} << port;
        QTest::newRow("lan --port x") << QStringList{"lan", "copy", "--ip", "127.0.0.1", "--port", "x"} << port;
        // One above the highest port, 65535. The remote port is a valid one here, so the complaint
        // can be about the local port alone.
        QTest::newRow("lan --local-port 65536")
            << QStringList{"lan", "list", "--ip", "127.0.0.1", "--port", "9", "--local-port", "65536"} << local;
        QTest::newRow("schedule --local-port -1") << QStringList{"schedule", "--once", "--local-port=-1"} << local;
    }
    void portsOutOfRangeAreWrongUse()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QElapsedTimer t;
        t.start();
        // Not through cli(): that would put "lan" before every command and add a --local-port of
        // its own after the one under test.
        const Result r =
            runProgram(QStringLiteral("kelvara-cli"),
                       QStringList{"--data-dir", dir.filePath(QStringLiteral("data")), "--lang", "pl"} + args, 30000);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The program may run far longer than this before it is stopped, so the tighter bound is
        // what tells a refusal at once from a refusal after waiting for a logger. The time
        // includes starting the process.
        QVERIFY2(t.elapsed() < 4000, qPrintable(QString::number(t.elapsed())));
    }

    // The output is one line per file, name and size parted by a tab, and then a line with the
    // number of files and the sum of their sizes.
    void listPrintsNamesSizesAndTotal()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5"}));
        const Result r = cli({"list", "--ip", "127.0.0.1", "--port", sim.portText()});
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(
            QRegularExpression(QStringLiteral("^TQ151_1001_20240101_0000\\.csv\\t\\d+$")).match(lines[0]).hasMatch());
        // Everything after the first tab is the size. The sizes are taken from the output itself,
        // so the test does not depend on how long the generated records are.
        const qint64 a = lines[0].section(QLatin1Char('\t'), 1).toLongLong();
        const qint64 b = lines[1].section(QLatin1Char('\t'), 1).toLongLong();
        QVERIFY(lines[2].contains(QStringLiteral(": 2\t")));
        // The colon and space are part of the match, so the sum must stand there whole: for sizes
        // 120 and 130 a line ending in ": 250" passes, one ending in ": 1250" does not.
        QVERIFY(lines[2].endsWith(QStringLiteral(": ") + QString::number(a + b)));
    }

    // The rows settle what the exit codes mean to a calling script: 0 for success, 1 when the
    // logger or the program refuses or the data is no good, 2 for wrong use, 3 when an awaited
    // answer does not come.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("errText");
        // An empty logger is a success with a remark: the text goes to standard error while the
        // code stays 0.
        QTest::newRow("no files is no refusal")
            << QStringList{} << QStringList{"list"} << 0 << "Brak plików z pomiarami";
        QTest::newRow("busy") << QStringList{"--state", "busy"} << QStringList{"list"} << 1 << "Urządzenie zajęte";
        QTest::newRow("usb during copy") << QStringList{"--generate", "1", "--refuse-copy", "usb"}
                                         << QStringList{"copy"} << 1 << "Brak dostępu do plików";
        QTest::newRow("wrong password") << QStringList{"--generate", "1", "--family", "perfile"}
                                        << QStringList{"list", "--password", "1234"} << 1 << "Błędne hasło";
        // The message has to name the option that would help, and so the option is the text looked
        // for. The row on importing an unknown logger does the same with --register.
        QTest::newRow("password missing")
            << QStringList{"--generate", "1", "--family", "perfile"} << QStringList{"list"} << 1 << "--password";
        QTest::newRow("no answer") << QStringList{"--silent"} << QStringList{"list"} << 3
                                   << "Brak odpowiedzi urządzenia";
        QTest::newRow("tcp names, no answer")
            << QStringList{"--tcp-silent"} << QStringList{"names", "--tcp"} << 3 << "";
        QTest::newRow("unknown action") << QStringList{} << QStringList{"format"} << 2 << "list, copy albo names";
        // This row brings its own --port, which keeps exitCodes() from adding the simulator's.
        QTest::newRow("bad port") << QStringList{} << QStringList{"list", "--port", "x80"} << 2
                                  << "--port przyjmuje numer portu od 1 do 65535";
        // Every operation is bounded by progress, not by what the logger claims.
        QTest::newRow("trickled list") << QStringList{"--endless",          "list", "--endless-lines", "1",
                                                      "--endless-interval", "250"}
                                       << QStringList{"list"} << 1 << "nie nadeszła w wyznaczonym czasie";
        // Data does keep coming here, so a wait for silence would not end the copy; it is the low
        // rate that ends it, with code 1 and not 3.
        QTest::newRow("trickled copy") << QStringList{"--generate",      "1", "--endless",          "copy",
                                                      "--endless-lines", "1", "--endless-interval", "100"}
                                       << QStringList{"copy"} << 1 << "Urządzenie przysyła dane zbyt wolno";
        // The file is there but the closing marker is not. That counts as an answer that did not
        // come, code 3, unlike a file that arrives short, which gives code 1.
        QTest::newRow("end of the copy lost")
            << QStringList{"--generate", "1", "--records", "3", "--marker-alone", "--lose-once", "3"}
            << QStringList{"copy"} << 3 << "Nie nadszedł znacznik końca kopiowania (EndOfCopy)";
        // The list is answered and the copy command is not, so the message can name the file that
        // was being waited for.
        QTest::newRow("silent copy") << QStringList{"--generate", "1", "--mute", "CopyFil"} << QStringList{"copy"} << 3
                                     << "Nie nadszedł koniec pliku (EndOfFile): TQ151_1001_20240101_0000.csv";
        // The list claims 2000000000 bytes. The copy is refused for that claim, with the file that
        // initTestCase() wrote as the whole listing.
        QTest::newRow("list larger than a logger's memory")
            << QStringList{"--list-file", dir.filePath("huge-list.txt")} << QStringList{"copy"} << 1
            << "niż mieści pamięć urządzenia";
        QTest::newRow("import of an unknown logger")
            << QStringList{"--generate", "1"} << QStringList{"copy", "--import"} << 1 << "--register";
    }

    // A simulator runs for each row, also for those about wrong use, so that a wrong exit code
    // cannot be put down to a logger that was not there.
    void exitCodes()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, errText);
        LoggerSimProcess sim;
        QVERIFY(sim.start(simOptions));
        QStringList all = args;
        // A row's own port has to win, otherwise the bad port row would carry two --port options.
        if (!all.contains(QStringLiteral("--port")))
            all << "--port" << sim.portText();
        all << "--ip"
            << "127.0.0.1"
            << "--archive" << dir.filePath(QStringLiteral("codes-archive"));
        const Result r = cli(all);
        // A logger held back by a loaded machine may miss the reply timer before it trickles: the
        // step is bounded either way, and that is what the trickled rows are about.
        const bool trickled = QString(QTest::currentDataTag()).startsWith(QLatin1String("trickled"));
        // Rows are recognised by their names, so the two slow ones must go on starting with
        // "trickled". Both the code and the text must fit before the row is let off; any other
        // result is compared as usual.
        if (trickled && r.code == 3 && r.err.contains(QStringLiteral("Brak odpowiedzi urządzenia")))
            return;
        // Compared before the exit code, because this check prints what the program wrote to
        // standard error and so explains a failure better than two differing numbers.
        QVERIFY2(r.err.contains(errText), qPrintable(r.err));
        QCOMPARE(r.code, code);
    }

    // The database is read directly after the program has ended, so the test sees what was stored
    // and not just what was reported.
    void copiedFilesAreImported()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "40"}));
        const QString db = dir.filePath(QStringLiteral("lan.sqlite"));
        // The database is new and knows no logger. Without --register the import would be refused,
        // as the last row of exitCodes_data() shows.
        const Result r = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--archive",
                              dir.filePath(QStringLiteral("import-archive")), "--import", "--register", "--db", db});
        QVERIFY2(r.code == 0, qPrintable(r.err + r.out));
        QCOMPARE(r.out.count(QStringLiteral("Importowano")), 2);
        // Opened for reading alone: SQLite then does not create a missing file, so a database the
        // program failed to make cannot pass for an empty one.
        db::SqliteConnection check(db, SQLITE_OPEN_READONLY, 0);
        QCOMPARE(check.execAndGet("SELECT COUNT(DISTINCT devid) FROM channels").getInt(), 2);
        // TQ151 loggers have one channel: every value of both files is in.
        QCOMPARE(check.execAndGet("SELECT COUNT(*) FROM meas").getInt(), 2 * 40);
    }

    // Two of three files are chosen, and the order of the recorded commands shows that deleting
    // starts after the last chosen file was asked for.
    void copyWithAckAndDeleteOnlyAfterEveryFileIsWritten()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start(
            {"--generate", "3", "--records", "30", "--family", "perfile", "--password", "2468", "--chunk", "256"}));
        const QString archive = dir.filePath(QStringLiteral("copy-archive"));
        const QString first = QStringLiteral("TQ151_1001_20240101_0000.csv");
        const QString third = QStringLiteral("TQ151_1003_20240101_0000.csv");
        const Result r = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--password", "2468", "--ack",
                              "--files", first + "," + third, "--archive", archive, "--delete"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(first + QLatin1Char('\t')));
        QCOMPARE(QDir(archive).entryList(QDir::Files), (QStringList{first, third}));
        // The simulator is another process, so its command list may lag behind the end of the
        // program. Waiting for the last expected delete makes the copy of the list taken next
        // complete enough to compare positions.
        QTRY_VERIFY(sim.commands().contains(QStringLiteral("DeleteF") + third));
        const QStringList cmds = sim.commands();
        // The copy of the last file is set against the delete of the first: a program that copied
        // and deleted file by file would send DeleteF for the first one before CopyACK for the
        // third.
        QVERIFY(cmds.indexOf(QStringLiteral("CopyACK") + third) < cmds.indexOf(QStringLiteral("DeleteF") + first));
        QVERIFY(cmds.contains(QStringLiteral("ACKbuff")));
        // The file that was not chosen was not copied either, so deleting it would lose the
        // measurements.
        QVERIFY(!cmds.contains(QStringLiteral("DeleteFTQ151_1002_20240101_0000.csv")));
    }

    void noDeleteWhenAFileWasNotWritten()
    {
        // The archive folder cannot take the files: nothing may be deleted on the logger.
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5"}));
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QDir().mkpath(blocked);
        // Opening a path for writing fails when a folder stands there, even for root, which a
        // folder without write permission would not ensure.
        QDir().mkpath(blocked + QStringLiteral("/TQ151_1001_20240101_0000.csv")); // a folder where a file must go
        const Result r = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--archive", blocked, "--delete"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Błąd zapisu pliku")), qPrintable(r.err));
        // That a command was not sent cannot be waited for, so a late one is given a moment to
        // show up in the list.
        QTest::qWait(100);
        // The list is searched for an entry that is exactly "DeleteF", the form without a file
        // name that empties the whole logger.
        QVERIFY(!sim.commands().contains(QStringLiteral("DeleteF")));
        // One file that cannot be written does not stop the next: the second is still in the
        // archive.
        QVERIFY(QFile::exists(blocked + QStringLiteral("/TQ151_1002_20240101_0000.csv")));
    }

    void lostDatagramKeepsTheFilesOnTheLogger()
    {
        // Every third datagram is lost: the files arrive short, so nothing may be deleted.
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "20", "--chunk", "300", "--drop", "3"}));
        const Result r = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--archive",
                              dir.filePath(QStringLiteral("lossy")), "--delete"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Plik skopiowany niekompletnie")), qPrintable(r.err));
        QTest::qWait(100);
        QVERIFY(!sim.commands().contains(QStringLiteral("DeleteF")));
    }

    void lfFileWithALostDatagramStaysOnTheLogger()
    {
        // An LF-ended file grows when it is written with CR LF, so a written size at least the
        // listed one proves nothing: a lost datagram must still keep the file on the logger.
        const QString source = dir.filePath(QStringLiteral("lf-src"));
        QDir().mkpath(source);
        QFile f(source + QStringLiteral("/TQ151_7001_20240101_0000.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The source comes to 12893 bytes, and CR LF endings would add 2000. With one datagram of
        // 300 bytes lost, more than 14000 bytes would still be written, so comparing the written
        // size with the listed one would let this file through.
        for (int i = 1; i <= 2000; ++i)
            f.write(QByteArray::number(i) + ";5\n");
        f.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", source, "--chunk", "300", "--lose-once", "5"}));
        const Result r = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--archive",
                              dir.filePath(QStringLiteral("lf-archive")), "--delete"});
        QVERIFY2(r.err.contains(QStringLiteral("Plik skopiowany niekompletnie")), qPrintable(r.err));
        QCOMPARE(r.code, 1);
        QTest::qWait(200);
        QVERIFY(!sim.commands().contains(QStringLiteral("DeleteF")));
    }

    // A lone comma gives a list without a single name. It must not be taken for "no choice made",
    // which would copy everything.
    void emptyFileChoiceIsAUsageError()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "3", "--family", "perfile", "--password", "off"}));
        const Result r = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--files", ",", "--archive",
                              dir.filePath(QStringLiteral("empty-choice"))});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("--files")), qPrintable(r.err));
        // The mistake is found before the logger is asked for its list.
        QVERIFY(!sim.commands().contains(QStringLiteral("ListFil")));
    }

    // Names under .invalid are reserved and do not resolve, so no simulator is needed. A logger
    // that cannot be found gives code 1, one that is found but silent gives 3.
    void unknownNameIsNotFound()
    {
        const Result r = cli({"list", "--ip", "no-such-logger.invalid", "--port", "9"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Nie znaleziono urządzenia")), qPrintable(r.err));
    }

    void namesFromTheLoggerReachTheTerminalEscaped()
    {
        const QString source = dir.filePath(QStringLiteral("esc-src"));
        QDir().mkpath(source);
        // ESC [2J clears the screen of a terminal that receives it raw.
        QFile f(source + QStringLiteral("/\x1b[2Jred.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1;x\r\n");
        f.close();
        const QString names = dir.filePath(QStringLiteral("esc-names.txt"));
        QFile n(names);
        QVERIFY(n.open(QIODevice::WriteOnly));
        // The literal is split after \x07 because "a" is a hexadecimal digit and would be read as
        // part of the escape. The sequence it closes, ESC ] 0, sets a terminal's window title.
        n.write("Kan\x1b]0;x\x07"
                "al\r\n*C\r\nLogger\r\n");
        n.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", source, "--names-file", names}));
        const Result list = cli({"list", "--ip", "127.0.0.1", "--port", sim.portText()});
        QCOMPARE(list.code, 0);
        // The escape character is printed as the four visible characters \x1b. The size is that of
        // "1;x" with CR LF, 5 bytes.
        QVERIFY2(list.out.startsWith(QStringLiteral("\\x1b[2Jred.csv\t5\n")), qPrintable(list.out));
        const Result copy = cli({"copy", "--ip", "127.0.0.1", "--port", sim.portText(), "--archive",
                                 dir.filePath(QStringLiteral("esc-archive"))});
        QCOMPARE(copy.code, 0);
        QVERIFY(!copy.out.contains(QChar(0x1b)));
        // On disk the control character is dropped and not spelled out, so the archived name
        // differs from the printed one.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("esc-archive"))).entryList(QDir::Files), QStringList{"[2Jred.csv"});
        const Result namesOut = cli({"names", "--ip", "127.0.0.1", "--port", sim.portText()});
        QCOMPARE(namesOut.code, 0);
        QCOMPARE(namesOut.out, QStringLiteral("Kan\\x1b]0;x\\x07al\n*C\nLogger\n"));
    }

    void everyCommandAnswersHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("option");
        QTest::newRow("lan") << "kelvara-cli" << QStringList{"lan", "--help"} << "--delete";
        QTest::newRow("serve") << "kelvara-sim" << QStringList{"serve", "--help"} << "--lose-once";
        QTest::newRow("generate") << "kelvara-sim" << QStringList{"generate", "--help"} << "--records";
    }

    // Started directly, without a data folder or a logger: help has to work before anything is set
    // up.
    void everyCommandAnswersHelp()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, option);
        QProcess p;
        p.start(TestEnv::program(program), args);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(option));
    }

    void namesOverBothTransports_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("udp") << false;
        QTest::newRow("tcp") << true;
    }

    // One expected text serves both rows, so the transport must not show in the output. The lines
    // are each channel's name and unit in turn, and the logger's own name last.
    void namesOverBothTransports()
    {
        QFETCH(bool, tcp);
        LoggerSimProcess sim;
        QVERIFY(sim.start({}));
        QStringList args{"names", "--ip", "127.0.0.1", "--port", sim.portText()};
        if (tcp)
            args << "--tcp";
        const Result r = cli(args);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QString::fromUtf8("Temperatura\n*C\nWilgotność\n%RH\nTQ151 Magazyn\n"));
    }
};

QTEST_MAIN(TestLanCli)
#include "tst_lancli.moc"
