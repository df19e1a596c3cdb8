/*
 * Checks the summary report from the SQL text through the fetched rows to the exported CSV file
 * and the order of a shown grid. The text tests hand made-up channels to statement() and need no
 * database; the others fill a ReportDb, run build() on its connection and read status, message,
 * sql and rows from the result. Settings start from base(), and a test changes just the fields it
 * is about. In the rows the times stand apart in data, so cell(0, 0) is the first channel's value
 * and not the time, while columns counts the time as its first title.
 */
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/summarytable.h"
#include "core/report/tablesort.h"
#include "support/reportdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestSummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneLoggerSingleBlockText();
    void twoLoggersBlockAtEveryChannelText();
    void lastNRangeIsWrittenAsText();
    void oneLoggerAverages();
    void twoLoggersEveryTimePresent();
    void backtickInChannelName();
    void controlCharactersInChannelNames();
    void newestFirst();
    void refusals();
    void openFailureKeepsRunning();
    void sortFlipsPerGrid();
};

// A fixed clock: the ranges these tests use do not depend on it.
static const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0));

// Leaves the aggregation as ReportSettings sets it, which makes the statement read the bare value
// column. The precision therefore shows only where a test asks for averages, as the 1 in
// ROUND(AVG(value),1).
static ReportSettings base()
{
    ReportSettings s;
    s.rangeMode = ReportSettings::All;
    s.precision = QStringLiteral("1");
    return s;
}

// Both channels carry the same logger number, 1, so one block is enough: it starts from the first
// channel and joins the second to it by time. The whole text is compared, so a changed space or
// line break in the builder fails here.
void TestSummary::oneLoggerSingleBlockText()
{
    ReportSettings s = base();
    s.aggregation = ReportSettings::Average;
    s.aggregationTime = ReportSettings::Hour;
    s.rangeMode = ReportSettings::FromTo;
    s.from = QDateTime(QDate(2017, 11, 22), QTime(0, 0));
    // The odd second shows both ways a limit is written. The start is at midnight and becomes the
    // date alone, "2017-11-22"; the end is not and keeps its time, "2017-11-23 06:00:01". Compared
    // as text, the bare date sorts before "2017-11-22 00:00:00", so the first midnight is inside
    // the range.
    s.to = QDateTime(QDate(2017, 11, 23), QTime(6, 0, 1));
    // Cuts a time to its hour, so 08:00 and 08:30 share the key "2017-11-22 08". The same
    // expression must be selected and grouped by, or the join on dd would not match the groups.
    const QString g = "strftime(\"%Y-%m-%d %H\",date)";
    // Stands inside the subquery of either channel, so values outside the range are gone before
    // the average is taken.
    const QString r = " AND date>=\"2017-11-22\" AND date<=\"2017-11-23 06:00:01\"";
    const QString expected = "SELECT d as Data, channel1 as `T1`, channel2 as `H1` FROM (\n"
                             "SELECT ch1.dd as d, channel1, channel2\n"
                             "FROM (SELECT ROUND(AVG(value),1) as channel1, "
                             + g + " as dd FROM meas WHERE pid=4" + r + " GROUP BY " + g
                             + ") ch1\n"
                               "LEFT OUTER JOIN (SELECT ROUND(AVG(value),1) as channel2, "
                             + g + " as dd FROM meas WHERE pid=9" + r + " GROUP BY " + g
                             + ") ch2 ON ch1.dd=ch2.dd\n"
                               ")\n"
                               " GROUP BY data ORDER BY data";
    QCOMPARE(SummaryTable::statement({{4, "T1", 1}, {9, "H1", 1}}, s, kNow, db::Engine::SQLite), expected);
}

// Loggers 10 and 20 differ, so there is a block starting at either channel. A LEFT OUTER JOIN
// keeps the times of its first table alone; with one block, a time known just to channel 2 would
// be lost. A time both channels have comes out of both blocks, and the outer GROUP BY folds the
// two rows into one.
void TestSummary::twoLoggersBlockAtEveryChannelText()
{
    // The second block joins in the opposite order but still selects channel1 before channel2:
    // UNION ALL matches columns by position, and swapped ones would mix the two channels.
    const QString blocks =
        "SELECT ch1.dd as d, channel1, channel2\n"
        "FROM (SELECT value as channel1, date as dd FROM meas WHERE pid=1 ) ch1\n"
        "LEFT OUTER JOIN (SELECT value as channel2, date as dd FROM meas WHERE pid=2 ) ch2 ON ch1.dd=ch2.dd\n"
        "UNION ALL\n"
        "SELECT ch2.dd as d, channel1, channel2\n"
        "FROM (SELECT value as channel2, date as dd FROM meas WHERE pid=2 ) ch2\n"
        "LEFT OUTER JOIN (SELECT value as channel1, date as dd FROM meas WHERE pid=1 ) ch1 ON ch2.dd=ch1.dd\n";
    ReportSettings s = base();
    s.sortTable = true;
    const QList<SummaryChannel> channels{{1, "A", 10}, {2, "B", 20}};
    QCOMPARE(SummaryTable::statement(channels, s, kNow, db::Engine::SQLite),
             "SELECT d as Data, channel1 as `A`, channel2 as `B` FROM (\n" + blocks
                 + ")\n GROUP BY data ORDER BY data DESC");
    // The server takes no bare column beside GROUP BY, and no subquery in FROM without a name.
    QCOMPARE(SummaryTable::statement(channels, s, kNow, db::Engine::PostgreSQL),
             "SELECT d as Data, max(channel1) as `A`, max(channel2) as `B` FROM (\n" + blocks
                 + ") AS u\n GROUP BY data ORDER BY data DESC");
}

// The range is counted back from the time passed in: one day before 2024-02-02 00:00 gives
// 2024-02-01. Both ends fall on midnight and are written as bare dates.
void TestSummary::lastNRangeIsWrittenAsText()
{
    ReportSettings s = base();
    s.rangeMode = ReportSettings::LastN;
    s.lastValue = 1;
    s.lastUnit = ReportSettings::Days;
    const QString sql =
        SummaryTable::statement({{3, "X", 1}}, s, QDateTime(QDate(2024, 2, 2), QTime(0, 0)), db::Engine::SQLite);
    QVERIFY2(sql.contains("WHERE pid=3 AND date>=\"2024-02-01\" AND date<=\"2024-02-02\" ) ch1"), qPrintable(sql));
}

// Two loggers with one time in common, 08:00, and further times that belong to a single channel,
// so a test can tell a kept row from a lost one by its time.
struct Fixture
{
    ReportDb db;
    qint64 t1 = 0, h1 = 0, t2 = 0;
    Fixture()
    {
        db.device(1, "Logger A");
        db.device(2, "Logger B");
        t1 = db.channel(1, 1, "T1");
        h1 = db.channel(1, 2, "H1");
        t2 = db.channel(2, 1, "T2");
        db.value(t1, "2017-11-22 08:00:00", 10);
        db.value(t1, "2017-11-22 08:30:00", 11);
        db.value(h1, "2017-11-22 08:00:00", 50);
        db.value(h1, "2017-11-22 09:00:00", 60); // an hour only the second channel has
        db.value(t2, "2017-11-22 08:00:00", 20);
        db.value(t2, "2017-11-22 10:00:00", 21); // a time only the other logger's channel has
    }
};

void TestSummary::oneLoggerAverages()
{
    Fixture f;
    ReportSettings s = base();
    s.aggregation = ReportSettings::Average;
    s.aggregationTime = ReportSettings::Hour;
    // Channels go in as ids alone; the titles checked below come from the database, in the order
    // of the ids.
    const auto res = SummaryTable::build(f.db.conn(), {f.t1, f.h1}, s, kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::Done));
    QCOMPARE(res.rows.columns, (QStringList{"Data", "T1", "H1"}));
    // One block at the first channel: the hour that only the second channel has gives no row.
    QCOMPARE(res.rows.data, QStringList{"2017-11-22 08"});
    // The hour holds 10 and 11, so the average is 21 / 2 = 10.5, which one decimal place leaves
    // unchanged.
    QCOMPARE(res.rows.cell(0, 0), 10.5);
    QCOMPARE(res.rows.cell(0, 1), 50.0);
}

// T1 and T2 belong to different loggers, so the result has the times of both: 08:00 once although
// both have it, 08:30 from T1 and 10:00 from T2. A value that is not there comes back as NaN and
// cannot be taken for a measured 0.
void TestSummary::twoLoggersEveryTimePresent()
{
    Fixture f;
    const auto res = SummaryTable::build(f.db.conn(), {f.t1, f.t2}, base(), kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::Done));
    QCOMPARE(res.rows.data, (QStringList{"2017-11-22 08:00:00", "2017-11-22 08:30:00", "2017-11-22 10:00:00"}));
    QCOMPARE(res.rows.cell(0, 0), 10.0);
    QCOMPARE(res.rows.cell(0, 1), 20.0);
    QCOMPARE(res.rows.cell(1, 0), 11.0);
    QVERIFY(std::isnan(res.rows.cell(1, 1)));
    QVERIFY(std::isnan(res.rows.cell(2, 0))); // present although only the last channel has it
    QCOMPARE(res.rows.cell(2, 1), 21.0);
}

// Names become column aliases between backticks, so a backtick inside must be doubled or it would
// end the alias early; the title in columns keeps the single one. The second channel is called
// "Data" like the time column, so a title does not identify a column here and the values are
// checked by position.
void TestSummary::backtickInChannelName()
{
    ReportDb db;
    db.device(1, "d");
    const qint64 a = db.channel(1, 1, "we`ird");
    const qint64 b = db.channel(1, 2, "Data");
    db.value(a, "2020-01-01 00:00:00", 1);
    db.value(b, "2020-01-01 00:00:00", 2);
    const auto res = SummaryTable::build(db.conn(), {a, b}, base(), kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::Done));
    QVERIFY(res.sql.contains("channel1 as `we``ird`"));
    QCOMPARE(res.rows.columns, (QStringList{"Data", "we`ird", "Data"}));
    QCOMPARE(res.rows.rowCount(), 1);
    QCOMPARE(res.rows.cell(0, 0), 1.0);
    QCOMPARE(res.rows.cell(0, 1), 2.0);
}

void TestSummary::controlCharactersInChannelNames()
{
    // A NUL would end the statement's text in the middle of a name; a newline or an escape
    // must not reach the CSV header either.
    ReportDb db;
    db.device(1, "d");
    // The NUL is added as a QChar because a plain literal would stop at it and leave just "T1".
    const qint64 a = db.channel(1, 1, QString("T1") + QChar(0) + "x");
    // Newline and escape character are dropped, but the printable rest of the sequence stays,
    // hence "H1[31m" in the header below.
    const qint64 b = db.channel(1, 2, "H\n1\x1b[31m");
    db.value(a, "2020-01-01 00:00:00", 1.5);
    db.value(b, "2020-01-01 00:00:00", 2);
    const auto res = SummaryTable::build(db.conn(), {a, b}, base(), kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::Done));
    QCOMPARE(res.rows.rowCount(), 1);
    QCOMPARE(res.rows.cell(0, 0), 1.5);
    QCOMPARE(res.rows.cell(0, 1), 2.0);
    QVERIFY(!res.sql.contains(QChar(0)));

    QTemporaryDir dir;
    QString error;
    QVERIFY(CsvWriter::write(SummaryExportTable(res.rows), dir.filePath("s.csv"), CsvOptions(), QString(), &error));
    QFile f(dir.filePath("s.csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Pins the default CSV form too: semicolons, quoted fields, CR LF, and a decimal comma that
    // turns 1.5 into "1,5".
    QCOMPARE(f.readAll(), QByteArray("\"Data\";\"T1x\";\"H1[31m\"\r\n\"2020-01-01 00:00:00\";\"1,5\";\"2\"\r\n"));
}

// The order comes from the statement itself, so the rows arrive newest first without any sorting
// by TableSort.
void TestSummary::newestFirst()
{
    Fixture f;
    ReportSettings s = base();
    s.sortTable = true;
    const auto res = SummaryTable::build(f.db.conn(), {f.t1}, s, kNow);
    QVERIFY(res.sql.endsWith("\n GROUP BY data ORDER BY data DESC"));
    QCOMPARE(res.rows.data, (QStringList{"2017-11-22 08:30:00", "2017-11-22 08:00:00"}));
}

// Requests that cannot give a report come back as a status with a Polish message for the user and
// no exception. An empty channel list is one case, a start later than the end the other.
void TestSummary::refusals()
{
    Fixture f;
    auto res = SummaryTable::build(f.db.conn(), {}, base(), kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::NoChannels));
    QCOMPARE(res.message, QString("Wybierz punkty do raportu"));
    ReportSettings s = base();
    s.rangeMode = ReportSettings::FromTo;
    s.from = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    s.to = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    res = SummaryTable::build(f.db.conn(), {f.t1}, s, kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::InvalidRange));
    QCOMPARE(res.message, QString("Data początku zakresu czasu poźniejsza od daty końca"));
    QCOMPARE(res.rows.rowCount(), 0);
}

void TestSummary::openFailureKeepsRunning()
{
    Fixture f;
    // The channel names can still be read, so build() gets as far as running its statement, which
    // then fails for want of the table.
    f.db.conn().exec("DROP TABLE meas");
    const auto res = SummaryTable::build(f.db.conn(), {f.t1}, base(), kNow);
    QCOMPARE(int(res.status), int(SummaryTable::Status::OpenFailed));
    QVERIFY(res.message.contains("meas"));
    QCOMPARE(res.rows.rowCount(), 0);
}

// One TableSort serves the whole grid. It holds an order of row numbers and a direction that turns
// with each click here, whichever column is clicked.
void TestSummary::sortFlipsPerGrid()
{
    SummaryRows rows;
    rows.columns = QStringList{"Data", "A"};
    rows.data = QStringList{"2020-01-01", "2020-01-03", "2020-01-02"};
    rows.cells = {5, 1, 9};
    TableSort sort;
    // Makes a less-than over row numbers of the fetched rows. Column 0 is the time and column 1 is
    // cell 0. col is captured by value because the returned function outlives this call.
    auto byColumn = [&](int col) {
        return [&rows, col](int a, int b) {
            return col == 0 ? rows.data[a] < rows.data[b] : rows.cell(a, 0) < rows.cell(b, 0);
        };
    };
    // Reads the grid through the current order, as the export would, by building a new table over
    // it at each call.
    auto shown = [&](int col) {
        SummaryExportTable t(rows, &sort.order());
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.cell(r, col).toString();
        return out;
    };
    // The order becomes 1, 2, 0: the row numbers of 3, 2 and 1 January.
    sort.clickTitle(rows.rowCount(), byColumn(0)); // first click on "Data": newest first
    QCOMPARE(shown(0), (QStringList{"2020-01-03", "2020-01-02", "2020-01-01"}));
    sort.clickTitle(rows.rowCount(), byColumn(0)); // second: oldest first
    QCOMPARE(shown(0), (QStringList{"2020-01-01", "2020-01-02", "2020-01-03"}));
    sort.clickTitle(rows.rowCount(), byColumn(1)); // third, another column: descending, the flag is the grid's
    QCOMPARE(shown(1), (QStringList{"9", "5", "1"}));
    QCOMPARE(rows.data[0], QString("2020-01-01")); // the fetched rows themselves stay
}

QTEST_MAIN(TestSummary)
#include "tst_summary.moc"
