/*
 * Exercises the database layer on real SQLite files: opening and creating, the schema and its
 * defaults, queries for the device tree and channel overview, error texts, and backups. Most tests
 * open a Database on a file of their own in one shared temporary folder, fill it with SQL and
 * compare what comes back; texts meant for the user are caught by RecordingMessages. Tests of
 * whole commands start kelvara-cli on such a file and check its exit code and error output. Locks
 * held by a second connection, damaged bytes and a file size limit stand in for trouble from
 * outside.
 */
#include "core/app/formats.h"
#include "core/app/translation.h"
#include "core/db/channeloverview.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/databasefileops.h"
#include "core/db/devicetreequery.h"
#include "core/db/sqlconnection.h"
#include "core/db/sqliteconnection.h"
#include "support/programrun.h"
#include "support/recordingmessages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

// While it lives (when asked), this process cannot write a byte to any file: every write fails
// as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(bool active)
    {
#ifdef Q_OS_UNIX
        // An inactive guard touches neither the limit nor the signal, so a test can create one
        // unconditionally and steer it with its data row.
        if (!active)
            return;
        m_active = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        // Ignored before the limit is lowered: by default SIGXFSZ ends the process, while with the
        // signal ignored the write just returns an error that SQLite can report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_saved;
        // Just the soft limit drops to 0. The hard limit keeps its saved value, which lets the
        // destructor raise the soft one again without special rights.
        none.rlim_cur = 0;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &none) == 0;
#else
        Q_UNUSED(active);
#endif
    }
    ~FileSizeLimit()
    {
#ifdef Q_OS_UNIX
        if (m_active)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        if (m_oldHandler)
            std::signal(SIGXFSZ, m_oldHandler);
#endif
    }

private:
#ifdef Q_OS_UNIX
    // True once the limit has been both read and lowered; if either call fails, the destructor
    // leaves the limit alone.
    bool m_active = false;
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
#endif
};

// QTest runs the private slots in the order they are declared, and a slot with a _data partner
// once per data row. The rows of such a test share the files they name through file(), so a test
// must either clear old rows, as doubleQuotedTokens does, or reuse them knowingly, as the damaged
// database does.
class TestDatabase : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Builds the path without creating anything, so a missing file stays missing for the tests
    // that need it so.
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Gives "name=CREATE ..." for each table, sorted by name. sqlite_sequence is left out because
    // SQLite adds it by itself for the AUTOINCREMENT key of channels; it is not part of the
    // program's schema.
    static QStringList tableSql(Database &db)
    {
        QStringList out;
        db::Statement q(db.connection(), "SELECT name, sql FROM sqlite_master WHERE type='table' "
                                         "AND name<>'sqlite_sequence' ORDER BY name");
        while (q.executeStep())
            out << Database::text(q.getColumn(0)) + QLatin1Char('=') + Database::text(q.getColumn(1));
        return out;
    }

private Q_SLOTS:
    void openingMissingFileCreatesSchema();
    void openingFailsAndSaysWhy_data();
    void openingFailsAndSaysWhy();
    void reopeningKeepsData();
    void insertOrReplaceKeepsSecondValue();
    void channelDefaults();
    void doubleQuotedTokens_data();
    void doubleQuotedTokens();
    void namedParameters();
    void decimalMarkRule_data();
    void decimalMarkRule();
    void treeQueryOrderAndJoin();
    void reportUpdates();
    void overviewOnlyChannelsWithValues();
    void overviewCancelled();
    void openingABusyDatabaseSaysSo();
    void commandsOnABusyDatabaseSaySo();
    void onlyADamagedImageIsCalledDamaged_data();
    void onlyADamagedImageIsCalledDamaged();
    void commandsOnADamagedDatabaseSaySo_data();
    void commandsOnADamagedDatabaseSaySo();
    void backupRemovesCopiesOfAKilledBackup();
    void backupRefusesATargetThatIsNoPlainFile_data();
    void backupRefusesATargetThatIsNoPlainFile();
};

namespace {
// Runs kelvara-cli in Polish with its own data folder.
ProgramRun cli(const QTemporaryDir &dir, const QStringList &args)
{
    // The language is fixed because the tests look for Polish words in the output. The data folder
    // lies inside the test's temporary folder, apart from the user's own settings.
    return runProgram(QStringLiteral("kelvara-cli"),
                      QStringList{QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
                                  QStringLiteral("--lang"), QStringLiteral("pl")}
                          + args,
                      120000);
}

// A database of one logger with two channels and 2 x 20000 values, as a file of about 1.5 MB.
void fillDatabase(const QString &path)
{
    // The connection closes when the function returns, so callers can then lock the file or
    // overwrite its bytes. The function returns void because QVERIFY needs that.
    Database db;
    QVERIFY(db.OpenBase(path));
    db.exec("INSERT INTO devices VALUES (1001, 'TQ152', 'Hala')");
    db.exec("INSERT INTO channels (devid, channel, name, munit, report) VALUES (1001, 1, 'T', '°C', 1), (1001, 2, 'H', "
            "'%', 1)");
    // n runs from 0 to 19999, one minute per step, and is crossed with both channels: 40000 rows
    // with distinct (pid, date) keys. For i = 8 and channel 1 the date is 2024-01-01 00:08:00 and
    // the value 20 + 1 + 8 % 7 = 22.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
            "INSERT INTO meas SELECT c.rowid, datetime('2024-01-01', '+' || n.i || ' minutes'), 5, 20 + c.channel + "
            "n.i % 7 "
            "FROM n, channels c ORDER BY n.i, c.channel");
}
} // namespace

void TestDatabase::openingMissingFileCreatesSchema()
{
    const QString path = file("new.sqlite");
    RecordingMessages msgs;
    Database db;
    QVERIFY(db.OpenBase(path, &msgs));
    // The whole list is compared, so a second message would fail the test as well as a wrong one.
    QCOMPARE(msgs.shown, QStringList{"Brak pliku bazy danych: " + path + ". Został utworzony nowy pusty plik."});
    QVERIFY(db.isOpen());
    QCOMPARE(db.connectionParameters(), (QStringList{"DriverID=SQLite", "Database=" + path, "LockingMode=Normal"}));

    // The statements' text is kept by SQLite as written, blanks included.
    const QStringList expected{
        "channels=CREATE TABLE `channels` (\n`rowid` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,\n"
        "`devid` INTEGER NOT NULL DEFAULT 0,\n`channel` INTEGER NOT NULL DEFAULT 1 ,\n`munit` VARCHAR,\n"
        "`report` INTEGER NOT NULL DEFAULT 0 ,\n`color` INTEGER NOT NULL  DEFAULT 255 ,\n`name` VARCHAR)",
        "devices=CREATE TABLE \"devices\" (\"deviceID\" INTEGER NOT NULL  DEFAULT (0) ,\"type\" VARCHAR "
        "DEFAULT (null) ,\"name\" VARCHAR)",
        "meas=CREATE TABLE `meas` (\n`pid` INTEGER NOT NULL,\n`date` DATETIME NOT NULL,\n`event` INTEGER,\n"
        "`value` DOUBLE,\nPRIMARY KEY (`pid`,`date`))"};
    // The pattern ends in "=", so it matches whole table names. These three tables are compared
    // down to the blanks; the others are checked by name below.
    QCOMPARE(tableSql(db).filter(QRegularExpression("^(channels|devices|meas)=")), expected);
    // A new database has every table of the program.
    QStringList all = Database::programTables();
    // Sorted so that the order in which programTables gives the names does not matter to the
    // comparison.
    all.sort();
    QCOMPARE(Database::tableNames(db.connection()), all);
    for (const char *t : {"devices", "channels", "meas"})
        QCOMPARE(db.queryValue(QStringLiteral("SELECT count(*) FROM ") + t).toLongLong(), 0);
    // The connection settings of the imports.
    QCOMPARE(db.queryValue("PRAGMA synchronous").toInt(), 0);
    QCOMPARE(db.queryValue("PRAGMA temp_store").toInt(), 2);
    QCOMPARE(db.queryValue("PRAGMA encoding").toString(), QString("UTF-8"));
    QCOMPARE(db.queryValue("PRAGMA locking_mode").toString(), QString("normal"));
}

void TestDatabase::openingFailsAndSaysWhy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content"); // written first unless empty
    QTest::addColumn<bool>("diskFull");      // no byte can be written while opening
    QTest::addColumn<QStringList>("messages");
    // The folder is absent, not just the file, so SQLite could not create the database here; the
    // message has to name the folder as the reason.
    const QString missing = file("no-such-folder/kelvara.sqlite");
    QTest::newRow("folder missing") << missing << QByteArray() << false
                                    << QStringList{"Brak pliku bazy danych: " + missing
                                                   + ". Nie można utworzyć nowego pliku: folder nie istnieje: "
                                                   + file("no-such-folder")};
    QTest::newRow("not a database")
        << file("text.sqlite")
        << QByteArray("This is a text file, long enough to have something where a header would be.\n").repeated(20)
        << false << QStringList{"Brak bazy"};
#ifdef Q_OS_UNIX
    // This row exists on Unix alone, because elsewhere FileSizeLimit does nothing and the file
    // would be created.
    const QString full = file("full.sqlite");
    QTest::newRow("no byte can be written while creating")
        << full << QByteArray() << true
        << QStringList{"Brak pliku bazy danych: " + full + ". Nie można utworzyć nowego pliku: disk I/O error"};
#endif
}

void TestDatabase::openingFailsAndSaysWhy()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(bool, diskFull);
    QFETCH(QStringList, messages);
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Set to a known mark before opening, so the comparison after it shows whether OpenBase
    // changed the program-wide setting.
    Formats::setDecimalMark(QLatin1Char('.'));
    RecordingMessages msgs;
    Database db;
    bool opened = false;
    {
        // The inner scope lifts the limit as soon as OpenBase returns; the checks after it may
        // write test output to a file and must not run under the limit.
        FileSizeLimit limit(diskFull);
        opened = db.OpenBase(path, &msgs);
    }
    QVERIFY(!opened);
    QCOMPARE(msgs.shown, messages);
    QVERIFY(!db.isOpen());
    // A Database that failed to open has no connection to hand out: asking for one throws instead
    // of returning something unusable.
    QVERIFY_THROWS_EXCEPTION(db::SqlError, db.connection());
    // Opening changes no program-wide state, and the file is left as it was.
    QCOMPARE(Formats::decimalMark(), QLatin1Char('.'));
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    } else {
        // Nothing half made is left: no empty file, no journal.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(path + "-journal"));
    }
    // An open database is closed by a failing OpenBase.
    if (!diskFull) {
        // Left out for the full disk row: without the limit its path would open normally. The
        // other two paths fail again, and the good database opened in between must not stay open
        // behind the failure.
        QVERIFY(db.OpenBase(file("good.sqlite")));
        QVERIFY(!db.OpenBase(path));
        QVERIFY(!db.isOpen());
    }
}

void TestDatabase::reopeningKeepsData()
{
    const QString path = file("reopen.sqlite");
    {
        // The first Database has to be destroyed before the second opens the file, so that the
        // values read later come from disk and not from a connection still open.
        Database db;
        QVERIFY(db.OpenBase(path));
        db.exec("INSERT INTO devices VALUES (7, 'TQ450', 'Piec')");
        db.exec("INSERT INTO channels (devid, name, report) VALUES (7, 'T', 1)");
        db.exec("INSERT INTO meas VALUES (1, '2024-05-01 10:00:00', 5, 21.5)");
    }
    RecordingMessages msgs;
    Database db;
    QVERIFY(db.OpenBase(path, &msgs));
    QVERIFY(db.OpenBase(path, &msgs)); // again on the open connection
    QVERIFY(msgs.shown.isEmpty());
    QCOMPARE(db.queryValue("SELECT name FROM devices WHERE deviceID=7").toString(), QString("Piec"));
    QCOMPARE(db.queryValue("SELECT report FROM channels").toInt(), 1);
    QCOMPARE(db.queryValue("SELECT value FROM meas").toDouble(), 21.5);
    // Opening an existing file twice must leave the number of tables equal to the program's list:
    // nothing missing and nothing extra.
    QCOMPARE(tableSql(db).size(), Database::programTables().size());
}

void TestDatabase::insertOrReplaceKeepsSecondValue()
{
    Database db;
    QVERIFY(db.OpenBase(file("replace.sqlite")));
    db::Statement ins(db.connection(), "INSERT OR REPLACE INTO meas (pid, date, event, value) "
                                       "VALUES (:pid, :date, :event, :value)");
    // The primary key of meas is (pid, date), and both passes use the same pair. The second insert
    // therefore replaces the first: one row remains, with 7.5 and not 1.25.
    for (double v : {1.25, 7.5}) {
        db::Transaction tr(db.connection());
        Database::bindValue(ins, ":pid", 3);
        Database::bindValue(ins, ":date", QString("2024-01-02 03:04:05"));
        Database::bindValue(ins, ":event", 5);
        Database::bindValue(ins, ":value", v);
        ins.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so
        // without this the second pass could not bind its values.
        ins.reset();
        tr.commit();
    }
    QCOMPARE(db.queryValue("SELECT count(*) FROM meas").toLongLong(), 1);
    QCOMPARE(db.queryValue("SELECT value FROM meas WHERE pid=3").toDouble(), 7.5);
    // A different time is a second row.
    db.exec("INSERT OR REPLACE INTO meas VALUES (3, '2024-01-02 03:04:06', 5, 1)");
    QCOMPARE(db.queryValue("SELECT count(*) FROM meas").toLongLong(), 2);
}

void TestDatabase::channelDefaults()
{
    Database db;
    QVERIFY(db.OpenBase(file("defaults.sqlite")));
    db.exec("INSERT INTO channels (devid, name) VALUES (12, 'Wilgotność')");
    const qint64 id = db.queryValue("SELECT max(rowid) FROM channels").toLongLong();
    // The table is new, so AUTOINCREMENT hands out 1 first. meas refers to a channel by this
    // number in its pid column.
    QCOMPARE(id, 1);
    db::Statement q(db.connection(), "SELECT color, report, channel, munit, name FROM channels WHERE rowid=:id");
    q.bind(":id", static_cast<int64_t>(id));
    QVERIFY(q.executeStep());
    QCOMPARE(q.getColumn(0).getInt(), 255);
    QCOMPARE(q.getColumn(1).getInt(), 0);
    QCOMPARE(q.getColumn(2).getInt(), 1);
    // munit is declared without a default, so leaving it out gives NULL and not an empty text.
    QVERIFY(q.getColumn(3).isNull());
    QCOMPARE(Database::text(q.getColumn(4)), QString("Wilgotność"));
    db.exec("INSERT INTO devices (type) VALUES ('TQ100')");
    // deviceID is an ordinary column with DEFAULT (0), not a rowid key, so a device inserted
    // without a number gets 0 and not the next free one.
    QCOMPARE(db.queryValue("SELECT deviceID FROM devices").toLongLong(), 0);
}

void TestDatabase::doubleQuotedTokens_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bare literal") << "SELECT \"abc\"" << QVariant(QString("abc"));
    // The test's rows are dated 5 January, 20 January and 1 February; the range takes the first
    // two, hence 2. Comparing as text works because the dates have one fixed width with the year
    // first.
    QTest::newRow("literal in a comparison")
        << "SELECT count(*) FROM meas WHERE date>=\"2024-01-01 00:00:00\" AND date<=\"2024-01-31 23:59:59\""
        << QVariant(qint64(2));
    // The earliest value is 1.5. Had the quoted name been taken as a literal, the result would be
    // the word value.
    QTest::newRow("quoted column stays a column")
        << "SELECT \"value\" FROM meas WHERE pid=1 ORDER BY date LIMIT 1" << QVariant(1.5);
    QTest::newRow("update with a literal")
        << "UPDATE devices SET name=\"Nowa\" WHERE deviceID=1; SELECT name FROM devices" << QVariant(QString("Nowa"));
}

void TestDatabase::doubleQuotedTokens()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    Database db;
    QVERIFY(db.OpenBase(file("dqs.sqlite")));
    // The data rows share dqs.sqlite, so what an earlier row left is deleted first; the fixed
    // primary keys of meas would otherwise clash.
    db.exec("DELETE FROM meas; DELETE FROM devices;"
            "INSERT INTO devices VALUES (1, 'TQ', 'Stara');"
            "INSERT INTO meas VALUES (1, '2024-01-05 00:00:00', 5, 1.5), (1, '2024-01-20 00:00:00', 5, 2.5),"
            "(1, '2024-02-01 00:00:00', 5, 3.5)");
    // Text before "; " goes through exec, and what follows, two characters further on, is the
    // query whose value is compared. In the update row that is the UPDATE and then the SELECT; the
    // other rows contain no "; " and run as they are.
    const int split = sql.indexOf(QLatin1String("; "));
    if (split > 0) {
        db.exec(sql.left(split));
        sql = sql.mid(split + 2);
    }
    QCOMPARE(db.queryValue(sql), expected);
    // A second connection on the same file reads them alike.
    auto other = Database::openConnection(db.path(), true);
    QCOMPARE(other->execAndGet("SELECT \"xyz\"").getString(), std::string("xyz"));
    // Both connections have the setting on whatever the library's build default; without it
    // the literal would be an unknown column.
    for (db::Connection *c : {&db.connection(), other.get()}) {
        int on = -1;
        // Passing -1 asks for the setting without changing it. SQLite writes the answer to on,
        // which starts at -1 so that an unanswered call is not taken for off or on.
        sqlite3_db_config(c->sqliteHandle(), SQLITE_DBCONFIG_DQS_DML, -1, &on);
        QCOMPARE(on, 1);
    }
    // Comes last because it changes the connection. With the setting off, the same query that gave
    // xyz above has to fail, which shows that the setting, and not something else, made it work.
    sqlite3_db_config(other->sqliteHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    QVERIFY_THROWS_EXCEPTION(db::SqlError, other->execAndGet("SELECT \"xyz\""));
}

void TestDatabase::namedParameters()
{
    Database db;
    QVERIFY(db.OpenBase(file("params.sqlite")));
    db.exec("INSERT INTO channels (devid, channel, name) VALUES (5, 1, 'a'), (5, 2, 'b'), (6, 1, 'c')");
    db::Statement q(db.connection(),
                    "SELECT name FROM channels WHERE devid=:id AND date(:d)='2024-03-04' ORDER BY channel");
    Database::bindValue(q, ":id", 5);
    // The bound text must be in a form that SQLite's date() understands. Otherwise date(:d) would
    // be NULL, the comparison would not hold, and the list would stay empty instead of a, b.
    Database::bindValue(q, ":d", QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)));
    QStringList names;
    while (q.executeStep())
        names << Database::text(q.getColumn(0));
    QCOMPARE(names, (QStringList{"a", "b"}));
    // A value with quotes is data, not SQL.
    db::Statement u(db.connection(), "UPDATE channels SET name=:n WHERE devid=6");
    Database::bindValue(u, ":n", QString("x'); DROP TABLE meas; --"));
    u.exec();
    QCOMPARE(db.queryValue("SELECT name FROM channels WHERE devid=6").toString(), QString("x'); DROP TABLE meas; --"));
    // Counting also proves that meas still exists; had the bound text been run as SQL, the query
    // would fail.
    QCOMPARE(db.queryValue("SELECT count(*) FROM meas").toLongLong(), 0);
}

void TestDatabase::decimalMarkRule_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QChar>("before");
    QTest::addColumn<QChar>("after");
    QTest::newRow("Polish: point becomes comma") << "pl" << QChar('.') << QChar(',');
    QTest::newRow("Polish: comma stays") << "pl" << QChar(',') << QChar(',');
    // A mark that is neither point nor comma shows that the rule sets the language's mark and does
    // more than swap the two usual ones.
    QTest::newRow("Polish: other mark becomes comma") << "pl" << QChar(0x066B) << QChar(',');
    QTest::newRow("English: comma becomes point") << "en" << QChar(',') << QChar('.');
    QTest::newRow("English: point stays") << "en" << QChar('.') << QChar('.');
}

void TestDatabase::decimalMarkRule()
{
    QFETCH(QString, language);
    QFETCH(QChar, before);
    QFETCH(QChar, after);
    Translation::select(language, QString());
    Formats::setDecimalMark(before);
    Database db;
    QVERIFY(db.OpenBase(file("mark.sqlite")));
    // Opening changes no program-wide state; the front end applies the rule.
    QCOMPARE(Formats::decimalMark(), before);
    // Must come before the switch to English below, because the mark follows the language selected
    // at this moment. For Polish, 2.5 with one decimal then gives "2,5".
    Formats::useLanguageDecimalMark();
    Translation::select(QStringLiteral("en"), QString());
    QCOMPARE(Formats::decimalMark(), after);
    QCOMPARE(Formats::formatFixed(2.5, 1), QString("2") + after + "5");
}

void TestDatabase::treeQueryOrderAndJoin()
{
    Database db;
    QVERIFY(db.OpenBase(file("tree.sqlite")));
    // Three devices are called Piec. Numbers 20 and 30 share the type TQ450, so the number
    // decides, and 10 comes last because TQ600 sorts after them. Device 40 has no channel and
    // channel sierota names the absent device 99, so neither may appear.
    db.exec("INSERT INTO devices VALUES (30, 'TQ450', 'Piec'), (20, 'TQ450', 'Piec'), (10, 'TQ600', 'Piec'),"
            "(5, 'TQ100', 'Chłodnia'), (40, 'TQ100', 'Bez kanałów');"
            "INSERT INTO channels (devid, channel, name, munit, color, report) VALUES"
            "(30, 1, 'a', '°C', 65280, 1), (20, 1, 'b', '', 255, 0), (10, 1, 'c', NULL, 16711680, 0),"
            "(5, 2, 'd', '%RH', 255, 1), (99, 1, 'sierota', '', 255, 0)");
    const auto rows = DeviceTreeQuery::read(db.connection());
    QStringList got;
    for (const auto &r : rows)
        got << QString("%1/%2/%3/%4/%5").arg(r.deviceId).arg(r.channelName, r.unit).arg(r.color).arg(r.report);
    // By name, then type, then number; no device without channels, no channel without a device.
    QCOMPARE(got, (QStringList{"5/d/%RH/255/1", "20/b//255/0", "30/a/°C/65280/1", "10/c//16711680/0"}));
}

void TestDatabase::reportUpdates()
{
    Database db;
    QVERIFY(db.OpenBase(file("report.sqlite")));
    db.exec("INSERT INTO channels (devid, channel) VALUES (1, 1), (1, 2), (2, 1)");
    // Gives one digit per channel in rowid order, so "010" means that channel 2 alone is marked. A
    // change that hits the wrong channel is visible as well as one that is lost.
    auto flags = [&] {
        return db.queryValue("SELECT group_concat(report, '') FROM (SELECT report FROM channels ORDER BY rowid)")
            .toString();
    };
    DeviceTreeQuery::setChannelReport(db.connection(), 2, true);
    QCOMPARE(flags(), QString("010"));
    DeviceTreeQuery::setAllReports(db.connection(), true);
    QCOMPARE(flags(), QString("111"));
    DeviceTreeQuery::setChannelReport(db.connection(), 1, false);
    QCOMPARE(flags(), QString("011"));
    DeviceTreeQuery::setAllReports(db.connection(), false);
    QCOMPARE(flags(), QString("000"));
    QVERIFY(DeviceTreeQuery::channelExists(db.connection(), 3));
    QVERIFY(!DeviceTreeQuery::channelExists(db.connection(), 4));
    // The report channels query sees the ticks.
    DeviceTreeQuery::setChannelReport(db.connection(), 3, true);
    // The flags were cleared above and just channel 3 was set again, so the query must give one
    // row and then end.
    db::Statement q(db.connection(), Database::utf8(Database::reportChannelsSql()));
    QVERIFY(q.executeStep());
    QCOMPARE(q.getColumn("rowid").getInt(), 3);
    QVERIFY(!q.executeStep());
}

void TestDatabase::overviewOnlyChannelsWithValues()
{
    Database db;
    QVERIFY(db.OpenBase(file("overview.sqlite")));
    // meas refers to channels by rowid, numbered in the order inserted: 1 is T2, 2 is T1, 3 is
    // pusty, 4 is H and 5 is sierota. Number 3 drops out for having no values, and 5 because
    // device 77 does not exist, although it has one. Channel 1 gets its dates out of order, so
    // first and last must be the smallest and largest date.
    db.exec("INSERT INTO devices VALUES (20, 'TQ450', 'Piec'), (10, 'TQ100', 'Chłodnia');"
            "INSERT INTO channels (devid, channel, name, munit) VALUES (20, 2, 'T2', '°C'), (20, 1, 'T1', '°C'),"
            "(10, 1, 'pusty', ''), (10, 2, 'H', '%RH'), (77, 1, 'sierota', '');"
            "INSERT INTO meas VALUES (1, '2024-01-02 00:00:00', 5, 1), (1, '2024-01-01 00:00:00', 5, 2),"
            "(1, '2024-01-03 12:00:00', 5, 3), (2, '2024-02-01 00:00:00', 5, 1), (4, '2023-12-31 23:59:59', 5, 1),"
            "(5, '2024-01-01 00:00:00', 5, 1)");
    const auto fmt = [](const std::vector<ChannelOverview::Row> &rows) {
        QStringList out;
        for (const auto &r : rows)
            out << QString("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(r.deviceId)
                       .arg(r.channel)
                       .arg(r.deviceName, r.channelName, r.type, r.unit)
                       .arg(r.count)
                       .arg(r.first, r.last);
        return out;
    };
    const QStringList expected{"10|2|Chłodnia|H|TQ100|%RH|1|2023-12-31 23:59:59|2023-12-31 23:59:59",
                               "20|1|Piec|T1|TQ450|°C|1|2024-02-01 00:00:00|2024-02-01 00:00:00",
                               "20|2|Piec|T2|TQ450|°C|3|2024-01-01 00:00:00|2024-01-03 12:00:00"};
    QCOMPARE(fmt(ChannelOverview::read(db.connection())), expected);
    // The same answer is expected when reading by path while the connection of db is still open.
    QCOMPARE(fmt(ChannelOverview::readFile(db.path())), expected);
}

void TestDatabase::overviewCancelled()
{
    Database db;
    QVERIFY(db.OpenBase(file("cancel.sqlite")));
    db.exec("INSERT INTO devices VALUES (1, 'TQ', 'x'); INSERT INTO channels (devid) VALUES (1);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<20000) "
            "INSERT INTO meas SELECT 1, datetime('2024-01-01', '+' || i || ' minutes'), 5, i FROM n");
    // The flag is set before reading begins, so the call must give up with an exception and not
    // return a partial list. Once cleared, the same call runs through: i goes from 0 to 20000
    // inclusive, hence 20001 values.
    std::atomic_bool cancel{true};
    QVERIFY_THROWS_EXCEPTION(db::SqlError, ChannelOverview::readFile(db.path(), &cancel));
    cancel = false;
    QCOMPARE(ChannelOverview::readFile(db.path(), &cancel).at(0).count, 20001);
}

// Another program holds the database locked for longer than the busy timeout: opening says that
// it is busy and what gave up, not that there is no database.
void TestDatabase::openingABusyDatabaseSaysSo()
{
    const QString path = file("busy.sqlite");
    // The temporary Database creates the file and is gone at the end of the statement, so no
    // connection of it is left when the lock is taken.
    QVERIFY(Database().OpenBase(path));
    db::SqliteConnection holder(path, SQLITE_OPEN_READWRITE, 0);
    // An exclusive transaction keeps other connections from reading too, so even opening has to
    // wait.
    holder.exec("BEGIN EXCLUSIVE");
    RecordingMessages msgs;
    Database db;
    // A short wait keeps the test quick; the lock is held on purpose until OpenBase has given up.
    db.setBusyTimeout(100);
    QVERIFY(!db.OpenBase(path, &msgs));
    QCOMPARE(msgs.shown, QStringList{"Baza danych jest zajęta przez inny program; operacja „otwarcie bazy danych” "
                                     "nie doczekała się dostępu i została przerwana."});
    holder.exec("ROLLBACK");
    // The same object is used again: a failed opening must not stop a later one once the lock is
    // gone.
    QVERIFY(db.OpenBase(path, &msgs));
}

// The commands that open the database say the same while another program holds it.
void TestDatabase::commandsOnABusyDatabaseSaySo()
{
    const QString path = file("busy-cli.sqlite");
    fillDatabase(path);
    const QString csv = file("busy.csv");
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1;2024-02-01;00:00:00;4;x;1001;AAAA\r\n2;2024-02-01;00:00:00;5;1;2;AAAA\r\n");
    // Closing flushes the rows, so the import started below finds the complete file.
    f.close();
    db::SqliteConnection holder(path, SQLITE_OPEN_READWRITE, 0);
    holder.exec("BEGIN EXCLUSIVE");
    // Side by side: each waits its busy timeout.
    const QList<QStringList> commands{
        {"device", "list", "--db", path}, {"db", "check", "--db", path}, {"import", "--db", path, csv}};
    QList<QProcess *> running;
    for (const QStringList &args : commands) {
        // The test object is the parent, so a process is still deleted if a check below returns
        // early; on the normal path it is deleted by hand as soon as its output has been read.
        auto *p = new QProcess(this);
        p->start(TestEnv::program("kelvara-cli"), QStringList{"--data-dir", file("data"), "--lang", "pl"} + args);
        running << p;
    }
    for (int i = 0; i < running.size(); ++i) {
        QProcess *p = running.at(i);
        QVERIFY(p->waitForFinished(120000));
        const QString err = QString::fromUtf8(p->readAllStandardError());
        QVERIFY2(p->exitCode() != 0, qPrintable(commands.at(i).join(' ')));
        QVERIFY2(err.contains("Baza danych jest zajęta przez inny program; operacja „otwarcie bazy danych”"),
                 qPrintable(err));
        // "Brak bazy" is the message for a file that is no database, as openingFailsAndSaysWhy
        // expects. For a file that is merely locked it would mislead the user.
        QVERIFY2(!err.contains("Brak bazy"), qPrintable(err));
        delete p;
    }
    // Released after the last process has ended; earlier, a command still waiting could get in and
    // succeed.
    holder.exec("ROLLBACK");
}

// A database with 20 KiB of its values overwritten: every command that reads them ends with the
// database's error, the word that it is damaged and how to check it, and exit status 1; none
// crashes and none reports empty channels as a result.
// "Damaged" and the advice to check the database only where SQLite found it damaged: a database
// that is not open, a statement refused or a disk error leave an intact database intact.
void TestDatabase::onlyADamagedImageIsCalledDamaged_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("malformed image") << SQLITE_CORRUPT << true;
    QTest::newRow("not a database") << SQLITE_NOTADB << true;
    QTest::newRow("a statement's error") << SQLITE_ERROR << false;
    QTest::newRow("no database open") << SQLITE_MISUSE << false;
    QTest::newRow("a disk error") << SQLITE_IOERR << false;
    QTest::newRow("busy") << SQLITE_BUSY << false;
}

void TestDatabase::onlyADamagedImageIsCalledDamaged()
{
    QFETCH(int, code);
    QFETCH(bool, damaged);
    // The user's text and the fault class are both held against the same column, so advice to
    // check the database cannot drift away from the class that code acts on.
    const QString text = db::errorMessage(code, QStringLiteral("import"), QStringLiteral("szczegóły"));
    QCOMPARE(text.contains(QStringLiteral("Baza danych jest uszkodzona")), damaged);
    QCOMPARE(db::faultOf(code) == db::DatabaseFault::Damaged, damaged);
}

void TestDatabase::commandsOnADamagedDatabaseSaySo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("device list") << QStringList{"device", "list"};
    QTest::newRow("report --stats") << QStringList{"report", "--channels", "all", "--all", "--stats"};
    QTest::newRow("report --channel-csv")
        << QStringList{"report", "--channels", "all", "--all", "--channel-csv", file("csv")};
    QTest::newRow("report --pdf") << QStringList{"report", "--channels", "all", "--all", "--pdf", file("damaged.pdf")};
}

void TestDatabase::commandsOnADamagedDatabaseSaySo()
{
    QFETCH(QStringList, args);
    const QString path = file("damaged.sqlite");
    // The file is filled and damaged for the first data row and reused by the rest, since filling
    // it takes 40000 inserts.
    if (!QFile::exists(path)) {
        fillDatabase(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 1000000);
        // Integer division rounds the middle of the file down to a multiple of 4096: for 1500000
        // bytes, 750000 / 4096 is 183, giving offset 749568. The 20 KiB written there cover five
        // whole blocks, and the size check above ensures that they lie inside the file.
        QVERIFY(f.seek(f.size() / 2 / 4096 * 4096));
        QCOMPARE(f.write(QByteArray(20 * 1024, char(0xA5))), 20 * 1024);
    }
    const ProgramRun r = cli(m_dir, args << "--db" << path);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Baza danych jest uszkodzona. Sprawdź ją poleceniem: kelvara-cli db check"),
             qPrintable(r.err));
    // "malformed" comes from SQLite's own error text, so the original cause has to stay visible
    // beside the Polish advice.
    QVERIFY2(r.err.contains("malformed"), qPrintable(r.err));
    // A report that fails on damaged data must not leave a PDF behind that could pass for a
    // finished one.
    QVERIFY(!QFile::exists(file("damaged.pdf")));
}

// A backup killed half-way leaves its unfinished copy beside the target; the next backup to that
// target removes it (and its journal), but not a copy that a backup running now still writes.
void TestDatabase::backupRemovesCopiesOfAKilledBackup()
{
    const QString source = file("backup-source.sqlite");
    Database db;
    QVERIFY(db.OpenBase(source));
    db.exec("INSERT INTO devices VALUES (7, 'TQ450', 'Piec')");
    QDir folder(file("backups"));
    QVERIFY(folder.mkpath("."));
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Unfinished copies are named with a dot, the target's name, another dot and six characters.
    // These files cover a copy with its journal, a journal left alone, and a copy that belongs to
    // another target and so must stay.
    write(".copy.sqlite.Ab12Cd", QByteArray(8192, 'x'));
    write(".copy.sqlite.Ab12Cd-journal", QByteArray(512, 'j'));
    write(".copy.sqlite.Zz99Yy-journal", QByteArray(512, 'j')); // its copy is gone already
    write(".other.sqlite.Ab12Cd", QByteArray(8192, 'x'));       // another target's
    const QString live = folder.filePath(".copy.sqlite.Run123");
    // The name fits the same pattern as the leftovers; what sets this copy apart is that a live
    // connection holds it under an exclusive lock. Nothing is written inside the transaction, so
    // no journal of its own appears in the listing below.
    db::SqliteConnection running(live, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0);
    running.exec("CREATE TABLE t (x)");
    running.exec("BEGIN EXCLUSIVE");

    QCOMPARE(db::DatabaseFileOps::backup(db.connection(), source, folder.filePath("copy.sqlite")), QString());
    // Hidden is needed because the names of the copies start with a dot; without it the leftovers
    // would be missing from the list whether they were removed or not.
    QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, (QStringList{".copy.sqlite.Run123", ".other.sqlite.Ab12Cd", "copy.sqlite"}));
    // Opens the result through a separate read-only connection to show that the backup holds the
    // data and is not just a file with the right name.
    QCOMPARE(db::SqliteConnection(folder.filePath("copy.sqlite"), SQLITE_OPEN_READONLY, 0)
                 .execAndGet("SELECT name FROM devices")
                 .getString(),
             std::string("Piec"));
    running.exec("ROLLBACK");
}

// A backup aimed at a pipe or a folder is refused with the reason, exit status 1, and what is
// there stays as it was.
void TestDatabase::backupRefusesATargetThatIsNoPlainFile_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a pipe") << true;
    QTest::newRow("a folder") << false;
}

void TestDatabase::backupRefusesATargetThatIsNoPlainFile()
{
    QFETCH(bool, fifo);
    const QString source = file("backup-node.sqlite");
    QVERIFY(Database().OpenBase(source));
    const QString target = file(fifo ? "backup.fifo" : "backup-folder");
    // The pipe or folder is made once and kept if it is already there. Mode 0600 lets just the
    // owner read and write the pipe.
    if (!QFileInfo::exists(target))
        QVERIFY(fifo ? ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 : QDir().mkdir(target));
    const ProgramRun r = cli(m_dir, {"db", "backup", "--db", source, target});
    QCOMPARE(r.code, 1);
    // The message has to name the target and give the reason that fits it: not a plain file for
    // the pipe, a folder for the folder.
    QVERIFY2(r.err.contains(target) && r.err.contains(fifo ? "nie jest zwykłym plikiem" : "jest folderem"),
             qPrintable(r.err));
    const QFileInfo after(target);
    // Checks that the target was neither removed nor replaced by a plain file holding the backup;
    // the next line tells the pipe from the folder.
    QVERIFY(!after.isFile() && after.exists());
    QCOMPARE(after.isDir(), !fifo);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
