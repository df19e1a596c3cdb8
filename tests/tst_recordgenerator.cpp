// The logger-file generator: what it writes reads back as the loggers' files do, and every fault
// it is asked for shows where it was asked for.
#include "core/logfile/linesplitter.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three lists run in parallel: entry i of each belongs to the i-th non-empty line of the file.
struct Parsed
{
    QList<QByteArray> rawLines;
    QList<tmeasrec> records;
    // The result of CRCCheck for each line: 0 when the checksum fits, 1 when it does not.
    QList<int> crc;
};

// Takes a file apart with the program's own reading code: split into fields, fill a record, check
// the checksum. channels must match the file, because the record's value count is set once, before
// the first line.
Parsed readBack(const QByteArray &file, int channels)
{
    Parsed p;
    tmeasrec r;
    r.setValueCount(channels);
    RecordFields f;
    // The line break at the end of the file leaves an empty last piece, which is skipped.
    for (QByteArray line : file.split('\n')) {
        if (line.isEmpty())
            continue;
        // Stored before the CR is cut off, so rawLines keeps the line as it was written.
        p.rawLines << line;
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromLatin1(line);
        LineSplitter::splitStrict(text, f);
        r.ReadFromLst(f);
        p.records << r;
        // Comes after ReadFromLst because the check takes the filled record as well as the fields.
        p.crc << CRCCheck(f, r);
    }
    return p;
}

// Writes the file into memory. A failed run gives an empty array, which readBack turns into no
// records; the caller can get the details through result.
QByteArray generate(const LoggerFileGenerator::Options &o, LoggerFileGenerator::Result *result = nullptr)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    const LoggerFileGenerator::Result r = LoggerFileGenerator(o).write(&buf);
    if (result)
        *result = r;
    return r.ok ? buf.data() : QByteArray();
}

} // namespace

using Order = LoggerFileGenerator::ChecksumOrder;
// Lets the enum be a column type in the test data. The macro has to stand outside any namespace
// and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(LoggerFileGenerator::ChecksumOrder)

class TestRecordGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanFileReadsBack_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<bool>("lfOnly");
        QTest::addColumn<bool>("point");
        QTest::newRow("bytes order, CR LF") << Order::BytesLowDigitFirst << false << false << false;
        QTest::newRow("digits order, alternate characters") << Order::DigitsLowFirst << true << false << false;
        QTest::newRow("orders alternating, LF, point") << Order::Alternating << false << true << true;
    }
    void cleanFileReadsBack()
    {
        QFETCH(Order, order);
        QFETCH(bool, alternate);
        QFETCH(bool, lfOnly);
        QFETCH(bool, point);
        LoggerFileGenerator::Options o;
        o.channels = 3;
        // One identification record comes on top, so 2001 lines are read back, while the value
        // counts cover the measurements alone: 2000 * 3 = 6000.
        o.records = 2000; // crosses midnight at 60 s intervals
        o.start = QDateTime(QDate(2023, 12, 31), QTime(23, 0));
        o.checksumOrder = order;
        o.alternateCodeCharacters = alternate;
        o.lfOnly = lfOnly;
        o.decimalPoint = point;
        LoggerFileGenerator::Result res;
        const QByteArray file = generate(o, &res);
        QVERIFY(res.ok);
        QCOMPARE(res.bytes, file.size());
        QCOMPARE(file.count("\r\n"), lfOnly ? 0 : res.lines);
        const Parsed p = readBack(file, o.channels);
        QCOMPARE(p.records.size(), 2001);
        QCOMPARE(res.values, 6000);
        QCOMPARE(res.validValues, 6000);

        // The first record is event 4 and carries the logger's number as its first value, 1001
        // unless the options say otherwise.
        QCOMPARE(p.records[0].event, 4);
        QCOMPARE(p.records[0].val[0].value, 1001.0);
        double previous[3] = {};
        for (int i = 0; i < p.records.size(); ++i) {
            const tmeasrec &r = p.records[i];
            QVERIFY2(r.Error.isEmpty(), qPrintable(QString::fromLatin1(p.rawLines[i])));
            QCOMPARE(p.crc[i], 0);
            QCOMPARE(r.nr, i + 1);
            if (i == 0)
                continue;
            QCOMPARE(r.event, 5);
            // Record 0 holds no measurement, so record i was taken i - 1 intervals after the
            // start: record 1 at 23:00, record 61 at midnight.
            QCOMPARE(r.dateTime(), o.start.addSecs(60LL * (i - 1)));
            for (int c = 0; c < 3; ++c) {
                QVERIFY(r.val[c].enable);
                const double v = r.val[c].value;
                // Temperatures on channels 1 and 3, relative humidity on channel 2, changing slowly.
                if (c == 1)
                    QVERIFY(v >= 0 && v <= 100);
                else
                    QVERIFY(v > 5 && v < 35);
                // Record 1 has no measurement before it, so the step between neighbours is checked
                // from record 2 on.
                if (i > 1)
                    QVERIFY2(std::abs(v - previous[c]) < 1.0, qPrintable(QString::number(v - previous[c])));
                previous[c] = v;
            }
        }
        // Each line's field is written in the order asked for (alternating: line by line).
        for (int i = 0; i < p.rawLines.size(); ++i) {
            const QByteArray &line = p.rawLines[i];
            quint16 h = 0;
            // The checksum is the last field, and the hash covers the text before the last
            // semicolon. Cutting there also drops the CR.
            QVERIFY(RecordChecksum::hash(QString::fromLatin1(line.left(line.lastIndexOf(';'))), h));
            // When alternating, the identification record at index 0 has the bytes order, the line
            // after it the digits order, and so on.
            const bool digits = order == Order::DigitsLowFirst || (order == Order::Alternating && i % 2 == 1);
            const auto o2 = digits ? RecordChecksum::Order::DigitsLowFirst : RecordChecksum::Order::BytesLowDigitFirst;
            QCOMPARE(p.records[i].checksum.toLatin1(), RecordChecksum::encode(h, o2, alternate));
        }
    }

    void faultsShowWhereAskedFor()
    {
        LoggerFileGenerator::Options o;
        o.channels = 2;
        o.records = 10;
        // Replaces the weather-like values by a ramp that can be worked out: channel number plus a
        // tenth per record, so 2,4 is channel 2 in the fifth record.
        o.realisticValues = false;
        o.missingEvery = 3;
        // The positions count measurement records from 0, without the inserted events. Low battery
        // before 2 comes after two measurements and takes number 3 itself, so measurement 2 gets
        // number 4.
        o.lowBatteryBefore = {2};
        o.otherEventBefore = {4};
        // The gap leaves out one number and writes no line: 8 is followed by 10.
        o.gapBefore = {6};
        o.wrongChecksumAt = {7};
        o.malformedAt = {8};
        // The identification record then stands at the end, as number 14, and the file begins with
        // a measurement.
        o.idRecordLast = true;
        LoggerFileGenerator::Result res;
        const Parsed p = readBack(generate(o, &res), 2);
        QVERIFY(res.ok);

        // Each record becomes number:event, followed by the text of an event 6, the reading error
        // and a mark for a wrong checksum where they apply. Record 12 shows an error but no crc,
        // so its malformed value is covered by a correct checksum.
        QStringList seen;
        for (int i = 0; i < p.records.size(); ++i) {
            const tmeasrec &r = p.records[i];
            QString s = QString::number(r.nr) + ':' + QString::number(r.event);
            if (r.event == 6)
                s += ':' + r.info;
            if (!r.Error.isEmpty())
                s += ":error " + r.Error;
            if (p.crc[i])
                s += ":crc";
            seen << s;
        }
        const QStringList expected{"1:5",  "2:5",      "3:6:LVBAT",         "4:5",  "5:5", "6:7", "7:5", "8:5",
                                   "10:5", "11:5:crc", "12:5:error Meas1 ", "13:5", "14:4"};
        QCOMPARE(seen, expected);
        QCOMPARE(p.records.last().val[0].value, 1001.0);
        QCOMPARE(res.lastNumber, 14);

        // Every third value is a mark, the three marks in turn; the ramp values are predictable.
        QStringList valueFields;
        // Fields 4 and 5 hold the two channels' values. Only event 5 lines are taken, so the index
        // in valueFields is again the measurement's position, and entry 8 is the malformed one.
        for (const QByteArray &line : p.rawLines) {
            const QList<QByteArray> f = line.split(';');
            if (f[3] == "5")
                valueFields << QString::fromLatin1(f[4] + '|' + f[5]);
        }
        // Values are counted across the channels, record by record: the 3rd is empty, the 6th is
        // 31999, the 9th is 3199,9, then the marks start over.
        QCOMPARE(valueFields.mid(0, 5), (QStringList{"1,0|2,0", "|2,1", "1,2|31999", "1,3|2,3", "3199,9|2,4"}));
        QCOMPARE(valueFields[8], QStringLiteral("2x,5|3199,9"));
        QCOMPARE(res.values, 20);
        // Of 10 * 2 = 20 values, every third is a mark, which makes 6, and one more is malformed:
        // 13 are valid.
        QCOMPARE(res.validValues, 20 - 6 - 1);
    }

    void singleRecordHelper()
    {
        const QByteArray line = LoggerFileGenerator::record(3, QDateTime(QDate(2017, 1, 5), QTime(8, 30)), 6, {"LVBAT"},
                                                            Order::DigitsLowFirst, true);
        QVERIFY(line.startsWith("3;2017-01-05;08:30:00;6;LVBAT;"));
        // Reads with room for 16 values although the line has a single info field; an event record
        // must not count that as an error.
        const Parsed p = readBack(line, 16);
        QCOMPARE(p.records[0].Error, QString());
        QCOMPARE(p.crc[0], 0);
    }

    void simulatorWritesAFile()
    {
        QTemporaryDir dir;
        QProcess sim;
        sim.start(TestEnv::program("kelvara-sim"),
                  {"generate", "--type", "TQ152", "--id", "77", "--channels", "2", "--values", "1000", "--start",
                   "2024-05-01 12:00:00", "--interval", "300", "--bad-crc", "3", "--out", dir.path()});
        QVERIFY(sim.waitForFinished(60000));
        QCOMPARE(sim.exitCode(), 0);
        const QString path = dir.filePath("TQ152_77_20240501_1200.csv");
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const Parsed p = readBack(f.readAll(), 2);
        // 1000 values on 2 channels make 500 measurements, plus the identification record.
        QCOMPARE(p.records.size(), 501);
        QCOMPARE(p.records[0].val[0].value, 77.0);
        QCOMPARE(p.records[1].dateTime(), QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
        QCOMPARE(p.records[2].dateTime(), QDateTime(QDate(2024, 5, 1), QTime(12, 5)));
        QCOMPARE(p.crc.count(1), 1);
        QCOMPARE(p.crc[4], 1);

        QProcess bad;
        // An unknown order is refused with exit code 2.
        bad.start(TestEnv::program("kelvara-sim"), {"generate", "--order", "sideways", "--out", dir.path()});
        QVERIFY(bad.waitForFinished(60000));
        QCOMPARE(bad.exitCode(), 2);
    }
};

QTEST_MAIN(TestRecordGenerator)
#include "tst_recordgenerator.moc"
