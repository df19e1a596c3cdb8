// The same commands on the embedded file and on a PostgreSQL server give the same answers; the
// server keeps what several programs write at once, and refuses writes of a role that may only
// read with a message instead of a crash.
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmstore.h"
#include "core/app/startup.h"
#include "core/audit/auditlog.h"
#include "core/db/database.h"
#include "core/db/databasecopy.h"
#include "core/db/databaseerror.h"
#include "core/db/sqldialect.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/importer.h"
#include "core/report/reportalarms.h"
#include "core/report/reportsettings.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/loggersimprocess.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"
#include "support/teststartup.h"
#include "ui/channeltablemodel.h"
#include "ui/devicetree.h"
#include "ui/reportpage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTreeWidgetItem>
#include <QUrlQuery>
#include <QtTest>

#include <libpq-fe.h>

namespace {

// Registers every new logger without asking.
class RegisteringPrompts : public ImportPrompts
{
public:
    bool askRegistration(const QString &, qint64, int channels, Registration &reg) override
    {
        for (int i = 0; i < channels; ++i)
            reg.channels[i].name = QStringLiteral("k%1").arg(i + 1);
        return true;
    }
    bool askMismatchContinue(const QString &) override { return false; }
    void warn(const QString &text) override { warnings << text; }
    QStringList warnings;
};

} // namespace

class TestEngines : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;   // the database file
    QString m_server; // the server database holding the same imports
    QStringList m_logs;

    ProgramRun cli(const QStringList &args, int timeoutMs = 120000)
    {
        return runProgram("kelvara-cli", QStringList{"--data-dir", m_dir.filePath("data"), "--lang", "pl"} + args,
                          timeoutMs);
    }
    QString generate(LoggerFileGenerator::Options o, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        const auto r = LoggerFileGenerator(o).writeFile(path);
        return r.error.isEmpty() ? path : QString();
    }
    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing %1)").arg(path);
    }
    // Every CSV file a report wrote into dir, by name, in one text.
    static QString folderText(const QString &dir)
    {
        QString text;
        const QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
        for (const QString &name : names)
            text += QStringLiteral("== ") + name + QLatin1Char('\n') + readAll(QDir(dir).filePath(name));
        return text;
    }
    // What a report command gives on a database: its output and every file it wrote.
    QString reportOf(const QString &db, const QStringList &args)
    {
        QTemporaryDir out;
        QStringList a = QStringList{"report", "--db", db} + args;
        for (QString &s : a)
            s.replace(QStringLiteral("OUT"), out.path());
        const ProgramRun r = cli(a);
        return QStringLiteral("exit %1\n").arg(r.code) + r.out + r.err + folderText(out.path());
    }
    static void sql(const QString &uri, const QByteArray &statement)
    {
        PGconn *c = PQconnectdb(uri.toUtf8().constData());
        PGresult *r = PQexec(c, statement.constData());
        const ExecStatusType s = PQresultStatus(r);
        const QByteArray why = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
        QVERIFY2(s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK, why.constData());
    }

    // A small database with something in every table of the program: values (one without a
    // value or event), limits, the alarm log with texts that need escaping, the evaluation's
    // state and unsent mail beside a sent message.
    static void fillEveryTable(const QString &location)
    {
        Database db;
        QVERIFY(db.OpenBase(location));
        db.exec("INSERT INTO devices (deviceID, type, name) VALUES (4004, 'TQ152', 'Chłodnia \\ A')");
        db.exec("INSERT INTO channels (rowid, devid, channel, munit, report, color, name) VALUES "
                "(7, 4004, 1, '°C', 1, 255, 'T1'), (9, 4004, 2, '%', 0, 65280, 'H')");
        db.exec("INSERT INTO meas (pid, date, event, value) VALUES (7, '2024-03-01 10:00:00', 5, 4.25), "
                "(7, '2024-03-01 10:05:00', 5, 9.5), (9, '2024-03-01 10:00:00', NULL, NULL)");
        db::Connection &c = db.connection();
        alarms::AlarmStore store(c);
        store.setLimits({7, 2.0, 8.0, 15});
        store.setLimits({9, std::nullopt, 70.5, 0});
        alarms::Alarm a;
        a.kind = alarms::Kind::Limit;
        a.deviceId = 4004;
        a.pid = 7;
        a.deviceName = "Chłodnia \\ A";
        a.channelName = "T1\ttab";
        a.side = "upper";
        a.limit = 8;
        a.extreme = 9.5;
        a.start = QDateTime(QDate(2024, 3, 1), QTime(10, 5));
        a.raised = QDateTime(QDate(2024, 3, 1), QTime(10, 25));
        const qint64 first = store.record(a);
        QVERIFY(store.acknowledge(first, "anna", QDateTime(QDate(2024, 3, 1), QTime(11, 0))));
        alarms::Alarm silent;
        silent.kind = alarms::Kind::Silent;
        silent.task = "Magazyn";
        silent.reason = "brak odpowiedzi\nod rejestratora";
        silent.raised = QDateTime(QDate(2024, 3, 2), QTime(8, 0));
        store.record(silent);
        c.exec("DELETE FROM alarm_seen");
        c.exec("INSERT INTO alarm_seen (pid, last_time) VALUES (7, '2024-03-01 10:05:00')");
        c.exec("INSERT INTO alarm_excursion (pid, side, start_time, extreme, alarm_id) "
               "VALUES (7, 'upper', '2024-03-01 10:05:00', 9.5, 1)");
        c.exec("INSERT INTO alarm_task (task, failures, deviceid) VALUES ('Magazyn', 3, 4004)");
        alarms::Outbox outbox(c);
        // A pass's changes make one message: two passes, two messages.
        outbox.queue({{alarms::Change::Raised, a}});
        outbox.queue({{alarms::Change::Raised, silent}});
        c.exec("UPDATE alarm_mail SET sent = '2024-03-02 08:01:00' WHERE id = (SELECT min(id) FROM alarm_mail)");
        // Two chained entries, one without an old value, and a replaced value in the history.
        db::Transaction t(c);
        audit::AuditLog log(c, [] { return QDateTime(QDate(2024, 3, 2), QTime(9, 0), QTimeZone("Europe/Warsaw")); },
                            {"anna", "lab-1", "1.0.0.0"});
        log.append({"import", "4004", std::nullopt, "3 values", std::nullopt});
        log.append({"device.edit", "4004", "Chłodnia", "Chłodnia \\ A", "nowa nazwa\n"});
        c.exec(
            "INSERT INTO audit_history (pid, date, event, value, entry) VALUES (7, '2024-03-01 10:00:00', 5, 3.5, 1)");
        t.commit();
    }
    // Values of channel 1, a minute apart within one hour.
    static void insertValues(Database &db, const QList<double> &values)
    {
        db::Statement q(db.connection(), "INSERT INTO meas (pid, date, event, value) VALUES (1, :d, 5, :v)");
        for (int i = 0; i < values.size(); ++i) {
            q.reset();
            q.bind(":d", QStringLiteral("2024-05-01 10:%1:00").arg(i, 2, 10, QLatin1Char('0')));
            q.bind(":v", values[i]);
            q.exec();
        }
    }

    // The server location as a role that logs in without a password.
    static QString asRole(const QString &location, const char *role)
    {
        QUrl url(location);
        QUrlQuery query(url);
        query.removeAllQueryItems("user");
        query.removeAllQueryItems("password");
        query.addQueryItem("user", role);
        url.setQuery(query);
        return url.toString();
    }

    // Every row of every table of the program, in one text, the same on both engines. A copy
    // between them records itself in the audit log of each, so that the logs of the two differ
    // by design: a copy is compared without it.
    static QString contents(const QString &location, bool withLog = true)
    {
        const auto c = Database::openConnection(location, true);
        QString out;
        for (const QString &table : Database::programTables()) {
            if (!Database::tableNames(*c).contains(table) || (!withLog && table == QLatin1String("audit_log")))
                continue;
            db::Statement q(*c, QStringLiteral("SELECT * FROM %1").arg(table));
            QStringList rows;
            while (q.executeStep()) {
                QStringList row;
                for (int i = 0; i < q.getColumnCount(); ++i) {
                    const db::Column v = q.getColumn(i);
                    row << (v.isNull()                             ? QStringLiteral("NULL")
                            : v.getType() == db::ColumnType::Float ? QString::number(v.getDouble(), 'g', 17)
                                                                   : v.text());
                }
                rows << row.join(QLatin1Char('|'));
            }
            rows.sort();
            out += QStringLiteral("== %1 (%2)\n").arg(table).arg(rows.size()) + rows.join(QLatin1Char('\n')) + '\n';
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        KELVARA_REQUIRE_PG();
        QVERIFY(QDir().mkpath(m_dir.filePath("data")));
        // Two loggers, a checksum fault, a missing value mark, a numbering gap, and a second file
        // of the first logger whose times overlap the first's with other values: the later file's
        // values replace the earlier ones on both engines alike.
        LoggerFileGenerator::Options a;
        a.id = 1001;
        a.channels = 2;
        a.records = 3000;
        a.intervalSeconds = 47;
        a.start = QDateTime(QDate(2024, 1, 1), QTime(22, 10));
        a.wrongChecksumAt = {10};
        a.missingEvery = 97;
        a.gapBefore = {200};
        LoggerFileGenerator::Options b = a;
        b.id = 2002;
        b.channels = 3;
        b.records = 1500;
        b.intervalSeconds = 120;
        b.decimals = 2;
        b.seed = 7;
        b.wrongChecksumAt = {};
        LoggerFileGenerator::Options c = a;
        c.start = QDateTime(QDate(2024, 1, 2), QTime(12, 0));
        c.seed = 3;
        c.wrongChecksumAt = {};
        c.gapBefore = {};
        m_logs = {generate(a, "a.txt"), generate(b, "b.txt"), generate(c, "c.txt")};
        QVERIFY(!m_logs.contains(QString()));

        m_file = m_dir.filePath("k.sqlite");
        QString error;
        m_server = PgTestServer::freshDatabase("kelvara_engines", &error);
        QVERIFY2(!m_server.isEmpty(), qPrintable(error));
        for (const QString &db : {m_file, m_server}) {
            const ProgramRun first = cli({"import", "--db", db, "--register", "--crc", m_logs[0], m_logs[1]});
            QVERIFY2(first.code == 1 || first.code == 0, qPrintable(first.err));
            const ProgramRun second = cli({"import", "--db", db, m_logs[2]});
            QVERIFY2(second.code == 0, qPrintable(second.out + second.err));
        }
    }

    // One table of report cases; each runs on both engines and must give the same output and
    // the same files, and a non-trivial one.
    void reportsAreTheSameOnBothEngines_data()
    {
        QTest::addColumn<QStringList>("args");
        const QStringList all{"--channels", "all"};
        QTest::newRow("statistics, everything") << all + QStringList{"--all", "--stats"};
        for (const char *group : {"none", "avg", "min", "max"})
            for (const char *per : {"day", "hour", "minute"}) {
                if (QByteArray(group) == "none" && QByteArray(per) != "day")
                    continue;
                QTest::addRow("%s per %s", group, per)
                    << all + QStringList{"--all", "--group", group, "--per", per, "--channel-csv", "OUT"};
            }
        QTest::newRow("newest first, precision 3")
            << all + QStringList{"--all", "--group",        "avg",     "--per",         "hour", "--precision",
                                 "3",     "--newest-first", "--stats", "--channel-csv", "OUT"};
        QTest::newRow("range ending at midnight")
            << all + QStringList{"--from",  "2024-01-02 00:00:00", "--to", "2024-01-03 00:00:00",
                                 "--stats", "--channel-csv",       "OUT"};
        QTest::newRow("last hours")
            << all + QStringList{"--last",        "5",  "hours", "--now", "2024-01-02 14:00:00", "--stats",
                                 "--channel-csv", "OUT"};
        QTest::newRow("summary table, hourly averages")
            << all + QStringList{"--all", "--group", "avg", "--per", "hour", "--summary-csv", "OUT/sum.csv"};
        QTest::newRow("summary table, raw values")
            << all + QStringList{"--from",        "2024-01-02 10:00:00", "--to", "2024-01-02 16:00:00",
                                 "--summary-csv", "OUT/sum.csv"};
        QTest::newRow("excursions") << all + QStringList{"--all",   "--stats", "--excursions", "--lower", "19",
                                                         "--upper", "23"};
    }
    void reportsAreTheSameOnBothEngines()
    {
        QFETCH(QStringList, args);
        const QString onFile = reportOf(m_file, args);
        const QString onServer = reportOf(m_server, args);
        QVERIFY2(onFile.startsWith("exit 0\n") && onFile.size() > 200, qPrintable(onFile.left(400)));
        QCOMPARE(onServer, onFile);
    }

    void maintenanceIsTheSameOnBothEngines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("device list") << QStringList{"device", "list"};
        QTest::newRow("check") << QStringList{"db", "check"};
    }
    void maintenanceIsTheSameOnBothEngines()
    {
        QFETCH(QStringList, args);
        const ProgramRun f = cli(args + QStringList{"--db", m_file});
        const ProgramRun s = cli(args + QStringList{"--db", m_server});
        QCOMPARE(f.code, 0);
        QCOMPARE(s.code, f.code);
        QCOMPARE(s.out, f.out);
    }

    // A copy to a server and back keeps every value; deleting on both copies deletes the same.
    void copiesAndDeletionsKeepTheEnginesEqual()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_copy", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString file = m_dir.filePath("copy.sqlite");
        ProgramRun r = cli({"db", "copy", "--from", m_file, "--to", server});
        QVERIFY2(r.code == 0 && r.out.contains("pomiary: "), qPrintable(r.out + r.err));
        r = cli({"db", "copy", "--from", server, "--to", file});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        // Into a target that holds data, nothing is copied.
        r = cli({"db", "copy", "--from", file, "--to", server});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("nie jest pusta"), qPrintable(r.err));

        const QStringList stats{"--channels", "all", "--all", "--stats"};
        QCOMPARE(reportOf(server, stats), reportOf(m_file, stats));
        QCOMPARE(reportOf(file, stats), reportOf(m_file, stats));

        for (const QString &db : {file, server}) {
            r = cli({"measurements", "delete", "--reason", "pomyłka", "--db", db, "--channels", "all", "--from",
                     "2024-01-02 03:00:00", "--to", "2024-01-02 09:00:00"});
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            r = cli({"device", "delete", "--reason", "wycofany", "--db", db, "2002"});
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        }
        const QString after = reportOf(file, stats);
        QVERIFY(after != reportOf(m_file, stats));
        QCOMPARE(reportOf(server, stats), after);
        QCOMPARE(cli({"device", "list", "--db", server}).out, cli({"device", "list", "--db", file}).out);
    }

    // Two programs importing files of the same new logger and of another one at the same time,
    // while a third reports: every value arrives once, each logger is registered once.
    void concurrentImportsLoseNothing()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_many", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString file = m_dir.filePath("many.sqlite");
        auto start = [&](const QStringList &args) {
            auto *p = new QProcess(this);
            p->start(TestEnv::program("kelvara-cli"),
                     QStringList{"--data-dir", m_dir.filePath("data"), "--lang", "pl"} + args);
            return p;
        };
        QList<QProcess *> running;
        running << start({"import", "--db", server, "--register", m_logs[0], m_logs[1]})
                << start({"import", "--db", server, "--register", m_logs[2], m_logs[1]});
        for (int i = 0; i < 3; ++i)
            running << start({"report", "--db", server, "--channels", "all", "--all", "--stats"});
        for (QProcess *p : running) {
            QVERIFY(p->waitForFinished(180000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() <= 1,
                     qPrintable(QString::fromUtf8(p->readAllStandardError())));
        }
        // The same files one after another into a file: the reference.
        QCOMPARE(cli({"import", "--db", file, "--register", m_logs[0], m_logs[1]}).code, 0);
        QCOMPARE(cli({"import", "--db", file, m_logs[2], m_logs[1]}).code, 0);
        const QStringList stats{"--channels", "all", "--all", "--stats"};
        const QString expected = reportOf(file, stats);
        QVERIFY(expected.startsWith("exit 0"));
        QCOMPARE(reportOf(server, stats), expected);
        QCOMPARE(cli({"device", "list", "--db", server}).out, cli({"device", "list", "--db", file}).out);
        QCOMPARE(cli({"db", "check", "--db", server}).out, QString("ok\n"));
    }

    // A role that may only read runs reports; every write is refused with the server's reason.
    void readOnlyRoleReportsButCannotWrite()
    {
        // The alarm log exists (made by a role that may write) before the reader is let in.
        QCOMPARE(cli({"alarms", "--db", m_server}).code, 0);
        sql(PgTestServer::adminUri(), "DROP ROLE IF EXISTS kelvara_reader");
        sql(PgTestServer::adminUri(), "CREATE ROLE kelvara_reader LOGIN");
        sql(m_server, "GRANT SELECT ON ALL TABLES IN SCHEMA public TO kelvara_reader");
        const QString reader = asRole(m_server, "kelvara_reader");
        const QStringList stats{"--channels", "all", "--all", "--stats"};
        QCOMPARE(reportOf(reader, stats), reportOf(m_server, stats));
        const ProgramRun alarms = cli({"alarms", "--db", reader});
        QVERIFY2(alarms.code == 0, qPrintable(alarms.out + alarms.err));

        // Values the database does not hold yet, of a logger it knows.
        LoggerFileGenerator::Options later;
        later.id = 1001;
        later.start = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
        const QString newer = generate(later, "later.txt");
        QVERIFY(!newer.isEmpty());
        const ProgramRun import = cli({"import", "--db", reader, newer});
        QVERIFY2(import.code == 1, qPrintable(import.out + import.err));
        QVERIFY2(import.err.contains("permission denied") || import.out.contains("permission denied"),
                 qPrintable(import.out + import.err));
        const ProgramRun del = cli({"device", "delete", "--reason", "wycofany", "--db", reader, "1001"});
        QCOMPARE(del.code, 1);
        QVERIFY2(del.err.contains("permission denied"), qPrintable(del.out + del.err));
        QCOMPARE(reportOf(reader, stats), reportOf(m_server, stats));
    }

    // A server that asks a password the location does not carry: the message says where the
    // password goes, without showing any.
    void aMissingPasswordIsExplained()
    {
        QUrl url(PgTestServer::overTcp(m_server));
        QUrlQuery query(url);
        query.removeAllQueryItems("password");
        url.setQuery(query);
        const ProgramRun r = cli({"device", "list", "--db", url.toString()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("~/.pgpass"), qPrintable(r.err));
    }

    // Two records of one file with the same time: on both engines the later one's values stay
    // (on the server the batch then takes the sorted merge, not the straight copy).
    void aRepeatedTimeKeepsTheLaterValueOnBothEngines()
    {
        const QString path = m_dir.filePath("repeat.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1;2024-01-01;00:00:00;4;x;4545;AAAA\r\n"
                "2;2024-01-01;00:00:01;5;1;10;AAAA\r\n"
                "3;2024-01-01;00:00:02;5;2;20;AAAA\r\n"
                "4;2024-01-01;00:00:01;5;3;;AAAA\r\n"
                "5;2024-01-01;00:00:03;5;4;40;AAAA\r\n");
        f.close();
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_repeat", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString file = m_dir.filePath("repeat.sqlite");
        QStringList results;
        for (const QString &db : {file, server}) {
            const ProgramRun r = cli({"import", "--db", db, "--register", path});
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            results << r.out;
        }
        QCOMPARE(results[1], results[0]);
        const QStringList rows{"--channels", "all", "--all", "--channel-csv", "OUT"};
        const QString onFile = reportOf(file, rows);
        QVERIFY2(onFile.contains("\"2024-01-01 00:00:01\",\"2024-01-01 00:00:01\",\"3\""), qPrintable(onFile));
        QCOMPARE(reportOf(server, rows), onFile);
    }

    // A file imported again says that nothing was new; a file with the same times and some
    // other values says which replaced another value. Each channel and time is counted once, by
    // the file's last value for it against what the database held before the file, on both
    // engines, in batches of one record (a repeated time then comes in another batch than the
    // value it replaces) and of the whole file.
    void anImportCountsNewUnchangedAndChangedValues()
    {
        const QByteArray id = "1;2024-03-01;00:00:00;4;x;4545;AAAA\r\n";
        auto write = [&](const QString &name, const QByteArray &records) {
            QFile f(m_dir.filePath(name));
            [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
            f.write(id + records);
            return f.fileName();
        };
        // 00:01 twice: its later values replace the earlier ones.
        const QString first = write("first.csv", "2;2024-03-01;00:01:00;5;1.5;10;AAAA\r\n"
                                                 "3;2024-03-01;00:02:00;5;2.5;20;AAAA\r\n"
                                                 "4;2024-03-01;00:01:00;5;3.5;11;AAAA\r\n"
                                                 "5;2024-03-01;00:03:00;5;4.5;40;AAAA\r\n");
        // The same times with other values: 00:01 first keeps channel 1's value and changes channel
        // 2's, then changes channel 1's too; 00:02 brings a missing-value mark (not taken: the stored
        // value stays) and a change; 00:03 is the same; 00:04 is new.
        const QString second = write("second.csv", "2;2024-03-01;00:01:00;5;3.5;12;AAAA\r\n"
                                                   "3;2024-03-01;00:02:00;5;31999;21;AAAA\r\n"
                                                   "4;2024-03-01;00:03:00;5;4.5;40;AAAA\r\n"
                                                   "5;2024-03-01;00:04:00;5;5.5;50;AAAA\r\n"
                                                   "6;2024-03-01;00:01:00;5;9.5;12;AAAA\r\n");
        const QString firstLine = "Importowano 3 rekordów (6 wartości; %1)";
        const QString secondLine = "Importowano 4 rekordów (7 wartości; %1)";
        const QList<std::pair<QString, QString>> steps{
            {first, firstLine.arg("nowe: 6, bez zmian: 0")},
            {first, firstLine.arg("nowe: 0, bez zmian: 6")},
            {second, secondLine.arg("nowe: 2, bez zmian: 2, zmienione: 3")},
            {second, secondLine.arg("nowe: 0, bez zmian: 7")},
        };
        const QString stored = "2024-03-01 00:01:00 1 9.5\n2024-03-01 00:01:00 2 12\n"
                               "2024-03-01 00:02:00 1 2.5\n2024-03-01 00:02:00 2 21\n"
                               "2024-03-01 00:03:00 1 4.5\n2024-03-01 00:03:00 2 40\n"
                               "2024-03-01 00:04:00 1 5.5\n2024-03-01 00:04:00 2 50\n";
        int n = 0;
        for (const int batchRows : {2, 20000}) {
            QString error;
            const QString server =
                PgTestServer::freshDatabase(QStringLiteral("kelvara_engines_counts%1").arg(++n), &error);
            QVERIFY2(!server.isEmpty(), qPrintable(error));
            for (const QString &location : {m_dir.filePath(QStringLiteral("counts%1.sqlite").arg(n)), server}) {
                const QString where = QStringLiteral("%1, batches of %2 values").arg(location).arg(batchRows);
                Database db;
                QVERIFY(db.OpenBase(location));
                RegisteringPrompts prompts;
                ImportOptions options;
                options.batchRows = batchRows;
                Importer importer(db, prompts, options);
                for (const auto &[file, line] : steps) {
                    logfile::CheckReport report;
                    const logfile::FileResult r = importer.importFile(file, report);
                    QVERIFY2(r.summary.section('\n', 0, 0) == line, qPrintable(where + ": " + r.summary));
                    QCOMPARE(r.valuesNew + r.valuesUnchanged + r.valuesChanged, r.valuesStored);
                }
                QVERIFY2(prompts.warnings.isEmpty(), qPrintable(prompts.warnings.join('\n')));
                // The later value wins, as it did before anything was counted.
                QString rows;
                db::Statement q(db.connection(), "SELECT m.date, c.channel, m.value, m.event FROM meas m "
                                                 "JOIN channels c ON c.rowid = m.pid ORDER BY m.date, c.channel");
                while (q.executeStep()) {
                    QCOMPARE(q.getColumn(3).getInt(), 5);
                    rows += q.getColumn(0).text() + ' ' + QString::number(q.getColumn(1).getInt()) + ' '
                            + QString::number(q.getColumn(2).getDouble()) + '\n';
                }
                QVERIFY2(rows == stored, qPrintable(where + ":\n" + rows));
            }
        }
    }

    // The scheduled download writes into the server as into the file: the same logger's files
    // give the same values.
    void scheduledDownloadImportsIntoEitherEngine()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_schedule", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        QStringList reports;
        for (const QString &db : {m_dir.filePath("scheduled.sqlite"), server}) {
            LoggerSimProcess sim;
            QVERIFY(sim.start({"--generate", "2", "--records", "30"}));
            const QString data = m_dir.filePath(QStringLiteral("sched%1/").arg(reports.size()));
            const QString storage = data + "storage";
            QVERIFY(QDir().mkpath(storage));
            auto write = [&](const QString &name, const QByteArray &text) {
                QFile f(data + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(text);
            };
            write("timetable.ini", "[a]\nIP=127.0.0.1\nct=UDP\n");
            write("cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + sim.portText().toUtf8() + "\nState=1\n");
            write("Kelvara.ini", "[Konfiguracja]\ncsvfolder=" + storage.toUtf8() + "\n");
            // The scheduled download imports only loggers the database knows: one record of each,
            // long before the logger's own, registers them.
            for (const char *id : {"1001", "1002"}) {
                const QString seed = data + "seed" + id + ".csv";
                QCOMPARE(runProgram("kelvara-sim", {"generate", "--id", id, "--records", "1", "--start",
                                                    "2020-01-01 00:00:00", "--out", seed})
                             .code,
                         0);
                QCOMPARE(cli({"import", "--db", db, "--register", seed}).code, 0);
            }
            const ProgramRun r = runProgram("kelvara-cli",
                                            {"--data-dir", data, "--lang", "pl", "schedule", "--once", "--local-port",
                                             "0", "--reply-timeout", "600", "--db", db},
                                            120000);
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            reports << reportOf(db, {"--channels", "all", "--all", "--stats"});
        }
        QVERIFY2(reports[0].startsWith("exit 0\n") && reports[0].count('\n') > 2, qPrintable(reports[0]));
        QCOMPARE(reports[1], reports[0]);
    }

    // An hourly average whose double lies just below a rounding tie (19.049999999999994): the
    // file's ROUND gives 19.0, and the server must give the same, not the 19.1 its own
    // float-to-numeric cast (15 digits) would.
    void averagesRoundAsTheFileRoundsThem()
    {
        const QList<double> values{17.8, 22.0, 24.7, 23.8, 16.9, 18.5, 17.6, 15.9, 17.1, 19.1, 22.6, 15.7, 17.0, 18.0};
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_round", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString file = m_dir.filePath("round.sqlite");
        for (const QString &location : {file, server}) {
            Database db;
            QVERIFY(db.OpenBase(location));
            db.exec("INSERT INTO devices (deviceID, type, name) VALUES (7, 'TQ151', 'Komora')");
            db.exec(
                "INSERT INTO channels (devid, channel, munit, report, color, name) VALUES (7, 1, 'C', 1, 255, 'T')");
            insertValues(db, values);
        }
        const QStringList args{"--channels", "all", "--all", "--group", "avg", "--per", "hour", "--channel-csv", "OUT"};
        const QString onFile = reportOf(file, args);
        QVERIFY2(onFile.contains("\"2024-05-01 10\",\"19\""), qPrintable(onFile));
        QCOMPARE(reportOf(server, args), onFile);
    }

    // The rounded average of the same values is the same figure on both engines: ties, values
    // just below a tie, negative values, no values at all.
    void roundedAveragesAreTheSameOnBothEngines_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("just below a tie") << QList<double>{19.049999999999994} << 1 << "19";
        QTest::newRow("tie, no decimals") << QList<double>{2.5} << 0 << "3";
        QTest::newRow("negative tie") << QList<double>{-2.5} << 0 << "-3";
        QTest::newRow("below a half") << QList<double>{0.49999999999999994} << 0 << "1";
        QTest::newRow("two values") << QList<double>{1.005, 1.015} << 2 << "1.01";
        QTest::newRow("negative") << QList<double>{-1.005} << 2 << "-1.01";
        QTest::newRow("large") << QList<double>{123456789.12345678} << 3 << "123456789.123";
        QTest::newRow("many decimals") << QList<double>{0.1, 0.2} << 15 << "0.15";
        QTest::newRow("no values") << QList<double>{} << 2 << "NULL";
    }
    void roundedAveragesAreTheSameOnBothEngines()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_average", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString file = m_dir.filePath(QStringLiteral("average-%1.sqlite").arg(QTest::currentDataTag()));
        for (const QString &location : {file, server}) {
            Database db;
            QVERIFY(db.OpenBase(location));
            insertValues(db, values);
            const db::Engine engine = db.engine();
            db::Statement average(
                db.connection(),
                QStringLiteral("SELECT %1 FROM meas WHERE pid = 1").arg(db::dialect::roundedAverage(engine, digits)));
            QVERIFY(average.executeStep());
            const db::Column v = average.getColumn(0);
            // The shortest text that reads back as the same double: equal texts, equal doubles.
            QCOMPARE(v.isNull() ? QStringLiteral("NULL")
                                : QString::number(v.getDouble(), 'g', QLocale::FloatingPointShortest),
                     expected);
        }
    }

    // Whether a table or a column is there is one answer on both engines, whatever the role may do
    // with the table: the alarms of a report on a log the role may not read fail with the
    // server's reason instead of passing for a period without alarms.
    void aTableIsThereWhateverTheRoleMayRead()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_tables", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        for (const QString &location : {m_dir.filePath("tables.sqlite"), server}) {
            Database db;
            QVERIFY(db.OpenBase(location));
            QCOMPARE(db::dialect::tablesPresent(db.connection(), {"alarm_log", "meas", "no_such_table"}), 2);
            db.exec("DROP TABLE alarm_log");
            QVERIFY(!report::hasAlarmLog(db.connection()));
            // A database that lost the log, or never had it, gets it on first use.
            alarms::AlarmStore(db.connection()).ensureTables();
            QVERIFY(report::hasAlarmLog(db.connection()));
            QVERIFY(db::dialect::hasColumn(db.connection(), "alarm_log", "cleared_reason"));
            QVERIFY(!db::dialect::hasColumn(db.connection(), "alarm_log", "no_such_column"));
        }
        sql(PgTestServer::adminUri(), "DROP ROLE IF EXISTS kelvara_stranger");
        sql(PgTestServer::adminUri(), "CREATE ROLE kelvara_stranger LOGIN");
        const auto stranger = Database::openConnection(asRole(server, "kelvara_stranger"), true);
        QVERIFY(report::hasAlarmLog(*stranger));
        QVERIFY(db::dialect::hasColumn(*stranger, "alarm_log", "cleared_reason"));
        QVERIFY(!db::dialect::hasColumn(*stranger, "alarm_log", "no_such_column"));
        ReportSettings s;
        s.rangeMode = ReportSettings::All;
        try {
            report::periodAlarms(*stranger, s, QDateTime::currentDateTime());
            QFAIL("the alarm log was read without the right to read it");
        } catch (const db::SqlError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("permission denied"), e.what());
        }
    }

    // A statement a table's key or a NOT NULL refuses is told from other failures alike on both
    // engines, whether met as it is or in the user's words: the registration of a logger another
    // workstation registered a moment earlier rests on it.
    void aRefusedRowIsAConstraintViolationOnBothEngines()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_constraint", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const struct
        {
            const char *sql;
            bool constraint;
        } cases[] = {
            {"INSERT INTO meas (pid, date, event, value) VALUES (1, '2024-05-01 10:00:00', 5, 2)", true},
            {"INSERT INTO meas (pid, date, event, value) VALUES (1, NULL, 5, 2)", true},
            {"INSERT INTO no_such_table (pid) VALUES (1)", false},
            {"UPDATE meas SET no_such_column = 1", false},
        };
        for (const QString &location : {m_dir.filePath("constraint.sqlite"), server}) {
            Database db;
            QVERIFY(db.OpenBase(location));
            insertValues(db, {1.0});
            for (const auto &c : cases) {
                try {
                    db.connection().exec(c.sql);
                    QFAIL(c.sql);
                } catch (const db::SqlError &e) {
                    QVERIFY2(db::isConstraintViolation(e) == c.constraint, e.what());
                    QVERIFY2(db::isConstraintViolation(db::DatabaseError::from(e, "test")) == c.constraint, e.what());
                }
            }
        }
        QVERIFY(!db::isConstraintViolation(std::runtime_error("UNIQUE constraint failed")));
    }

    // The window's report page reads a server database as it reads the file: the same
    // statistics and table rows for the same ticked channels.
    void windowReportsFromEitherEngine()
    {
        Startup::run(TestEnv::startupIn(m_dir.filePath("window-data")));
        QStringList seen;
        for (const QString &location : {m_file, m_server}) {
            Database db;
            QVERIFY(db.OpenBase(location));
            DeviceTree tree;
            tree.setProgramFolder(TestEnv::binDir());
            tree.setDatabase(&db);
            QVERIFY(tree.LoadTree());
            QList<QTreeWidgetItem *> stack{tree.topLevelItem(0)};
            while (!stack.isEmpty()) {
                QTreeWidgetItem *it = stack.takeFirst();
                if (DeviceTree::kind(it) == DeviceTree::ChannelNode)
                    it->setCheckState(0, Qt::Checked);
                for (int i = 0; i < it->childCount(); ++i)
                    stack << it->child(i);
            }
            ReportPage page;
            page.setDatabase(&db);
            page.setDeviceTree(&tree);
            page.readOptions();
            QStringList messages;
            page.showMessage = [&](const QString &t) { messages << t; };
            page.WykonajRaportExecute();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
            QString text;
            for (int i = 0; i < 5; ++i)
                text += page.statLine(i)->text() + QLatin1Char('\n');
            const QAbstractItemModel *table = page.channelModel();
            text += QString::number(table->rowCount()) + QLatin1Char('\n');
            for (int row = 0; row < std::min(table->rowCount(), 50); ++row)
                text += table->index(row, 0).data().toString() + QLatin1Char(' ')
                        + table->index(row, 1).data().toString() + QLatin1Char('\n');
            seen << text;
        }
        QVERIFY2(seen[0].contains("Ilość pomiarów") && seen[0].count('\n') > 20, qPrintable(seen[0]));
        QCOMPARE(seen[1], seen[0]);
    }

    // A logger's channels keep their order after one of their rows changed: the server stores
    // the changed row anew, and a later import must still put each value into its own channel.
    void aChangedChannelRowKeepsTheOrderOnBothEngines()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_rename", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        LoggerFileGenerator::Options o;
        o.id = 3003;
        o.channels = 2;
        o.records = 20;
        o.realisticValues = false;
        const QString before = generate(o, "rename-before.txt");
        o.start = o.start.addDays(1);
        const QString after = generate(o, "rename-after.txt");
        QVERIFY(!before.isEmpty() && !after.isEmpty());
        const QString file = m_dir.filePath("rename.sqlite");
        for (const QString &db : {file, server})
            QCOMPARE(cli({"import", "--db", db, "--register", before}).code, 0);
        // An update of the first channel's row alone (the report flag set to what it is): the
        // server writes the row anew behind the second one. The file needs nothing for that.
        sql(server, "UPDATE channels SET report = report WHERE devid = 3003 AND channel = 1");
        for (const QString &db : {file, server})
            QCOMPARE(cli({"import", "--db", db, after}).code, 0);
        const QStringList stats{"--channels", "all", "--all", "--stats"};
        QCOMPARE(reportOf(server, stats), reportOf(file, stats));
    }

    // The alarm tables move with the values: after a copy to a server and back every limit,
    // alarm, unsent message and the evaluation's state are there, and the server's own keys
    // go on after the copied ones.
    void aCopyThereAndBackKeepsEveryAlarmLimitAlarmAndUnsentMessage()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_alarmcopy", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString source = m_dir.filePath("alarms-source.sqlite");
        const QString back = m_dir.filePath("alarms-back.sqlite");
        fillEveryTable(source);
        const QString expected = contents(source, false);
        QVERIFY2(expected.contains("== alarm_mail (2)") && expected.contains("== alarm_task (1)"),
                 qPrintable(expected));

        ProgramRun r = cli({"db", "copy", "--from", source, "--to", server});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains("alarm_limits 2") && r.out.contains("alarm_mail 2"), qPrintable(r.out));
        QCOMPARE(contents(server, false), expected);
        r = cli({"db", "copy", "--from", server, "--to", back});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QCOMPARE(contents(back, false), expected);

        for (const QString &db : {server, back}) {
            Database d;
            QVERIFY(d.OpenBase(db));
            alarms::AlarmStore store(d.connection());
            QCOMPARE(store.allLimits().size(), 2);
            QCOMPARE(store.list(alarms::AlarmStore::Filter::Open).size(), 2);
            QCOMPARE(store.list(alarms::AlarmStore::Filter::Unacknowledged).size(), 1);
            alarms::Outbox outbox(d.connection());
            QCOMPARE(outbox.waiting(), 1);
            alarms::Alarm next;
            next.kind = alarms::Kind::Battery;
            next.raised = QDateTime(QDate(2024, 3, 3), QTime(9, 0));
            QCOMPARE(store.record(next), 3);
        }
    }

    // A copy stopped half-way (as a kill would stop it) leaves a target that every command refuses
    // as an unfinished copy, naming the command that starts again; that command then completes it.
    void anInterruptedCopyIsRefusedUntilCopiedAgain_data()
    {
        QTest::addColumn<bool>("toServer");
        QTest::newRow("file to server") << true;
        QTest::newRow("server to file") << false;
    }
    void anInterruptedCopyIsRefusedUntilCopiedAgain()
    {
        QFETCH(bool, toServer);
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_killed", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString file = m_dir.filePath(toServer ? "killed-source.sqlite" : "killed-target.sqlite");
        QFile::remove(file);
        const QString from = toServer ? file : server;
        const QString to = toServer ? server : file;
        fillEveryTable(from);

        db::DatabaseCopy::Options o;
        o.batchRows = 2;
        o.progress = [](qint64 rows) {
            if (rows >= 4)
                throw std::runtime_error("killed");
        };
        QVERIFY(!db::DatabaseCopy::run(from, to, o).ok);
        {
            const auto target = Database::openConnection(to, true);
            QVERIFY(target->execAndGet("SELECT count(*) FROM channels").getInt64() == 2); // part of it arrived
        }

        const QStringList commands[] = {{"db", "check", "--db", to},
                                        {"db", "copy", "--from", from, "--to", to},
                                        {"report", "--db", to, "--channels", "all", "--all", "--stats"},
                                        {"device", "list", "--db", to}};
        for (const QStringList &args : commands) {
            const ProgramRun refused = cli(args);
            QVERIFY2(refused.code == 1, qPrintable(args.join(' ') + ": " + refused.out + refused.err));
            QVERIFY2(refused.err.contains("jest niepełną kopią bazy " + Database::displayLocation(from))
                         && refused.err.contains("kelvara-cli db copy --from " + Database::displayLocation(from)
                                                 + " --to " + Database::displayLocation(to) + " --restart"),
                     qPrintable(args.join(' ') + ": " + refused.err));
        }
        Database opened;
        QVERIFY(!opened.OpenBase(to));

        const ProgramRun again = cli({"db", "copy", "--from", from, "--to", to, "--restart"});
        QVERIFY2(again.code == 0, qPrintable(again.out + again.err));
        QCOMPARE(contents(to, false), contents(from, false));
        QCOMPARE(cli({"db", "check", "--db", to}).code, 0);
        // A complete database is never emptied, not even when asked to start again.
        const ProgramRun full = cli({"db", "copy", "--from", from, "--to", to, "--restart"});
        QCOMPARE(full.code, 1);
        QVERIFY2(full.err.contains("nie jest pusta"), qPrintable(full.err));
    }

    // The copy compares what arrived with what was read: a target that stores other values than
    // it was given (here a trigger) fails the copy and stays marked unfinished.
    void aCopyThatArrivesChangedIsNotPassed()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_changed", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        const QString source = m_dir.filePath("changed-source.sqlite");
        QFile::remove(source);
        fillEveryTable(source);
        {
            Database target;
            QVERIFY(target.OpenBase(server));
            alarms::AlarmStore(target.connection()).ensureTables();
        }
        sql(server, "CREATE FUNCTION shift() RETURNS trigger AS $$ BEGIN NEW.upper := NEW.upper + 1; RETURN NEW; END "
                    "$$ LANGUAGE plpgsql; CREATE TRIGGER shift BEFORE INSERT ON alarm_limits FOR EACH ROW EXECUTE "
                    "FUNCTION shift()");
        const ProgramRun r = cli({"db", "copy", "--from", source, "--to", server});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("Kopia niezgodna ze źródłem: inne wartości w tabeli alarm_limits"), qPrintable(r.err));
        QVERIFY(!r.out.contains("Skopiowano"));
        QVERIFY2(cli({"db", "check", "--db", server}).err.contains("niepełną kopią"), "still marked unfinished");
    }

    // A database of a newer version is refused by the report as by every other command.
    void aNewerSchemaIsRefusedByEveryCommand()
    {
        QString error;
        const QString server = PgTestServer::freshDatabase("kelvara_engines_newer", &error);
        QVERIFY2(!server.isEmpty(), qPrintable(error));
        QVERIFY(Database().OpenBase(server));
        sql(server, "UPDATE kelvara_schema SET version = 99");
        for (const QStringList &args :
             {QStringList{"report", "--db", server, "--channels", "all", "--all", "--stats"},
              QStringList{"device", "list", "--db", server}, QStringList{"db", "check", "--db", server}}) {
            const ProgramRun r = cli(args);
            QVERIFY2(r.code == 1, qPrintable(args.join(' ') + ": " + r.out + r.err));
            QVERIFY2(r.err.contains("pochodzi z nowszej wersji programu (schemat 99)"), qPrintable(r.err));
        }
    }

    void serverBackupIsAServerDump()
    {
        const QString out = m_dir.filePath("k.dump");
        const ProgramRun r = cli({"db", "backup", "--db", m_server, out});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(readAll(out).startsWith("PGDMP"));
    }
};

QTEST_MAIN(TestEngines)
#include "tst_engines.moc"
