// Device and measurement deletion, the restriction mask, the password digest and the
// database file operations, on small databases in a temporary folder.
#include "core/admin/accessrestrictions.h"
#include "core/admin/devicedeletion.h"
#include "core/admin/deviceedit.h"
#include "core/admin/passworddigest.h"
#include "core/app/restrictioncodec.h"
#include "core/app/tinifileplus.h"
#include "core/app/userstore.h"
#include "core/db/databasefileops.h"
#include "core/report/reportsettings.h"
#include "support/reportdb.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <atomic>
#include <thread>

using namespace admin;

// Checks device deletion and editing, the restriction mask and its stored form, password digests
// and the database file operations against real files. The database tests build a ReportDb, load
// it with fill() and compare row counts afterwards, so their expected numbers follow from what
// fill() writes. The tests on restrictions and passwords share one per-user store instead, which
// outlives a single test; they start by emptying it with clearStore() or by removing its file. A
// function ending in _data supplies the rows with which Qt Test runs the function of the same
// name.
class TestAdmin : public QObject
{
    Q_OBJECT

    static qint64 count(ReportDb &r, const char *sql) { return r.conn().execAndGet(sql).getInt64(); }

    // Two devices of two channels with three values each, a third device of one channel.
    static void fill(ReportDb &r)
    {
        // Totals the tests rely on: 3 devices, 5 channels and 2*2*3 + 1 = 13 values. Channel row
        // ids follow the order of insertion: 1 and 2 belong to 1001, 3 and 4 to 1002, 5 to 1003.
        // Several tests name these ids directly, so a channel added earlier would shift them.
        r.device(1001, QStringLiteral("Piec"));
        r.device(1002, QStringLiteral("Chłodnia"));
        r.device(1003, QStringLiteral("Magazyn"));
        for (qint64 dev : {1001, 1002}) {
            for (int ch = 1; ch <= 2; ++ch) {
                const qint64 pid = r.channel(dev, ch, QStringLiteral("k%1").arg(ch));
                r.value(pid, QStringLiteral("2024-01-01 00:00:00"), 1);
                r.value(pid, QStringLiteral("2024-01-15 12:00:00"), 2);
                r.value(pid, QStringLiteral("2024-02-01 00:00:00"), 3);
            }
        }
        r.value(r.channel(1003, 1, QStringLiteral("k1")), QStringLiteral("2024-01-01 00:00:00"), 9);
    }

    // Empties the per-user store, which leaves the state of a first start: no password and no
    // restriction value. The QSettings object is a temporary, gone at the end of the statement, so
    // it holds no pending changes that could overwrite what a test stores next.
    static void clearStore()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvan"), QStringLiteral("Kelvara"))
            .clear();
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the lower cost applies to the digests of
    // the whole run.
    void initTestCase()
    {
        // The program's cost takes a noticeable fraction of a second per digest; the tests
        // check the digest's behaviour, not its cost.
        PasswordDigest::setCost({1, 8192});
    }

    // Device 1001 owns 2 channels of 3 values, so 6 values and 2 channels go; 13 - 6 = 7 values
    // and 5 - 2 = 3 channels must stay.
    void deletingADeviceTakesItsChannelsValuesAndDownloadTask()
    {
        ReportDb r;
        fill(r);
        TinifilePlus schedule(r.dir.filePath(QStringLiteral("timetable.ini")));
        schedule.writeString(QStringLiteral("Piec"), QStringLiteral("IP"), QStringLiteral("10.0.0.5"));
        schedule.writeString(QStringLiteral("Magazyn"), QStringLiteral("IP"), QStringLiteral("10.0.0.6"));

        // The download task is matched by the device's name, which is the section title in the
        // schedule: "Piec" is the name of 1001. The section of the other device has to survive.
        const DeletionResult res = DeviceDeletion(r.db).deleteDevice(1001, &schedule);
        QVERIFY2(res.ok, qPrintable(res.error));
        QCOMPARE(res.valuesDeleted, 6);
        QCOMPARE(res.channelsDeleted, 2);
        QCOMPARE(count(r, "SELECT count(*) FROM devices"), 2);
        QCOMPARE(count(r, "SELECT count(*) FROM channels"), 3);
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 7);
        QCOMPARE(count(r, "SELECT count(*) FROM channels WHERE devid=1001"), 0);
        QCOMPARE(schedule.readSections(), QStringList{QStringLiteral("Magazyn")});
        // An empty list from check() means that the deletion left no value without its channel and
        // no gap in a device's channel numbers.
        QVERIFY(db::DatabaseFileOps::check(r.conn()).isEmpty());
    }

    void aFailedDeviceDeletionLeavesEverythingAndTheTask()
    {
        ReportDb r;
        fill(r);
        TinifilePlus schedule(r.dir.filePath(QStringLiteral("timetable.ini")));
        schedule.writeString(QStringLiteral("Piec"), QStringLiteral("IP"), QStringLiteral("10.0.0.5"));
        // The last of the three statements fails: the first two must be undone with it.
        r.conn().exec("CREATE TRIGGER nodel BEFORE DELETE ON devices BEGIN SELECT RAISE(ABORT, 'device locked'); END");

        const DeletionResult res = DeviceDeletion(r.db).deleteDevice(1001, &schedule);
        QVERIFY(!res.ok);
        // The text raised by the trigger must reach the caller, so that the user learns why
        // nothing was deleted.
        QVERIFY2(res.error.contains(QStringLiteral("device locked")), qPrintable(res.error));
        // 13 values and 5 channels are the full totals of fill(), so the earlier deletions were
        // rolled back. The schedule is a separate file outside the transaction; its section can
        // only still be there if it is left alone until the database part has succeeded.
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 13);
        QCOMPARE(count(r, "SELECT count(*) FROM channels"), 5);
        QCOMPARE(schedule.readSections(), QStringList{QStringLiteral("Piec")});
    }

    void deletingAllDevicesEmptiesTablesAndSchedule()
    {
        ReportDb r;
        fill(r);
        TinifilePlus schedule(r.dir.filePath(QStringLiteral("timetable.ini")));
        schedule.writeString(QStringLiteral("Piec"), QStringLiteral("IP"), QStringLiteral("1"));
        // No device is called "Inne". Deleting all devices clears the whole schedule, not just the
        // sections whose names match a device.
        schedule.writeString(QStringLiteral("Inne"), QStringLiteral("IP"), QStringLiteral("2"));
        QVERIFY(DeviceDeletion(r.db).deleteAllDevices(&schedule).ok);
        // The three counts are added up in one query; as none can be negative, a sum of 0 proves
        // that each table is empty.
        QCOMPARE(
            count(r,
                  "SELECT (SELECT count(*) FROM meas)+(SELECT count(*) FROM channels)+(SELECT count(*) FROM devices)"),
            0);
        QVERIFY(schedule.readSections().isEmpty());
    }

    // The range is applied to one channel of 1001 and one of 1002, each with values at 1 January
    // 00:00, 15 January 12:00 and 1 February 00:00. The expected remainder is therefore twice what
    // stays on a single channel.
    void measurementsAreDeletedForEachRangeMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("lastValue");
        QTest::addColumn<int>("lastUnit");
        QTest::addColumn<qint64>("left"); // values left on the two deleted channels
        const QDateTime none;
        QTest::newRow("all") << int(ReportSettings::All) << none << none << 1 << 0 << qint64(0);
        // Both ends are included; the end picker's midnight is a time, not "the whole day".
        QTest::newRow("from-to") << int(ReportSettings::FromTo) << QDateTime(QDate(2024, 1, 1), QTime(0, 0))
                                 << QDateTime(QDate(2024, 1, 15), QTime(12, 0)) << 1 << 0 << qint64(2);
        // The values of 15 January and of exactly 1 February 00:00 go, the one of 1 January lies
        // before the start: one stays per channel, 2 in all.
        QTest::newRow("from-to, end at midnight keeps later values")
            << int(ReportSettings::FromTo) << QDateTime(QDate(2024, 1, 2), QTime(0, 0))
            << QDateTime(QDate(2024, 2, 1), QTime(0, 0)) << 1 << 0 << qint64(2);
        // Now is 2024-02-01 06:00; 1 month = 30 days back reaches 2024-01-02 06:00.
        QTest::newRow("last 1 month") << int(ReportSettings::LastN) << none << none << 1 << int(ReportSettings::Months)
                                      << qint64(2);
        // Seven hours before 06:00 on 1 February is 23:00 on 31 January, so only the midnight
        // value falls in the range and 2 * 2 = 4 stay.
        QTest::newRow("last 7 hours") << int(ReportSettings::LastN) << none << none << 7 << int(ReportSettings::Hours)
                                      << qint64(4);
    }
    void measurementsAreDeletedForEachRangeMode()
    {
        QFETCH(int, mode);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(int, lastValue);
        QFETCH(int, lastUnit);
        QFETCH(qint64, left);
        ReportDb r;
        fill(r);
        // Ticks the first channel of 1001 and of 1002. reportChannels() must return exactly these
        // two, which also shows that no channel is ticked by default.
        r.conn().exec("UPDATE channels SET report=1 WHERE rowid IN (1,3)");
        ReportSettings s;
        s.rangeMode = mode;
        s.from = from;
        s.to = to;
        s.lastValue = lastValue;
        s.lastUnit = lastUnit;
        DeviceDeletion ops(r.db);
        const QList<qint64> ticked = ops.reportChannels();
        QCOMPARE(ticked, (QList<qint64>{1, 3}));
        // The current time is passed in, so the "last N" rows give the same result on whatever day
        // the test runs.
        const MeasurementRange range =
            MeasurementRange::fromReportSettings(s, QDateTime(QDate(2024, 2, 1), QTime(6, 0)));
        QVERIFY(ops.deleteMeasurements(ticked, range).ok);
        QCOMPARE(count(r, "SELECT count(*) FROM meas WHERE pid IN (1,3)"), left);
        // The channels that were not ticked, 2, 4 and 5, keep their 3 + 3 + 1 = 7 values whatever
        // the range.
        QCOMPARE(count(r, "SELECT count(*) FROM meas WHERE pid NOT IN (1,3)"), 7);
    }

    void deviceListCountsChannelsAndValues()
    {
        ReportDb r;
        fill(r);
        const QList<DeviceSummary> list = DeviceDeletion(r.db).listDevices();
        QCOMPARE(list.size(), 3);
        // The list comes in order of device id, so index 1 is 1002 and index 2 is 1003 with its
        // single value.
        QCOMPARE(list[1].id, 1002);
        QCOMPARE(list[1].name, QStringLiteral("Chłodnia"));
        QCOMPARE(list[1].channels, 2);
        QCOMPARE(list[1].values, 6);
        QCOMPARE(list[2].values, 1);
    }

    void deviceEditStoresCleanNamesOfItsOwnChannelsOnly()
    {
        ReportDb r;
        fill(r);
        DeviceEdit edit(r.db);
        std::optional<DeviceFields> d = edit.load(1002);
        // load() returns an empty optional for an unknown device, so this check has to come before
        // d is used.
        QVERIFY(d);
        QCOMPARE(d->name, QStringLiteral("Chłodnia"));
        QCOMPARE(d->channels.size(), 2);
        QCOMPARE(d->channels[1].name, QStringLiteral("k2"));
        QCOMPARE(d->channels[1].color, 255);
        // Control characters go, as at registration: a name must not rewrite a terminal or a file.
        d->name = QStringLiteral("Ch\x1b[2Jłodnia\t2");
        // The line break at the end and, below, the control characters 0x85 before and 0x7F after
        // the unit must all vanish, wherever in the text they stand.
        d->channels[0].name = QStringLiteral("Wlot\r\n");
        d->channels[0].unit = QString(QChar(0x85)) + QStringLiteral("°C\x7f");
        d->channels[0].color = 0x00FF00;
        // save() reports by text: an empty string is success, anything else is the reason for the
        // failure.
        QCOMPARE(edit.save(*d), QString());
        // Only the control characters are dropped. The printable rest of the escape sequence,
        // "[2J", stays in the name, while the tab before the 2 is gone.
        QCOMPARE(r.conn().execAndGet("SELECT name FROM devices WHERE deviceID=1002").getString(),
                 std::string("Ch[2Jłodnia2"));
        QCOMPARE(r.conn()
                     .execAndGet("SELECT name||'|'||munit||'|'||color FROM channels WHERE devid=1002 ORDER BY rowid")
                     .getString(),
                 std::string("Wlot|°C|65280"));

        // A channel of another device: nothing of either device changes.
        d->name = QStringLiteral("X");
        // Row id 1 is a channel of 1001, while the fields being saved are those of 1002. The new
        // name "X" would be valid on its own, so finding the old one afterwards shows that a save
        // is all or nothing.
        d->channels[1].rowid = 1;
        QVERIFY(!edit.save(*d).isEmpty());
        QCOMPARE(r.conn().execAndGet("SELECT name FROM devices WHERE deviceID=1002").getString(),
                 std::string("Ch[2Jłodnia2"));
        QCOMPARE(r.conn().execAndGet("SELECT name FROM channels WHERE rowid=1").getString(), std::string("k1"));

        QVERIFY(!edit.load(4242));
        // Saving to a device that does not exist must be an error too; an UPDATE matching no row
        // would otherwise look like success.
        d->id = 4242;
        QVERIFY(!edit.save(*d).isEmpty());
    }

    // Positions count from 1 at the left. storedBack is not always the mask that was read, because
    // toMask() sets every position belonging to a restriction: deleting read from position 2 alone
    // is written to 1, 2 and 3.
    void restrictionMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("deleteData");
        QTest::addColumn<bool>("importFile");
        QTest::addColumn<bool>("lan");
        QTest::addColumn<bool>("dbFile");
        QTest::addColumn<QString>("storedBack");
        QTest::newRow("position 2 only") << "010000000" << true << false << false << false << "111000010";
        QTest::newRow("position 8 is not read") << "000000010" << false << false << false << false << "000000010";
        // The database restriction is written to positions 5, 7 and 9. Position 8 appears in the
        // result as well, as in the row above where nothing is restricted.
        QTest::newRow("position 9 is the database") << "000000001" << false << false << false << true << "000010111";
        QTest::newRow("import and LAN") << "000101000" << false << true << true << false << "000101010";
        // A mask that is not exactly nine characters long cannot be matched to positions, so it
        // locks everything, even when it holds only zeros.
        QTest::newRow("too long") << "0000000000" << true << true << true << true << "111111111";
        QTest::newRow("too short") << "00000000" << true << true << true << true << "111111111";
    }
    void restrictionMask()
    {
        QFETCH(QString, mask);
        QFETCH(bool, deleteData);
        QFETCH(bool, importFile);
        QFETCH(bool, lan);
        QFETCH(bool, dbFile);
        QFETCH(QString, storedBack);
        const RestrictionSet s = RestrictionSet::fromMask(mask);
        QCOMPARE(s.deleteData, deleteData);
        QCOMPARE(s.importFile, importFile);
        QCOMPARE(s.lanDownload, lan);
        QCOMPARE(s.databaseFile, dbFile);
        QCOMPARE(s.toMask(), storedBack);
    }

    // The stored number is the mask read as a binary number, times 13, plus 7. Nothing stored
    // means nothing restricted, but a number that cannot have come from this formula locks
    // everything.
    void storedRestrictionValues_data()
    {
        QTest::addColumn<QVariant>("sec"); // invalid QVariant: nothing stored
        QTest::addColumn<bool>("allRestricted");
        QTest::addColumn<bool>("deleteOnly");
        QTest::addColumn<bool>("readError");
        QTest::newRow("first start") << QVariant() << false << false << false;
        QTest::newRow("nothing restricted") << QVariant(7) << false << false << false;
        QTest::newRow("position 2 (128*13+7)") << QVariant(1671) << false << true << false;
        // 1672 - 7 = 1665 leaves a remainder of 1 when divided by 13, and the 6 of the next row is
        // already below the 7 that is added.
        QTest::newRow("not a multiple") << QVariant(1672) << true << false << false;
        QTest::newRow("below the addend") << QVariant(6) << true << false << false;
        // The division works out here, but 512 needs ten binary digits and the mask has nine.
        QTest::newRow("ten digits (512*13+7)") << QVariant(6663) << true << false << false;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << true << false << true;
    }
    void storedRestrictionValues()
    {
        QFETCH(QVariant, sec);
        QFETCH(bool, allRestricted);
        QFETCH(bool, deleteOnly);
        QFETCH(bool, readError);
        clearStore();
        if (sec.isValid())
            UserStore::setValue(QStringLiteral("sec"), sec);
        QString problem;
        const RestrictionSet s = AccessRestrictions::load(&problem);
        // Only text that is no number counts as a read error and fills problem. The other invalid
        // numbers lock everything without a message.
        QCOMPARE(problem.isEmpty(), !readError);
        if (allRestricted)
            QCOMPARE(s, RestrictionSet::all());
        else
            QCOMPARE(s, (RestrictionSet{deleteOnly, false, false, false}));
        // refusal() is empty when the action is allowed, so it must be non-empty in the rows where
        // deleting is locked, alone or with the rest.
        QCOMPARE(AccessRestrictions::refusal(Restriction::DeleteData).isEmpty(), !(allRestricted || deleteOnly));
    }

    void savingWritesTheEncodedMask()
    {
        clearStore();
        RestrictionSet s;
        s.deleteData = true;
        AccessRestrictions::save(s);
        // "111000010" = 450; 450 * 13 + 7
        QCOMPARE(UserStore::value(QStringLiteral("sec")).toInt(), 5857);
        // The number expected above holds only for these two constants. Changing either would make
        // values already in a user's store decode differently, mostly into a full lock.
        QCOMPARE(RestrictionCodec::Multiplier, 13);
        QCOMPARE(RestrictionCodec::Addend, 7);
        // The stored mask has four positions set for a single restriction, yet reading it must
        // give back the same set.
        QCOMPARE(AccessRestrictions::load(), s);
    }

    void aStoreThatCannotBeReadLocksEverything()
    {
        clearStore();
        // An empty set is stored first, so the full lock found later can come only from the failed
        // read. The two saves also make sure that there is a file to remove.
        QVERIFY(AccessRestrictions::save(RestrictionSet{}));
        QVERIFY(PasswordDigest::SavePass(QStringLiteral("tajne")));
        // A folder where the file should be: unreadable for every user, root included.
        const QString path = UserStore::location();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        // A failing QVERIFY returns from the function at once. The guard removes the folder in
        // that case too; if it stayed, the later tests could not write the store.
        const auto cleanup = qScopeGuard([&] { QDir(path).removeRecursively(); });

        QString problem;
        QCOMPARE(AccessRestrictions::load(&problem), RestrictionSet::all());
        QVERIFY2(problem.contains(path), qPrintable(problem));
        const QString refusal = AccessRestrictions::refusal(Restriction::ImportFile);
        QVERIFY2(refusal.contains(QStringLiteral("Wczytywanie z pliku")) && refusal.contains(path),
                 qPrintable(refusal));
        // An unreadable store must be told apart from a wrong password, so the right password
        // gives ReadError here and not Rejected.
        QCOMPARE(PasswordDigest::CheckPass(QStringLiteral("tajne")), PasswordDigest::Check::ReadError);
        // Saving must fail openly and must not put a file in place of the folder.
        QVERIFY(!AccessRestrictions::save(RestrictionSet{}));
        QVERIFY(QFileInfo(path).isDir());
    }

    // Each pair shares a beginning or differs only in the case of one letter; the current digest
    // has to tell the two apart.
    void passwordsTheOldDigestConfusedAreTold_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("other");
        QTest::newRow("second half changed") << "tajne"
                                             << "tajXX";
        QTest::newRow("eight characters") << "secret99"
                                          << "secrXXXX";
        QTest::newRow("letter case") << "tajne"
                                     << "Tajne";
    }
    void passwordsTheOldDigestConfusedAreTold()
    {
        QFETCH(QString, password);
        QFETCH(QString, other);
        clearStore();
        QVERIFY(!PasswordDigest::hasPassword());
        // With nothing stored, no password is accepted: an absent digest is not an open door.
        QCOMPARE(PasswordDigest::CheckPass(password), PasswordDigest::Check::Rejected);
        QVERIFY(PasswordDigest::SavePass(password));
        QVERIFY(PasswordDigest::hasPassword());
        const QString stored = UserStore::value(QStringLiteral("sap")).toString();
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
        QCOMPARE(PasswordDigest::CheckPass(other), PasswordDigest::Check::Rejected);
        QCOMPARE(PasswordDigest::CheckPass(password), PasswordDigest::Check::Accepted);
        // Salted: the same password never gives the same digest twice.
        const QString again = PasswordDigest::HashPass(password);
        QVERIFY(again != stored);
        // The two digests of one password differ, so comparing strings cannot work; matches() has
        // to compute with the salt held in the digest itself.
        QVERIFY(PasswordDigest::matches(again, password));
        QVERIFY(!PasswordDigest::matches(again, other));
    }

    void anOldDigestIsAcceptedOnceAndReplaced()
    {
        clearStore();
        // What earlier versions stored for "tajne"; "tajXX" gave the same.
        const QString old = QStringLiteral("392DD7456316235D86A82198435A7C36");
        UserStore::setValue(QStringLiteral("sap"), old);
        // A rejected attempt must leave the old digest as it is. Replacing it here would lock out
        // the owner of the real password.
        QCOMPARE(PasswordDigest::CheckPass(QStringLiteral("Tajne")), PasswordDigest::Check::Rejected);
        QCOMPARE(UserStore::value(QStringLiteral("sap")).toString(), old);
        // Only a successful check knows the plain password, so this is the moment when the new
        // digest can be made and stored.
        QCOMPARE(PasswordDigest::CheckPass(QStringLiteral("tajne")), PasswordDigest::Check::Accepted);
        const QString replaced = UserStore::value(QStringLiteral("sap")).toString();
        QVERIFY2(replaced.startsWith(QStringLiteral("$argon2id$")), qPrintable(replaced));
        // The short-lived tolerance ends with the replacement: "tajXX" matched the old digest but
        // fails against the new one.
        QCOMPARE(PasswordDigest::CheckPass(QStringLiteral("tajXX")), PasswordDigest::Check::Rejected);
        QCOMPARE(PasswordDigest::CheckPass(QStringLiteral("tajne")), PasswordDigest::Check::Accepted);
    }

    void theStoreIsReadableByItsOwnerOnly()
    {
        // Masking with these bits and comparing with an empty set checks group and others only,
        // whatever the owner's own rights are.
        constexpr QFileDevice::Permissions others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        const QString path = UserStore::location();
        // A new store, and one an earlier version left readable by everyone.
        QFile::remove(path);
        QVERIFY(PasswordDigest::SavePass(QStringLiteral("tajne")));
        QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        // Opens the file to group and others on purpose, so that the next save meets an existing
        // file with wide permissions.
        QVERIFY(
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // This save goes through AccessRestrictions, the first one through PasswordDigest, so both
        // writers of the store are covered.
        QVERIFY(AccessRestrictions::save(RestrictionSet{}));
        QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
    }

    void backupOntoTheDatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("same name") << "r.sqlite";
        // On a file system that ignores letter case this name is the open database itself, so it
        // is refused everywhere.
        QTest::newRow("other letter case") << "R.SQLite";
        // SQLite looks for a rollback journal under this name, and a copy placed there could be
        // taken for one when the database is next opened.
        QTest::newRow("its journal") << "r.sqlite-journal";
    }
    void backupOntoTheDatabaseIsRefused()
    {
        QFETCH(QString, name);
        ReportDb r;
        fill(r);
        const QString dbPath = r.dir.filePath(QStringLiteral("r.sqlite"));
        // The file is read inside a lambda so that its handle is closed before the backup starts.
        const QByteArray before = [&] {
            QFile f(dbPath);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const QString error = db::DatabaseFileOps::backup(r.conn(), dbPath, r.dir.filePath(name));
        QVERIFY(!error.isEmpty());
        QFile f(dbPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Comparing the bytes also catches damage that a row count would miss; the count below
        // shows that the open connection still works.
        QCOMPARE(f.readAll(), before);
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 13);
    }

    void backupWhileAnImportWritesIsConsistent()
    {
        ReportDb r;
        fill(r);
        const QString dbPath = r.dir.filePath(QStringLiteral("r.sqlite"));
        std::atomic<bool> stop{false};
        std::atomic<int> batches{0};
        // A second connection writes batches of values the way an import does.
        std::thread writer([&] {
            // The thread needs a connection of its own: a transaction belongs to its connection,
            // and the backup runs on the one in r.
            auto c = Database::openConnection(dbPath, false);
            int n = 0;
            while (!stop) {
                try {
                    // The check for whole batches relies on a batch that fails before commit()
                    // being undone with t. q is declared after t, so it is destroyed first and no
                    // statement is left open when the transaction ends.
                    db::Transaction t(*c);
                    db::Statement q(*c, "INSERT OR REPLACE INTO meas(pid,date,value) VALUES(1,:d,1)");
                    for (int i = 0; i < 2000; ++i, ++n) {
                        // The running number keeps every date different. With a repeated date
                        // INSERT OR REPLACE could overwrite a row, and the count would no longer
                        // grow by 2000 per batch.
                        q.bind(":d", QStringLiteral("2030-01-01 00:00:00 %1").arg(n).toStdString());
                        q.exec();
                        q.reset();
                    }
                    t.commit();
                    ++batches;
                } catch (const std::exception &) {
                }
            }
        });
        // Waits for two committed batches, so that the backups really run beside a busy writer and
        // not before it has begun.
        QTRY_VERIFY_WITH_TIMEOUT(batches >= 2, 30000);
        QString error;
        for (int i = 0; i < 3 && error.isEmpty(); ++i)
            error =
                db::DatabaseFileOps::backup(r.conn(), dbPath, r.dir.filePath(QStringLiteral("copy%1.sqlite").arg(i)));
        // The writer is stopped and joined before error is checked: a failing check returns from
        // the function, and destroying a std::thread that is still joinable ends the program.
        stop = true;
        writer.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (int i = 0; i < 3; ++i) {
            auto copy = Database::openConnection(r.dir.filePath(QStringLiteral("copy%1.sqlite").arg(i)), true);
            QVERIFY(db::DatabaseFileOps::check(*copy).isEmpty());
            // Whole batches only: the copy is one committed state.
            const qint64 added = copy->execAndGet("SELECT count(*) FROM meas WHERE date>='2030-01-01'").getInt64();
            QCOMPARE(added % 2000, 0);
            QCOMPARE(copy->execAndGet("SELECT count(*) FROM meas WHERE date<'2030-01-01'").getInt64(), 13);
        }
    }

    void compactionShrinksTheFileAndKeepsTheData()
    {
        ReportDb r;
        fill(r);
        const QString dbPath = r.dir.filePath(QStringLiteral("r.sqlite"));
        {
            // The block ends the statement and the transaction before the deletion and the
            // compaction, which cannot run while a write transaction is open.
            db::Transaction t(r.conn());
            db::Statement q(r.conn(), "INSERT INTO meas(pid,date,value) VALUES(5,:d,1)");
            for (int i = 0; i < 20000; ++i) {
                q.bind(":d", QStringLiteral("2025-01-01 %1").arg(i, 6, 10, QLatin1Char('0')).toStdString());
                q.exec();
                q.reset();
            }
            t.commit();
        }
        // SQLite normally keeps the freed pages in the file, so the size taken next still includes
        // the room of the 20000 deleted rows.
        r.conn().exec("DELETE FROM meas WHERE date LIKE '2025%'");
        const qint64 before = QFileInfo(dbPath).size();
        QVERIFY2(db::DatabaseFileOps::compact(dbPath).isEmpty(), "compaction failed");
        QVERIFY(QFileInfo(dbPath).size() < before / 2);
        // r's connection was open during the compaction and must still read all 13 values of
        // fill().
        QCOMPARE(count(r, "SELECT count(*) FROM meas"), 13);
    }

    void checkFindsBrokenRelations()
    {
        ReportDb r;
        fill(r);
        r.channel(1003, 3, QStringLiteral("gap")); // channels 1 and 3: no channel 2
        // No channel has row id 999, so this value belongs to nothing.
        r.value(999, QStringLiteral("2024-01-01 00:00:00"), 1);
        const QStringList problems = db::DatabaseFileOps::check(r.conn());
        // One message per fault, the gap in the channels first. It names the device; the second
        // message holds the number 1, matching the single stray value.
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems[0].contains(QStringLiteral("1003")), qPrintable(problems[0]));
        QVERIFY2(problems[1].contains(QStringLiteral(": 1")), qPrintable(problems[1]));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. As the class with Q_OBJECT is
// declared in a .cpp, the moc output has to be included below.
QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
