// The scheduled download as a service when its database fails under it: another program holding
// the file, a server that ends the session. The service keeps downloading, the files wait in the
// archive, and a later pass imports them; only a signal ends it.
#include "core/alarms/alarmservice.h"
#include "core/app/datafolderlock.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/sqliteconnection.h"
#include "core/lan/pendingimports.h"
#include "core/lan/scheduler.h"
#include "core/lan/schedulerimport.h"
#include "support/loggersimprocess.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>

namespace {

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

const QString kFile = QStringLiteral("TQ151_1001_20240101_0000.csv"); // what the simulator generates first

// What a run of passes did: the log ("level text"), the passes, and how often the alarm step ran.
struct Passes
{
    QStringList log;
    QList<lan::Scheduler::PassResult> passes;
    int alarmSteps = 0;
    bool ended = false;
    bool logged(const QString &part) const
    {
        return std::any_of(log.cbegin(), log.cend(), [&](const QString &l) { return l.contains(part); });
    }
};

} // namespace

class TestServiceDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_case = 0;

    // A data folder with one ticked task on the logger at `port`; returns the case's folder.
    QString caseFolder(quint16 port)
    {
        const QString root = m_dir.filePath(QStringLiteral("case%1/").arg(++m_case));
        QDir().mkpath(root + "data");
        QDir().mkpath(root + "storage");
        writeFile(root + "data/timetable.ini", "[a]\nIP=127.0.0.1\nct=UDP\n");
        writeFile(root + "data/cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + QByteArray::number(port) + "\nState=1\n");
        writeFile(root + "data/Kelvara.ini", "[Konfiguracja]\ncsvfolder=" + root.toUtf8() + "storage\n");
        return root;
    }

    // The service's scheduler in this process on the case's folder, its database at `location`,
    // a pass every 50 ms, until `count` passes finished. `setup` may hook into the passes.
    Passes runPasses(const QString &root, const QString &location, int count,
                     const std::function<void(lan::Scheduler &, Passes &)> &setup)
    {
        TinifilePlus config(root + "data/Kelvara.ini");
        Database db;
        db.setBusyTimeout(200); // another program's lock is met at once, not after ten seconds
        app::JobContext context;
        context.folders.dataFolder = root + "data/";
        context.folders.programFolder = context.folders.productFolder = TestEnv::binDir();
        context.folders.deviceCfgFolder = TestEnv::binDir() + "devicecfg/";
        context.config = &config;
        context.db = &db;
        lan::SchedulerSettings settings;
        settings.storageFolder = root + "storage";
        settings.localPort = 0;
        settings.timings = lan::ProtocolTimings::forReplyMs(600);
        settings.taskGapMs = 10;
        settings.intervalMs = 50;
        settings.service = true;
        settings.database = location;

        Passes r;
        lan::Scheduler s(context, settings);
        auto line = [&r](const QString &text, app::LogLevel level) {
            r.log << QString::number(int(level)) + ' ' + text;
        };
        connect(&s, &lan::Scheduler::logged,
                [&](const QString &text, bool, app::LogLevel level) { line(text, level); });
        s.setImportStep(lan::ScheduledImport(context, true, QStringLiteral("pl"), line));
        alarms::AlarmService alarms(context, QLatin1Char(','));
        s.setAlarmStep([&](const lan::Scheduler::PassResult &pass, const lan::Scheduler::LogLine &log) {
            ++r.alarmSteps;
            alarms.afterPass(pass, log);
        });
        connect(&s, &lan::Scheduler::passFinished, [&](const lan::Scheduler::PassResult &p) { r.passes << p; });
        connect(&s, &lan::Scheduler::ended, [&] { r.ended = true; });
        setup(s, r);
        s.start();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.ended || r.passes.size() >= count, 45000); }();
        s.close();
        return r;
    }

    // A database file with its tables in the case's folder; empty when it could not be made.
    static QString madeFile(const QString &root)
    {
        Database made;
        return made.OpenBase(root + "db.sqlite") ? root + "db.sqlite" : QString();
    }

    static int valuesIn(const QString &location)
    {
        const std::unique_ptr<db::Connection> c = Database::openConnection(location, true);
        return c->execAndGet("SELECT COUNT(*) FROM meas").getInt();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Another program holds the file with BEGIN EXCLUSIVE: from before the service's first pass
    // (so the database cannot even be opened), or from the middle of a pass (so the import meets
    // it). The pass logs it and keeps the file pending; the next pass imports it.
    void fileLockedDuringAPass_data()
    {
        QTest::addColumn<bool>("beforeFirstPass");
        QTest::newRow("locked before the service opens it") << true;
        QTest::newRow("locked while the pass copies") << false;
    }
    void fileLockedDuringAPass()
    {
        QFETCH(bool, beforeFirstPass);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "5"}));
        const QString root = caseFolder(sim.port());
        const QString location = madeFile(root);
        QVERIFY(!location.isEmpty());
        db::SqliteConnection holder(location, SQLITE_OPEN_READWRITE, 0);
        if (beforeFirstPass)
            holder.exec("BEGIN EXCLUSIVE");

        const Passes r = runPasses(root, location, 2, [&](lan::Scheduler &s, Passes &p) {
            connect(&s, &lan::Scheduler::logged, [&](const QString &text) {
                if (!beforeFirstPass && p.passes.isEmpty() && text == "Start pobierania plików")
                    holder.exec("BEGIN EXCLUSIVE");
            });
            connect(&s, &lan::Scheduler::passFinished, [&] {
                if (p.passes.size() == 1)
                    holder.exec("ROLLBACK");
            });
        });

        QVERIFY(!r.ended); // the service goes on
        QCOMPARE(r.passes.size(), 2);
        const QString archived = QDir::toNativeSeparators(root + "storage/" + kFile);
        // The first pass emptied the logger into the archive and kept the file for its import.
        QCOMPARE(sim.count("DeleteF"), 1);
        const lan::Scheduler::PassResult &first = r.passes[0];
        QVERIFY2(first.importsHeld.contains("Baza danych jest zajęta przez inny program"),
                 qPrintable(first.importsHeld));
        QCOMPARE(first.notImported, QStringList{root + "storage/" + kFile});
        QVERIFY(first.failed());
        QVERIFY2(r.logged("3 Baza danych jest zajęta"), qPrintable(r.log.join('\n')));
        QVERIFY(r.logged("4 Plik czeka na import: " + archived));
        // The second pass finds the logger empty and imports the file that waited.
        const lan::Scheduler::PassResult &second = r.passes[1];
        QCOMPARE(second.retried.size(), 1);
        QVERIFY(second.retried[0].imported);
        QVERIFY(second.notImported.isEmpty());
        QVERIFY2(!second.failed(), qPrintable(r.log.join('\n')));
        QCOMPARE(r.alarmSteps, 2);
        QCOMPARE(valuesIn(location), 5); // one channel, five records
        QVERIFY(lan::PendingImports(root + "data/").paths().isEmpty());
    }

    // The server ends the service's session (as a restart does): between two passes, or while a
    // pass copies. The next pass connects again, imports what waited, and the alarms run on the
    // new connection.
    void serverSessionEnded_data()
    {
        QTest::addColumn<bool>("duringThePass");
        QTest::newRow("between passes") << false;
        QTest::newRow("while the pass copies") << true;
    }
    void serverSessionEnded()
    {
        KELVARA_REQUIRE_PG();
        QFETCH(bool, duringThePass);
        QString error;
        const QString location = PgTestServer::freshDatabase(QStringLiteral("kelvara_servicedb"), &error);
        QVERIFY2(!location.isEmpty(), qPrintable(error));
        // The logger keeps its file, so that every pass brings it again.
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "5", "--delete-reply", "success"}));
        const QString root = caseFolder(sim.port());
        const std::unique_ptr<db::Connection> admin = Database::openConnection(location, false);
        auto endSessions = [&] {
            db::Statement q(*admin,
                            "SELECT COUNT(*) FROM (SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                            "WHERE datname = current_database() AND pid <> pg_backend_pid()) AS ended");
            QVERIFY(q.executeStep());
            QCOMPARE(q.getColumn(0).getInt(), 1); // the service's one connection
        };

        int alarmErrorsBeforeReconnect = -1;
        const Passes r = runPasses(root, location, 2, [&](lan::Scheduler &s, Passes &p) {
            connect(&s, &lan::Scheduler::logged, [&](const QString &text) {
                if (duringThePass && p.passes.isEmpty() && text == "Start pobierania plików")
                    endSessions();
            });
            connect(&s, &lan::Scheduler::passFinished, [&] {
                if (p.passes.size() != 1)
                    return;
                alarmErrorsBeforeReconnect = int(p.log.filter("Błąd oceny alarmów").size());
                if (!duringThePass)
                    endSessions();
            });
        });

        QVERIFY(!r.ended);
        QCOMPARE(r.passes.size(), 2);
        if (duringThePass) {
            // The import met the ended session: its file waited, and the next pass took it.
            QVERIFY2(!r.passes[0].importsHeld.isEmpty(), qPrintable(r.log.join('\n')));
            QCOMPARE(r.passes[0].notImported.size(), 1);
            QCOMPARE(r.passes[1].retried.size(), 1);
            QVERIFY(r.passes[1].retried[0].imported);
        }
        const lan::Scheduler::PassResult &last = r.passes.last();
        QCOMPARE(last.tasks.size(), 1);
        QCOMPARE(last.tasks[0].files.size(), 1);
        QVERIFY2(last.tasks[0].passed() && !last.failed(), qPrintable(r.log.join('\n')));
        QVERIFY2(r.logged("4 Połączenie z bazą danych zostało przerwane; ponowne łączenie"),
                 qPrintable(r.log.join('\n')));
        // The alarms after the new connection ran without an error.
        QCOMPARE(int(r.log.filter("Błąd oceny alarmów").size()), alarmErrorsBeforeReconnect);
        QCOMPARE(r.alarmSteps, 2);
        QCOMPARE(valuesIn(location), 5);
    }

    // kelvara-cli schedule started while another program holds the database: not wrong use (the
    // unit would never start it again), so it does not exit 2; it downloads, keeps the file for
    // its import and waits for the next pass. A signal ends it normally; the next run imports.
    void serviceStartedWhileTheFileIsLocked()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "5"}));
        const QString root = caseFolder(sim.port());
        const QString location = madeFile(root);
        QVERIFY(!location.isEmpty());
        auto holder = std::make_unique<db::SqliteConnection>(location, SQLITE_OPEN_READWRITE, 0);
        holder->exec("BEGIN EXCLUSIVE");

        QProcess p;
        p.start(TestEnv::program("kelvara-cli"), {"--data-dir", root + "data", "--lang", "pl", "schedule", "--register",
                                                  "--local-port", "0", "--reply-timeout", "600", "--db", location});
        QVERIFY(p.waitForStarted());
        QByteArray err;
        // Opening waits out the program's ten-second busy timeout before it gives up.
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("Plik czeka na import")
                                     || p.state() == QProcess::NotRunning,
                                 40000);
        QVERIFY2(p.state() == QProcess::Running,
                 qPrintable(QString::fromUtf8(err) + "\nexit " + QString::number(p.exitCode())));
        QVERIFY2(err.contains("Baza danych jest zajęta przez inny program"), err.constData());
        QCOMPARE(sim.count("DeleteF"), 1);
        holder.reset();
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        const ProgramRun next =
            runProgram("kelvara-cli", {"--data-dir", root + "data", "--lang", "pl", "schedule", "--once", "--register",
                                       "--local-port", "0", "--reply-timeout", "600", "--db", location});
        QVERIFY2(next.code == 0, qPrintable(next.out + next.err));
        QVERIFY(next.out.contains("Ponowny import pliku"));
        QCOMPARE(valuesIn(location), 5);
    }

    // A service started on a data folder another program works on says so, and runs.
    void aDataFolderInUseIsSaid()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "5"}));
        const QString root = caseFolder(sim.port());
        const QString location = madeFile(root);
        app::DataFolderLock window;
        QVERIFY(window.take(root + "data"));
        const ProgramRun r =
            runProgram("kelvara-cli", {"--data-dir", root + "data", "--lang", "pl", "schedule", "--once", "--register",
                                       "--local-port", "0", "--reply-timeout", "600", "--db", location});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.err.contains("jest już używany przez"), qPrintable(r.err));
        QCOMPARE(valuesIn(location), 5);
    }

    // A second scheduled service on the database of a running one, from this machine or (for a
    // server) any other, is refused with exit status 2, which the unit does not restart; the
    // first one goes on.
    void aSecondServiceOnOneDatabaseIsRefused_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("database file") << false;
        QTest::newRow("database on a server") << true;
    }
    void aSecondServiceOnOneDatabaseIsRefused()
    {
        QFETCH(bool, server);
        QString location;
        if (server) {
            KELVARA_REQUIRE_PG();
            QString error;
            location = PgTestServer::freshDatabase(QStringLiteral("kelvara_servicedb_two"), &error);
            QVERIFY2(!location.isEmpty(), qPrintable(error));
        }
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "5", "--delete-reply", "success"}));
        const QString root = caseFolder(sim.port());
        if (!server)
            location = madeFile(root);
        const QStringList args{"--data-dir",   root + "data", "--lang",          "pl",  "schedule", "--register",
                               "--local-port", "0",           "--reply-timeout", "600", "--db",     location};
        QProcess first;
        first.start(TestEnv::program("kelvara-cli"), args);
        QVERIFY(first.waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += first.readAllStandardOutput()).contains("Koniec pobierania plików")
                                     || first.state() == QProcess::NotRunning,
                                 30000);
        QVERIFY2(first.state() == QProcess::Running, out.constData());

        const int lists = sim.count("ListFil");
        const ProgramRun second = runProgram("kelvara-cli", QStringList(args) << "--once");
        QCOMPARE(second.code, 2);
        QVERIFY2(second.err.contains("Pobieranie cykliczne tej bazy danych już działa"), qPrintable(second.err));
        QCOMPARE(sim.count("ListFil"), lists); // the second one asked the logger nothing

        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitCode(), 0);
        // Once the first has ended, the database is free for the next one.
        const ProgramRun third = runProgram("kelvara-cli", QStringList(args) << "--once");
        QVERIFY2(third.code == 0, qPrintable(third.out + third.err));
    }
};

QTEST_GUILESS_MAIN(TestServiceDatabase)
#include "tst_servicedatabase.moc"
