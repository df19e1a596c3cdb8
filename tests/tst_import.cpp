// The import of measurement files: choosing the logger, checking records, writing batches.
#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/db/sqlconnection.h"
#include "core/db/sqliteconnection.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/fileverifier.h"
#include "core/logfile/importer.h"
#include "core/logfile/importjob.h"
#include "core/logfile/registrationdefaults.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/testenv.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

// Drives the import of logger files from a generated or handwritten file to the rows in a
// database, and compares typed results, summaries, check report lines and warnings with those
// rows. Each test opens a database of its own, scripts the answers to the import's questions and
// passes a file to an importer, or several to a job. Loggers become known at their first import,
// so the order of imports within a test matters: a later file of the same logger brings no
// registration question.
class QuietMessages : public DatabaseMessages
{
public:
    void showMessage(const QString &) override {}
    void showError(const QString &, const QString &t) override { errors << t; }
    QStringList errors;
};

// Answers the import's questions from a script and records what it was asked.
class ScriptedPrompts : public ImportPrompts
{
public:
    bool confirmRegistration = true;
    bool continueOnMismatch = true;
    int registrations = 0;
    int lastChannelCount = 0;
    QList<QList<int>> proposedColors; // per registration, a colour per channel
    int mismatches = 0;
    int lowBatteryWarnings = 0;
    QStringList warnings;

    bool askRegistration(const QString &type, qint64, int channelCount, Registration &reg) override
    {
        ++registrations;
        lastChannelCount = channelCount;
        if (!confirmRegistration)
            return false;
        reg.deviceName = type;
        proposedColors << reg.colors();
        // Named as a user would, with the colours the import proposed.
        for (int i = 1; i <= channelCount; ++i) {
            reg.channels[i - 1].name = QStringLiteral("k%1").arg(i);
            reg.channels[i - 1].unit = QStringLiteral("°C");
        }
        return true;
    }
    bool askMismatchContinue(const QString &) override
    {
        ++mismatches;
        return continueOnMismatch;
    }
    void warn(const QString &text) override { warnings << text; }
    void lowBattery(const QString &) override { ++lowBatteryWarnings; }
};

// Imports one file with the importer; the check report's lines are kept.
logfile::FileResult importOne(Importer &imp, const QString &file, QStringList &report)
{
    // Lines are appended to the caller's list, so a test that counts messages of a single import
    // must pass an empty list.
    logfile::CheckReport sink([&](const QString &line) { report << line; });
    return imp.importFile(file, sink);
}

using logfile::FileOutcome;
using logfile::FileReason;

} // namespace

class TestImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Gives each database its own file name in the shared folder, so no test sees the rows of
    // another.
    int m_dbCount = 0;

    QString freshDb(Database &db)
    {
        const QString path = m_dir.filePath(QStringLiteral("db%1.sqlite").arg(++m_dbCount));
        QuietMessages m;
        // QVERIFY leaves the function with a plain return, which a function with a result cannot
        // contain; the lambda gives it a place. A failure is recorded, but the helper itself runs
        // on.
        [&] { QVERIFY(db.OpenBase(path, &m)); }();
        return path;
    }
    // Writes a generated logger file and returns its path. Without a name the generator chooses
    // one; tests pass a name when it must not reveal the logger type or must differ from another
    // file's.
    QString generate(LoggerFileGenerator::Options o, const QString &name = QString())
    {
        const QString path = m_dir.filePath(name.isEmpty() ? LoggerFileGenerator::fileName(o) : name);
        const auto r = LoggerFileGenerator(o).writeFile(path);
        [&] { QVERIFY2(r.ok, qPrintable(r.error)); }();
        return path;
    }
    // Writes the bytes as given, replacing a file of the same name. The file is closed when the
    // function returns, so the importer finds it complete.
    QString writeFixture(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
        f.write(bytes);
        return f.fileName();
    }
    // Returns the first column of the first row. No row gives -1, which cannot be mistaken for a
    // count of zero.
    static qint64 count(Database &db, const char *sql)
    {
        db::Statement q(db.connection(), sql);
        return q.executeStep() ? q.getColumn(0).getInt64() : -1;
    }
    // The usual options: checksums unchecked and faulty files imported unless asked otherwise.
    // Handwritten files with a made-up checksum field rely on the first default.
    static ImportOptions options(bool crc = false, bool noImport = false)
    {
        ImportOptions o;
        o.crcCheck = crc;
        o.noImport = noImport;
        o.saveLog = true;
        o.devicesXml = TestEnv::binDir() + QStringLiteral("devices.xml");
        return o;
    }

    // The logger of o registered by a file of one record, then the database may grow by a few
    // pages only, as on a full disk.
    void registerThenFillUp(Database &db, Importer &imp, LoggerFileGenerator::Options o)
    {
        o.records = 1;
        QStringList report;
        QCOMPARE(importOne(imp, generate(o, "TQ151_one.csv"), report).valuesStored, 1);
        db.exec("DELETE FROM meas");
        db.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(count(db, "PRAGMA page_count") + 8));
    }

private Q_SLOTS:
    void newLoggerRegisteredAndImported_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("idLast");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("described type, id first") << "TQ152" << 2 << false << "";
        QTest::newRow("no type: channels from records, id last") << "TQ999" << 3 << true << "log_a.csv";
    }
    void newLoggerRegisteredAndImported()
    {
        QFETCH(QString, type);
        QFETCH(int, channels);
        QFETCH(bool, idLast);
        QFETCH(QString, fileName);
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options o;
        o.deviceType = type;
        o.channels = channels;
        o.records = 50;
        o.idRecordLast = idLast;
        const QString file = generate(o, fileName);
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        const logfile::FileResult first = importOne(imp, file, report);
        const QString result = first.summary;
        QCOMPARE(first.outcome, FileOutcome::Imported);
        QCOMPARE(first.valuesStored, 50 * channels);
        QCOMPARE(first.deviceId, 1001);
        QCOMPARE(p.registrations, 1);
        QCOMPARE(p.lastChannelCount, channels);
        // Records, and the values they held.
        QCOMPARE(result.section('\n', 0, 0),
                 QStringLiteral("Importowano 50 rekordów (%1 wartości; nowe: %1, bez zmian: 0)").arg(50 * channels));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 50 * channels);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM channels WHERE devid=1001"), channels);
        QCOMPARE(
            count(
                db,
                "SELECT COUNT(*) FROM meas WHERE event=5 AND typeof(value)='real' AND date LIKE '2024-01-01 __:__:__'"),
            50 * channels);
        QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));

        // The same file again leaves the same rows, asks nothing, and says that nothing was new.
        const QString again = importOne(imp, file, report).summary;
        QCOMPARE(again, QString(result).replace(QStringLiteral("nowe: %1, bez zmian: 0").arg(50 * channels),
                                                QStringLiteral("nowe: 0, bez zmian: %1").arg(50 * channels)));
        QVERIFY(again != result);
        QCOMPARE(p.registrations, 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 50 * channels);
    }

    void recordChecks()
    {
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ151";
        o.channels = 1;
        o.records = 20;
        o.missingEvery = 4; // values 4, 8, ... are marks: not imported
        o.gapBefore = {10}; // one numbering gap
        o.wrongChecksumAt = {12};
        o.lowBatteryBefore = {3, 15}; // warned once per file
        o.malformedAt = {17};
        const QString file = generate(o);
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        const logfile::FileResult c = importOne(imp, file, report);
        QCOMPARE(c.numberingErrors, 1);
        QCOMPARE(c.checksumErrors, 1);
        QCOMPARE(c.formatErrors, 1);
        QCOMPARE(p.lowBatteryWarnings, 1);
        // 20 records, one malformed, 5 marks among the 19 readable (every 4th value): the marks
        // and the malformed record give no row; the gap and the checksum error still do.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), c.valuesTaken);
        QCOMPARE(c.records, 19);
        QVERIFY(c.valuesTaken < 19 && c.valuesTaken >= 14);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas WHERE value=31999 OR value=3199.9"), 0);
        QCOMPARE(report.filter("Nieprawidłowa kolejność rekordów").size(), 1);
        QCOMPARE(report.filter("Niepoprawna suma kontrolna").size(), 1);
        QCOMPARE(report.filter(QRegularExpression("^Wiersz:\\d+ - Nieprawidłowy format: Meas1 $")).size(), 1);
        // The malformed record brings one message for the whole file, not one per line.
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY(p.warnings.first().contains("----Wiersz: "));
        // Read to the end with one record not stored, and the result says so.
        QCOMPARE(c.outcome, FileOutcome::ImportedWithSkips);
        QCOMPARE(c.skipped.format, 1);
        QCOMPARE(c.skipped.total(), 1);
        QCOMPARE(c.valuesStored, c.valuesTaken);
        QCOMPARE(c.summary.section('\n', -1), QString("Nie zapisano 1 rekordów (błędny format: 1)"));
        QVERIFY(c.lowBattery);

        // Without checksum verification no format error is counted or reported.
        ScriptedPrompts p2;
        Importer plain(db, p2, options(false));
        QStringList report2;
        const logfile::FileResult c2 = importOne(plain, file, report2);
        QCOMPARE(c2.formatErrors, 0);
        QCOMPARE(c2.checksumErrors, 0);
        QCOMPARE(report2.filter("Nieprawidłowy format").size(), 0);
        QCOMPARE(p2.warnings.size(), 1);
    }

    void batchesAndRefusingFaultyFiles_data()
    {
        QTest::addColumn<bool>("noImport");
        QTest::addColumn<int>("expectedRows");
        QTest::addColumn<int>("expectedBatches");
        QTest::newRow("all written in three batches") << false << 45000 << 2;
        QTest::newRow("refused after line 30000 keeps the first batch") << true << 20000 << 1;
    }
    void batchesAndRefusingFaultyFiles()
    {
        QFETCH(bool, noImport);
        QFETCH(int, expectedRows);
        QFETCH(int, expectedBatches);
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ151";
        o.channels = 1;
        o.records = 45000; // realistic values: a plain count would pass 3199,9, a missing-value mark
        if (noImport)
            o.wrongChecksumAt = {29998};
        const QString file = generate(o);
        ScriptedPrompts p;
        Importer imp(db, p, options(true, noImport));
        QStringList report;
        const logfile::FileResult c = importOne(imp, file, report);
        QCOMPARE(c.batches, expectedBatches);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), expectedRows);
        QCOMPARE(c.valuesStored, expectedRows);
        if (noImport) {
            // Stopped part-way: the committed first batch is said to stay, the rest is accounted for.
            QCOMPARE(c.outcome, FileOutcome::Stopped);
            QCOMPARE(c.reason, FileReason::ErrorsFound);
            QCOMPARE(c.skipped.uncommitted, 9998); // records 20001..29998 taken but not committed
            QCOMPARE(c.skipped.checksum, 1);
            QCOMPARE(c.skipped.afterError, 15001);
            QCOMPARE(c.summary,
                     QString("Import anulowany po błędach, zapisano 20000 wartości (nowe: 20000, bez zmian: 0)\n"
                             "Nie zapisano 25000 rekordów (suma kontrolna: 1, po wcześniejszym błędzie: "
                             "15001, partia niezapisana: 9998)"));
            QVERIFY(report.contains("Import anulowany"));
            QVERIFY(p.warnings.last().startsWith("Znaleziono 29998 rekordów"));
            // One message for the file: the refused records listed like the unreadable ones.
            QCOMPARE(p.warnings.size(), 1);
            QVERIFY(p.warnings.last().contains("Rekordy pominięte z powodu błędów: 15002"));
            QCOMPARE(p.warnings.last().count("bledy - 1 0 0"), Importer::ListedProblemLines);
            QVERIFY(p.warnings.last().contains("... i 14992 kolejnych"));
        } else {
            QCOMPARE(c.outcome, FileOutcome::Imported);
        }
    }

    void loggerChoiceOutcomes()
    {
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options two;
        two.deviceType = "TQ999";
        two.channels = 2;
        two.records = 5;
        const QString first = generate(two, "first.csv");
        // A copy keeps the logger number and changes just the channel count, which is what makes
        // the second file contradict the registration.
        LoggerFileGenerator::Options three = two;
        three.channels = 3;
        const QString mismatching = generate(three, "mismatch.csv");
        ScriptedPrompts p;
        Importer imp(db, p, options());
        QStringList report;
        // Registers the logger with two channels and stores 5 · 2 = 10 values, the count that must
        // not change in the rest of the test.
        importOne(imp, first, report);

        // Another channel count for a known number: skipped; "Przerwij" stops the run.
        p.continueOnMismatch = false;
        const logfile::FileResult stopped = importOne(imp, mismatching, report);
        QCOMPARE(stopped.summary, Importer::resultStopped());
        QCOMPARE(stopped.reason, FileReason::RunStopped);
        QCOMPARE(p.mismatches, 1);
        // The request to stop stays readable on the importer, so that a caller going through
        // several files can act on it.
        QVERIFY(imp.breakRequested());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 10);

        // A cancelled registration imports nothing.
        LoggerFileGenerator::Options other = two;
        // A number not yet in the database, so the registration question comes up again. The
        // importer is the same one: the earlier stop does not keep it from taking a file passed to
        // it directly.
        other.id = 77;
        p.confirmRegistration = false;
        const logfile::FileResult declined = importOne(imp, generate(other, "other.csv"), report);
        QCOMPARE(declined.summary, Importer::resultCancelled());
        // A refusal by the user has its own reason, though the summary text is the same as for a
        // file of the wrong format.
        QCOMPARE(declined.reason, FileReason::NotRegistered);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM channels WHERE devid=77"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 10);
    }

    void garbageIsAWrongFormat()
    {
        Database db;
        freshDb(db);
        QFile f(m_dir.filePath("garbage.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray junk(200000, '\0');
        // 7919 is odd, so the bytes run through all 256 values, zero bytes and line ends included,
        // and repeat. The largest product, 199999 · 7919, is about 1.58 billion and still fits an
        // int.
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919) % 256);
        f.write(junk);
        // The file object lives on through the import, so it must be closed here for the last
        // bytes to reach the disk.
        f.close();
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        const logfile::FileResult r = importOne(imp, f.fileName(), report);
        QCOMPARE(r.summary, Importer::resultCancelled());
        QCOMPARE(r.reason, FileReason::WrongFormat);
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY(p.warnings.first().startsWith("Błędny format pliku "));
        // The format is refused before any question about a logger is asked.
        QCOMPARE(p.registrations, 0);
    }

    void unattendedLeavesUnknownLoggerWithOneLogLine()
    {
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ151";
        o.channels = 1;
        o.records = 30000; // more than a batch: still one line, no write errors
        o.realisticValues = false;
        const QString file = generate(o);
        ScriptedPrompts p;
        ImportOptions opt = options();
        opt.unattended = true;
        Importer imp(db, p, opt);
        QStringList report;
        // The scripted answer would accept the logger, so the refusal comes from the unattended
        // option and not from the prompts.
        QCOMPARE(importOne(imp, file, report).summary, Importer::resultCancelled());
        const QStringList log = imp.takeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().contains(QFileInfo(file).fileName()));
        // The line names the file and the logger number, which is what someone reading the log
        // later needs to register it.
        QVERIFY(log.first().contains("1001"));
        QCOMPARE(p.registrations, 0);
        QVERIFY(p.warnings.isEmpty());
        // The file stays where it was and can be imported once the logger is known.
        QVERIFY(QFile::exists(file));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 0);
    }

    // The job without any window: three files, typed results, totals, and no program-wide state.
    void jobOverThreeFilesGivesTypedResults()
    {
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options clean;
        clean.deviceType = "TQ152";
        clean.channels = 2;
        clean.records = 10;
        LoggerFileGenerator::Options bad = clean;
        bad.id = 1002;
        bad.malformedAt = {3};
        // A gap in the numbering is counted but costs no row, unlike the malformed record.
        bad.gapBefore = {6};
        LoggerFileGenerator::Options unknown = clean;
        unknown.id = 1003;
        const QStringList files{generate(clean, "TQ152_clean.csv"), generate(bad, "TQ152_bad.csv"),
                                generate(unknown, "TQ152_unknown.csv")};
        struct DeclineThird : ScriptedPrompts
        {
            bool askRegistration(const QString &type, qint64 id, int n, Registration &reg) override
            {
                // For logger 1003 the condition ends at its first part: the question is refused
                // without being counted or filled in. The others get the usual answers.
                return id != 1003 && ScriptedPrompts::askRegistration(type, id, n, reg);
            }
        } prompts;
        // A recognisable value in the program-wide state; if the job wrote its device type there,
        // the last check would see it.
        AppContext::instance().currentDeviceType = "n/d";
        app::JobContext context;
        context.folders.programFolder = TestEnv::binDir();
        context.db = &db;
        logfile::ImportJob job(context, prompts, options(true));
        QStringList report;
        logfile::CheckReport sink([&](const QString &line) { report << line; });
        // The job is handed the address of the sink, which therefore has to exist until the run
        // has ended.
        job.setReport(&sink);
        const logfile::RunResult run = job.run(files);

        QCOMPARE(run.files.size(), 3);
        QCOMPARE(run.files[0].outcome, FileOutcome::Imported);
        QCOMPARE(run.files[0].valuesStored, 20);
        QCOMPARE(run.files[1].outcome, FileOutcome::ImportedWithSkips);
        // Ten records of two values, less the malformed one: 9 · 2 = 18.
        QCOMPARE(run.files[1].valuesStored, 18);
        QCOMPARE(run.files[1].skipped.format, 1);
        QCOMPARE(run.files[1].numberingErrors, 1);
        QCOMPARE(run.files[2].outcome, FileOutcome::Refused);
        QCOMPARE(run.files[2].reason, FileReason::NotRegistered);
        QCOMPARE(run.files[2].valuesStored, 0);
        QCOMPARE(run.valuesStored(), 38);
        // Just the malformed record counts here; the records of the refused file are not added.
        QCOMPARE(run.recordsNotStored(), 1);
        // A run with skipped records or a refused file is not complete, even though no error ended
        // it.
        QVERIFY(!run.complete());
        QVERIFY(run.error.isEmpty());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 38);
        QCOMPARE(report.filter("Raport sprawdzenia pliku: ").size(), 3);
        // What the window keeps comes back in the result; the job itself changes nothing global.
        QCOMPARE(run.deviceType, QString("TQ152"));
        // The folder comes back in the platform's notation with a separator at its end.
        QCOMPARE(run.importFolder, QDir::toNativeSeparators(m_dir.path()) + QDir::separator());
        QCOMPARE(AppContext::instance().currentDeviceType, QString("n/d"));
    }

    // Files that cannot be imported as written, each refused with nothing stored.
    void refusedFilesStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("message");
        // The second identification record names another logger: its values must not land
        // under the first logger's number, not even after a batch was written.
        QByteArray twoIds = "1;2024-01-01;00:00:00;4;x;1001;AAAA\r\n";
        for (int i = 2; i <= 30; ++i)
            twoIds += QByteArray::number(i) + ";2024-01-01;00:00:" + QByteArray::number(i).rightJustified(2, '0')
                      + ";5;1,5;AAAA\r\n";
        twoIds += "31;2024-01-01;00:01:00;4;x;2002;AAAA\r\n32;2024-01-01;00:01:01;5;2,5;AAAA\r\n";
        QTest::newRow("identification records disagree")
            << twoIds << int(FileReason::ConflictingIds) << "Błędny format pliku ";
        QTest::newRow("no identification record") << QByteArray("2;2024-01-01;00:00:00;5;1,5;AAAA\r\n")
                                                  << int(FileReason::WrongFormat) << "Błędny format pliku ";
    }
    void refusedFilesStoreNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, reason);
        QFETCH(QString, message);
        Database db;
        freshDb(db);
        const QString path = writeFixture("refused.csv", content);
        ScriptedPrompts p;
        ImportOptions o = options();
        o.batchRows = 5;
        Importer imp(db, p, o);
        QStringList report;
        const logfile::FileResult r = importOne(imp, path, report);
        QCOMPARE(int(r.reason), reason);
        QCOMPARE(r.outcome, FileOutcome::Refused);
        QCOMPARE(r.summary, Importer::resultCancelled());
        QCOMPARE(p.registrations, 0);
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY2(p.warnings.first().startsWith(message), qPrintable(p.warnings.first()));
        if (r.reason == FileReason::ConflictingIds)
            QVERIFY(p.warnings.first().endsWith("31;2024-01-01;00:01:00;4;x;2002;AAAA"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM devices"), 0);
    }

    // Dates and times written without leading zeros or with blanks are stored as database date
    // text, so that they sort, group and replace like every other value.
    void datesStoredAsDatabaseText()
    {
        Database db;
        freshDb(db);
        const QString path = writeFixture("short.csv", "1;2024-01-01;00:00:00;4;x;4242;AAAA\r\n"
                                                       "2;2024-6-1;1:2:3;5;21,5;AAAA\r\n"
                                                       "3;2024-06-01; 01:02:04 ;5;22;AAAA\r\n"
                                                       "4;2024-06-01;01:02:05.750;5;23;AAAA\r\n");
        ScriptedPrompts p;
        Importer imp(db, p, options());
        QStringList report;
        QCOMPARE(importOne(imp, path, report).valuesStored, 3);
        db::Statement q(db.connection(), "SELECT date FROM meas ORDER BY date");
        QStringList dates;
        while (q.executeStep())
            dates << QString::fromUtf8(q.getColumn(0).getText());
        QCOMPARE(dates, QStringList({"2024-06-01 01:02:03", "2024-06-01 01:02:04", "2024-06-01 01:02:05"}));
    }

    // The numbering check at the end of the 64-bit range: no overflow, and the most negative
    // number does not pass for the successor of the largest.
    void recordNumbersAtTheLimitOfTheRange()
    {
        Database db;
        freshDb(db);
        const QString path = writeFixture("limit.csv", "9223372036854775805;2024-01-01;00:00:00;4;x;4343;AAAA\r\n"
                                                       "9223372036854775806;2024-01-01;00:00:01;5;1;AAAA\r\n"
                                                       "9223372036854775807;2024-01-01;00:00:02;5;2;AAAA\r\n"
                                                       "-9223372036854775808;2024-01-01;00:00:03;5;3;AAAA\r\n");
        ScriptedPrompts p;
        Importer imp(db, p, options());
        QStringList report;
        const logfile::FileResult r = importOne(imp, path, report);
        QCOMPARE(r.numberingErrors, 1);
        QCOMPARE(report.filter("Nieprawidłowa kolejność rekordów").size(), 1);
        QVERIFY(
            report.filter("Nieprawidłowa kolejność rekordów").first().contains("Zdarzenie nr:-9223372036854775808"));
        QCOMPARE(r.valuesStored, 3);
    }

    // A new logger's channels are proposed colours that no stored channel has: the first logger
    // gets the default colours, the next one others, so their lines read apart in every report
    // and the chart needs to swap none.
    void newLoggersGetColoursOfTheirOwn()
    {
        Database db;
        freshDb(db);
        ScriptedPrompts p;
        Importer imp(db, p, options());
        QStringList report;
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ152";
        o.channels = 2;
        o.records = 3;
        for (const qint32 id : {1001, 1002}) {
            o.id = id;
            QCOMPARE(importOne(imp, generate(o, QStringLiteral("TQ152_%1.csv").arg(id)), report).outcome,
                     FileOutcome::Imported);
        }
        const int red = 0x0000FF, blue = 0xFF0000, green = 0x008000, lime = 0x00FF00;
        QCOMPARE(p.proposedColors, (QList<QList<int>>{{red, blue}, {green, lime}}));
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT color) FROM channels"), 4);

        // Past the fifteen default colours every channel still gets one nobody has.
        QSet<int> taken;
        for (int n = 1; n <= 15; ++n)
            taken.insert(RegistrationDefaults::defaultColor(n));
        const QList<int> more = RegistrationDefaults::freeColors(20, taken);
        QCOMPARE(QSet<int>(more.begin(), more.end()).size(), 20);
        for (const int c : more)
            QVERIFY2(!taken.contains(c), qPrintable(RegistrationDefaults::colorText(c)));
    }

    // A logger is registered whole or not at all, and its names lose their control characters.
    void registrationIsWholeOrNothing()
    {
        Database db;
        freshDb(db);
        db.exec("CREATE TRIGGER refuse_second BEFORE INSERT ON channels WHEN NEW.channel=2 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ152";
        o.channels = 2;
        o.records = 5;
        const QString file = generate(o, "TQ152_reg.csv");
        struct DirtyNames : ScriptedPrompts
        {
            bool askRegistration(const QString &type, qint64 id, int n, Registration &reg) override
            {
                ScriptedPrompts::askRegistration(type, id, n, reg);
                reg.deviceName = QString::fromUtf8("Hala\x1b[2J\n1");
                reg.channels[0].name = QString::fromUtf8("k\x07"
                                                         "1\x7f");
                return true;
            }
        } p;
        Importer imp(db, p, options());
        QStringList report;
        const logfile::FileResult failed = importOne(imp, file, report);
        QCOMPARE(failed.reason, FileReason::RegistrationFailed);
        QCOMPARE(failed.outcome, FileOutcome::Refused);
        QCOMPARE(p.warnings.last(), QString("Błąd dodania kanału k2"));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM devices"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM channels"), 0);

        db.exec("DROP TRIGGER refuse_second");
        QCOMPARE(importOne(imp, file, report).outcome, FileOutcome::Imported);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM channels WHERE devid=1001"), 2);
        QCOMPARE(db.queryValue("SELECT name FROM devices").toString(), QString("Hala[2J1"));
        QCOMPARE(db.queryValue("SELECT name FROM channels WHERE channel=1").toString(), QString("k1"));
    }

    // A line too long to be a record is a format error for that line; the rest is imported.
    void overlongLineIsReadPast()
    {
        Database db;
        freshDb(db);
        const QString path =
            writeFixture("long.csv", "1;2024-01-01;00:00:00;4;x;4444;AAAA\r\n2;2024-01-01;00:00:01;5;"
                                         + QByteArray(200 * 1024, '7') + ";AAAA\r\n3;2024-01-01;00:00:02;5;3;AAAA\r\n");
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        const logfile::FileResult r = importOne(imp, path, report);
        QCOMPARE(r.skipped.format, 1);
        QCOMPARE(r.valuesStored, 1);
        QCOMPARE(report.filter(QRegularExpression("^Wiersz:2 - Nieprawidłowy format: Length$")).size(), 1);
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY(p.warnings.first().size() < 1000);
    }

    // Logger files whose checksums were computed outside the program, from the published tables,
    // and the rows they must give in the database.
    void goldenFilesGiveTheirRows_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("checksumErrors");
        QTest::addColumn<int>("numberingErrors");
        QTest::newRow("two channels with missing-value marks") << "golden-two-channels-with-marks" << 0 << 0;
        QTest::newRow("both checksum orders, one wrong checksum") << "golden-checksum-orders" << 1 << 0;
        QTest::newRow("events and a numbering gap") << "golden-events-and-gap" << 0 << 1;
    }
    void goldenFilesGiveTheirRows()
    {
        QFETCH(QString, folder);
        QFETCH(int, checksumErrors);
        QFETCH(int, numberingErrors);
        const QString dir = QStringLiteral(KELVARA_FIXTURES_DIR "/") + folder + QLatin1Char('/');
        QFile expectedFile(dir + "expected-rows.txt");
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        const QStringList expected = QString::fromUtf8(expectedFile.readAll()).split('\n', Qt::SkipEmptyParts);

        QCOMPARE(FileVerifier::verify(dir + "logger.csv").checksumErrors, checksumErrors);
        Database db;
        freshDb(db);
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        const logfile::FileResult r = importOne(imp, dir + "logger.csv", report);
        QCOMPARE(r.checksumErrors, checksumErrors);
        QCOMPARE(r.numberingErrors, numberingErrors);
        QCOMPARE(r.formatErrors, 0);
        QStringList rows;
        db::Statement q(db.connection(),
                        "SELECT c.channel, m.date, m.value FROM meas m JOIN channels c ON c.rowid=m.pid "
                        "WHERE m.event=5 AND typeof(m.value)='real' ORDER BY c.channel, m.date");
        while (q.executeStep())
            rows << QString::number(q.getColumn(0).getInt()) + ';' + Database::text(q.getColumn(1)) + ';'
                        + QString::number(q.getColumn(2).getDouble(), 'g', 15);
        QCOMPARE(rows, expected);
        QCOMPARE(r.valuesStored, qint64(expected.size()));
    }

    // A report in another program reads for longer than the busy timeout while the file is
    // imported: the import waits for it and writes every batch, and the reader ends normally.
    void aLongReaderDoesNotFailTheImport()
    {
        Database db;
        const QString path = freshDb(db);
        // Much shorter than the 1500 ms for which the reader holds its lock, so waiting for a
        // single timeout would not be enough.
        db.setBusyTimeout(100);
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ151";
        o.channels = 1;
        o.records = 400;
        const QString file = generate(o, "TQ151_read.csv");
        QSemaphore holding;
        std::atomic<bool> readerDone{false};
        std::thread reader([&] {
            db::SqliteConnection r(path, SQLITE_OPEN_READONLY, 0);
            // A plain BEGIN takes no lock in SQLite; the first read does.
            r.exec("BEGIN");
            r.execAndGet("SELECT COUNT(*) FROM meas"); // the read lock is kept until COMMIT
            holding.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // fifteen busy timeouts
            r.exec("COMMIT");
            readerDone = true;
        });
        // Waits until the reader has its lock; otherwise the import could be finished before there
        // was anything to wait for.
        holding.acquire();
        ScriptedPrompts p;
        ImportOptions opt = options();
        // 400 records make four batches, each a separate write that could meet the lock.
        opt.batchRows = 100;
        Importer imp(db, p, opt);
        QStringList report;
        const logfile::FileResult r = importOne(imp, file, report); // registers the logger, then writes
        // Comes before the checks, because a failing check returns at once, and destroying a
        // thread that was not joined ends the program.
        reader.join();
        QVERIFY(readerDone);
        QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
        QCOMPARE(r.outcome, FileOutcome::Imported);
        QCOMPARE(r.valuesStored, 400);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 400);
    }

    // Writing fails part-way, as on a full disk: the result counts every record that was not
    // stored, those of the failed batch and the rest of the file alike.
    void aFailedWriteCountsEveryRecordNotStored()
    {
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ151";
        o.channels = 1;
        o.records = 3000;
        o.realisticValues = false;
        const QString file = generate(o, "TQ151_full.csv");
        ScriptedPrompts p;
        ImportOptions opt = options();
        opt.batchRows = 100;
        Importer imp(db, p, opt);
        QStringList report;
        registerThenFillUp(db, imp, o);
        const logfile::FileResult r = importOne(imp, file, report);
        QCOMPARE(r.reason, FileReason::WriteFailed);
        QCOMPARE(r.outcome, FileOutcome::Stopped);
        QVERIFY(r.valuesStored > 0 && r.valuesStored < 2000);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), r.valuesStored);
        // One value per record: what was stored and what was not make the whole file.
        QCOMPARE(r.valuesStored + r.skipped.total(), 3000);
        QVERIFY(r.skipped.afterWriteError > 1000);
        QVERIFY2(r.summary.contains(QString("Nie zapisano %1 rekordów").arg(3000 - r.valuesStored)),
                 qPrintable(r.summary));
        QVERIFY(p.warnings.first().startsWith("Błąd wstawiania do bazy "));
        QVERIFY2(p.warnings.first().contains("full"), qPrintable(p.warnings.first()));
        // The database failed, not the check report, which was written as always.
        QVERIFY2(!p.warnings.join('\n').contains("raportu"), qPrintable(p.warnings.join('\n')));
    }

    // The same when only the last write of the file fails: the database's failure, named as such.
    void aFailedLastWriteNamesTheDatabase()
    {
        Database db;
        freshDb(db);
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ151";
        o.channels = 1;
        o.records = 3000;
        o.realisticValues = false;
        ScriptedPrompts p;
        Importer imp(db, p, options()); // one batch for the whole file
        QStringList report;
        registerThenFillUp(db, imp, o);
        const logfile::FileResult r = importOne(imp, generate(o, "TQ151_last.csv"), report);
        QCOMPARE(r.reason, FileReason::WriteFailed);
        QCOMPARE(r.valuesStored, 0);
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY2(p.warnings.first().startsWith("Błąd wstawiania do bazy 1\n") && p.warnings.first().contains("full"),
                 qPrintable(p.warnings.first()));
    }

    // Two records of a file with the same time: the second replaces the first one's values, and
    // each value is counted once, also when the file is imported again: then the first record
    // of that time replaces the stored value with another and the second puts it back, so that
    // nothing changed.
    void aRepeatedTimeIsCountedOnce()
    {
        Database db;
        freshDb(db);
        const QString path = writeFixture("repeat.csv", "1;2024-01-01;00:00:00;4;x;4545;AAAA\r\n"
                                                        "2;2024-01-01;00:00:01;5;1;10;AAAA\r\n"
                                                        "3;2024-01-01;00:00:02;5;2;20;AAAA\r\n"
                                                        "4;2024-01-01;00:00:01;5;3;;AAAA\r\n"
                                                        "5;2024-01-01;00:00:03;5;4;40;AAAA\r\n");
        ScriptedPrompts p;
        Importer imp(db, p, options());
        for (int round = 1; round <= 2; ++round) {
            QStringList report;
            const logfile::FileResult r = importOne(imp, path, report);
            QCOMPARE(r.repeatedRecords, 1);
            QCOMPARE(r.valuesReplaced, 1);
            QCOMPARE(r.valuesStored, 6);
            QCOMPARE(r.summary, QString("Importowano 3 rekordów (6 wartości; %1)\n"
                                        "Rekordy z czasem wcześniejszego rekordu (zastąpiły jego wartości): 1")
                                    .arg(round == 1 ? "nowe: 6, bez zmian: 0" : "nowe: 0, bez zmian: 6"));
            QCOMPARE(report.filter("Wiersz:4 (Zdarzenie nr:4) - Czas taki sam").size(), 1);
        }
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 6);
        QCOMPARE(db.queryValue("SELECT value FROM meas m JOIN channels c ON c.rowid=m.pid "
                               "WHERE c.channel=1 AND m.date='2024-01-01 00:00:01'")
                     .toDouble(),
                 3.0);
    }

    // An unreadable "devices.xml" ends the run at the file that needed it: earlier files keep
    // their results, later ones are not tried, the error reaches the caller.
    void unreadableDeviceDescriptionsEndTheRun()
    {
        Database db;
        freshDb(db);
        QTemporaryDir programFolder;
        QFile xml(programFolder.filePath("devices.xml"));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        // The number attribute is a word, so the description of this type cannot be used.
        xml.write("<devices><device type=\"TQ152\" number=\"two\"/></devices>");
        xml.close();
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = 3;
        // A file whose name holds no type does not need the descriptions, so it is imported
        // although they are unreadable.
        const QString first = generate(o, "plain_a.csv");
        o.deviceType = "TQ152";
        const QString described = generate(o, "TQ152_b.csv");
        const QString last = generate(o, "plain_c.csv");
        ScriptedPrompts p;
        app::JobContext context;
        // The slash at the end is needed, because file names are appended to this folder directly.
        context.folders.programFolder = programFolder.path() + QLatin1Char('/');
        context.db = &db;
        ImportOptions o2 = options();
        // With no path in the options, the job takes the descriptions from the program folder of
        // its context, where the unreadable file lies.
        o2.devicesXml.clear();
        logfile::ImportJob jobWithContextXml(context, p, o2);
        const logfile::RunResult run = jobWithContextXml.run({first, described, last});
        // Two results for three files: the one that failed is included, the one after it was never
        // begun.
        QCOMPARE(run.files.size(), 2);
        QCOMPARE(run.files[0].outcome, FileOutcome::Imported);
        QCOMPARE(run.files[1].reason, FileReason::RunFailed);
        // The message names the logger type whose description could not be read.
        QVERIFY2(run.error.contains("TQ152"), qPrintable(run.error));
        QVERIFY(!run.complete());
    }

    // Without a database nothing is imported, and the one message says so and what to do, not
    // "Anulowano" per file nor that an intact database is damaged.
    void noDatabaseOpenIsSaidOnce()
    {
        LoggerFileGenerator::Options o;
        o.records = 3;
        const QString file = generate(o, "TQ151_nodb.csv");
        Database closed;
        ScriptedPrompts p;
        app::JobContext context;
        context.folders.programFolder = TestEnv::binDir();
        context.db = &closed;
        logfile::ImportJob job(context, p, options());
        const logfile::RunResult run = job.run({file, file});
        QCOMPARE(run.files.size(), 0);
        QVERIFY2(run.error.startsWith("Baza danych nie jest otwarta"), qPrintable(run.error));
        QVERIFY2(!run.error.contains("uszkodzona"), qPrintable(run.error));
        QCOMPARE(p.registrations, 0);
    }
};

// No window or picture is involved, so the tests run without a display.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
