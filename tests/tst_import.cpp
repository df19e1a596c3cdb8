// The import of measurement files: choosing the logger, checking records, writing batches.
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/logfile/importer.h"
#include "core/logfile/loggerfilegenerator.h"
#include "core/logfile/registrationdefaults.h"
#include "support/testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/SQLiteCpp.h>

namespace {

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
        for (int i = 1; i <= channelCount; ++i)
            reg.channels << Channel{QStringLiteral("k%1").arg(i), QStringLiteral("°C"), RegistrationDefaults::defaultColor(i)};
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

} // namespace

class TestImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_dbCount = 0;

    QString freshDb(Database &db)
    {
        const QString path = m_dir.filePath(QStringLiteral("db%1.sqlite").arg(++m_dbCount));
        QuietMessages m;
        [&] { QVERIFY(db.OpenBase(path, &m)); }();
        return path;
    }
    QString generate(LoggerFileGenerator::Options o, const QString &name = QString())
    {
        const QString path = m_dir.filePath(name.isEmpty() ? LoggerFileGenerator::fileName(o) : name);
        const auto r = LoggerFileGenerator(o).writeFile(path);
        [&] { QVERIFY2(r.ok, qPrintable(r.error)); }();
        return path;
    }
    static qint64 count(Database &db, const char *sql)
    {
        SQLite::Statement q(db.connection(), sql);
        return q.executeStep() ? q.getColumn(0).getInt64() : -1;
    }
    static ImportOptions options(bool crc = false, bool noImport = false)
    {
        ImportOptions o;
        o.crcCheck = crc;
        o.noImport = noImport;
        o.saveLog = true;
        o.devicesXml = TestEnv::binDir() + QStringLiteral("devices.xml");
        return o;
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
        ImportCounters c;
        const QString result = imp.importFile(file, report, c);
        QCOMPARE(p.registrations, 1);
        QCOMPARE(p.lastChannelCount, channels);
        QCOMPARE(result.section('\n', 0, 0), QStringLiteral("Importowano %1 rekordów").arg(50 * channels));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 50 * channels);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM channels WHERE devid=1001"), channels);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas WHERE event=5 AND typeof(value)='real' AND date LIKE '2024-01-01 __:__:__'"),
                 50 * channels);
        QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));

        // The same file again leaves the same rows, and asks nothing.
        const QString again = imp.importFile(file, report, c);
        QCOMPARE(again, result);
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
        o.missingEvery = 4;            // values 4, 8, ... are marks: not imported
        o.gapBefore = {10};            // one numbering gap
        o.wrongChecksumAt = {12};
        o.lowBatteryBefore = {3, 15};  // warned once per file
        o.malformedAt = {17};
        const QString file = generate(o);
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        ImportCounters c;
        imp.importFile(file, report, c);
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

        // Without checksum verification no format error is counted or reported.
        ScriptedPrompts p2;
        Importer plain(db, p2, options(false));
        QStringList report2;
        ImportCounters c2;
        plain.importFile(file, report2, c2);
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
        ImportCounters c;
        const QString result = imp.importFile(file, report, c);
        QCOMPARE(c.batches, expectedBatches);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), expectedRows);
        if (noImport) {
            QCOMPARE(result, Importer::resultCancelled());
            QVERIFY(report.contains("Import anulowany"));
            QVERIFY(p.warnings.last().startsWith("Znaleziono 29998 rekordów"));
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
        LoggerFileGenerator::Options three = two;
        three.channels = 3;
        const QString mismatching = generate(three, "mismatch.csv");
        ScriptedPrompts p;
        Importer imp(db, p, options());
        QStringList report;
        ImportCounters c;
        imp.importFile(first, report, c);

        // Another channel count for a known number: skipped; "Przerwij" stops the run.
        p.continueOnMismatch = false;
        QCOMPARE(imp.importFile(mismatching, report, c), Importer::resultStopped());
        QCOMPARE(p.mismatches, 1);
        QVERIFY(imp.breakRequested());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 10);

        // A cancelled registration imports nothing.
        LoggerFileGenerator::Options other = two;
        other.id = 77;
        p.confirmRegistration = false;
        QCOMPARE(imp.importFile(generate(other, "other.csv"), report, c), Importer::resultCancelled());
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
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919) % 256);
        f.write(junk);
        f.close();
        ScriptedPrompts p;
        Importer imp(db, p, options(true));
        QStringList report;
        ImportCounters c;
        QCOMPARE(imp.importFile(f.fileName(), report, c), Importer::resultCancelled());
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY(p.warnings.first().startsWith("Błędny format pliku "));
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
        ImportCounters c;
        QCOMPARE(imp.importFile(file, report, c), Importer::resultCancelled());
        const QStringList log = imp.takeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().contains(QFileInfo(file).fileName()));
        QVERIFY(log.first().contains("1001"));
        QCOMPARE(p.registrations, 0);
        QVERIFY(p.warnings.isEmpty());
        QVERIFY(QFile::exists(file));
        QCOMPARE(count(db, "SELECT COUNT(*) FROM meas"), 0);
    }
};

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
