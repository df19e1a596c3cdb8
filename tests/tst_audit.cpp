// The audit trail's store on the database file and on the server alike: entries chained by their
// hashes over a fixed text, written by the caller's transaction, and tables that take new rows
// only.
#include "core/admin/accessrestrictions.h"
#include "core/admin/devicedeletion.h"
#include "core/admin/deviceedit.h"
#include "core/admin/passworddigest.h"
#include "core/alarms/alarmstore.h"
#include "core/audit/auditlog.h"
#include "core/audit/auditverification.h"
#include "core/audit/channeldigest.h"
#include "core/db/database.h"
#include "core/db/databasecopy.h"
#include "core/db/databasefileops.h"
#include "core/db/schema.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/importer.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {

// A fixed user, workstation and program version, because all three are part of the text that is
// hashed; with the machine's own the expected hash would differ everywhere.
const audit::Actor kAnna{"anna", "lab-1", "1.2.3.4"};

// 08:30 on the wall clock of the zone.
audit::AuditLog::Clock clockIn(const char *zone)
{
    // The same wall clock gives different moments: 08:30 is 07:30 UTC in Warsaw and 13:30 UTC in
    // New York, with January's offsets of +01:00 and -05:00. The zone is kept as a pointer, so it
    // has to outlive the clock, as the literals passed here do.
    return [zone] { return QDateTime(QDate(2027, 1, 4), QTime(8, 30), QTimeZone(zone)); };
}

class Register : public ImportPrompts
{
public:
    // Answers the importer's question about a logger it does not know, so that the first import of
    // a file registers it without a user. The number of names returned follows the channels asked
    // for: two channels become k1 and k2.
    bool askRegistration(const QString &, qint64, int channels, Registration &reg) override
    {
        for (int i = 1; i <= channels; ++i)
            reg.channels << Channel{QStringLiteral("k%1").arg(i), QStringLiteral("°C"), 255};
        return true;
    }
    // Declines to go on after a mismatch, so a file that does not fit the registered logger is not
    // pushed through unnoticed.
    bool askMismatchContinue(const QString &) override { return false; }
    void warn(const QString &) override {}
};

QString sha256Of(const QString &path)
{
    // The digest is computed here from the file's bytes, independently of the importer whose
    // record it is compared with. A file that cannot be opened gives an empty string.
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())
               : QString();
}

// A file of logger 1001 with two channels and three records a minute apart from midnight: either
// the values 1.0, 1.1, 1.2 (channel 1) and 2.0, 2.1, 2.2 (channel 2), or others at the same times.
QString loggerFile(const QString &path, bool counted)
{
    LoggerFileGenerator::Options o;
    o.records = 3;
    // The two kinds of file differ in this option: counted values are known in advance and can be
    // written into the expected lists, the others serve as different values at the same times.
    o.realisticValues = !counted;
    o.decimalPoint = true;
    if (!LoggerFileGenerator(o).writeFile(path).ok)
        return QString();
    // Returning the path lets a call stand directly in the list given to importAll. An empty
    // result means that the file could not be written.
    return path;
}

// "pid date value" of each row, in order.
QStringList rowsOf(db::Connection &c, const char *sql)
{
    // Works for any query whose three columns are an integer, a text and a number. Doubles are
    // printed in their short form, so 1.0 reads "1" and 1.1 reads "1.1".
    QStringList out;
    db::Statement q(c, sql);
    while (q.executeStep())
        out << QStringLiteral("%1 %2 %3")
                   .arg(q.getColumn(0).getInt64())
                   .arg(q.getColumn(1).text())
                   .arg(q.getColumn(2).getDouble());
    return out;
}

// Imports the files one after the other through one importer; false (and why) unless each one
// imports whole.
bool importAll(Database &db, const QStringList &files, ImportOptions options = {})
{
    // A clock set by the caller is kept. Otherwise the entries get a fixed time, so that they do
    // not depend on when the test runs.
    if (!options.auditClock)
        options.auditClock = clockIn("UTC");
    Register prompts;
    Importer importer(db, prompts, options);
    logfile::CheckReport report;
    for (const QString &file : files) {
        const logfile::FileResult r = importer.importFile(file, report);
        // Stops at the first file that is not imported whole and prints its summary, since the
        // caller's QVERIFY can report no more than false.
        if (r.outcome != logfile::FileOutcome::Imported) {
            qWarning("%s: %s", qPrintable(file), qPrintable(r.summary));
            return false;
        }
    }
    return true;
}

} // namespace

// Most tests follow one path: take a new location from freshLocation, change the database through
// the program's own classes, then read the trail back with AuditLog and often have it judged by
// kelvara-cli, which runs as a separate process on the same database. Data rows with a "server"
// column repeat a test on PostgreSQL after KELVARA_REQUIRE_PG. Entry numbers are expected
// literally, so an additional audited operation inside a test shifts them.
class TestAudit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts the locations handed out by this object. It makes their names unique and must not be
    // reset between tests, which share m_dir.
    int m_databases = 0;

    // A new, empty database of the program on the engine.
    QString freshLocation(bool server)
    {
        // Counted up before use, so the first name is kelvara_audit_1. File and server names draw
        // on the same counter.
        const QString name = QStringLiteral("kelvara_audit_%1").arg(++m_databases);
        if (!server)
            return m_dir.filePath(name + ".sqlite");
        QString error;
        // For the file engine just a path was returned, and opening it makes the database; here
        // the database is created at once. A failure prints its reason and gives an empty
        // location.
        const QString uri = PgTestServer::freshDatabase(name, &error);
        if (uri.isEmpty())
            qWarning("%s", qPrintable(error));
        return uri;
    }

    // Runs the real command-line program. The language is fixed to Polish because tests compare
    // its messages word for word, and the data directory is the test's own, apart from that of the
    // user.
    ProgramRun cli(const QStringList &args)
    {
        return runProgram("kelvara-cli", QStringList{"--data-dir", m_dir.filePath("data"), "--lang", "pl"} + args,
                          20000);
    }

    // What a person with the database's own tools does: the triggers go, and the trail is theirs.
    static void dropTriggers(db::Connection &c)
    {
        // The engines guard the tables differently. In PostgreSQL one trigger, such as
        // audit_log_fixed, is dropped from its table; a SQLite trigger answers to one kind of
        // statement, so there are two for each table, such as audit_log_fixed_DELETE.
        const bool server = c.engine() == db::Engine::PostgreSQL;
        for (const char *table : {"audit_log", "audit_history"}) {
            if (server) {
                c.exec(QStringLiteral("DROP TRIGGER %1_fixed ON %1").arg(table));
            } else {
                for (const char *what : {"UPDATE", "DELETE"})
                    c.exec(QStringLiteral("DROP TRIGGER %1_fixed_%2").arg(table, what));
            }
        }
    }

    // Serves as the data function of the tests whose only variable is the engine. Tests with
    // further columns add "server" themselves.
    static void engines()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }

private Q_SLOTS:
    void entriesAreChainedOverTheirText_data() { engines(); }
    // Pins down the exact text that is hashed and the link from one entry to the next. The first
    // entry is compared literally, the second through what its unusual values must survive.
    void entriesAreChainedOverTheirText()
    {
        QFETCH(bool, server);
        if (server)
            KELVARA_REQUIRE_PG();
        Database db;
        QVERIFY(db.OpenBase(freshLocation(server)));
        db::Connection &c = db.connection();
        {
            db::Transaction t(c);
            audit::AuditLog log(c, clockIn("Europe/Warsaw"), kAnna);
            // The values stand in the order action, object, old value, new value, reason. Here the
            // old value and the reason are missing, not empty.
            log.append({"import", "logger 4004", std::nullopt, "stored 5", std::nullopt});
            // The same moment seen from another zone; texts with a line break and an empty old value.
            audit::AuditLog(c, clockIn("America/New_York"), kAnna)
                .append({"device.edit", "logger 4004", "", "Chłodnia\n2", "nowa: nazwa"});
            t.commit();
        }

        const QList<audit::Entry> entries = audit::AuditLog(c).entries();
        QCOMPARE(entries.size(), 2);
        const audit::Entry &first = entries[0];
        // Each field is its name, the length of its value, a colon and the value; a missing value
        // is a lone "-". "logger 4004" has 11 characters, hence "11:". The length tells where a
        // value ends, so a line break inside one cannot be mistaken for the start of the next
        // field. Having no predecessor, the first entry carries 64 zeros as the previous hash.
        QCOMPARE(first.canonical(), QByteArray("kelvara-audit 1\nseq 1:1\nat_utc 24:2027-01-04T07:30:00.000Z\n"
                                               "utc_offset 6:+01:00\nos_user 4:anna\nworkstation 5:lab-1\n"
                                               "action 6:import\nobject 11:logger 4004\nold_value -\n"
                                               "new_value 8:stored 5\nreason -\nprogram_version 7:1.2.3.4\n"
                                               "previous_hash 64:"
                                               + QByteArray(64, '0') + "\n"));
        // A literal on purpose. Comparing the hash with computedHash() would still pass if the
        // format changed on both sides, while entries already stored in databases would stop
        // agreeing.
        QCOMPARE(first.hash, QStringLiteral("3b80aef775a1343b070e7ec8048a39377ff417d402f42c28301659ea607a3b8f"));

        const audit::Entry &second = entries[1];
        QCOMPARE(second.seq, 2);
        // 08:30 in New York at -05:00 is 13:30 UTC. The offset is kept beside the UTC time, so the
        // local time can be worked out again.
        QCOMPARE(second.atUtc, QStringLiteral("2027-01-04T13:30:00.000Z"));
        QCOMPARE(second.utcOffset, QStringLiteral("-05:00"));
        // The old value was given as an empty string and has to come back as one, not as a missing
        // value.
        QCOMPARE(second.change.oldValue, std::optional<QString>(QString()));
        QCOMPARE(second.change.newValue, std::optional<QString>(QStringLiteral("Chłodnia\n2")));
        // The second entry was written by another AuditLog object, so this link had to come from
        // the database and not from something the first object remembered.
        QCOMPARE(second.previousHash, first.hash);
        // Computed again from the fields read back. It agrees only if the line break, the Polish
        // letters and the empty value all came through the database unchanged.
        QCOMPARE(second.hash, second.computedHash());
        // No value and an empty one are different texts, so different entries.
        audit::Entry without = second;
        without.change.oldValue.reset();
        QVERIFY(without.computedHash() != second.hash);
    }

    // An entry belongs to the change's transaction: rolled back with it, it leaves no gap.
    void anEntryGoesWithItsTransaction_data() { engines(); }
    void anEntryGoesWithItsTransaction()
    {
        QFETCH(bool, server);
        if (server)
            KELVARA_REQUIRE_PG();
        Database db;
        QVERIFY(db.OpenBase(freshLocation(server)));
        db::Connection &c = db.connection();
        audit::AuditLog log(c, clockIn("UTC"), kAnna);
        {
            // The block ends without commit(), so the transaction is rolled back when it goes out
            // of scope, and the entry with it.
            db::Transaction t(c);
            log.append({"measurements.delete", "channel 7", "3 values", std::nullopt, "pomyłka"});
        }
        QVERIFY(log.entries().isEmpty());
        {
            db::Transaction t(c);
            log.append({"measurements.delete", "channel 7", "3 values", std::nullopt, "pomyłka"});
            t.commit();
        }
        QCOMPARE(log.entries().size(), 1);
        // The number is 1 again although the same log object had already written an entry with it.
        // A database sequence or a counter kept in the object would have gone on to 2 and left a
        // gap, which verification would take for a missing entry.
        QCOMPARE(log.entries().first().seq, 1);
    }

    // Inside the database nothing of the trail can be changed or taken away.
    void theTrailRefusesChanges_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("statement");
        for (const bool server : {false, true}) {
            const char *engine = server ? "server" : "file";
            // None of the statements has a condition, so each one reaches the single row the test
            // puts into its table.
            QTest::addRow("%s: entry changed", engine) << server << "UPDATE audit_log SET reason = 'inny'";
            QTest::addRow("%s: entry deleted", engine) << server << "DELETE FROM audit_log";
            QTest::addRow("%s: history changed", engine) << server << "UPDATE audit_history SET value = 1";
            QTest::addRow("%s: history deleted", engine) << server << "DELETE FROM audit_history";
        }
        // SQLite has no TRUNCATE, so emptying a table this way is tried on the server alone.
        QTest::addRow("server: entries emptied") << true << "TRUNCATE audit_log";
        QTest::addRow("server: history emptied") << true << "TRUNCATE audit_history";
    }
    void theTrailRefusesChanges()
    {
        QFETCH(bool, server);
        QFETCH(QString, statement);
        if (server)
            KELVARA_REQUIRE_PG();
        Database db;
        QVERIFY(db.OpenBase(freshLocation(server)));
        db::Connection &c = db.connection();
        {
            db::Transaction t(c);
            audit::AuditLog(c, clockIn("UTC"), kAnna).append({"import", "logger 1", std::nullopt, "1", std::nullopt});
            // Plain inserts are allowed, so the history row can be written directly. Its last
            // column names the entry it belongs to, the one appended just before.
            c.exec("INSERT INTO audit_history (pid, date, event, value, entry) VALUES (1, '2027-01-01 10:00:00', 5, "
                   "4.5, 1)");
            // Committed before the attempt, so that the refused statement runs on its own. In
            // PostgreSQL an error inside an open transaction would make the queries that follow
            // fail as well.
            t.commit();
        }
        QVERIFY_THROWS_EXCEPTION(db::SqlError, c.exec(statement));
        // The entry was written without a reason, so this count of 1 shows both that it is still
        // there and that its reason was not overwritten. The sum of 4.5 does the same for the
        // history.
        QCOMPARE(c.execAndGet("SELECT count(*) FROM audit_log WHERE reason IS NULL").getInt64(), 1);
        QCOMPARE(c.execAndGet("SELECT sum(value) FROM audit_history").getDouble(), 4.5);
    }

    // A database made before the trail gets its tables on first use, and the digests of the
    // values it held then, which the next verification finds in agreement.
    void anOlderDatabaseGetsTheTrailOnFirstUse()
    {
        const QString path = freshLocation(false);
        {
            Database db;
            QVERIFY(db.OpenBase(path));
            db::Connection &c = db.connection();
            // Logger 77 differs from logger 1001 of the imported file, so the import adds channels
            // of its own and leaves the two values of channel 1 as they are.
            c.exec("INSERT INTO devices VALUES (77, 'TQ151', 'Piec')");
            c.exec("INSERT INTO channels (rowid, devid, channel, name) VALUES (1, 77, 1, 'T')");
            c.exec("INSERT INTO meas VALUES (1, '2023-05-01 10:00:00', 5, 4.5), (1, '2023-05-01 10:01:00', 5, 4.75)");
            // The trail's tables are dropped after the values went in, which leaves the database
            // as it would be without a trail: measurements, but no entries and no digests.
            for (const QString &table : db::schema::names(db::schema::Part::Audit))
                c.exec(QStringLiteral("DROP TABLE %1").arg(table));
        }
        Database db;
        QVERIFY(db.OpenBase(path));
        db::Connection &c = db.connection();
        audit::AuditLog log(c, clockIn("UTC"), kAnna);
        // Opening alone does not create the tables, and reading a trail that does not exist gives
        // an empty list, not an error.
        QVERIFY(!log.tablesExist());
        QVERIFY(log.entries().isEmpty());
        QVERIFY(importAll(db, {loggerFile(m_dir.filePath("older.csv"), true)}));
        // The values held before get no entry of their own; the one entry is the import's.
        QCOMPARE(log.entries().size(), 1);
        // Channel 1 is not in the imported file, so its count of 2 must come from the rows found
        // when the tables were created. Without that digest verify would report the channel as
        // changed outside the program.
        QCOMPARE(audit::storedDigests(c)[1].count, 2);
        QVERIFY2(audit::AuditVerification::run(c).agrees, qPrintable(audit::AuditVerification::run(c).message));
        // Tables created later have to be guarded like those of a new database.
        QVERIFY_THROWS_EXCEPTION(db::SqlError, c.exec("DELETE FROM audit_log"));
    }

    // A copy that stopped after the trail arrived is started again: the refusal to delete
    // entries does not keep the unfinished target from being emptied.
    void anUnfinishedCopyWithEntriesIsCopiedAgain()
    {
        const QString from = freshLocation(false);
        const QString to = freshLocation(false);
        // Source and target get one entry each with a different object, so it can be told
        // afterwards which trail survived.
        for (const QString &location : {from, to}) {
            Database db;
            QVERIFY(db.OpenBase(location));
            db::Connection &c = db.connection();
            db::Transaction t(c);
            audit::AuditLog(c, clockIn("UTC"), kAnna)
                .append({"import", location == from ? "source" : "half-copied", std::nullopt, "1", std::nullopt});
            t.commit();
        }
        {
            Database target;
            QVERIFY(target.OpenBase(to));
            // The presence of this table marks the target as a copy that was not finished. It is
            // created by hand here to stand for a run that stopped midway.
            target.connection().exec(std::string("CREATE TABLE ") + Database::IncompleteCopyTable
                                     + " (source text NOT NULL)");
        }
        db::DatabaseCopy::Options o;
        // Asks the copy to start over with the target that is already there.
        o.restart = true;
        const db::DatabaseCopy::Result r = db::DatabaseCopy::run(from, to, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        Database copied;
        QVERIFY(copied.OpenBase(to));
        const QList<audit::Entry> entries = audit::AuditLog(copied.connection()).entries();
        QCOMPARE(entries.size(), 2); // the source's, and the copy's own
        QCOMPARE(entries.first().change.object, QStringLiteral("source"));
        // The entry has to arrive with its text unchanged: its copied hash still fits the content
        // read from the target.
        QCOMPARE(entries.first().hash, entries.first().computedHash());
        QCOMPARE(entries.last().change.action, QStringLiteral("database.copy"));
    }

    // The restrictions and the password live in the per-user store: their entries follow the
    // change in a transaction of their own, the password's never with the password.
    void settingsOutsideTheDatabaseAreOnTheRecord_data()
    {
        QTest::addColumn<bool>("server");
        for (const bool server : {false, true})
            QTest::newRow(server ? "server" : "file") << server;
    }
    void settingsOutsideTheDatabaseAreOnTheRecord()
    {
        QFETCH(bool, server);
        if (server)
            KELVARA_REQUIRE_PG();
        QSettings userStore(QSettings::NativeFormat, QSettings::UserScope, "Korvan", "Kelvara");
        // The user's settings are cleared before and after. The first save has to find no
        // restrictions and no password, otherwise the log would say "changed" where "set" is
        // expected.
        userStore.clear();
        admin::PasswordDigest::setCost({1, 8192});
        Database db;
        QVERIFY(db.OpenBase(freshLocation(server)));
        db::Connection &c = db.connection();
        admin::RestrictionSet set;
        set.deleteData = set.databaseFile = true;
        QVERIFY(admin::AccessRestrictions::save(set, &c, QString("audyt")));
        // The same set saved again still succeeds. Five saves therefore give four entries in the
        // list below.
        QVERIFY(admin::AccessRestrictions::save(set, &c)); // nothing changed: nothing on the record
        set.deleteData = false;
        QVERIFY(admin::AccessRestrictions::save(set, &c));
        // With no password present the first call is recorded as "set", the second as "changed".
        // Neither entry holds an old value, for that would be a trace of the password.
        QVERIFY(admin::PasswordDigest::SavePass("tajne-1", &c));
        QVERIFY(admin::PasswordDigest::SavePass("tajne-2", &c));
        userStore.clear();

        QStringList got;
        // Missing fields are written as "-", so each entry becomes one line and the whole trail is
        // compared in one go.
        for (const audit::Entry &e : audit::AuditLog(c).entries())
            got << QStringList{e.change.action, e.change.object, e.change.oldValue.value_or("-"),
                               e.change.newValue.value_or("-"), e.change.reason.value_or("-")}
                       .join(" | ");
        // The restrictions are listed by name, with "none" for an empty set. Only the first save
        // was given a reason.
        QCOMPARE(got, (QStringList{"restrictions.change | restrictions | none | deleteData, databaseFile | audyt",
                                   "restrictions.change | restrictions | deleteData, databaseFile | databaseFile | -",
                                   "password.change | password | - | set | -",
                                   "password.change | password | - | changed | -"}));
        // Both passwords start with this text, so one search in each line covers them.
        for (const QString &line : got)
            QVERIFY(!line.contains("tajne"));
    }

    // A backup, a compaction and a copy are on the record of the database they were done to: the
    // copy in the target, where it came from, and in the source, where it went.
    void databaseOperationsAreOnTheRecord_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("action");
        for (const bool server : {false, true}) {
            const char *engine = server ? "server" : "file";
            QTest::addRow("%s: backup", engine) << server << "backup"
                                                << "database.backup";
            QTest::addRow("%s: compaction", engine) << server << "compact"
                                                    << "database.compact";
            QTest::addRow("%s: copy, its target", engine) << server << "copy to"
                                                          << "database.copy";
            QTest::addRow("%s: copy, its source", engine) << server << "copy from"
                                                          << "database.copy";
        }
    }
    void databaseOperationsAreOnTheRecord()
    {
        QFETCH(bool, server);
        QFETCH(QString, operation);
        QFETCH(QString, action);
        if (server)
            KELVARA_REQUIRE_PG();
        // This database gets an import first, so the operation under test has an entry before it
        // and must continue the chain, not begin it.
        const QString location = freshLocation(server);
        {
            Database db;
            QVERIFY(db.OpenBase(location));
            QVERIFY(importAll(db, {loggerFile(m_dir.filePath("ops.csv"), true)}));
        }
        // The database whose trail is read at the end. It stays the starting one, except for a
        // copy seen from its target.
        QString recorded = location;
        std::optional<QString> newValue;
        if (operation == "backup") {
            // The counter in the name gives each data row a backup file that does not exist yet.
            const QString file = m_dir.filePath(QStringLiteral("backup-%1.sqlite").arg(m_databases));
            Database db;
            QVERIFY(db.OpenBase(location));
            const QString error = db::DatabaseFileOps::backup(db.connection(), location, file);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // The path is expected as it was passed in. For a compaction newValue stays unset, as
            // there is no other place to name.
            newValue = "to=" + file;
        } else if (operation == "compact") {
            // Called with the location alone, after the block above has closed its connection.
            const QString error = db::DatabaseFileOps::compact(location);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            // A file copied to a new database of the engine, or the engine's database to a file;
            // the import's entry goes with the copy.
            QString from = location, to = freshLocation(false);
            // By default the copy runs from the starting database to a new file. For "copy to" the
            // roles are swapped: the file becomes the source and gets its own import, and the
            // target is a fresh database of the engine, since the starting one already holds data.
            // The trail is then read from that target.
            if (operation == "copy to") {
                std::swap(from, to);
                {
                    Database source;
                    QVERIFY(source.OpenBase(from));
                    QVERIFY(importAll(source, {loggerFile(m_dir.filePath("ops.csv"), true)}));
                }
                to = recorded = freshLocation(server);
            }
            const db::DatabaseCopy::Result r = db::DatabaseCopy::run(from, to, {});
            QVERIFY2(r.ok, qPrintable(r.error));
            // The target records where the data came from, the source where they went. Both use
            // the display form of the location.
            newValue = operation == "copy to" ? "from=" + Database::displayLocation(from)
                                              : "to=" + Database::displayLocation(to);
        }
        Database db;
        QVERIFY(db.OpenBase(recorded));
        const QList<audit::Entry> entries = audit::AuditLog(db.connection()).entries();
        QCOMPARE(entries.size(), 2); // the import's, and this one
        const audit::Entry &e = entries.last();
        QCOMPARE(e.change.action, action);
        QCOMPARE(e.change.object, QStringLiteral("database"));
        QCOMPARE(e.change.oldValue, std::nullopt);
        QCOMPARE(e.change.newValue, newValue);
        // A server's address can carry a password, which must not be written into a trail that
        // nobody can correct later.
        QVERIFY(!e.change.newValue.value_or("").contains("password"));
        // The chain and the channel digests must agree after the operation too. In the copy rows
        // this also proves that the digests fit the measurements in the database being read.
        const ProgramRun verified = cli({"audit", "verify", "--db", recorded});
        QVERIFY2(verified.code == 0, qPrintable(verified.out + verified.err));
    }

    // File A, then file B of the same logger with the same times and other values: the table
    // shows B, the history keeps every value of A with the entry that replaced it, and the log
    // names both files. B once more changes nothing: one entry more, no history.
    void anImportKeepsTheValuesItReplaced_data() { engines(); }
    void anImportKeepsTheValuesItReplaced()
    {
        QFETCH(bool, server);
        if (server)
            KELVARA_REQUIRE_PG();
        Database db;
        QVERIFY(db.OpenBase(freshLocation(server)));
        db::Connection &c = db.connection();
        // Both files hold the same logger and the same times, so B meets a stored value for each
        // one it brings.
        const QString a = loggerFile(m_dir.filePath("a.csv"), true);
        const QString b = loggerFile(m_dir.filePath("b.csv"), false);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        ImportOptions options;
        options.auditClock = clockIn("Europe/Warsaw");
        // Three imports make entries 1, 2 and 3; B's first import is entry 2, which the history
        // query below relies on.
        QVERIFY(importAll(db, {a, b, b}, options));

        const QStringList stored = rowsOf(c, "SELECT pid, date, value FROM meas ORDER BY pid, date");
        // Three records of two channels. Twelve rows would mean that B was added beside A, not
        // written over it.
        QCOMPARE(stored.size(), 6);
        // The expected rows are A's values, which are known in advance, filed under the entry of
        // the import that replaced them.
        const QStringList history =
            rowsOf(c, "SELECT pid, date, value FROM audit_history WHERE entry = 2 ORDER BY pid, date");
        QCOMPARE(history,
                 (QStringList{"1 2024-01-01 00:00:00 1", "1 2024-01-01 00:01:00 1.1", "1 2024-01-01 00:02:00 1.2",
                              "2 2024-01-01 00:00:00 2", "2 2024-01-01 00:01:00 2.1", "2 2024-01-01 00:02:00 2.2"}));
        // Position by position the stored value differs from the one in the history, so the table
        // shows B in all six places.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(stored[i] != history[i], qPrintable(stored[i]));
        // Together with the six rows of entry 2 this proves that neither A's import nor B's second
        // one added any history.
        QCOMPARE(c.execAndGet("SELECT count(*) FROM audit_history").getInt64(), 6);

        const QList<audit::Entry> entries = audit::AuditLog(c).entries();
        QCOMPARE(entries.size(), 3);
        // Filled in two steps: the first arg() call puts in the file name and its digest, the
        // second the number of changed values. The file is named without its directory.
        const QString imported = QStringLiteral("file=%1\nsha256=%2\nstored_values=6\nrejected_records=0\n"
                                                "changed_values=%3\nfrom=2024-01-01 00:00:00\nto=2024-01-01 00:02:00");
        const QString files[] = {"a.csv", "b.csv", "b.csv"};
        // A found an empty table, B replaced all six values, and B once more found its own values
        // in place. stored_values stays 6 each time, because it counts what the file brought.
        const int changed[] = {0, 6, 0};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(entries[i].change.action, QStringLiteral("import"));
            QCOMPARE(entries[i].change.object, QStringLiteral("logger 1001"));
            QCOMPARE(entries[i].change.newValue, imported.arg(files[i], sha256Of(i ? b : a)).arg(changed[i]));
            // 08:30 on the clock in Warsaw, stored as UTC.
            QCOMPARE(entries[i].atUtc, QStringLiteral("2027-01-04T07:30:00.000Z"));
        }
    }

    // A file written in several transactions: every batch that replaced values commits their old
    // values with an entry of its own, so that an import stopped half-way leaves no replaced
    // value without its trace; the import's entry counts them all.
    void everyBatchKeepsWhatItReplaced()
    {
        Database db;
        QVERIFY(db.OpenBase(freshLocation(false)));
        db::Connection &c = db.connection();
        const QString a = loggerFile(m_dir.filePath("batches-a.csv"), true);
        const QString b = loggerFile(m_dir.filePath("batches-b.csv"), false);
        ImportOptions options;
        // Each record has one value for each of the two channels, so four rows are two records.
        // Three records therefore fall into a batch of four rows and a last one of two.
        options.batchRows = 4; // two records a batch
        QVERIFY(importAll(db, {a, b}, options));

        const QList<audit::Entry> entries = audit::AuditLog(c).entries();
        QStringList actions;
        for (const audit::Entry &e : entries)
            actions << e.change.action;
        // A is written in batches too, but replaces nothing and leaves a single entry. B's first
        // batch has replaced values and needs an entry at once; those replaced by its last batch
        // go with the entry of the whole import.
        QCOMPARE(actions, (QStringList{"import", "import.batch", "import"}));
        // The batch entry covers its own rows only: four values, from the first record to the
        // second.
        QCOMPARE(entries[1].change.newValue, QStringLiteral("file=batches-b.csv\nbatch=1\nchanged_values=4\n"
                                                            "from=2024-01-01 00:00:00\nto=2024-01-01 00:01:00"));
        // The closing entry counts the four values of the first batch again with its own two, so
        // it describes the file as a whole.
        QVERIFY2(entries[2].change.newValue->contains("\nstored_values=6\nrejected_records=0\nchanged_values=6\n"
                                                      "from=2024-01-01 00:00:00\nto=2024-01-01 00:02:00"),
                 qPrintable(*entries[2].change.newValue));
        // Entry 2 holds four old values and entry 3 two. The constant 0 merely fills the third
        // column that rowsOf reads.
        QCOMPARE(rowsOf(c, "SELECT entry, count(*), 0 FROM audit_history GROUP BY entry ORDER BY entry"),
                 (QStringList{"2 4 0", "3 2 0"}));
    }

    // An edit of the trail made outside the program is named by its first entry that does not
    // agree; a chain written anew from scratch agrees with itself but not with a head printed
    // before it.
    void verifyNamesWhatWasChanged_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("named");
        for (const bool server : {false, true}) {
            const char *engine = server ? "server" : "file";
            // An empty edit leaves the trail alone, and an empty expected message means that
            // verify has to agree.
            QTest::addRow("%s: untouched", engine) << server << ""
                                                   << "";
            // The text of entry 2 changes and its stored hash does not, so recomputing the hash
            // finds it.
            QTest::addRow("%s: entry changed", engine)
                << server << "UPDATE audit_log SET reason = 'inny' WHERE seq = 2"
                << "Wpis 2 dziennika zmian się nie zgadza: jego skrót nie odpowiada jego treści";
            // The missing entry cannot be named by its own content. Entry 2 is the first one at
            // which the numbering breaks.
            QTest::addRow("%s: entry taken away", engine)
                << server << "DELETE FROM audit_log WHERE seq = 1"
                << "Wpis 2 dziennika zmian się nie zgadza: przed nim brakuje wpisu 1";
            // Entry 3 is copied as number 4 with its two hashes exchanged. The new row thus points
            // correctly at entry 3, and the link check passes; what gives it away is its own hash,
            // which does not fit its text.
            QTest::addRow("%s: entry added", engine)
                << server
                << "INSERT INTO audit_log SELECT 4, at_utc, utc_offset, os_user, workstation, action, object, "
                   "old_value, new_value, reason, program_version, hash, previous_hash FROM audit_log WHERE seq = 3"
                << "Wpis 4 dziennika zmian się nie zgadza: jego skrót nie odpowiada jego treści";
            // Entry 3 is made to point at entry 1. Its hash no longer fits either, but the link is
            // what the message names, so the link has to be checked before the hash.
            QTest::addRow("%s: entry moved", engine)
                << server
                << "UPDATE audit_log SET previous_hash = (SELECT hash FROM audit_log WHERE seq = 1) "
                   "WHERE seq = 3"
                << "Wpis 3 dziennika zmian się nie zgadza: nie wskazuje skrótu wpisu 2";
        }
    }
    void verifyNamesWhatWasChanged()
    {
        QFETCH(bool, server);
        QFETCH(QString, edit);
        QFETCH(QString, named);
        if (server)
            KELVARA_REQUIRE_PG();
        const QString location = freshLocation(server);
        {
            Database db;
            QVERIFY(db.OpenBase(location));
            db::Connection &c = db.connection();
            db::Transaction t(c);
            audit::AuditLog log(c, clockIn("UTC"), kAnna);
            // Three entries are the fewest that have one before and one after the edited entry 2.
            for (const char *object : {"logger 1", "logger 2", "logger 3"})
                log.append({"import", object, std::nullopt, "1", std::nullopt});
            // The genuine entries are committed first; the edit then runs on its own, as it would
            // from a separate tool.
            t.commit();
            if (!edit.isEmpty()) {
                // With the triggers in place the edit would be refused and the test would never
                // reach verify.
                dropTriggers(c);
                c.exec(edit);
            }
        }
        const ProgramRun r = cli({"audit", "verify", "--db", location});
        // Agreement is exit code 0 with a line on standard output, disagreement exit code 1 with
        // the reason on standard error.
        if (named.isEmpty()) {
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            QVERIFY2(r.out.startsWith("Dziennik zmian jest zgodny: wpisów 3, ostatni skrót "), qPrintable(r.out));
        } else {
            QVERIFY2(r.code == 1, qPrintable(r.out + r.err));
            QCOMPARE(r.err.trimmed(), "kelvara-cli: " + named);
        }
    }

    void verifyCatchesAChainWrittenAnew_data() { engines(); }
    // Shows the limit of a chain checked only against itself, and how a head noted down earlier
    // goes beyond it.
    void verifyCatchesAChainWrittenAnew()
    {
        QFETCH(bool, server);
        if (server)
            KELVARA_REQUIRE_PG();
        const QString location = freshLocation(server);
        // Clock and actor are fixed, so two entries written by this differ in the reason alone.
        // The database is closed again on return, before the command line opens it.
        auto write = [&](const char *reason) {
            Database db;
            QVERIFY(db.OpenBase(location));
            db::Connection &c = db.connection();
            db::Transaction t(c);
            audit::AuditLog(c, clockIn("UTC"), kAnna)
                .append({"measurements.delete", "channel 1", "3 values", std::nullopt, reason});
            t.commit();
        };
        write("pomyłka");
        const ProgramRun printed = cli({"audit", "verify", "--db", location});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        // The hash is the last word of the printed line. The length check guards against picking
        // up some other word if the message is reworded.
        const QString head = printed.out.trimmed().section(QLatin1Char(' '), -1);
        QCOMPARE(head.size(), 64);

        // The entry replaced by one that tells another story, its hash computed as the program does.
        {
            Database db;
            QVERIFY(db.OpenBase(location));
            dropTriggers(db.connection());
            // With the log empty, the next entry is again number 1 without a predecessor, so the
            // new chain is correct in itself.
            db.connection().exec("DELETE FROM audit_log");
        }
        write("kontrola");
        // Without a head to compare with, the rewritten chain has nothing in it that could give it
        // away.
        QCOMPARE(cli({"audit", "verify", "--db", location}).code, 0);
        // The noted head may be shortened and typed in capitals. The message repeats it in small
        // letters, so it is normalised before the search.
        const ProgramRun caught = cli({"audit", "verify", "--db", location, "--head", head.left(12).toUpper()});
        QCOMPARE(caught.code, 1);
        QCOMPARE(caught.err.trimmed(), "kelvara-cli: W dzienniku zmian nie ma wpisu o skrócie " + head.left(12)
                                           + ": dziennik przepisano albo pochodzi on z innej bazy danych");

        // The genuine head of the chain as it is now is found in it, whole or in short.
        const QString now = audit::AuditLog(*Database::openConnection(location, true)).entries().last().hash;
        // Eight characters are enough to name a head, while the seven tried next are refused. The
        // other refused text is twelve characters long, so its fault is the letters that are no
        // hexadecimal digits. Wrong use ends with code 2, apart from the 1 of a trail that does
        // not agree.
        for (const QString &given : {now, now.left(8)})
            QCOMPARE(cli({"audit", "verify", "--db", location, "--head", given}).code, 0);
        // What is no head at all is wrong use.
        for (const QString &given : {now.left(7), QStringLiteral("zz") + now.left(10)})
            QCOMPARE(cli({"audit", "verify", "--db", location, "--head", given}).code, 2);
    }

    // The program's own writes and deletions keep every channel's digest: after imports that add
    // and replace values, and deletions of a range, of a channel's values and of a logger, the
    // values agree; a value changed, deleted or added with the database's own tools is named by
    // its channel.
    void verifyNamesAChannelChangedOutside_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("edit");
        for (const bool server : {false, true}) {
            const char *engine = server ? "server" : "file";
            QTest::addRow("%s: untouched", engine) << server << "";
            // After the imports below, this row holds 1.1. The edits all aim at channel 1, whose
            // rows the deletions leave alone.
            QTest::addRow("%s: value changed", engine)
                << server << "UPDATE meas SET value = 4 WHERE pid = 1 AND date = '2024-01-01 00:01:00'";
            // Writes the value the row already has. The digest covers the contents and not the act
            // of writing, so verify must still agree.
            QTest::addRow("%s: value set to what it was", engine)
                << server << "UPDATE meas SET value = 1.1 WHERE pid = 1 AND date = '2024-01-01 00:01:00'";
            // The value stays as it was. This row proves that the event is part of what is hashed.
            QTest::addRow("%s: event changed", engine)
                << server << "UPDATE meas SET event = 6 WHERE pid = 1 AND date = '2024-01-01 00:01:00'";
            QTest::addRow("%s: value deleted", engine)
                << server << "DELETE FROM meas WHERE pid = 1 AND date = '2024-01-01 00:02:00'";
            QTest::addRow("%s: value added", engine)
                << server << "INSERT INTO meas (pid, date, event, value) VALUES (1, '2024-01-02 00:00:00', 5, 3)";
        }
    }
    void verifyNamesAChannelChangedOutside()
    {
        QFETCH(bool, server);
        QFETCH(QString, edit);
        if (server)
            KELVARA_REQUIRE_PG();
        const QString location = freshLocation(server);
        {
            Database db;
            QVERIFY(db.OpenBase(location));
            // Logger 1001 (channels 1, 2) twice over, then logger 1002 (channels 3, 4).
            LoggerFileGenerator::Options other;
            other.id = 1002;
            other.records = 3;
            QVERIFY(LoggerFileGenerator(other).writeFile(m_dir.filePath("other.csv")).ok);
            // Logger 1001 gets other values first, then the counted ones twice: once replacing,
            // once changing nothing. The counted file goes last so that the edits find known
            // values. Its second mention reuses the path, as the file is already written by then.
            QVERIFY(importAll(db, {loggerFile(m_dir.filePath("v-b.csv"), false),
                                   loggerFile(m_dir.filePath("v-a.csv"), true), m_dir.filePath("v-a.csv"),
                                   m_dir.filePath("other.csv")}));
            admin::DeviceDeletion deletion(db);
            // The range covers a single minute and takes one value of channel 2, so that channel's
            // digest has to lose one row and keep the rest.
            QVERIFY(deletion.deleteMeasurements({2}, {false, "2024-01-01 00:01:00", "2024-01-01 00:01:59"}).ok);
            // An empty range means all values of the channel. Channel 3 is the first of logger
            // 1002, which the next line deletes with its remaining data.
            QVERIFY(deletion.deleteMeasurements({3}, {}).ok);
            QVERIFY(deletion.deleteDevice(1002, nullptr).ok);
            // Three values of channel 1 and two of channel 2 are left. Checked before the edit, so
            // that a failure here points at the deletions.
            QCOMPARE(db.connection().execAndGet("SELECT count(*) FROM meas").getInt64(), 5);
            // The measurements have no triggers to drop: changes to them are not refused but found
            // out afterwards by the digests.
            if (!edit.isEmpty())
                db.connection().exec(edit);
        }
        const ProgramRun r = cli({"audit", "verify", "--db", location});
        // "1.1" occurs only in the edit that writes back the existing value, so this picks the two
        // data rows expected to agree.
        if (edit.isEmpty() || edit.contains("1.1")) {
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            // Four imports and three deletions make seven entries.
            QVERIFY2(r.out.startsWith("Dziennik zmian jest zgodny: wpisów 7,"), qPrintable(r.out));
        } else {
            QVERIFY2(r.code == 1, qPrintable(r.out + r.err));
            // Channel 2, which went through a deletion, and the removed logger must not be
            // reported. The message names the changed channel by its id, its logger and its
            // number.
            QCOMPARE(r.err.trimmed(), QStringLiteral("kelvara-cli: Wartości kanału 1 (urządzenie 1001, kanał nr 1) nie "
                                                     "zgadzają się z tym, co zapisał program: zmieniono je poza nim"));
        }
    }

    // The file's recount runs inside SQLite, apart from the row reading of a deletion and the
    // hash of a write: all three must agree on every kind of value a row can hold, or verify
    // would name channels nobody touched (or miss one that was).
    void theRecountAgreesWithTheWritesOnEveryKindOfValue()
    {
        Database db;
        QVERIFY(db.OpenBase(m_dir.filePath("kinds.sqlite")));
        db::Connection &c = db.connection();
        // SQLite lets a column hold values of different types. Channel 1 has ordinary rows,
        // channel 2 a missing event and a negative zero, channel 3 a fractional and a textual
        // event with a text and a blob as values, channel 4 a missing value, and channel 5 a time
        // stored as a number.
        c.exec("INSERT INTO meas (pid, date, event, value) VALUES "
               "(1, '2024-01-01 00:00:00', 5, 1.5), (1, '2024-01-01 00:01:00', 5, -2.25), "
               "(2, '2024-01-01 00:00:00', NULL, 3), (2, '2024-01-01 00:01:00', 7, -0.0), "
               "(3, '2024-01-01 00:00:00', 5.5, 'abc'), (3, '2024-01-01 00:01:00', 'x', x'00'), "
               "(4, '2024-01-01 00:00:00', 5, NULL), (5, 20240101, 5, 1.5)");
        const audit::ChannelDigests counted = audit::countedDigests(c);
        QCOMPARE(counted.size(), std::size_t(5));
        for (const auto &[pid, digest] : counted) {
            // Empty bounds take the whole channel, so both ways of reading cover the same rows.
            const audit::ChannelDigest rows = audit::digestOfRange(c, pid, {}, {});
            QVERIFY2(digest == rows, qPrintable(QString::number(pid)));
        }
        using audit::ChannelDigest;
        QCOMPARE(counted.at(1).count, 2);
        // The digest of a channel is the sum of its rows' hashes. A sum does not depend on the
        // order of the rows, and a write or a deletion can add or take away its own rows without
        // reading the others.
        QCOMPARE(counted.at(1).sum, ChannelDigest::hash(QByteArray("2024-01-01 00:00:00"), 5, 1.5)
                                        + ChannelDigest::hash(QByteArray("2024-01-01 00:01:00"), 5, -2.25));
        // The stored -0.0 is expected to hash like 0.0. The two compare equal, so treating them as
        // different would report a change where there is none.
        QCOMPARE(counted.at(2).sum, ChannelDigest::hash(QByteArray("2024-01-01 00:00:00"), std::nullopt, 3.0)
                                        + ChannelDigest::hash(QByteArray("2024-01-01 00:01:00"), 7, 0.0));
        QCOMPARE(counted.at(4).sum, ChannelDigest::hash(QByteArray("2024-01-01 00:00:00"), 5, std::nullopt));
        // An event that is not an integer counts as none; a value that is not a number as a mark
        // of its own, unlike a missing one.
        const QByteArray t = "2024-01-01 00:00:00";
        // The last argument is the mark for a value that is no number. Both rows have it, and
        // neither event counts, so they differ by their time alone.
        QCOMPARE(counted.at(3).sum,
                 ChannelDigest::hash(t.constData(), int(t.size()), std::nullopt, std::nullopt, true)
                     + ChannelDigest::hash("2024-01-01 00:01:00", int(t.size()), std::nullopt, std::nullopt, true));
        // A time stored as a number is read as its text.
        QCOMPARE(counted.at(5).sum, ChannelDigest::hash(QByteArray("20240101"), 5, 1.5));
    }

    // Each deletion and edit writes its entry in its own transaction, with what was there, the
    // reason given (or none) and, for a deletion, every deleted value in the history.
    void deletionsAndEditsAreOnTheRecord_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QStringList>("history");
        // The counted file's six values as rowsOf prints them, for the operations that delete
        // everything.
        const QStringList all{"1 2024-01-01 00:00:00 1", "1 2024-01-01 00:01:00 1.1", "1 2024-01-01 00:02:00 1.2",
                              "2 2024-01-01 00:00:00 2", "2 2024-01-01 00:01:00 2.1", "2 2024-01-01 00:02:00 2.2"};
        for (const bool server : {false, true}) {
            const char *engine = server ? "server" : "file";
            // Both ends of the range belong to it: 00:00 and 00:01 give two values, and the one at
            // 00:02 stays.
            QTest::addRow("%s: measurements of a range", engine)
                << server << "range"
                << "measurements.delete"
                << "channels 1"
                << "from=2024-01-01 00:00:00\nto=2024-01-01 00:01:00\nvalues=2"
                << "" << QStringList{"1 2024-01-01 00:00:00 1", "1 2024-01-01 00:01:00 1.1"};
            // Without a range the entry says "range=all" and gives the number of values that were
            // deleted.
            QTest::addRow("%s: every measurement", engine) << server << "measurements"
                                                           << "measurements.delete"
                                                           << "channels 1, 2"
                                                           << "range=all\nvalues=6"
                                                           << "" << all;
            QTest::addRow("%s: a logger", engine) << server << "device"
                                                  << "device.delete"
                                                  << "logger 1001"
                                                  << "name=Piec\nchannels=2\nvalues=6"
                                                  << "" << all;
            QTest::addRow("%s: every logger", engine) << server << "devices"
                                                      << "device.delete_all"
                                                      << "all loggers"
                                                      << "loggers=1\nchannels=2\nvalues=6"
                                                      << "" << all;
            // Only the fields that changed are listed. The first channel's unit was not touched
            // and is mentioned on neither side. Nothing is deleted, so the history stays empty.
            QTest::addRow("%s: a logger edited", engine) << server << "edit"
                                                         << "device.edit"
                                                         << "logger 1001"
                                                         << "name=Piec\nchannel 2 unit=°C"
                                                         << "name=Chłodnia\nchannel 2 unit=%" << QStringList();
            // The lower limit was missing and stays so, which keeps it out of the entry. The
            // channel had no limits before; that counts as upper "-" and delay 0.
            QTest::addRow("%s: a channel's limits", engine) << server << "limits"
                                                            << "alarm.limits"
                                                            << "channels 2"
                                                            << "upper=-\ndelay=0"
                                                            << "upper=5.5\ndelay=10" << QStringList();
            // The limits passed in still carry a delay of 10, yet 0 is recorded: without an upper
            // or a lower limit the channel has no limits left for a delay to belong to.
            QTest::addRow("%s: a channel's limits removed", engine) << server << "no limits"
                                                                    << "alarm.limits"
                                                                    << "channels 2"
                                                                    << "lower=-1\nupper=5.5\ndelay=10"
                                                                    << "lower=-\nupper=-\ndelay=0" << QStringList();
            // The old value is expected as "-", the way the test writes a missing one. A missing
            // new value, on the other hand, is an empty string in these rows.
            QTest::addRow("%s: an alarm acknowledged", engine)
                << server << "acknowledge"
                << "alarm.acknowledge"
                << "alarm 1"
                << "-"
                << "acknowledged=2027-01-04 09:15:00\nacknowledged_by=anna" << QStringList();
        }
    }
    void deletionsAndEditsAreOnTheRecord()
    {
        QFETCH(bool, server);
        QFETCH(QString, operation);
        if (server)
            KELVARA_REQUIRE_PG();
        const QString location = freshLocation(server);
        Database db;
        QVERIFY(db.OpenBase(location));
        db::Connection &c = db.connection();
        {
            QVERIFY(importAll(db, {loggerFile(m_dir.filePath("record-a.csv"), true)}));
            // Written with plain SQL, so the old names and units are known without adding an
            // entry. Names and units are not part of the channel digests, so verify at the end
            // still agrees.
            c.exec("UPDATE devices SET name = 'Piec'");
            c.exec("UPDATE channels SET munit = '°C'");
        }
        // Tying the reason to the engine covers both cases, given and missing, without doubling
        // the data rows.
        const std::optional<QString> reason = server ? std::optional<QString>("kontrola") : std::nullopt;
        admin::DeviceDeletion deletion(db);
        deletion.setReason(reason);
        if (operation == "range") {
            QVERIFY(deletion.deleteMeasurements({1}, {false, "2024-01-01 00:00:00", "2024-01-01 00:01:00"}).ok);
        } else if (operation == "measurements") {
            QVERIFY(deletion.deleteMeasurements({1, 2}, {}).ok);
        } else if (operation == "device") {
            QVERIFY(deletion.deleteDevice(1001, nullptr).ok);
        } else if (operation == "devices") {
            QVERIFY(deletion.deleteAllDevices(nullptr).ok);
        } else if (operation == "limits" || operation == "no limits") {
            alarms::AlarmStore store(c);
            alarms::ChannelLimits l{2, std::nullopt, 5.5, 10};
            if (operation == "no limits") {
                // The tables must exist before the direct insert. That insert leaves no entry, so
                // the removal's entry is still the second in the log.
                store.ensureTables();
                c.exec("INSERT INTO alarm_limits (pid, lower, upper, delay) VALUES (2, -1, 5.5, 10)");
                l = {2, std::nullopt, std::nullopt, 10};
            }
            store.setLimits(l, reason);
            store.setLimits(l, reason); // nothing changed: nothing on the record
        } else if (operation == "acknowledge") {
            // Raising an alarm is not an entry of its own, otherwise the count of two below would
            // not hold. The first alarm recorded is "alarm 1".
            alarms::AlarmStore store(c);
            alarms::Alarm a;
            a.deviceId = 1001;
            a.pid = 1;
            a.side = "upper";
            a.raised = QDateTime(QDate(2027, 1, 4), QTime(9, 0));
            const qint64 id = store.record(a);
            const QDateTime at(QDate(2027, 1, 4), QTime(9, 15));
            // The time is passed in, not taken from the clock, which makes the expected
            // "2027-01-04 09:15:00" possible. The second call must fail and keep anna as the one
            // who acknowledged.
            QVERIFY(store.acknowledge(id, "anna", at));
            QVERIFY(!store.acknowledge(id, "jan", at)); // once only, and only once on the record
        } else {
            admin::DeviceEdit edit(db);
            edit.setReason(reason);
            admin::DeviceFields d = *edit.load(1001);
            QVERIFY(edit.save(d).isEmpty()); // nothing changed: nothing on the record
            d.name = "Chłodnia";
            // The list counts from 0, so this is the channel the entry calls "channel 2".
            d.channels[1].unit = "%";
            QVERIFY(edit.save(d).isEmpty());
        }

        const QList<audit::Entry> entries = audit::AuditLog(c).entries();
        QCOMPARE(entries.size(), 2); // the import's, and this one
        const audit::Entry &e = entries.last();
        // QTEST compares with the data column of that name, which is why only some of the columns
        // are fetched by hand.
        QTEST(e.change.action, "action");
        QTEST(e.change.object, "object");
        QTEST(e.change.oldValue.value_or("-"), "oldValue");
        QFETCH(QString, newValue);
        QCOMPARE(e.change.newValue, newValue.isEmpty() ? std::nullopt : std::optional<QString>(newValue));
        // An acknowledgement asks for no reason.
        QCOMPARE(e.change.reason, operation == "acknowledge" ? std::nullopt : reason);
        QTEST(rowsOf(c, "SELECT pid, date, value FROM audit_history ORDER BY pid, date"), "history");
        // The smallest entry number among the deleted values is that of the deletion, so none of
        // them was filed under the import.
        if (!rowsOf(c, "SELECT pid, date, value FROM audit_history").isEmpty())
            QCOMPARE(c.execAndGet("SELECT min(entry) FROM audit_history").getInt64(), e.seq);
        const ProgramRun verified = cli({"audit", "verify", "--db", location});
        QVERIFY2(verified.code == 0, qPrintable(verified.out + verified.err));
    }

    // The list reads the entries by time (local times, here of UTC), action and logger, on the
    // terminal or into a CSV file whose fields keep their commas, quotes and line breaks.
    void theTrailIsListed_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("all") << QStringList() << QList<int>{1, 2, 3, 4};
        // Both limits are inclusive. Entry 3, made at 10:00:00, is the first one from "10:00", and
        // entry 2, made at 09:59:00, is the last one up to "09:59".
        QTest::newRow("since") << QStringList{"--since", "2027-01-04 10:00"} << QList<int>{3, 4};
        QTest::newRow("until") << QStringList{"--until", "2027-01-04 09:59"} << QList<int>{1, 2};
        // A date alone means the whole day: as the upper limit it still includes entry 4, made at
        // 23:59:59.
        QTest::newRow("a day") << QStringList{"--since", "2027-01-05", "--until", "2027-01-05"} << QList<int>{4};
        QTest::newRow("action") << QStringList{"--action", "device.edit"} << QList<int>{2};
        // Entry 1 names the logger itself. Entry 3 names channels 4 and 6, and 6 is a channel of
        // logger 1001 in the table below; one match is enough. Channel 7 of entry 4 belongs to no
        // logger here.
        QTest::newRow("logger and its channels") << QStringList{"--device", "1001"} << QList<int>{1, 3};
        // An unknown logger gives an empty list and not an error: the header is printed and the
        // program ends with code 0.
        QTest::newRow("no such logger") << QStringList{"--device", "77"} << QList<int>();
    }
    void theTrailIsListed()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<int>, listed);
        const QString location = freshLocation(false);
        {
            Database db;
            QVERIFY(db.OpenBase(location));
            db::Connection &c = db.connection();
            c.exec("INSERT INTO devices VALUES (1001, 'TQ151', 'Piec')");
            c.exec("INSERT INTO channels (rowid, devid, channel, name) VALUES (5, 1001, 1, 'T'), (6, 1001, 2, 'H')");
            const QDateTime times[] = {{QDate(2027, 1, 4), QTime(9, 0), Qt::UTC},
                                       {QDate(2027, 1, 4), QTime(9, 59), Qt::UTC},
                                       {QDate(2027, 1, 4), QTime(10, 0), Qt::UTC},
                                       {QDate(2027, 1, 5), QTime(23, 59, 59), Qt::UTC}};
            // The texts are chosen for the output: a comma and quotes in entry 2, line breaks in
            // entries 3 and 4, and missing values in several places.
            const audit::Change changes[] = {
                {"import", "logger 1001", std::nullopt, "stored_values=3", std::nullopt},
                {"device.edit", "logger 1002", "name=A", "name=B, \"nowa\"", "literówka"},
                {"measurements.delete", "channels 4, 6", "range=all\nvalues=3", std::nullopt, "pomyłka"},
                {"measurements.delete", "channels 7", "range=all\nvalues=0", std::nullopt, std::nullopt}};
            db::Transaction t(c);
            // Each entry gets an AuditLog with its own clock. The clock takes i by value and times
            // by reference, and is used while both still exist.
            for (int i = 0; i < 4; ++i)
                audit::AuditLog(
                    c, [&, i] { return times[i]; }, kAnna)
                    .append(changes[i]);
            t.commit();
        }
        // The limits on the command line are local times, so the child process has to run in UTC
        // for them to match the times above on any machine.
        auto inUtc = [](QProcess &p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TZ", "UTC");
            p.setProcessEnvironment(env);
        };
        const QStringList args =
            QStringList{"--data-dir", m_dir.filePath("data"), "--lang", "pl", "audit", "--db", location} + options;
        const ProgramRun r = runProgram("kelvara-cli", args, 20000, inUtc);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.takeFirst(),
                 "seq\ttime\toffset\tuser\tworkstation\taction\tobject\told value\tnew value\treason");
        QList<int> seqs;
        for (const QString &line : lines)
            seqs << line.section('\t', 0, 0).toInt();
        QCOMPARE(seqs, listed);
        // On the terminal a line break inside a value is printed as \x0a, so that an entry stays
        // on one line. The missing new value leaves an empty field between two tabs, which keeps
        // the columns in place.
        if (listed.contains(3))
            QCOMPARE(lines[listed.indexOf(3)], "3\t2027-01-04T10:00:00.000Z\t+00:00\tanna\tlab-1\tmeasurements.delete\t"
                                               "channels 4, 6\trange=all\\x0avalues=3\t\tpomyłka");

        const QString csv = m_dir.filePath("trail.csv");
        QCOMPARE(runProgram("kelvara-cli", args + QStringList{"--csv", csv}, 20000, inUtc).code, 0);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Rows are counted by the actor's fields. Counting lines would go wrong, as a value with a
        // line break spans several lines of the file.
        QCOMPARE(text.count(QStringLiteral(",anna,lab-1,")), listed.size());
        // The field with a comma and quotes is enclosed in quotes and its own quotes are doubled.
        // "name=A" needs none and is written plainly.
        if (listed == QList<int>{2})
            QCOMPARE(text, "seq,time,offset,user,workstation,action,object,old value,new value,reason\n"
                           "2,2027-01-04T09:59:00.000Z,+00:00,anna,lab-1,device.edit,logger 1002,name=A,"
                           "\"name=B, \"\"nowa\"\"\",literówka\n");
    }

    // A channel's earlier values, each with the change that replaced or deleted it, in a range of
    // times; the values shown now stay the later ones.
    void aChannelsEarlierValuesAreShown_data() { engines(); }
    void aChannelsEarlierValuesAreShown()
    {
        QFETCH(bool, server);
        if (server)
            KELVARA_REQUIRE_PG();
        const QString location = freshLocation(server);
        {
            Database db;
            QVERIFY(db.OpenBase(location));
            // The same times with whole values: 1 where 1.0, 1.1 and 1.2 were.
            LoggerFileGenerator::Options whole;
            whole.records = 3;
            whole.realisticValues = false;
            // Without decimals channel 1 has the value 1 in all three records. At 00:00 that
            // equals the earlier 1.0; at 00:01 and 00:02 it replaces 1.1 and 1.2.
            whole.decimals = 0;
            QVERIFY(LoggerFileGenerator(whole).writeFile(m_dir.filePath("h-whole.csv")).ok);
            // The first import is entry 1, the replacing one entry 2, and the deletion that
            // follows entry 3.
            QVERIFY(importAll(db, {loggerFile(m_dir.filePath("h-a.csv"), true), m_dir.filePath("h-whole.csv")}));
            admin::DeviceDeletion deletion(db);
            deletion.setReason(QStringLiteral("czujnik wymieniony"));
            // Both ends are the same moment, so exactly the last value of channel 1 is deleted,
            // after it had already been replaced once.
            QVERIFY(deletion.deleteMeasurements({1}, {false, "2024-01-01 00:02:00", "2024-01-01 00:02:00"}).ok);
        }
        const ProgramRun r =
            cli({"audit", "history", "1", "--from", "2024-01-01 00:01", "--to", "2024-01-01 00:02", "--db", location});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.takeFirst(), "time\tevent\tvalue\tentry\taction\tchanged\tuser\treason");
        // Keeps the first five columns and the reason, and leaves out the time of the change and
        // the user, columns 5 and 6 counted from 0.
        for (QString &line : lines)
            line = line.section('\t', 0, 4) + '\t' + line.section('\t', 7); // the time and user vary
        // 00:02 appears twice, in the order of the changes: 1,2 was replaced by the import, then 1
        // was deleted with the reason given. The decimal comma comes from the Polish output.
        QCOMPARE(lines,
                 (QStringList{"2024-01-01 00:01:00\t5\t1,1\t2\timport\t", "2024-01-01 00:02:00\t5\t1,2\t2\timport\t",
                              "2024-01-01 00:02:00\t5\t1\t3\tmeasurements.delete\tczujnik wymieniony"}));
        // Showing the earlier value does not bring it back: the table still holds the one from the
        // second file.
        QCOMPARE(Database::openConnection(location, true)
                     ->execAndGet("SELECT value FROM meas WHERE pid = 1 AND date = '2024-01-01 00:01:00'")
                     .getDouble(),
                 1.0);
        // A start without an end is refused as wrong use, and so is a call that names no channel.
        QCOMPARE(cli({"audit", "history", "1", "--from", "2024-01-01", "--db", location}).code, 2);
        QCOMPARE(cli({"audit", "history", "--db", location}).code, 2);
    }
};

// Nothing here opens a window, so an application object without a graphical display is enough.
QTEST_GUILESS_MAIN(TestAudit)
#include "tst_audit.moc"
