// kelvara-cli device, measurements and db: what they do to a database, how they exit, and how
// the access restrictions of the per-user store switch them (and import and lan copy) off.
#include "core/app/restrictioncodec.h"
#include "core/app/tinifileplus.h"
#include "core/audit/auditlog.h"
#include "support/programrun.h"
#include "support/reportdb.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

// Runs the command line program as a separate process and checks its exit code, its output and
// what it did to the database. Each test fills a ReportDb, prepares the store or the data folder
// if needed, calls cli() and then counts rows through its own connection to the same file. The
// exit codes follow one pattern: 0 for full success, 1 for a run that failed or was refused, 2 for
// wrong use. The home folder is shared by the tests; init() resets only its settings part.
class TestAdminCli : public QObject
{
    Q_OBJECT

    using Result = ProgramRun;

    // Stands in for the user's home, so the runs do not touch the real settings. It lives as long
    // as the test object, hence files in its data folder pass from one test to the next unless a
    // test removes them.
    QTemporaryDir home;

    // The language is fixed because the tests compare Polish messages.
    Result cli(const QStringList &args)
    {
        return runProgram(QStringLiteral("kelvara-cli"),
                          QStringList{"--data-dir", home.filePath(QStringLiteral("data")), "--lang", "pl"} + args,
                          60000, [this](QProcess &p) {
                              // Starts from the system environment and replaces two variables
                              // only, so the program still finds its libraries. QSettings on Unix
                              // places per-user files under XDG_CONFIG_HOME, which leads the
                              // program to the file that store() opens.
                              QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                              env.insert(QStringLiteral("HOME"), home.path());
                              env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
                              p.setProcessEnvironment(env);
                          });
    }

    // QSettings cannot be copied; returning it by value works because C++17 builds the result
    // directly in the caller. The path must match the one the program derives from
    // XDG_CONFIG_HOME.
    QSettings store()
    {
        return QSettings(home.filePath(QStringLiteral("config/Korvan/Kelvara.conf")), QSettings::IniFormat);
    }
    // Stores the mask as the program would, for example "010000000" as 128 * 13 + 7 = 1671. sync()
    // writes it to disk at once, since another process has to read it.
    void restrict(const QString &mask)
    {
        QSettings s = store();
        s.setValue(QStringLiteral("sec"), RestrictionCodec::encode(mask));
        s.sync();
    }

    // Gives 2 devices, 4 channels and 8 values. Channel row ids run from 1 to 4, the first two on
    // 1001 and the last two on 1002.
    static void fill(ReportDb &r)
    {
        r.device(1001, QStringLiteral("Piec"));
        r.device(1002, QStringLiteral("Chłodnia"));
        for (qint64 dev : {1001, 1002})
            for (int ch = 1; ch <= 2; ++ch) {
                const qint64 pid = r.channel(dev, ch, QStringLiteral("k%1").arg(ch));
                r.value(pid, QStringLiteral("2024-01-01 00:00:00"), 1);
                r.value(pid, QStringLiteral("2024-01-31 12:00:00"), 2);
            }
    }
    static qint64 count(ReportDb &r, const char *sql) { return r.conn().execAndGet(sql).getInt64(); }
    static QString dbFile(ReportDb &r) { return r.dir.filePath(QStringLiteral("r.sqlite")); }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row. Without the config folder there is no
    // stored restriction, so a test starts unlocked; this also clears the folder that one test
    // puts in place of the settings file.
    void init()
    {
        QDir(home.filePath(QStringLiteral("config"))).removeRecursively();
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("data"))));
    }

    // The commands that delete or change records take a reason for the audit trail: without one,
    // or with an empty one, they are wrong use and change nothing, unless the site turned the
    // requirement off; then the entry says no reason was given.
    void aChangeOfTheRecordsTakesAReason_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason"); // kept by the entry; "-" for none
        const QStringList commands[] = {{"device", "delete", "1001"},
                                        {"device", "edit", "1001", "--name", "Piekarnik"},
                                        {"device", "limits", "1001", "1", "--upper", "30"},
                                        {"measurements", "delete", "--channels", "all", "--all"}};
        // Four commands by five cases give 20 rows. An empty "required" leaves the setting out of
        // the file, which must act like "1".
        for (const QStringList &command : commands) {
            const QString name = command.mid(0, 2).join(' ');
            // The spaces around the reason are to be trimmed; in the same way a reason of spaces
            // only counts as empty.
            QTest::addRow("%s: with a reason", qPrintable(name))
                << command << "" << QStringList{"--reason", " kontrola "} << 0 << "kontrola";
            QTest::addRow("%s: without one", qPrintable(name)) << command << "" << QStringList() << 2 << "";
            QTest::addRow("%s: empty", qPrintable(name)) << command << "" << QStringList{"--reason", "  "} << 2 << "";
            QTest::addRow("%s: not required", qPrintable(name)) << command << "0" << QStringList() << 0 << "-";
            QTest::addRow("%s: required on purpose", qPrintable(name)) << command << "1" << QStringList() << 2 << "";
        }
    }
    void aChangeOfTheRecordsTakesAReason()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, required);
        QFETCH(QStringList, given);
        QFETCH(int, code);
        QFETCH(QString, reason);
        ReportDb r;
        fill(r);
        // init() keeps the data folder, so a setting written by an earlier row would still apply
        // here.
        QFile::remove(home.filePath(QStringLiteral("data/Kelvara.ini")));
        if (!required.isEmpty()) {
            TinifilePlus config(home.filePath(QStringLiteral("data/Kelvara.ini")));
            config.write(Keys::AuditReasonRequired, required == "1");
        }
        const Result res = cli(command + given + QStringList{"--db", dbFile(r)});
        QVERIFY2(res.code == code, qPrintable(res.out + res.err));
        const QList<audit::Entry> entries = audit::AuditLog(r.conn()).entries();
        if (code != 0) {
            // The two kinds of wrong use have different messages: no --reason at all, and one
            // without content.
            QVERIFY2(res.err.contains(given.isEmpty() ? "podaj powód: --reason TEKST" : "--reason nie może być pusty"),
                     qPrintable(res.err));
            QVERIFY(entries.isEmpty());
            // All 8 values and the old device name are still there, so the command was refused
            // before it changed anything.
            QCOMPARE(count(r, "SELECT count(*) FROM meas"), 8);
            QCOMPARE(count(r, "SELECT count(*) FROM devices WHERE name = 'Piec'"), 1);
            return;
        }
        // One command makes one entry, even if it deletes the values of several channels. The "-"
        // tells an entry without a reason from one whose reason is an empty text.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().change.reason.value_or("-"), reason);
    }

    void deviceListAndDelete()
    {
        ReportDb r;
        fill(r);
        Result res = cli({"device", "list", "--db", dbFile(r)});
        QCOMPARE(res.code, 0);
        // Each device has 2 channels of 2 values, hence the 4. The type reads "n/d" because fill()
        // sets none.
        QCOMPARE(res.out, QStringLiteral(
                              "ID\ttype\tname\tchannels\tvalues\n1001\tn/d\tPiec\t2\t4\n1002\tn/d\tChłodnia\t2\t4\n"));

        // The program finds timetable.ini through --data-dir, so this must be the same folder that
        // cli() passes.
        TinifilePlus schedule(home.filePath(QStringLiteral("data/timetable.ini")));
        schedule.writeString(QStringLiteral("Piec"), QStringLiteral("IP"), QStringLiteral("10.0.0.5"));
        schedule.writeString(QStringLiteral("Chłodnia"), QStringLiteral("IP"), QStringLiteral("10.0.0.6"));
        // An unknown id does not stop the others: 1001 is deleted with its 4 values and its
        // schedule section, and 4444 only turns the exit code into 1.
        res = cli({"device", "delete", "1001", "4444", "--reason", "wycofany", "--db", dbFile(r)});
        QCOMPARE(res.code, 1); // 4444 is not there: the run is not a full success
        QVERIFY2(res.err.contains(QStringLiteral("4444")), qPrintable(res.err));
        QCOMPARE(count(r, "SELECT count(*) FROM devices"), 1);
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 4);
        QCOMPARE(schedule.readSections(), QStringList{QStringLiteral("Chłodnia")});

        res = cli({"device", "delete", "--all", "--reason", "wycofany", "--db", dbFile(r)});
        QCOMPARE(res.code, 0);
        QCOMPARE(count(r, "SELECT count(*) FROM channels"), 0);
        QVERIFY(schedule.readSections().isEmpty());
    }

    // Code 1 means that the named device or channel does not exist, code 2 that the arguments make
    // no valid request. In both cases the stored text must equal "before".
    void deviceEdit_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stored"); // device name | channel 2's name, unit, colour
        const QString before = QStringLiteral("Piec|k2|°C|255");
        // The escape character is dropped from the name, but the printable "[2J" after it stays.
        QTest::newRow("device name") << QStringList{"1001", "--name", "Piec\x1b[2J główny"} << 0
                                     << "Piec[2J główny|k2|°C|255";
        // One call changes the name, unit and colour of channel 2; $00FF00 is hexadecimal for
        // 65280, and the tab after "Wylot" is removed.
        QTest::newRow("second channel") << QStringList{"1001",   "--channel", "2",       "--channel-name", "Wylot\t",
                                                       "--unit", "kPa",       "--color", "$00FF00"}
                                        << 0 << "Piec|Wylot|kPa|65280";
        QTest::newRow("no such device") << QStringList{"4444", "--name", "X"} << 1 << before;
        QTest::newRow("no such channel") << QStringList{"1001", "--channel", "3", "--unit", "Pa"} << 1 << before;
        QTest::newRow("nothing to change") << QStringList{"1001"} << 2 << before;
        QTest::newRow("channel without what") << QStringList{"1001", "--channel", "2"} << 2 << before;
        QTest::newRow("colour that is no colour")
            << QStringList{"1001", "--channel", "1", "--color", "zielony"} << 2 << before;
    }
    void deviceEdit()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, stored);
        ReportDb r;
        fill(r);
        restrict(QStringLiteral("111111111")); // editing is never locked
        const Result res = cli(QStringList{"device", "edit", "--reason", "nowa nazwa", "--db", dbFile(r)} + args);
        QVERIFY2(res.code == code, qPrintable(res.err));
        const std::string now =
            r.conn()
                .execAndGet("SELECT d.name||'|'||c.name||'|'||c.munit||'|'||c.color FROM devices d, channels c "
                            "WHERE d.deviceID=1001 AND c.devid=1001 AND c.channel=2")
                .getString();
        QCOMPARE(QString::fromStdString(now), stored);
        // Both devices have a channel "k2". One is left after the renaming and two otherwise, so
        // the channel of 1002 was not renamed along with that of 1001.
        QCOMPARE(count(r, "SELECT count(*) FROM channels WHERE name='k2'"),
                 qint64(stored.contains(QStringLiteral("Wylot")) ? 1 : 2));
    }

    void measurementsDelete_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("left");
        // --channels takes row ids: 1 and 2 are the channels of 1001 and hold 4 of the 8 values.
        QTest::newRow("all of listed channels") << QStringList{"--channels", "1,2", "--all"} << 0 << qint64(4);
        // A bare date as the end stands for the whole day: the value of 31 January noon goes too.
        QTest::newRow("ticked, range") << QStringList{"--channels", "ticked", "--from",
                                                      "2024-01-01", "--to",   "2024-01-31"}
                                       << 0 << qint64(6);
        // Two days before 06:00 on 1 February is 06:00 on 30 January, so each of the 4 channels
        // loses its value of 31 January. --now makes the row independent of the real date.
        QTest::newRow("every channel, last 2 days")
            << QStringList{"--channels", "all", "--last", "2", "days", "--now", "2024-02-01 06:00"} << 0 << qint64(4);
        // Without a ticked channel there is nothing to delete, which is a failure with code 1; the
        // malformed requests below end with 2.
        QTest::newRow("nothing ticked") << QStringList{"--channels", "ticked", "--all"} << 1 << qint64(8);
        QTest::newRow("two ranges") << QStringList{"--channels", "all", "--all", "--last", "1", "days"} << 2
                                    << qint64(8);
        QTest::newRow("no range") << QStringList{"--channels", "all"} << 2 << qint64(8);
        QTest::newRow("bad unit") << QStringList{"--channels", "all", "--last", "1", "weeks"} << 2 << qint64(8);
    }
    void measurementsDelete()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(qint64, left);
        ReportDb r;
        fill(r);
        // Only this row needs a ticked channel; the "nothing ticked" row depends on there being
        // none. Channel 3 holds 2 values, so 6 stay.
        if (QTest::currentDataTag() == QLatin1String("ticked, range"))
            r.conn().exec("UPDATE channels SET report=1 WHERE rowid=3");
        const Result res = cli(QStringList{"measurements", "delete", "--reason", "pomyłka", "--db", dbFile(r)} + args);
        QVERIFY2(res.code == code, qPrintable(res.err));
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), left);
    }

    void dbBackupCompactCheck()
    {
        ReportDb r;
        fill(r);
        const QString copy = r.dir.filePath(QStringLiteral("kopia.sqlite"));
        QCOMPARE(cli({"db", "backup", copy, "--db", dbFile(r)}).code, 0);
        {
            Database c;
            QVERIFY(c.OpenBase(copy));
            QCOMPARE(c.queryValue(QStringLiteral("SELECT count(*) FROM meas")).toInt(), 8);
        }
        // This name differs from the database only in letter case and is refused as a backup onto
        // itself.
        Result res = cli({"db", "backup", r.dir.filePath(QStringLiteral("R.SQLITE")), "--db", dbFile(r)});
        QCOMPARE(res.code, 1);
        // Where letter case does not matter, the name exists because it is the database, so all
        // that can be asked then is that the file is not empty.
        QVERIFY(!QFileInfo::exists(r.dir.filePath(QStringLiteral("R.SQLITE"))) || QFileInfo(dbFile(r)).size() > 0);
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 8);

        QCOMPARE(cli({"db", "compact", "--db", dbFile(r)}).code, 0);
        res = cli({"db", "check", "--db", dbFile(r)});
        QCOMPARE(res.code, 0);
        QCOMPARE(res.out, QStringLiteral("ok\n"));
        // The values of channel 1 stay behind without their channel as well, so the relations are
        // broken in two ways.
        r.conn().exec("DELETE FROM channels WHERE rowid=1"); // leaves channel 2 of 1001 alone
        res = cli({"db", "check", "--db", dbFile(r)});
        QCOMPARE(res.code, 1);
        QVERIFY2(res.out.contains(QStringLiteral("1001")), qPrintable(res.out));
        // A backup without a target file is wrong use, not a failed backup.
        QCOMPARE(cli({"db", "backup", "--db", dbFile(r)}).code, 2);
    }

    // The masks set one position each to show which command it locks. Positions 1, 2 and 3 lock
    // deleting, 4 import, 6 copying over LAN, and 5 and 9 the database operations.
    void restrictionsRefuseTheirCommands_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("caption");
        QTest::newRow("device delete") << "001000000" << QStringList{"device", "delete", "1001", "--reason", "wycofany"}
                                       << "Usuwanie pomiarów i urządzeń";
        QTest::newRow("measurements delete")
            << "100000000" << QStringList{"measurements", "delete", "--channels", "all", "--all", "--reason", "pomyłka"}
            << "Usuwanie pomiarów i urządzeń";
        // Copying itself is not locked here, but --delete removes data, so the restriction on
        // deleting applies to it too.
        QTest::newRow("lan copy --delete") << "010000000" << QStringList{"lan", "copy", "--ip", "127.0.0.1", "--delete"}
                                           << "Usuwanie pomiarów i urządzeń";
        QTest::newRow("import") << "000100000" << QStringList{"import", "x.csv"} << "Wczytywanie z pliku";
        QTest::newRow("lan copy") << "000001000" << QStringList{"lan", "copy", "--ip", "127.0.0.1"}
                                  << "Pobieranie przez LAN";
        QTest::newRow("db backup") << "000000001" << QStringList{"db", "backup", "k.sqlite"}
                                   << "Operacje na bazie danych";
        QTest::newRow("db compact") << "000010000" << QStringList{"db", "compact"} << "Operacje na bazie danych";
        QTest::newRow("a stored value that is not valid")
            << "invalid" << QStringList{"db", "compact"} << "Operacje na bazie danych";
        // A store that cannot be read locks everything, and the message says which file.
        QTest::newRow("unreadable store, measurements")
            << "folder" << QStringList{"measurements", "delete", "--channels", "all", "--all", "--reason", "pomyłka"}
            << "Kelvara.conf";
        QTest::newRow("unreadable store, devices")
            << "folder" << QStringList{"device", "delete", "--all", "--reason", "wycofany"} << "Kelvara.conf";
        QTest::newRow("unreadable store, import")
            << "folder" << QStringList{"import", "x.csv"} << "Wczytywanie z pliku";
    }
    void restrictionsRefuseTheirCommands()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, args);
        QFETCH(QString, caption);
        ReportDb r;
        fill(r);
        if (mask == QLatin1String("invalid")) {
            QSettings s = store();
            // 8 - 7 = 1 is not a multiple of 13, so the value matches no mask and everything is
            // locked.
            s.setValue(QStringLiteral("sec"), 8);
            s.sync();
        } else if (mask == QLatin1String("folder")) {
            // A folder in place of the settings file makes the store unreadable, whatever rights
            // the user running the tests has.
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Korvan/Kelvara.conf"))));
        } else {
            restrict(mask);
        }
        // "lan copy" takes --db only with --import; it must be refused before any network step.
        const Result res = cli(args.first() == QLatin1String("lan") ? args : args + QStringList{"--db", dbFile(r)});
        // A refusal ends with 1 and not 2, as the command itself was well formed.
        QCOMPARE(res.code, 1);
        QVERIFY2(res.err.contains(caption), qPrintable(res.err));
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 8);
        QCOMPARE(count(r, "SELECT count(*) FROM devices"), 2);
    }

    void otherRestrictionsLeaveACommandAlone()
    {
        ReportDb r;
        fill(r);
        // Positions 1 to 3 are clear and the other six are set, so a deletion that succeeds shows
        // that no other restriction spills over to it.
        restrict(QStringLiteral("000111111")); // everything but deleting
        const Result res = cli({"device", "delete", "1001", "--reason", "wycofany", "--db", dbFile(r)});
        QVERIFY2(res.code == 0, qPrintable(res.err));
        QCOMPARE(count(r, "SELECT count(*) FROM devices"), 1);
    }
};

QTEST_GUILESS_MAIN(TestAdminCli)
#include "tst_admincli.moc"
