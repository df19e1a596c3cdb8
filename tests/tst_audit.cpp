// The audit trail's store on the database file and on the server alike: entries chained by their
// hashes over a fixed text, written by the caller's transaction, and tables that take new rows
// only.
#include "core/audit/auditlog.h"
#include "core/db/database.h"
#include "core/db/databasecopy.h"
#include "core/db/schema.h"
#include "support/pgtestserver.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {

const audit::Actor kAnna{"anna", "lab-1", "1.2.3.4"};

// 08:30 on the wall clock of the zone.
audit::AuditLog::Clock clockIn(const char *zone)
{
    return [zone] { return QDateTime(QDate(2027, 1, 4), QTime(8, 30), QTimeZone(zone)); };
}

} // namespace

class TestAudit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_databases = 0;

    // A new, empty database of the program on the engine.
    QString freshLocation(bool server)
    {
        const QString name = QStringLiteral("kelvara_audit_%1").arg(++m_databases);
        if (!server)
            return m_dir.filePath(name + ".sqlite");
        QString error;
        const QString uri = PgTestServer::freshDatabase(name, &error);
        if (uri.isEmpty())
            qWarning("%s", qPrintable(error));
        return uri;
    }

    static void engines()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }

private Q_SLOTS:
    void entriesAreChainedOverTheirText_data() { engines(); }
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
            log.append({"import", "logger 4004", std::nullopt, "stored 5", std::nullopt});
            // The same moment seen from another zone; texts with a line break and an empty old value.
            audit::AuditLog(c, clockIn("America/New_York"), kAnna)
                .append({"device.edit", "logger 4004", "", "Chłodnia\n2", "nowa: nazwa"});
            t.commit();
        }

        const QList<audit::Entry> entries = audit::AuditLog(c).entries();
        QCOMPARE(entries.size(), 2);
        const audit::Entry &first = entries[0];
        QCOMPARE(first.canonical(), QByteArray("kelvara-audit 1\nseq 1:1\nat_utc 24:2027-01-04T07:30:00.000Z\n"
                                               "utc_offset 6:+01:00\nos_user 4:anna\nworkstation 5:lab-1\n"
                                               "action 6:import\nobject 11:logger 4004\nold_value -\n"
                                               "new_value 8:stored 5\nreason -\nprogram_version 7:1.2.3.4\n"
                                               "previous_hash 64:"
                                               + QByteArray(64, '0') + "\n"));
        QCOMPARE(first.hash, QStringLiteral("3b80aef775a1343b070e7ec8048a39377ff417d402f42c28301659ea607a3b8f"));

        const audit::Entry &second = entries[1];
        QCOMPARE(second.seq, 2);
        QCOMPARE(second.atUtc, QStringLiteral("2027-01-04T13:30:00.000Z"));
        QCOMPARE(second.utcOffset, QStringLiteral("-05:00"));
        QCOMPARE(second.change.oldValue, std::optional<QString>(QString()));
        QCOMPARE(second.change.newValue, std::optional<QString>(QStringLiteral("Chłodnia\n2")));
        QCOMPARE(second.previousHash, first.hash);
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
        QCOMPARE(log.entries().first().seq, 1);
    }

    // Inside the database nothing of the trail can be changed or taken away.
    void theTrailRefusesChanges_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("statement");
        for (const bool server : {false, true}) {
            const char *engine = server ? "server" : "file";
            QTest::addRow("%s: entry changed", engine) << server << "UPDATE audit_log SET reason = 'inny'";
            QTest::addRow("%s: entry deleted", engine) << server << "DELETE FROM audit_log";
            QTest::addRow("%s: history changed", engine) << server << "UPDATE audit_history SET value = 1";
            QTest::addRow("%s: history deleted", engine) << server << "DELETE FROM audit_history";
        }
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
            c.exec("INSERT INTO audit_history (pid, date, event, value, entry) VALUES (1, '2027-01-01 10:00:00', 5, "
                   "4.5, 1)");
            t.commit();
        }
        QVERIFY_THROWS_EXCEPTION(db::SqlError, c.exec(statement));
        QCOMPARE(c.execAndGet("SELECT count(*) FROM audit_log WHERE reason IS NULL").getInt64(), 1);
        QCOMPARE(c.execAndGet("SELECT sum(value) FROM audit_history").getDouble(), 4.5);
    }

    // A database made before the trail gets its tables when the first entry is written.
    void anOlderDatabaseGetsTheTrailOnFirstUse()
    {
        const QString path = freshLocation(false);
        {
            Database db;
            QVERIFY(db.OpenBase(path));
            for (const QString &table : db::schema::names(db::schema::Part::Audit))
                db.connection().exec(QStringLiteral("DROP TABLE %1").arg(table));
        }
        Database db;
        QVERIFY(db.OpenBase(path));
        db::Connection &c = db.connection();
        audit::AuditLog log(c, clockIn("UTC"), kAnna);
        QVERIFY(!log.tablesExist());
        QVERIFY(log.entries().isEmpty());
        db::Transaction t(c);
        log.append({"import", "logger 1", std::nullopt, "1", std::nullopt});
        t.commit();
        QCOMPARE(log.entries().size(), 1);
        QVERIFY_THROWS_EXCEPTION(db::SqlError, c.exec("DELETE FROM audit_log"));
    }

    // A copy that stopped after the trail arrived is started again: the refusal to delete
    // entries does not keep the unfinished target from being emptied.
    void anUnfinishedCopyWithEntriesIsCopiedAgain()
    {
        const QString from = freshLocation(false);
        const QString to = freshLocation(false);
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
            target.connection().exec(std::string("CREATE TABLE ") + Database::IncompleteCopyTable
                                     + " (source text NOT NULL)");
        }
        db::DatabaseCopy::Options o;
        o.restart = true;
        const db::DatabaseCopy::Result r = db::DatabaseCopy::run(from, to, o);
        QVERIFY2(r.ok, qPrintable(r.error));
        Database copied;
        QVERIFY(copied.OpenBase(to));
        const QList<audit::Entry> entries = audit::AuditLog(copied.connection()).entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().change.object, QStringLiteral("source"));
        QCOMPARE(entries.first().hash, entries.first().computedHash());
    }
};

QTEST_GUILESS_MAIN(TestAudit)
#include "tst_audit.moc"
