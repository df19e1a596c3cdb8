#pragma once
#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>

class QIODevice;

// Writes measurement files as the loggers write them, for the simulator, the tests, the
// benchmarks and the demo: an identification record, then one measurement record per interval
// with slowly varying, realistic values (temperature on odd channels 1, 3, ..., relative
// humidity on even channels 2, 4, ...), each record closed by its checksum. On request it adds
// what real files hold or what goes wrong in them (missing-value marks, low-battery and other
// event records, numbering gaps, wrong checksums, malformed values, the identification record
// at the end, LF-only line ends).
//
// Record numbers count every record, whatever its kind. Positions of the injected records and
// faults are given as 0-based indexes of measurement records. The output is deterministic for
// given options (the seed drives the noise), and it is streamed: memory stays small whatever
// the record count.
//
// The default options give lines such as
//   1;2024-01-01;00:00:00;4;TQ151;1001;9DE7      (identification record)
//   2;2024-01-01;00:00:00;5;19,8;64,0;5AF0       (measurement record)
//   3;2024-01-01;00:01:00;6;LVBAT;ABF3           (information record, when asked for)
class LoggerFileGenerator
{
public:
    enum class ChecksumOrder {
        BytesLowDigitFirst, // high byte first, each byte low digit first
        DigitsLowFirst,     // four digits, least significant first
        Alternating,        // the two orders record by record
    };

    struct Options
    {
        QString deviceType = QStringLiteral("TQ151"); // field 5 of the identification record, and the file name
        qint32 id = 1001;                             // the logger's identification number
        int channels = 2;
        qint64 records = 100;                                        // measurement records
        QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(0, 0)); // wall-clock time of the first record
        int intervalSeconds = 60;
        qint64 firstNumber = 1;      // number of the first record in the file
        bool realisticValues = true; // false: value = channel number + record index / 10
        quint32 seed = 1;
        int decimals = 1;
        bool decimalPoint = false; // "21.5" instead of the loggers' "21,5"
        ChecksumOrder checksumOrder = ChecksumOrder::BytesLowDigitFirst;
        bool alternateCodeCharacters = false; // write digits with "G".."V" as well

        // Faults and extra records.
        int missingEvery = 0;           // every Nth value is a missing-value mark: "", "31999", "3199,9" in turn
        QList<qint64> lowBatteryBefore; // an "LVBAT" information record before these records
        QList<qint64> otherEventBefore; // an event record of kind otherEventKind before these records
        int otherEventKind = 7;
        QList<qint64> gapBefore;       // the record number jumps by two before these records
        QList<qint64> wrongChecksumAt; // these records carry a checksum that does not match
        QList<qint64> malformedAt;     // value 1 of these records is unreadable ("2x,5")
        bool idRecordLast = false;     // the identification record closes the file
        bool lfOnly = false;           // "\n" line ends instead of "\r\n"
    };

    // What was written.
    struct Result
    {
        bool ok = false;
        QString error;
        qint64 lines = 0;
        qint64 measurementRecords = 0;
        qint64 values = 0;      // value fields written, marks included
        qint64 validValues = 0; // values a reader takes (no mark, not malformed)
        qint64 bytes = 0;
        qint64 lastNumber = 0; // number of the file's last record
    };

    explicit LoggerFileGenerator(Options options);

    Result write(QIODevice *out) const;
    Result writeFile(const QString &path) const;

    // The name a logger gives such a file: device type, identification number and the start
    // date, e.g. "TQ151_1001_20240101_0000.csv" (the import reads the type from the name).
    static QString fileName(const Options &options);

    // One record line, without line end: the fields joined by ";" and closed by the checksum.
    // payload is fields 5..n-1. Useful to craft single records in tests.
    static QByteArray record(qint64 number, const QDateTime &when, int event, const QByteArrayList &payload,
                             ChecksumOrder order = ChecksumOrder::BytesLowDigitFirst, bool alternate = false);

    // The checksum field for a record text (all fields but the last, joined by ";").
    static QByteArray checksumField(const QByteArray &text, ChecksumOrder order = ChecksumOrder::BytesLowDigitFirst,
                                    bool alternate = false);

    const Options &options() const { return m_options; }

private:
    Options m_options;
};
