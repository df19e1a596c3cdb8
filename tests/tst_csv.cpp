/*
 * Checks that series and summary tables leave CsvWriter as the exact text expected, and that the
 * options steering it are read correctly from settings. Rows are wrapped in an export table,
 * written to a file in a temporary folder and read back whole, so quoting, delimiters and line
 * ends are compared together. The program-wide locale is Polish from initTestCase on, and a test
 * that changes it has to put it back. The last test aims the writer at a database and expects a
 * refusal with the files untouched.
 */
#include "core/app/tinifileplus.h"
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/seriesrows.h"
#include "core/report/summarytable.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

class TestCsv : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString read(const QString &path)
    {
        // Opened without the Text flag, so the \r\n line ends reach the comparison as written. A
        // file that cannot be opened gives "<missing>", which is readable in a failed comparison
        // and cannot be mistaken for a file that exists but is empty.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    static SeriesRows channelRows()
    {
        // The first argument comes out in the pid column, as "42" in the expected texts. The
        // second point joins two edge cases in one row: NaN must give an empty value field, and
        // midnight must still be written with its 00:00:00.
        SeriesRows rows(42, 0, 0, false);
        rows.points().push_back({SeriesRows::parseTime("2020-03-04 05:06:07", 19), 21.5});
        rows.points().push_back(
            {SeriesRows::parseTime("2020-03-04 00:00:00", 19), std::numeric_limits<double>::quiet_NaN()});
        return rows;
    }
    static bool write(const ExportTable &table, const QString &path, const CsvOptions &o = CsvOptions())
    {
        // The error text is printed here because callers see just the bool. The fourth argument
        // stays a default QString; databaseIsNeverOverwritten calls CsvWriter::write directly to
        // pass a database path in that place.
        QString error;
        const bool ok = CsvWriter::write(table, path, o, QString(), &error);
        if (!ok)
            qWarning() << error;
        return ok;
    }
private Q_SLOTS:
    // QTest runs this before the other slots. Polish writes decimals with a comma, so the row of
    // channelTable that expects "21.5" shows that the mark comes from CsvOptions and not from the
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    void channelTable_data();
    void channelTable();
    void optionsFromSettings_data();
    void optionsFromSettings();
    void groupedChannelKeepsGroupKey();
    void datesAcrossMidnightShareOneForm();
    void summaryWithoutRowsIsHeaderOnly();
    void unwritableFileReportsError();
    void databaseIsNeverOverwritten_data();
    void databaseIsNeverOverwritten();
};

void TestCsv::channelTable_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Dates as spreadsheets read them, whatever the locale: the time is there at midnight too.
    const QString r1 = "2020-03-04 05:06:07", r2 = "2020-03-04 00:00:00";
    // In these rows d repeats date in full, unlike in groupedChannelKeepsGroupKey, where it is cut
    // to the hour.
    QTest::newRow("defaults") << ";"
                              << ","
                              << "\""
                              << "\"date\";\"d\";\"value\";\"pid\"\r\n\"" + r1 + "\";\"" + r1
                                     + "\";\"21,5\";\"42\"\r\n\"" + r2 + "\";\"" + r2 + "\";\"\";\"42\"\r\n";
    QTest::newRow("empty text delimiter, point, tab")
        << "\t"
        << "."
        << ""
        << "date\td\tvalue\tpid\r\n" + r1 + "\t" + r1 + "\t21.5\t42\r\n" + r2 + "\t" + r2 + "\t\t42\r\n";
    // With "2" as the text delimiter, 21,5 becomes 2 + 21,5 + 2 = 221,52 and pid 42 becomes 2422.
    // The 2s inside the fields are neither doubled nor escaped, and the NaN value leaves just the
    // two delimiters, 22.
    QTest::newRow("delimiter inside a field is written unchanged")
        << "|"
        << ","
        << "2"
        << "2date2|2d2|2value2|2pid2\r\n2" + r1 + "2|2" + r1 + "2|221,52|2422\r\n2" + r2 + "2|2" + r2 + "2|22|2422\r\n";
}

void TestCsv::channelTable()
{
    QFETCH(QString, field);
    QFETCH(QString, dec);
    QFETCH(QString, text);
    const SeriesRows rows = channelRows();
    CsvOptions o;
    o.fieldDelimiter = field;
    // The option holds a single character, so the dec column needs at least one character in each
    // row; front() must not be called on an empty string.
    o.decimalSeparator = dec.front();
    o.textDelimiter = text;
    // The data rows share this file name, so a later row also relies on the writer replacing the
    // earlier content instead of adding to it.
    const QString path = m_dir.filePath("ch.csv");
    QVERIFY(write(ChannelExportTable(rows), path, o));
    QTEST(read(path), "expected");
}

void TestCsv::optionsFromSettings_data()
{
    QTest::addColumn<QStringList>("stored"); // FieldDelimiter, TextDelimiter, DecimalSeparator, Tab
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("text");
    QTest::newRow("stored values") << QStringList{";", "\"", ",", "0"} << ";"
                                   << ","
                                   << "\"";
    QTest::newRow("tab wins over the field delimiter") << QStringList{";", "'", ",", "1"} << "\t"
                                                       << ","
                                                       << "'";
    QTest::newRow("emptied decimal separator is a point") << QStringList{",", "", "", "0"} << ","
                                                          << "."
                                                          << "";
    // A stored separator may be longer than the one character the option can hold: ",x" gives ",".
    QTest::newRow("first character of the separator") << QStringList{";", "\"", ",x", "0"} << ";"
                                                      << ","
                                                      << "\"";
}

void TestCsv::optionsFromSettings()
{
    QFETCH(QStringList, stored);
    // A new folder for each data row keeps the settings written by one row from reaching the next.
    QTemporaryDir dir;
    TinifilePlus ini(dir.filePath("Kelvara.ini"));
    ini.writeString("konfiguracja", "FieldDelimiter", stored[0]);
    ini.writeString("konfiguracja", "TextDelimiter", stored[1]);
    ini.writeString("konfiguracja", "DecimalSeparator", stored[2]);
    ini.writeString("konfiguracja", "Tab", stored[3]);
    const CsvOptions o = CsvOptions::fromSettings(ini);
    QTEST(o.fieldDelimiter, "field");
    // The option is converted to QString because QTEST compares with the dec column, which is
    // declared as QString, and both sides need the same type.
    QTEST(QString(o.decimalSeparator), "dec");
    QTEST(o.textDelimiter, "text");
}

void TestCsv::groupedChannelKeepsGroupKey()
{
    // With 3 and 1 as second and third arguments the point falls into an hourly group: for
    // 08:20:00 the d column holds "2017-11-22 08", while date keeps the full time.
    SeriesRows rows(3, 3, 1, false);
    rows.points().push_back({SeriesRows::parseTime("2017-11-22 08:20:00", 19), 14});
    const QString path = m_dir.filePath("g.csv");
    QVERIFY(write(ChannelExportTable(rows), path));
    const QStringList lines = read(path).split("\r\n");
    QCOMPARE(lines.value(1), QString("\"2017-11-22 08:20:00\";\"2017-11-22 08\";\"14\";\"3\""));
}

// A report that runs over midnight: the row at 00:00:00 is written like its neighbours, so a
// spreadsheet reads the whole column as times (the system's short format used to drop the time
// of that one row and bring the locale's month names into the others).
void TestCsv::datesAcrossMidnightShareOneForm()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    SeriesRows rows(7, 0, 0, false);
    for (const char *t : {"2026-12-08 23:55:00", "2026-12-09 00:00:00", "2026-12-09 00:05:00"})
        rows.points().push_back({SeriesRows::parseTime(t, 19), 4});
    const QString path = m_dir.filePath("midnight.csv");
    const bool written = write(ChannelExportTable(rows), path);
    // Put back before the first check, because a failing QVERIFY returns from the function at once
    // and would leave the British locale to the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QVERIFY(written);
    QCOMPARE(read(path), QString("\"date\";\"d\";\"value\";\"pid\"\r\n"
                                 "\"2026-12-08 23:55:00\";\"2026-12-08 23:55:00\";\"4\";\"7\"\r\n"
                                 "\"2026-12-09 00:00:00\";\"2026-12-09 00:00:00\";\"4\";\"7\"\r\n"
                                 "\"2026-12-09 00:05:00\";\"2026-12-09 00:05:00\";\"4\";\"7\"\r\n"));
}

void TestCsv::summaryWithoutRowsIsHeaderOnly()
{
    SummaryRows rows;
    // "a;b" contains the default field delimiter; the header keeps it as one column because the
    // name stands between text delimiters.
    rows.columns = QStringList{"Data", "T1", "a;b"};
    const QString path = m_dir.filePath("s.csv");
    QVERIFY(write(SummaryExportTable(rows), path));
    QCOMPARE(read(path), QString("\"Data\";\"T1\";\"a;b\"\r\n"));
}

void TestCsv::unwritableFileReportsError()
{
    SummaryRows rows;
    rows.columns = QStringList{"Data"};
    QString error;
    // The folder no/such does not exist, so the file cannot be created. The error has to name the
    // file, not just report that writing failed.
    QVERIFY(
        !CsvWriter::write(SummaryExportTable(rows), m_dir.filePath("no/such/x.csv"), CsvOptions(), QString(), &error));
    QVERIFY2(error.contains("x.csv"), qPrintable(error));
}

void TestCsv::databaseIsNeverOverwritten_data()
{
    QTest::addColumn<QString>("target"); // relative to a folder holding base.sqlite
    QTest::newRow("the database") << "base.sqlite";
    QTest::newRow("a link to the database") << "link.csv";
    QTest::newRow("its journal") << "base.sqlite-journal";
    QTest::newRow("through ..") << "sub/../base.sqlite";
}

void TestCsv::databaseIsNeverOverwritten()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString db = dir.filePath("base.sqlite");
    for (const QString &name : {QString("base.sqlite"), QString("base.sqlite-journal")}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
    }
    // The folder must really exist: otherwise "sub/../base.sqlite" could fail as a bad path and
    // the refusal would say nothing about recognising the database.
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY(QFile::link(db, dir.filePath("link.csv")));
    const SeriesRows rows = channelRows();
    QString error;
    QVERIFY(!CsvWriter::write(ChannelExportTable(rows), dir.filePath(target), CsvOptions(), db, &error));
    QVERIFY2(error.contains("bazy danych"), qPrintable(error));
    // Both files are compared whatever the target was, so a refusal that comes after a file has
    // been truncated still fails the test. The link is checked as well, since replacing it with a
    // plain file would leave the database itself intact.
    QCOMPARE(read(db), QString("SQLite format 3"));
    QCOMPARE(read(db + "-journal"), QString("SQLite format 3"));
    QVERIFY(QFileInfo(dir.filePath("link.csv")).isSymLink());
}

// moc's output is included below because a class with Q_OBJECT is defined in this source file; its
// meta-object code needs to see that definition.
QTEST_MAIN(TestCsv)
#include "tst_csv.moc"
