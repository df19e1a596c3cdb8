// kelvara-cli import and verify: results per file, exit statuses, check reports; and the
// verification's own rules.
#include "core/db/sqlconnection.h"
#include "core/db/sqliteconnection.h"
#include "core/logfile/fileverifier.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/programrun.h"
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

// Runs kelvara-cli as a child process on small generated logger files and compares its exit
// status, printed text and the files it leaves behind with exact expectations; one test also calls
// the verifier directly. Most tests go through one helper that puts a shared data folder and the
// Polish language before the command, so expected texts are Polish except in the English report
// test. One temporary folder serves all tests and data rows, so files, links and databases made by
// one are still there for the next. Tests that count new values or registered loggers therefore
// need a database name of their own, and helper files that outlive a row are either made again or
// checked for first.
class TestImportCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    using Run = ProgramRun;
    // A limit of 0 skips the whole limiting branch, so the child runs with the limits of the test
    // process.
    Run cli(const QStringList &args) { return cliWith(args, 0); }
    // Runs kelvara-cli; with a memory limit (MiB) the child may not grow past it.
    Run cliWith(const QStringList &args, int memoryLimitMiB, const QString &outputFile = QString())
    {
        // Captures by reference, which is enough only because runProgram gets this lambda and the
        // process within the same call; it must not be kept beyond that.
        const auto prepare = [&](QProcess &p) {
            // With the output sent to a file, QProcess has nothing to hand back, so the caller
            // must read the file instead of the run's out text.
            if (!outputFile.isEmpty())
                p.setStandardOutputFile(outputFile);
            if (memoryLimitMiB > 0) {
#if defined(__SANITIZE_ADDRESS__)
                // The sanitizer reserves terabytes of address space, so the address space limit
                // cannot be used: the sanitizer's own resident size limit stands in for it, with
                // its quarantine of freed memory kept small so that only the program's memory counts.
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                // Appending keeps options that the environment already sets, for example those
                // chosen by whoever runs the tests.
                env.insert("ASAN_OPTIONS",
                           env.value("ASAN_OPTIONS")
                               + QString(":quarantine_size_mb=8:hard_rss_limit_mb=%1").arg(memoryLimitMiB));
                p.setProcessEnvironment(env);
#else
                // The modifier runs in the child between fork and exec, so the limit binds the
                // tested program and leaves the test process alone. It captures the number by
                // value because it is called after this lambda has returned.
                p.setChildProcessModifier([memoryLimitMiB] {
                    // The cast comes first so that the product is computed in rlim_t: 700 MiB
                    // gives 734003200 and would still fit an int, but 2048 MiB would not.
                    const rlim_t bytes = rlim_t(memoryLimitMiB) * 1024 * 1024;
                    // Soft and hard limit are equal, so an unprivileged child cannot raise its
                    // limit again.
                    const rlimit limit{bytes, bytes};
                    setrlimit(RLIMIT_AS, &limit);
                });
#endif
            }
        };
        return runProgram("kelvara-cli", QStringList{"--data-dir", m_dir.filePath("data"), "--lang", "pl"} + args,
                          120000, prepare);
    }
    // Takes the options by value and returns the full path, so that the call can stand directly
    // inside an argument list.
    QString generate(LoggerFileGenerator::Options o, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // QVERIFY expands to a plain return, which does not compile in a function returning
        // QString, hence the lambda. A failed write is recorded as a test failure, but the path is
        // still returned and the caller goes on.
        [&] { QVERIFY(LoggerFileGenerator(o).writeFile(path).ok); }();
        return path;
    }
    // Replaces a file of the same name. A failed QVERIFY leaves just this helper, not the test
    // that called it.
    void writeFile(const QString &name, const QByteArray &data)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

private Q_SLOTS:
    // The steps build on one database and their order matters: refused while the logger is
    // unknown, registered and stored, imported again with nothing new, then imported together with
    // a bad file.
    void importResultsAndExitStatuses()
    {
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ152";
        o.channels = 2;
        o.records = 30;
        const QString good = generate(o, "TQ152_a.csv");
        // Zero bytes means no identification record, which is what makes this file fail in the
        // two-file run below.
        writeFile("empty.csv", "");
        const QString db = m_dir.filePath("cli.sqlite");

        // An unknown logger without --register is not imported: exit 1 with the reason.
        Run r = cli({"import", "--db", db, good});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString("TQ152_a.csv: Anulowano\n"));
        QVERIFY(r.err.contains("--register"));

        r = cli({"import", "--db", db, "--register", "--crc", "--report", m_dir.filePath("r.txt"), good});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // 30 records times 2 channels are the 60 values. With one channel the result line has no
        // separate value count, as the status tests below show.
        QVERIFY(r.out.startsWith("TQ152_a.csv: Importowano 30 rekordów (60 wartości; nowe: 60, bez zmian: 0); Wierszy "
                                 "z niepoprawną sumą kontrolną: 0"));
        QFile report(m_dir.filePath("r.txt"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        QVERIFY(text.startsWith("Raport sprawdzenia pliku: "));
        // The report repeats the result sentence of the standard output, but with CRLF line ends.
        QVERIFY(text.contains("Importowano 30 rekordów (60 wartości; nowe: 60, bez zmian: 0)\r\n"));

        // The same file again is imported whole (exit 0), and its line says that nothing was new.
        r = cli({"import", "--db", db, good});
        // No --register this time: the previous run has put the logger into the database, so the
        // file is accepted without it.
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(r.out, QString("TQ152_a.csv: Importowano 30 rekordów (60 wartości; nowe: 0, bez zmian: 60)\n"));

        // One file without an identification record spoils the run's status, not the other file.
        r = cli({"import", "--db", db, good, m_dir.filePath("empty.csv")});
        QCOMPARE(r.code, 1);
        // One line per file, also for the file that failed.
        QCOMPARE(r.out.count('\n'), 2);
        QVERIFY(r.out.contains("empty.csv: Anulowano"));

        // Status 2 stands for a run that could not begin, because of its arguments or its
        // database; status 1 above stands for a file that was not stored whole.
        QCOMPARE(cli({"import", "--db", db}).code, 2);                                           // no file
        QCOMPARE(cli({"import", "--bogus", good}).code, 2);                                      // unknown option
        QCOMPARE(cli({"import", "--db", m_dir.filePath("no/such/dir/x.sqlite"), good}).code, 2); // "Brak bazy"
    }

    // A missing file and a database path that is a folder are named as what they are.
    void whatIsMissingIsNamed()
    {
        const QString db = m_dir.filePath("missing.sqlite");
        Run r = cli({"import", "--db", db, m_dir.filePath("nosuch.csv")});
        QCOMPARE(r.code, 1);
        // Standard output names the file without its folder, while the message on standard error
        // gives the full path.
        QCOMPARE(r.out, QString("nosuch.csv: Nie ma takiego pliku\n"));
        QVERIFY2(r.err.contains("Nie ma takiego pliku: " + m_dir.filePath("nosuch.csv")), qPrintable(r.err));
        QVERIFY2(!r.out.contains("Anulowano"), qPrintable(r.out));
        // Making a folder with a database-like name shows that the program looks at what the path
        // is and not at its suffix.
        QVERIFY(QDir().mkpath(m_dir.filePath("folder.sqlite")));
        r = cli({"device", "list", "--db", m_dir.filePath("folder.sqlite")});
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains("jest folderem, a nie plikiem bazy danych"), qPrintable(r.err));
    }

    // Every command that opens the database says that --db names a folder, and fails.
    void databaseFolderIsNamedByEveryCommand_data()
    {
        QTest::addColumn<QStringList>("args"); // --db FOLDER follows
        QTest::addColumn<int>("code");
        // The input file does not exist either, yet the status is 2 and not the 1 of a missing
        // file: the database is checked before the inputs. The other commands report the folder
        // with 1.
        QTest::newRow("import") << QStringList{"import", m_dir.filePath("nosuch.csv")} << 2;
        QTest::newRow("report") << QStringList{"report", "--all", "--stats"} << 1;
        QTest::newRow("device list") << QStringList{"device", "list"} << 1;
        // The numbers here and in the alarms row need not exist, since the command has to fail on
        // the database before it could look them up.
        QTest::newRow("device limits") << QStringList{"device", "limits", "1", "1"} << 1;
        QTest::newRow("measurements delete")
            << QStringList{"measurements", "delete", "--channels", "all", "--all", "--reason", "pomyłka"} << 1;
        QTest::newRow("alarms") << QStringList{"alarms"} << 1;
        QTest::newRow("alarms ack") << QStringList{"alarms", "ack", "1"} << 1;
        QTest::newRow("db check") << QStringList{"db", "check"} << 1;
        QTest::newRow("db compact") << QStringList{"db", "compact"} << 1;
        QTest::newRow("db backup") << QStringList{"db", "backup", m_dir.filePath("folder-backup.sqlite")} << 1;
    }
    void databaseFolderIsNamedByEveryCommand()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const QString folder = m_dir.filePath("dbfolder.sqlite");
        // mkpath also succeeds when the folder is already there, so each row can make this call.
        QVERIFY(QDir().mkpath(folder));
        const Run r = cli(args + QStringList{"--db", folder});
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains("Brak bazy: " + folder + " jest folderem, a nie plikiem bazy danych"),
                 qPrintable(r.err));
    }

    // Checks the rules twice: first by calling FileVerifier in this process, where counts and
    // single problem lines can be seen, then through the program, where the status and the summary
    // count.
    void verification()
    {
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = 5;
        // Positions in these lists count measurements from 0, so 2 is the third measurement.
        o.wrongChecksumAt = {2};
        // Bare LF line ends let the file be split and joined at '\n' without stray CR characters,
        // so the line inserted below is really empty.
        o.lfOnly = true;
        QByteArray data;
        {
            const QString path = generate(o, "v.csv");
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            data = f.readAll();
        }
        // An empty line inside the file is a format error with the text "File"; lines count from 0.
        QList<QByteArray> lines = data.split('\n');
        lines.insert(1, QByteArray());
        writeFile("v2.csv", lines.join('\n'));
        QStringList problems;
        // The callback collects the problem lines in file order, so the first belongs to the empty
        // line and the last to the wrong checksum.
        const VerificationResult res =
            FileVerifier::verify(m_dir.filePath("v2.csv"), [&](const QString &line) { problems << line; });
        QCOMPARE(res.formatErrors, 1);
        QCOMPARE(res.checksumErrors, 1);
        QCOMPARE(problems.first(), QString("Wiersz:1 - Nieprawidłowy format (File)"));
        // The identification record is line 0, the empty line 1, so the third measurement is line 4.
        QVERIFY2(problems.last().startsWith("Wiersz:4 (Zdarzenie nr:"), qPrintable(problems.last()));

        Run r = cli({"verify", "--report", m_dir.filePath("v.txt"), m_dir.filePath("v2.csv")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.contains("Znaleziono błędy:"));
        QVERIFY(QFile::exists(m_dir.filePath("v.txt")));
        // With the checksum fault removed, the same options give a file without errors; the empty
        // line was added to v2.csv alone.
        o.wrongChecksumAt.clear();
        r = cli({"verify", generate(o, "clean.csv")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("Plik poprawny"));
        QCOMPARE(cli({"verify", m_dir.filePath("missing.csv")}).code, 1);
    }

    // The exit status says whether every record of every file was stored; the result line says
    // how much was stored and what was not, and why.
    void exitStatusesTellWhetherEverythingWasStored_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("records");
        QTest::addColumn<QList<qint64>>("malformed");
        QTest::addColumn<QList<qint64>>("wrongChecksum");
        QTest::addColumn<QList<qint64>>("gaps");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        // Needed as a typed value: QtTest compares the type streamed into a row with that of
        // addColumn, and a bare pair of braces has no type.
        const QList<qint64> none;
        QTest::newRow("clean") << QStringList{} << 10 << none << none << none << 0
                               << "Importowano 10 rekordów (nowe: 10, bez zmian: 0)";
        // Nine of ten records are stored, but one unreadable record is enough for status 1, even
        // without --crc or --skip-bad.
        QTest::newRow("unreadable record")
            << QStringList{} << 10 << QList<qint64>{4} << none << none << 1
            << "Importowano 9 rekordów (nowe: 9, bez zmian: 0); Nie zapisano 1 rekordu (błędny format: 1)";
        // Checksum faults and gaps are stored, and the result line names them.
        QTest::newRow("checksum and gap stored without --skip-bad")
            << QStringList{"--crc"} << 10 << none << QList<qint64>{4} << QList<qint64>{7} << 0
            << "Importowano 10 rekordów (nowe: 10, bez zmian: 0); Wierszy z niepoprawną sumą kontrolną: 1; Ilość "
               "nieciągłości numeracji: 1";
        // Gaps in the numbering are counted without --crc; the option is needed only for the
        // checksum part of the line.
        QTest::newRow("gap without --crc")
            << QStringList{} << 10 << none << none << QList<qint64>{7} << 0
            << "Importowano 10 rekordów (nowe: 10, bez zmian: 0); Ilość nieciągłości numeracji: 1";
        // The three reasons add up to the whole file. With the fault at position 4, records 0 to 3
        // were read but not yet committed (4), the faulty one counts 1, and 5 to 9 come after it
        // (5): 4 + 1 + 5 = 10.
        QTest::newRow("refused before anything was committed")
            << QStringList{"--crc", "--skip-bad"} << 10 << none << QList<qint64>{4} << none << 1
            << "Anulowano; Nie zapisano 10 rekordów (suma kontrolna: 1, po wcześniejszym błędzie: 5, partia "
               "niezapisana: 4)";
        // Here 20000 records were already committed and stay in the database. Of the rest, 20000
        // to 21999 are the lost batch (2000), 22000 is the fault (1) and 22001 to 24999 follow it
        // (2999), together 5000. A different batch size in the import would change these numbers.
        QTest::newRow("refused after a committed batch")
            << QStringList{"--crc", "--skip-bad"} << 25000 << none << QList<qint64>{22000} << none << 1
            << "Import anulowany po błędach, zapisano 20000 wartości (nowe: 20000, bez zmian: 0); Nie zapisano 5000 "
               "rekordów (suma kontrolna: 1, po "
               "wcześniejszym błędzie: 2999, partia niezapisana: 2000)";
    }
    void exitStatusesTellWhetherEverythingWasStored()
    {
        QFETCH(QStringList, options);
        QFETCH(int, records);
        QFETCH(QList<qint64>, malformed);
        QFETCH(QList<qint64>, wrongChecksum);
        QFETCH(QList<qint64>, gaps);
        QFETCH(int, code);
        QFETCH(QString, line);
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = records;
        o.realisticValues = false;
        o.malformedAt = malformed;
        o.wrongChecksumAt = wrongChecksum;
        o.gapBefore = gaps;
        const QString file = generate(o, "status.csv");
        // Each row gets a database named after its tag, such as status-unreadable_record.sqlite.
        // In a shared one the values of an earlier row would no longer count as new.
        const QString db = m_dir.filePath(QString("status-%1.sqlite").arg(QTest::currentDataTag()).replace(' ', '_'));
        const Run r = cli(QStringList{"import", "--db", db, "--register"} + options + QStringList{file});
        QCOMPARE(r.code, code);
        // Compares the complete standard output, so one extra line or note also fails the row.
        QCOMPARE(r.out, "status.csv: " + line + "\n");
        // No report was asked for: no message points to one.
        QVERIFY2(!r.err.contains("crc_raport.txt"), qPrintable(r.err));
        if (code != 0)
            QVERIFY2(r.err.contains("nie wszystkie pliki zaimportowano w całości"), qPrintable(r.err));
    }

    // A report path that is the database (or a link to it) is refused before anything happens.
    void reportPathThatIsTheDatabaseIsRefused()
    {
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = 5;
        const QString file = generate(o, "guard.csv");
        const QString db = m_dir.filePath("guarded.sqlite");
        // The database must exist and know the logger first; otherwise the refusals below could
        // come from a missing database or an unknown logger.
        QCOMPARE(cli({"import", "--db", db, "--register", file}).code, 0);
        QFile::link(db, m_dir.filePath("db-link.txt"));
        QFile before(db);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        // The third target does not exist as a file here. It is the name SQLite uses for the
        // rollback journal of this database, so a report written there could be taken for a
        // journal.
        for (const QString &target : {db, m_dir.filePath("db-link.txt"), db + "-journal"}) {
            const Run r = cli({"import", "--db", db, "--report", target, file});
            QCOMPARE(r.code, 2);
            QVERIFY2(r.err.contains("bazy danych")
                         && r.err.contains(": Błąd tworzenia raportu importu: Plik wyjściowy"),
                     qPrintable(r.err));
            // No result line at all means that the refusal came before the input file was handled.
            QCOMPARE(r.out, QString());
        }
        // verify guards the configured database.
        const QString configured = m_dir.filePath("data/kelvara.sqlite");
        // Without --db the import uses the database in the data folder, which creates it for the
        // verify check that follows.
        QCOMPARE(cli({"import", "--register", file}).code, 0);
        QVERIFY(QFile::exists(configured));
        const Run v = cli({"verify", "--report", configured, file});
        QCOMPARE(v.code, 2);
        QVERIFY(QFile::exists(configured));
        // 5 records of one channel. The count holds because the other successful imports in these
        // tests all pass --db; one that did not would add its values here.
        QCOMPARE(
            db::SqliteConnection(configured, SQLITE_OPEN_READONLY, 0).execAndGet("SELECT COUNT(*) FROM meas").getInt(),
            5);
        QFile after(db);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    // A report path that is one of the command's own input files (also through a link or "..")
    // is refused: the measurement file stays as it was and nothing is imported.
    void reportPathThatIsAnInputIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("report"); // relative to the test folder
        QTest::newRow("verify, the same path") << "verify"
                                               << "in.csv";
        QTest::newRow("verify, through a link") << "verify"
                                                << "in-link.csv";
        QTest::newRow("import, the same path") << "import"
                                               << "in.csv";
        // Resolving this path needs the data folder to exist, which is why the test creates it
        // before running the program.
        QTest::newRow("import, through ..") << "import"
                                            << "data/../in.csv";
    }
    void reportPathThatIsAnInputIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, report);
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = 5;
        const QString input = generate(o, "in.csv");
        QDir().mkpath(m_dir.filePath("data"));
        // Fails quietly from the second row on, because the link is already there; it still points
        // to the same path.
        QFile::link(input, m_dir.filePath("in-link.csv"));
        QFile f(input);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QString db = m_dir.filePath("input-guard.sqlite");
        QStringList args{command, "--report", m_dir.filePath(report)};
        // Another valid file goes first, so the clash is with the second input: the check has to
        // look at the whole list and must come before the first file is imported.
        if (command == "import")
            args << "--db" << db << "--register" << generate(o, "other.csv");
        const Run r = cli(args << input);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("plikiem wejściowym"), qPrintable(r.err));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // The rows share this database name, so the check also relies on none of them having
        // created it.
        QVERIFY(!QFile::exists(db));
    }

    // The verification and the import follow one rule for whose file it is: a file without an
    // identification record, or with two loggers' records, is not correct.
    void verificationRefusesWhatTheImportRefuses_data()
    {
        QTest::addColumn<bool>("twoLoggers"); // else an empty file
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty file") << false << "Brak rekordu identyfikacyjnego urządzenia (ID)";
        QTest::newRow("two loggers")
            << true << "Rekordy identyfikacyjne dwóch urządzeń w pliku: ID = 1001 i ID = 2002 (wiersz 2)";
    }
    void verificationRefusesWhatTheImportRefuses()
    {
        QFETCH(bool, twoLoggers);
        QFETCH(QString, problem);
        QByteArray data;
        if (twoLoggers) {
            // Every record with a correct checksum: only the second logger's number is wrong.
            LoggerFileGenerator::Options o;
            o.records = 1;
            LoggerFileGenerator::Options second = o;
            second.id = 2002;
            // No measurements, so this part is just an identification record; its number goes on
            // after the two records of the first part.
            second.records = 0;
            second.firstNumber = 3;
            for (const QString &part : {generate(o, "first-id.csv"), generate(second, "second-id.csv")}) {
                QFile f(part);
                QVERIFY(f.open(QIODevice::ReadOnly));
                data += f.readAll();
            }
        }
        writeFile("rule.csv", data);
        const Run v = cli({"verify", m_dir.filePath("rule.csv")});
        QCOMPARE(v.code, 1);
        QVERIFY2(v.out.contains(problem), qPrintable(v.out));
        QVERIFY2(!v.out.contains("Plik poprawny"), qPrintable(v.out));
        // --register matters here: without it an unknown logger is answered with the same
        // "Anulowano", and the test would pass for the wrong reason.
        const Run i = cli({"import", "--db", m_dir.filePath("rule.sqlite"), "--register", m_dir.filePath("rule.csv")});
        QCOMPARE(i.code, 1);
        QVERIFY2(i.out.contains("rule.csv: Anulowano"), qPrintable(i.out));
    }

    // Anything but a regular file is refused up front: a FIFO would block, a device never ends.
    void notRegularFilesAreRefusedPromptly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("code");
        QTest::newRow("verify a link to /dev/zero") << "verify"
                                                    << "zero-link.csv" << 1;
        QTest::newRow("verify a FIFO") << "verify"
                                       << "fifo.csv" << 1;
        QTest::newRow("import a link to /dev/zero") << "import"
                                                    << "zero-link.csv" << 1;
        QTest::newRow("import a FIFO") << "import"
                                       << "fifo.csv" << 1;
        QTest::newRow("import a folder") << "import"
                                         << "data" << 1;
    }
    void notRegularFilesAreRefusedPromptly()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(int, code);
        // QFile::exists follows the link to /dev/zero and finds it, so later rows reuse the link.
        // The FIFO below is reused the same way.
        if (!QFile::exists(m_dir.filePath("zero-link.csv")))
            QVERIFY(QFile::link("/dev/zero", m_dir.filePath("zero-link.csv")));
        if (!QFile::exists(m_dir.filePath("fifo.csv")))
            QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath("fifo.csv")).constData(), 0600), 0);
        // Serves as the target of the folder row.
        QDir().mkpath(m_dir.filePath("data"));
        QElapsedTimer t;
        t.start();
        QStringList args{command};
        if (command == "import")
            args << "--db" << m_dir.filePath("special.sqlite");
        const Run r = cli(args << m_dir.filePath(target));
        QCOMPARE(r.code, code); // -1 when it had to be killed after the deadline
        QVERIFY(t.elapsed() < 60000);
        // The status alone proves little, because an unregistered logger also ends with 1; the
        // message shows that the kind of file was the reason.
        QVERIFY2(r.err.contains("To nie jest zwykły plik"), qPrintable(r.err));
    }

    // A 100 MB line and millions of empty lines are read in bounded memory: the program is run
    // under a memory limit far below what holding them would cost.
    void hugeLinesCostNoMemory_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("lastLine");
        // Record 2 is the unreadable line, so the numbering seen goes from 1 to 3, which counts as
        // one gap besides the format error. The wrong checksums are not mentioned because --crc is
        // not given.
        QTest::newRow("import a 100 MB line")
            << "import"
            << "long"
            << "huge-long.csv: Importowano 1 rekord (nowe: 1, bez zmian: 0); Ilość nieciągłości numeracji: 1; Nie "
               "zapisano 1 rekordu (błędny format: 1)";
        // The two are the identification record and record 3. The huge line counts as a format
        // error and not as a checksum error.
        QTest::newRow("verify a 100 MB line") << "verify"
                                              << "long"
                                              << "Wierszy z niepoprawną sumą kontrolną: 2";
        QTest::newRow("verify empty lines") << "verify"
                                            << "empty"
                                            << "Wierszy z niepoprawną sumą kontrolną: 2";
    }
    void hugeLinesCostNoMemory()
    {
        QFETCH(QString, command);
        QFETCH(QString, shape);
        QFETCH(QString, lastLine);
#if defined(__SANITIZE_ADDRESS__)
        // Slow under the sanitizer: fewer empty lines, and a resident size limit.
        const int emptyMiB = 2, limitMiB = 160;
#else
        // 10 MiB of line feeds are 10485760 empty lines.
        const int emptyMiB = 10, limitMiB = 700; // a limit of address space, libraries included
#endif
        const QString file = m_dir.filePath("huge-" + shape + ".csv");
        // Import and verify share the long file, so it is written once and kept for the second
        // row.
        if (!QFile::exists(file)) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1;2024-01-01;00:00:00;4;x;5151;AAAA\r\n");
            const QByteArray block(1024 * 1024, shape == "long" ? '7' : '\n');
            // Opens record 2 and leaves its value field unfinished; the 100 blocks of '7' make it
            // 104857600 digits long.
            if (shape == "long")
                f.write("2;2024-01-01;00:00:01;5;");
            for (int i = 0; i < (shape == "long" ? 100 : emptyMiB); ++i)
                QCOMPARE(f.write(block), block.size());
            // In the long shape this ends record 2 with its checksum field. In the empty shape the
            // same text leaves ";AAAA" as a malformed line of its own. Record 3 after it shows
            // that reading goes on past the bulk.
            f.write(";AAAA\r\n3;2024-01-01;00:00:02;5;3;AAAA\r\n");
        }
        QStringList args{command};
        if (command == "import")
            args << "--db" << m_dir.filePath("huge.sqlite") << "--register";
        const QString out = m_dir.filePath("huge-out.txt");
        const Run r = cliWith(args << file, limitMiB, out);
        // Status 1 is the normal result for a file with errors; a child stopped by the memory
        // limit would end differently. The error text is cut to keep the failure message short.
        QVERIFY2(r.code == 1, qPrintable(QString("exit %1: %2").arg(r.code).arg(r.err.left(300))));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reads just the tail, since the output can be very long; qMax covers an output shorter
        // than 300 bytes. A character cut in half at the start does not matter, because only the
        // last line is compared.
        f.seek(qMax<qint64>(0, f.size() - 300));
        // Trimming comes first: with the final line break still there, the last section would be
        // empty.
        QCOMPARE(QString::fromUtf8(f.readAll()).trimmed().section('\n', -1), lastLine);
    }

    // The English interface writes an English check report, its time with seconds.
    void englishCheckReport()
    {
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = 10;
        o.gapBefore = {5};
        o.wrongChecksumAt = {7};
        const QString file = generate(o, "english.csv");
        const QString report = m_dir.filePath("english.txt");
        // Started directly because the shared helper puts "--lang pl" before the command.
        QProcess p;
        p.start(TestEnv::program("kelvara-cli"),
                {"--data-dir", m_dir.filePath("data"), "--lang", "en", "import", "--db",
                 m_dir.filePath("english.sqlite"), "--register", "--crc", "--report", report, file});
        QVERIFY(p.waitForFinished(60000));
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (const char *polish : {"Wiersz", "Zdarzenie", "rekordów", "Importowano", "Wygenerowano"})
            QVERIFY2(!text.contains(polish), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("\\d{1,2}:\\d\\d:\\d\\d")), qPrintable(text));
        // One line for the gap before position 5 and one for the checksum at position 7.
        QCOMPARE(text.count("\r\nLine:"), 2);
    }

    // Two programs that import the same new logger at once register it once, whole.
    void twoProgramsRegisterTheSameLoggerOnce()
    {
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ152";
        o.channels = 2;
        o.records = 20;
        const QString file = generate(o, "TQ152_race.csv");
        const QString db = m_dir.filePath("race.sqlite");
        LoggerFileGenerator::Options other;
        other.id = 777;
        // Importing a different logger creates the database and its tables, while logger 1001
        // stays unknown. The connection below opens without the create flag and needs the file to
        // exist.
        QCOMPARE(cli({"import", "--db", db, generate(other, "other.csv"), "--register"}).code, 0);
        // This connection holds the write lock until both programs have decided to register.
        db::SqliteConnection holder(db, SQLITE_OPEN_READWRITE, 0);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first
        // write and let a program register too early.
        holder.exec("BEGIN IMMEDIATE");
        QList<QProcess *> programs;
        for (int i = 0; i < 2; ++i) {
            // Both must run at the same time, so they cannot go through the helper, which returns
            // only with a finished run.
            auto *p = new QProcess(this);
            p->start(TestEnv::program("kelvara-cli"),
                     {"--data-dir", m_dir.filePath("data"), "--lang", "pl", "import", "--db", db, "--register", file});
            programs << p;
        }
        QString errors[2];
        // The condition is evaluated again and again, and each read empties the pipe, so the text
        // is added up across rounds. Both programs must have announced the registration before the
        // lock is released, or there would be no race to test.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     for (int i = 0; i < 2; ++i)
                                         errors[i] += QString::fromUtf8(programs[i]->readAllStandardError());
                                     return errors[0].contains("Rejestracja urządzenia")
                                            && errors[1].contains("Rejestracja urządzenia");
                                 }()),
                                 60000);
        // Nothing was written under the lock, so the rollback merely releases it and lets the two
        // programs compete for it.
        holder.exec("ROLLBACK");
        for (QProcess *p : programs) {
            QVERIFY(p->waitForFinished(60000));
            // The program that loses the race must succeed too, by accepting the logger that the
            // other one has registered.
            QCOMPARE(p->exitCode(), 0);
        }
        QCOMPARE(holder.execAndGet("SELECT COUNT(*) FROM devices WHERE deviceID=1001").getInt(), 1);
        QCOMPARE(holder.execAndGet("SELECT COUNT(*) FROM channels WHERE devid=1001").getInt(), 2);
        // 20 records times 2 channels are 40 values, although both programs imported the file: the
        // second adds no duplicates.
        QCOMPARE(holder.execAndGet("SELECT COUNT(*) FROM meas m JOIN channels c ON c.rowid=m.pid WHERE c.devid=1001")
                     .getInt(),
                 40);
    }

    void everyCommandAnswersHelp()
    {
        for (const char *command : {"import", "verify"}) {
            // Asking for help succeeds without an input file, while an import without a file ends
            // with 2.
            const Run r = cli({command, "--help"});
            QCOMPARE(r.code, 0);
            QVERIFY(r.out.contains("--report"));
        }
    }
};

// Gives the tests a QCoreApplication, enough for QProcess and the event loop, so that they run
// without a display.
QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
