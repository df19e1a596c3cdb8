/*
 * Checks a report from its settings to the numbers shown: SQL text is built from ReportSettings,
 * run on a small database that the test fills, and the rows come back with statistics, overall
 * limits and a time span. Tests of a whole run keep one order: device, channel, values,
 * markChannels, then reset and a fetch with the ticked channel list. The clock is passed in as an
 * argument, so results do not depend on the day. Form validation, axis range, margin and number
 * texts are plain calculations, tested from data rows without a database.
 */
#include "core/app/formats.h"
#include "core/app/tinifileplus.h"
#include "core/report/chartsettings.h"
#include "core/report/reportjob.h"
#include "core/report/reportrun.h"
#include "core/report/reportstatements.h"
#include "core/report/reporttext.h"
#include "core/report/unitlist.h"
#include "support/reportdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void seriesStatementText_data();
    void seriesStatementText();
    void statisticsStatementText();
    void lastTwoMonthsIsSixtyDays();
    void lastNBoundsSelectRows();
    void settingsDefaultsAndClamping();
    void markChannelsStoresEveryTick();
    void channelListAndDisplayNames();
    void groupedMaxPerHourKeepsRawStatistics();
    void emptyChannelBesideFullOne();
    void wholeEmptyReport();
    void newestFirstRowsAndSpan();
    void validation_data();
    void validation();
    void scaleToThresholds_data();
    void scaleToThresholds();
    void marginPixels_data();
    void marginPixels();
    void statisticsNumberTexts_data();
    void statisticsNumberTexts();
    void unitLabelAppendedOnce();
};

// A fixed clock: the ranges these tests use do not depend on it.
static const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0));

// The report channel list of the channels whose flag is set, as the report page builds it.
static QList<ReportChannel> tickedList(ReportDb &db)
{
    return report::ReportJob(db.conn()).reportChannels(report::ReportJob::tickedChannels(db.conn()));
}

// The start carries a time of day and the end is midnight, which exercises both forms of bound
// text. The last-3-hours values only matter when range is 1.
static ReportSettings settings(int agg, int period, int range, bool desc)
{
    ReportSettings s;
    s.aggregation = agg;
    s.aggregationTime = period;
    s.rangeMode = range;
    s.sortTable = desc;
    s.precision = QStringLiteral("2");
    s.from = QDateTime(QDate(2017, 11, 22), QTime(8, 30, 5));
    s.to = QDateTime(QDate(2017, 11, 23), QTime(0, 0));
    s.lastValue = 3;
    s.lastUnit = ReportSettings::Hours;
    return s;
}

void TestReport::seriesStatementText_data()
{
    QTest::addColumn<int>("agg");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("desc");
    QTest::addColumn<QString>("expected");
    QTest::newRow("raw, all")
        << 0 << 0 << 2 << false
        << "SELECT `date`, `date` as `d`, `value`, `pid`\nFROM meas\nWHERE pid=:pid \nORDER BY date";
    // Period 1 has no effect while aggregation is 0, and range mode 7 adds no date condition, so
    // apart from DESC the text equals the row above.
    QTest::newRow("raw, other range mode is all, newest first")
        << 0 << 1 << 7 << true
        << "SELECT `date`, `date` as `d`, `value`, `pid`\nFROM meas\nWHERE pid=:pid \nORDER BY date DESC";
    // The start is written with its time, the midnight end as a bare date. As text, "2017-11-23"
    // sorts before "2017-11-23 00:00:00", so a value stored with that midnight text falls outside
    // the range. The average is rounded to the 2 decimals of the precision setting.
    QTest::newRow("average per day, from-to")
        << 1 << 0 << 0 << false
        << "SELECT `date`, strftime(\"%Y-%m-%d\",date) as `d`,ROUND(AVG(`value`),2) as `value`, `pid`\nFROM meas\n"
           "WHERE pid=:pid \nAND date>=\"2017-11-22 08:30:05\" AND date<=\"2017-11-23\"\n"
           "GROUP BY strftime(\"%Y-%m-%d\",date)\nORDER BY date";
    // Last N passes its dates as parameters and not as literals. The comparison is exact, so the
    // two blanks after :data2 are part of the expected text.
    QTest::newRow("minimum per hour, last N")
        << 2 << 1 << 1 << false
        << "SELECT `date`, strftime(\"%Y-%m-%d %H\",date) as `d`,MIN(`value`) as `value`, `pid`\nFROM meas\n"
           "WHERE pid=:pid \nAND date>=:data1 AND date<=:data2  \nGROUP BY strftime(\"%Y-%m-%d %H\",date)\nORDER BY "
           "date";
    QTest::newRow("maximum per minute, all, newest first")
        << 3 << 2 << 2 << true
        << "SELECT `date`, strftime(\"%Y-%m-%d %H:%M\",date) as `d`,MAX(`value`) as `value`, `pid`\nFROM meas\n"
           "WHERE pid=:pid \nGROUP BY strftime(\"%Y-%m-%d %H:%M\",date)\nORDER BY date DESC";
}

void TestReport::seriesStatementText()
{
    QFETCH(int, agg);
    QFETCH(int, period);
    QFETCH(int, range);
    QFETCH(bool, desc);
    QFETCH(QString, expected);
    const BuiltStatement b = ReportStatements::series(settings(agg, period, range, desc), kNow, db::Engine::SQLite);
    QCOMPARE(b.sql, expected);
    // Range 1 is last N: its two bounds travel beside the SQL as name and text pairs. The other
    // ranges have none, because from-to writes its dates into the statement.
    QCOMPARE(b.textParams.size(), range == 1 ? 2 : 0);
}

void TestReport::statisticsStatementText()
{
    // Grouping never reaches the statistics; both bounds at midnight are date-only texts.
    ReportSettings s = settings(1, 1, 0, true);
    s.from = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    s.to = QDateTime(QDate(2020, 1, 5), QTime(0, 0));
    // Aggregation, period and newest-first are all set above, yet no GROUP BY or ORDER BY appears.
    // The channel parameter is :rowid here, while the series statement calls it :pid.
    QCOMPARE(ReportStatements::statistics(s, kNow, db::Engine::SQLite).sql,
             QString("SELECT `pid`,MIN(`value`) AS minvalue, MAX(`value`) AS maxvalue, AVG(`value`) AS avgvalue, "
                     "SUM(`value`) AS sumvalue\nFROM meas\nWHERE pid=:rowid \nAND date>=\"2020-01-02\" AND "
                     "date<=\"2020-01-05\""));
}

void TestReport::lastTwoMonthsIsSixtyDays()
{
    ReportSettings s = settings(0, 0, 1, false);
    s.lastValue = 2;
    s.lastUnit = ReportSettings::Months;
    const QDateTime now(QDate(2024, 3, 31), QTime(12, 0, 7));
    const BuiltStatement b = ReportStatements::series(s, now, db::Engine::SQLite);
    QCOMPARE(b.textParams.size(), 2);
    QCOMPARE(b.textParams[0].first, QString(":data1"));
    // 60 days back from 31 March 2024: 31 days reach 29 February and 29 more reach 31 January. The
    // time of day is kept.
    QCOMPARE(b.textParams[0].second, QString("2024-01-31 12:00:07"));
    QCOMPARE(b.textParams[1].second, QString("2024-03-31 12:00:07"));
}

void TestReport::lastNBoundsSelectRows()
{
    // The bound texts compare in time order with the stored date texts: the window's edges are inside.
    ReportDb db;
    db.device(1, "dev");
    const qint64 ch = db.channel(1, 1, "T1");
    // Three hours before 12:00:07 is 09:00:07. The four rows lie one second outside and exactly on
    // each edge, so only values 2 and 3 may come back.
    db.value(ch, "2024-03-31 09:00:06", 1);
    db.value(ch, "2024-03-31 09:00:07", 2);
    db.value(ch, "2024-03-31 12:00:07", 3);
    db.value(ch, "2024-03-31 12:00:08", 4);
    ReportSettings s = settings(0, 0, 1, false);
    s.lastValue = 3;
    s.lastUnit = ReportSettings::Hours;
    auto rows = ReportRun::fetchSeries(db.conn(), s, ch, QDateTime(QDate(2024, 3, 31), QTime(12, 0, 7)));
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->value(0), 2.0);
    QCOMPARE(rows->value(1), 3.0);
}

void TestReport::settingsDefaultsAndClamping()
{
    QTemporaryDir dir;
    // The folder is new, so the ini file does not exist and the first load shows the defaults. ini
    // is declared after dir and is therefore destroyed before the folder is removed.
    TinifilePlus ini(dir.filePath("Kelvara.ini"));
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    ReportSettings d = ReportSettings::load(ini, now);
    QCOMPARE(d.effectiveRangeMode(), ReportSettings::All);
    QCOMPARE(d.from, now);
    QCOMPARE(d.lastValue, 1);
    QCOMPARE(d.lastUnit, int(ReportSettings::Days));
    QCOMPARE(d.precision, QString("1"));

    ini.writeInteger("konfiguracja", "ReportLastValue", -4);
    ini.writeString("Konfiguracja", "Precision", "x");
    ini.write(Keys::ReportFrom, QDate(2023, 2, 1));
    ReportSettings s = ReportSettings::load(ini, now);
    QCOMPARE(s.lastValue, 1);
    QCOMPARE(s.from, QDateTime(QDate(2023, 2, 1), QTime(0, 0))); // stored dates come back at midnight
    QCOMPARE(s.precisionDigit(), 1);                             // the statements always get a digit 0..3
    QCOMPARE(s.statisticsDecimals(), 3); // the statistics box uses 3 for a text that is no number
}

void TestReport::markChannelsStoresEveryTick()
{
    ReportDb db;
    db.device(1, "dev");
    const qint64 a = db.channel(1, 1, "A"), b = db.channel(1, 2, "B"), c = db.channel(1, 3, "C");
    QCOMPARE(ReportRun::markChannels(db.conn(), {{a, true}, {b, false}, {c, true}}), 2);
    QCOMPARE(db.reportFlag(a), 1);
    QCOMPARE(db.reportFlag(b), 0);
    // Unticked channels are written too, which clears the flags set by the call before. The return
    // value is the number of ticked channels, 2 and then 0.
    QCOMPARE(ReportRun::markChannels(db.conn(), {{a, false}, {b, false}, {c, false}}), 0);
    QCOMPARE(db.reportFlag(c), 0);
    QVERIFY(tickedList(db).isEmpty());
}

void TestReport::channelListAndDisplayNames()
{
    ReportDb db;
    db.device(7, "Hall");
    // Read as 0x00BBGGRR this is blue FF, green 80 and red 00, hence QColor(0x00, 0x80, 0xFF)
    // below.
    const qint64 a = db.channel(7, 1, "Temp", 0x00FF8000);
    const qint64 orphan = db.channel(99, 1, "NoDevice"); // a channel whose device is gone is not listed
    ReportRun::markChannels(db.conn(), {{a, true}, {orphan, true}});
    const QList<ReportChannel> list = tickedList(db);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].rowid, a);
    QCOMPARE(list[0].displayName(false), QString("Temp"));
    QCOMPARE(list[0].displayName(true), QString("Hall-Temp"));
    QCOMPARE(list[0].qcolor(), QColor(0x00, 0x80, 0xFF)); // 0x00BBGGRR
}

void TestReport::groupedMaxPerHourKeepsRawStatistics()
{
    ReportDb db;
    db.device(1, "dev");
    const qint64 ch = db.channel(1, 1, "T");
    // Two hours of data: 10, 14 and 12 in hour 08, 20 and 16 in hour 09. Grouping by maximum
    // leaves two points, 14 and 20.
    db.value(ch, "2017-11-22 08:00:00", 10);
    db.value(ch, "2017-11-22 08:20:00", 14);
    db.value(ch, "2017-11-22 08:40:00", 12);
    db.value(ch, "2017-11-22 09:10:00", 20);
    db.value(ch, "2017-11-22 09:50:00", 16);
    ReportRun::markChannels(db.conn(), {{ch, true}});
    ReportSettings s = settings(ReportSettings::Maximum, ReportSettings::Hour, ReportSettings::All, false);
    ReportRun run;
    run.reset();
    run.fetch(db.conn(), s, tickedList(db), kNow);
    QCOMPARE(run.reportSeries.size(), 1);
    const seriestable &r = run.reportSeries[0];
    QCOMPARE(r.c, 2);
    QCOMPARE(r.Q->dText(0), QString("2017-11-22 08"));
    // The date belongs to the row that holds the maximum: SQLite takes plain columns beside a
    // single MAX() from that row.
    QCOMPARE(r.Q->date(0).toString("yyyy-MM-dd HH:mm:ss"), QString("2017-11-22 08:20:00")); // time of the maximum
    QCOMPARE(r.Q->value(0), 14.0);
    QCOMPARE(r.Q->date(1).toString("HH:mm"), QString("09:10"));
    // From here the five raw values count: sum 72 divided by 5 is 14.4 and the minimum is 10. The
    // two grouped points would give 34, 17 and 14.
    QCOMPARE(r.ymin, 10.0);
    QCOMPARE(r.ymax, 20.0);
    QCOMPARE(r.yavg, 14.4);
    QCOMPARE(r.ysum, 72.0);
    QVERIFY(!run.empty);
    // The span follows the grouped points, 08:20 to 09:10, and not the first and last raw rows at
    // 08:00 and 09:50.
    QCOMPARE(run.startTime.toString("HH:mm"), QString("08:20"));
    QCOMPARE(run.endTime.toString("HH:mm"), QString("09:10"));
}

void TestReport::emptyChannelBesideFullOne()
{
    ReportDb db;
    db.device(1, "dev");
    const qint64 empty = db.channel(1, 1, "E");
    const qint64 full = db.channel(1, 2, "F");
    db.value(full, "2020-01-01 10:00:00", -3.5);
    db.value(full, "2020-01-01 11:00:00", 7.25);
    db.value(empty, "2019-01-01 10:00:00", 99); // outside the range
    ReportRun::markChannels(db.conn(), {{empty, true}, {full, true}});
    ReportSettings s = settings(0, 0, ReportSettings::FromTo, false);
    s.from = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    s.to = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    ReportRun run;
    run.reset();
    run.fetch(db.conn(), s, tickedList(db), kNow);
    QCOMPARE(run.reportSeries.size(), 2);
    QCOMPARE(run.reportSeries[0].c, 0);
    QCOMPARE(run.reportSeries[0].ymin, 0.0); // unset
    QCOMPARE(run.reportSeries[1].c, 2);
    QCOMPARE(run.yMinAll, -3.5);
    QCOMPARE(run.yMaxAll, 7.25);
    QVERIFY(!run.empty);
    // The span comes from the channel that has points even when the first one has none.
    QCOMPARE(run.startTime.toString("yyyy-MM-dd HH:mm:ss"), QString("2020-01-01 10:00:00"));
    QCOMPARE(run.endTime.toString("yyyy-MM-dd HH:mm:ss"), QString("2020-01-01 11:00:00"));
}

void TestReport::wholeEmptyReport()
{
    ReportDb db;
    db.device(1, "dev");
    const qint64 ch = db.channel(1, 1, "E");
    ReportRun::markChannels(db.conn(), {{ch, true}});
    ReportRun run;
    run.yMinAll = 5; // left over from an earlier run
    run.reset();
    const QDateTime now(QDate(2021, 6, 1), QTime(10, 11, 12));
    // Without GROUP BY an aggregate query returns one row even when nothing matches, with NULL in
    // its results; the run still has to count as empty.
    run.fetch(db.conn(), settings(1, 0, 2, false), tickedList(db), now);
    QVERIFY(run.empty);
    // The limits keep the start values that reset() gives them: a huge minimum and a minus
    // infinite maximum, so that the first real value replaces both.
    QCOMPARE(run.yMinAll, 1.7e308);
    QVERIFY(std::isinf(run.yMaxAll) && run.yMaxAll < 0);
    QCOMPARE(run.startTime.toString("yyyy-MM-dd HH:mm:ss"), now.toString("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(run.endTime, run.startTime);
}

void TestReport::newestFirstRowsAndSpan()
{
    ReportDb db;
    db.device(1, "dev");
    const qint64 ch = db.channel(1, 1, "T");
    db.value(ch, "2020-01-01 10:00:00", 1);
    db.value(ch, "2020-01-01 12:00:00", 3);
    db.value(ch, "2020-01-01 11:00:00", 2);
    auto rows = ReportRun::fetchSeries(db.conn(), settings(0, 0, 2, true), ch, kNow);
    QCOMPARE(rows->size(), 3);
    QVERIFY(rows->descending());
    QCOMPARE(rows->value(0), 3.0);
    // Rows come newest first, so ascending(0) leads to the last of the three rows, the one at
    // 10:00.
    QCOMPARE(rows->value(rows->ascending(0)), 1.0); // the chart still reads ascending time
    QCOMPARE(rows->dText(0), QString("2020-01-01 12:00:00"));
}

void TestReport::validation_data()
{
    QTest::addColumn<QStringList>("fields"); // lo, hi, min, max, offset
    QTest::addColumn<int>("flags");          // 1 lo ticked, 2 hi ticked, 4 manual axis, 8 range from-to reversed
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<double>>("stored"); // lo, hi, min, max, offset afterwards
    const QList<double> initial{1, 2, 3, 4, 5};
    QTest::newRow("all good") << QStringList{"12,5", "30", "0", "50", "10"} << (1 | 2 | 4) << QStringList{}
                              << QList<double>{12.5, 30, 0, 50, 10};
    // Only the upper threshold is ticked and its text is empty, so it keeps 2. The axis is
    // automatic, so x and y are not read. Just the offset changes, from 5 to 0.
    QTest::newRow("unticked or empty thresholds keep their value")
        << QStringList{"bad", "", "x", "y", "0"} << 2 << QStringList{} << QList<double>{1, 2, 3, 4, 0};
    QTest::newRow("bad thresholds") << QStringList{"a", "b", "", "", "0"} << (1 | 2)
                                    << QStringList{"Błędna wartość progu dolnego", "Błędna wartość progu górnego"}
                                    << QList<double>{1, 2, 3, 4, 0};
    // 20 to 20 is refused because the upper bound must be greater. Messages come in a fixed order,
    // time range, axis, offset, and readable numbers are stored even when a check rejects them.
    // The 7 is not compared with the stored 2, since the upper threshold is unticked.
    QTest::newRow("reversed range, equal bounds; parsed values stay")
        << QStringList{"7", "", "20", "20", "150"} << (1 | 4 | 8)
        << QStringList{"Data początku zakresu czasu poźniejsza od daty końca",
                       "Zakres górny musi byc wyższy od dolnego", "Offset musi być liczbą z zakresu 0-100"}
        << QList<double>{7, 2, 20, 20, 150};
    QTest::newRow("bad bounds and offset")
        << QStringList{"", "", "q", "9", "1%"} << 4
        << QStringList{"Błędna wartość zakresu dolnego", "Błędna wartość offsetu"} << QList<double>{1, 2, 3, 9, 5};
    QTest::newRow("crossed thresholds") << QStringList{"10", "5", "", "", "0"} << (1 | 2)
                                        << QStringList{"Próg dolny nie może być wyższy od progu górnego"}
                                        << QList<double>{10, 5, 3, 4, 0};
    // The empty lower text keeps the stored 1, and the order check uses that against the new 0,5.
    // So a field left empty can still lead to a message.
    QTest::newRow("a stored value crosses the typed one")
        << QStringList{"", "0,5", "", "", "0"} << (1 | 2)
        << QStringList{"Próg dolny nie może być wyższy od progu górnego"} << QList<double>{1, 0.5, 3, 4, 0};
    QTest::newRow("equal thresholds") << QStringList{"5", "5", "", "", "0"} << (1 | 2) << QStringList{}
                                      << QList<double>{5, 5, 3, 4, 0};
    QTest::newRow("crossed, the upper one not shown")
        << QStringList{"10", "5", "", "", "0"} << 1 << QStringList{} << QList<double>{10, 2, 3, 4, 0};
    QTest::newRow("bounds ignored when automatic")
        << QStringList{"", "", "q", "r", "-1"} << 0 << QStringList{"Offset musi być liczbą z zakresu 0-100"}
        << QList<double>{1, 2, 3, 4, -1};
}

void TestReport::validation()
{
    QFETCH(QStringList, fields);
    QFETCH(int, flags);
    QFETCH(QStringList, messages);
    QFETCH(QList<double>, stored);
    ValidationInput in;
    in.lowerThresholdText = fields[0];
    in.lowerThresholdTicked = flags & 1;
    in.upperThresholdText = fields[1];
    in.upperThresholdTicked = flags & 2;
    in.manualAxis = flags & 4;
    in.manualMinText = fields[2];
    in.manualMaxText = fields[3];
    in.offsetText = fields[4];
    in.rangeMode = 0;
    in.from = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    in.to = (flags & 8) ? in.from.addSecs(-1) : in.from; // an end equal to the start passes
    ChartSettings v;
    v.lowerThreshold = 1;
    v.upperThreshold = 2;
    v.ymanualMin = 3;
    v.ymanualMax = 4;
    v.offset = 5;
    QCOMPARE(ReportValidation::sprawdzprogi(in, v), messages);
    // The extra parentheses keep the commas in the braces from splitting the list into several
    // macro arguments.
    QCOMPARE((QList<double>{v.lowerThreshold, v.upperThreshold, v.ymanualMin, v.ymanualMax, v.offset}), stored);
}

void TestReport::scaleToThresholds_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("inside the data") << 12.0 << 25.0 << 10.0 << 30.0;
    // Thresholds widen the data range of 10 to 30 and do not narrow it: the upper 100 lifts the
    // maximum, while the lower 12 changes nothing.
    QTest::newRow("upper above") << 12.0 << 100.0 << 10.0 << 100.0;
    QTest::newRow("lower below") << -5.0 << 20.0 << -5.0 << 30.0;
}

void TestReport::scaleToThresholds()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    double mn = 0, mx = 0;
    ChartRange::scaleToThresholds(10, 30, lo, hi, &mn, &mx);
    QTEST(mn, "min");
    QTEST(mx, "max");
}

void TestReport::marginPixels_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("pixels");
    QTest::newRow("10% of 400") << 400 << 10.0 << 40;
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding away from
    // zero would give 3 and 4.
    QTest::newRow("half rounds to even, down") << 25 << 10.0 << 2; // 2.5
    QTest::newRow("half rounds to even, up") << 35 << 10.0 << 4;   // 3.5
    QTest::newRow("none") << 400 << 0.0 << 0;
}

void TestReport::marginPixels()
{
    QFETCH(int, height);
    QFETCH(double, percent);
    QTEST(ChartRange::marginPixels(height, percent), "pixels");
}

void TestReport::statisticsNumberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("general");
    QTest::newRow("average") << 14.4 << 1 << "14,4"
                             << "14,4";
    QTest::newRow("more decimals than kept") << 1234.56789 << 3 << "1234,568"
                                             << "1234,56789";
    // No digit that the rounding removed comes back as a false one.
    QTest::newRow("sum of a year keeps its decimal") << 3033339.2 << 1 << "3033339,2"
                                                     << "3033339,2";
    QTest::newRow("beyond seven significant digits") << 123456.789 << 3 << "123456,789"
                                                     << "123456,789";
    QTest::newRow("eight integer digits") << 123456789.0 << 1 << "123456789,0"
                                          << "123456789";
    // Twelve digits before the mark and three after make 15, the most decimal digits a double is
    // sure to preserve.
    QTest::newRow("fifteen digits exactly") << 123456789012.345 << 3 << "123456789012,345"
                                            << "123456789012,345";
    // Sixteen integer digits are past that limit. The fixed text changes to an exponent with seven
    // significant digits and a capital E; the general text rounds to 15 digits and has a small e.
    QTest::newRow("too long for a double") << 1234567890123456.0 << 1 << "1,234568E+15"
                                           << "1,23456789012346e+15";
    QTest::newRow("zero decimals") << -2.6 << 0 << "-3"
                                   << "-2,6";
    // -0.04 rounds to minus zero at one decimal, and the fixed text drops that sign.
    QTest::newRow("rounds to zero without a sign") << -0.04 << 1 << "0,0"
                                                   << "-0,04";
    QTest::newRow("small") << 0.000123 << 3 << "0,000"
                           << "0,000123";
}

void TestReport::statisticsNumberTexts()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QTEST(ReportText::fixed7(value, decimals, QLatin1Char(',')), "fixed");
    QTEST(ReportText::general(value, QLatin1Char(',')), "general");
}

void TestReport::unitLabelAppendedOnce()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QStringList list{"Temperatura [°C]", "Wilgotność [%RH]"};
    // The call adds the label to list and writes the file; the second call then finds it there and
    // returns false. An empty label is refused.
    QVERIFY(UnitList::addIfNew(list, "Ciśnienie [hPa]", folder));
    QVERIFY(!UnitList::addIfNew(list, "Ciśnienie [hPa]", folder));
    QVERIFY(!UnitList::addIfNew(list, "", folder));
    QFile f(folder + "desc.txt");
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The whole list is in the file, one UTF-8 label a line with a newline after the last,
    // although only one label was new. Opening without the Text flag keeps line ends as stored.
    QCOMPARE(QString::fromUtf8(f.readAll()), QString("Temperatura [°C]\nWilgotność [%RH]\nCiśnienie [hPa]\n"));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
