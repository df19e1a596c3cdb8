#include "core/app/tinifileplus.h"
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/seriesrows.h"
#include "core/report/summarytable.h"

#include <QFile>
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
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
    static SeriesRows channelRows()
    {
        SeriesRows rows(42, 0, 0, false);
        rows.points().push_back({SeriesRows::parseTime("2020-03-04 05:06:07", 19), 21.5});
        rows.points().push_back({SeriesRows::parseTime("2020-03-04 00:00:00", 19), std::numeric_limits<double>::quiet_NaN()});
        return rows;
    }
    static QString dt(const QString &text) // the system's short date and long time
    {
        const QDateTime d = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        f.remove('t');
        return QLocale::system().toString(d.date(), QLocale::ShortFormat)
               + (d.time() == QTime(0, 0) ? QString() : " " + QLocale::system().toString(d.time(), f.trimmed()));
    }
private slots:
    void channelTable_data();
    void channelTable();
    void optionsFromSettings_data();
    void optionsFromSettings();
    void groupedChannelKeepsGroupKey();
    void summaryWithoutRowsIsHeaderOnly();
    void unwritableFileThrows();
};

void TestCsv::channelTable_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString r1 = dt("2020-03-04 05:06:07"), r2 = dt("2020-03-04 00:00:00");
    QTest::newRow("defaults") << ";" << "," << "\""
                              << "\"date\";\"d\";\"value\";\"pid\"\r\n\"" + r1 + "\";\"" + r1 + "\";\"21,5\";\"42\"\r\n\"" + r2
                                     + "\";\"" + r2 + "\";\"\";\"42\"\r\n";
    QTest::newRow("empty text delimiter, point, tab")
        << "\t" << "." << "" << "date\td\tvalue\tpid\r\n" + r1 + "\t" + r1 + "\t21.5\t42\r\n" + r2 + "\t" + r2 + "\t\t42\r\n";
    QTest::newRow("delimiter inside a field is written unchanged")
        << "|" << "," << "2" << "2date2|2d2|2value2|2pid2\r\n2" + r1 + "2|2" + r1 + "2|221,52|2422\r\n2" + r2 + "2|2" + r2
                                    + "2|22|2422\r\n";
}

void TestCsv::channelTable()
{
    QFETCH(QString, field);
    QFETCH(QString, dec);
    QFETCH(QString, text);
    const SeriesRows rows = channelRows();
    CsvOptions o;
    o.fieldDelimiter = field;
    o.decimalSeparator = dec.front();
    o.textDelimiter = text;
    const QString path = m_dir.filePath("ch.csv");
    CsvWriter::write(ChannelExportTable(rows), path, o);
    QTEST(read(path), "expected");
}

void TestCsv::optionsFromSettings_data()
{
    QTest::addColumn<QStringList>("stored"); // FieldDelimiter, TextDelimiter, DecimalSeparator, Tab
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("text");
    QTest::newRow("stored values") << QStringList{";", "\"", ",", "0"} << ";" << "," << "\"";
    QTest::newRow("tab wins over the field delimiter") << QStringList{";", "'", ",", "1"} << "\t" << "," << "'";
    QTest::newRow("emptied decimal separator is a point") << QStringList{",", "", "", "0"} << "," << "." << "";
    QTest::newRow("first character of the separator") << QStringList{";", "\"", ",x", "0"} << ";" << "," << "\"";
}

void TestCsv::optionsFromSettings()
{
    QFETCH(QStringList, stored);
    QTemporaryDir dir;
    TinifilePlus ini(dir.filePath("Kelvara.ini"));
    ini.writeString("konfiguracja", "FieldDelimiter", stored[0]);
    ini.writeString("konfiguracja", "TextDelimiter", stored[1]);
    ini.writeString("konfiguracja", "DecimalSeparator", stored[2]);
    ini.writeString("konfiguracja", "Tab", stored[3]);
    const CsvOptions o = CsvOptions::fromSettings(ini);
    QTEST(o.fieldDelimiter, "field");
    QTEST(QString(o.decimalSeparator), "dec");
    QTEST(o.textDelimiter, "text");
}

void TestCsv::groupedChannelKeepsGroupKey()
{
    SeriesRows rows(3, 3, 1, false);
    rows.points().push_back({SeriesRows::parseTime("2017-11-22 08:20:00", 19), 14});
    const QString path = m_dir.filePath("g.csv");
    CsvWriter::write(ChannelExportTable(rows), path, CsvOptions());
    const QStringList lines = read(path).split("\r\n");
    QCOMPARE(lines.value(1), "\"" + dt("2017-11-22 08:20:00") + "\";\"2017-11-22 08\";\"14\";\"3\"");
}

void TestCsv::summaryWithoutRowsIsHeaderOnly()
{
    SummaryRows rows;
    rows.columns = QStringList{"Data", "T1", "a;b"};
    const QString path = m_dir.filePath("s.csv");
    CsvWriter::write(SummaryExportTable(rows), path, CsvOptions());
    QCOMPARE(read(path), QString("\"Data\";\"T1\";\"a;b\"\r\n"));
}

void TestCsv::unwritableFileThrows()
{
    SummaryRows rows;
    rows.columns = QStringList{"Data"};
    QVERIFY_THROWS_EXCEPTION(CsvWriteError, CsvWriter::write(SummaryExportTable(rows), m_dir.filePath("no/such/x.csv"), CsvOptions()));
}

QTEST_MAIN(TestCsv)
#include "tst_csv.moc"
