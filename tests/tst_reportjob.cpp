#include "core/report/reportjob.h"
#include "support/reportdb.h"

#include <QTest>

// The report job reads a channel list it is given and never writes the report flags.
class TestReportJob : public QObject
{
    Q_OBJECT
    struct Fixture
    {
        ReportDb db;
        qint64 a = 0, b = 0, orphan = 0;
        Fixture()
        {
            db.device(1, "Hala");
            a = db.channel(1, 1, "T1", 0x0000FF);
            b = db.channel(1, 2, "H1");
            // Device 9 is never created. This channel is in the channels table but has no logger,
            // which splits the functions under test: some list it, others leave it out.
            orphan = db.channel(9, 1, "Bez urządzenia");
            db.value(a, "2020-01-01 10:00:00", 20.5);
            db.value(a, "2020-01-01 11:00:00", 21.5);
            db.value(b, "2020-01-01 10:00:00", 40);
            db.value(orphan, "2020-01-01 10:00:00", 1);
            // Ticked on its own, H1 makes a wrong source for the channel list, or a changed flag,
            // visible.
            db.conn().exec("UPDATE channels SET report=1 WHERE rowid=" + std::to_string(b));
        }
        QList<int> flags() { return {db.reportFlag(a), db.reportFlag(b), db.reportFlag(orphan)}; }
    };
    static ReportSettings all()
    {
        ReportSettings s;
        s.rangeMode = ReportSettings::All;
        return s;
    }
    // Fixed, so a run does not depend on the clock.
    const QDateTime now{QDate(2024, 6, 1), QTime(12, 0)};

private Q_SLOTS:
    void channelChoices();
    void runLeavesFlagsAlone();
    void runGivesExcursionsAndChartSeries();
    void refusals_data();
    void refusals();
    void legendTellsSeriesApart_data();
    void legendTellsSeriesApart();
};

void TestReportJob::channelChoices()
{
    Fixture f;
    QCOMPARE(report::ReportJob::tickedChannels(f.db.conn()), QList<qint64>{f.b});
    QCOMPARE(report::ReportJob::allChannels(f.db.conn()), (QList<qint64>{f.a, f.b, f.orphan}));
    // The report list keeps the database's order, not the caller's, and skips a channel whose
    // device is gone.
    const QList<ReportChannel> list = report::ReportJob(f.db.conn()).reportChannels({f.orphan, f.b, f.a});
    // Orphan, H1, T1 were asked for; T1 and H1 come back.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].rowid, f.a);
    QCOMPARE(list[1].rowid, f.b);
}

void TestReportJob::runLeavesFlagsAlone()
{
    Fixture f;
    const QList<int> before = f.flags();
    report::ReportJob::Options withSummary;
    withSummary.summary = true;
    // Neither channel asked for is ticked, and the ticked one is not asked for, so flags used or
    // rewritten by the run would show.
    const auto res = report::ReportJob(f.db.conn()).run({f.a, f.orphan}, all(), now, withSummary);
    QCOMPARE(int(res.outcome), int(report::ReportJob::Outcome::Done));
    QCOMPARE(res.run.reportSeries.size(), 1);
    QCOMPARE(res.run.reportSeries[0].c, 2);
    QCOMPARE(res.run.reportSeries[0].ysum, 42.0);
    // H1's 40 is not part of this run, so the maximum is T1's.
    QCOMPARE(res.run.yMaxAll, 21.5);
    QVERIFY(!res.run.empty);
    // The summary lists the channels table itself: the orphan keeps its column there.
    QVERIFY(res.summary.has_value());
    QCOMPARE(res.summary->rows.columns, (QStringList{"Data", "T1", "Bez urządzenia"}));
    // The orphan's value shares 10:00 with T1's first, so three values make two rows.
    QCOMPARE(res.summary->rows.rowCount(), 2);
    QCOMPARE(f.flags(), before);
    // Guards the comparison above: flags that were all zero from the start would hide a reset.
    QCOMPARE(before, (QList<int>{0, 1, 0}));
}

// T1 holds 20.5 and 21.5, H1 40: above an upper threshold of 21, each has one excursion.
void TestReportJob::runGivesExcursionsAndChartSeries()
{
    Fixture f;
    report::ReportJob::Options o;
    o.excursions = true;
    o.limits.upper = 21;
    o.chart.showPoint = true;
    // A step of 0 is asked for here; the series below must come out with 1.
    o.chart.drawEvery = 0;
    const auto res = report::ReportJob(f.db.conn()).run({f.b, f.a}, all(), now, o);
    QCOMPARE(int(res.outcome), int(report::ReportJob::Outcome::Done));
    QCOMPARE(res.excursions.size(), 2);
    QCOMPARE(res.excursions[0].count, 1);
    QCOMPARE(res.excursions[1].count, 1);
    // value_or(-1) turns a limit that was lost into a plain mismatch.
    QCOMPARE(res.limits.upper.value_or(-1), 21.0);
    QVERIFY(!res.limits.lower);
    // One series per report channel, in the run's order, reading the run's rows.
    QCOMPARE(res.series.size(), 2);
    QCOMPARE(res.series[0].title, QString("T1"));
    QCOMPARE(res.series[0].color, QColor(255, 0, 0)); // 0x0000FF is red in the Windows order
    QCOMPARE(res.series[1].title, QString("H1"));
    // Pointers are compared, so a copy of the rows would fail even with equal values.
    QCOMPARE(res.series[0].rows, res.run.reportSeries[0].Q);
    // Both settings belong to series 0 alone; series 1 must come without them.
    QVERIFY(res.series[0].circleMarkers && res.series[0].firstSeriesMarks);
    QVERIFY(!res.series[1].circleMarkers && !res.series[1].firstSeriesMarks);
    for (const ChartSeries &cs : res.series) {
        QVERIFY(cs.active && cs.showPoints && !cs.showMarks);
        QCOMPARE(cs.drawEvery, 1);
    }
    // Without the excursions asked for, none are computed.
    QVERIFY(report::ReportJob(f.db.conn()).run({f.a}, all(), now).excursions.isEmpty());
}

// Channels as the report lists them: logger name, logger ID, channel number, channel name, colour.
using ChannelRow = std::tuple<QString, qint64, int, QString, quint32>;

void TestReportJob::legendTellsSeriesApart_data()
{
    QTest::addColumn<QList<ChannelRow>>("channels");
    QTest::addColumn<QStringList>("titles");
    const quint32 red = 0x0000FF, blue = 0xFF0000;
    QTest::newRow("names that differ stay")
        << QList<ChannelRow>{{"Chłodnia 1", 11, 1, "Temperatura", red}, {"Chłodnia 1", 11, 2, "Wilgotność", blue}}
        << QStringList{"Temperatura", "Wilgotność"};
    // Titles are extended one by one: "Temperatura" occurs twice and gets the logger's name,
    // "Wilgotność" occurs once and stays bare. The equal reds also force a new colour on the
    // second series.
    QTest::newRow("one name on two loggers")
        << QList<ChannelRow>{{"Chłodnia 1", 11, 1, "Temperatura", red},
                             {"Chłodnia 2", 12, 1, "Temperatura", red},
                             {"Chłodnia 2", 12, 2, "Wilgotność", blue}}
        << QStringList{"Temperatura (Chłodnia 1)", "Temperatura (Chłodnia 2)", "Wilgotność"};
    // The logger's name would leave both titles equal, so its ID is added.
    QTest::newRow("two loggers of one name")
        << QList<ChannelRow>{{"Chłodnia", 11, 1, "Temperatura", red}, {"Chłodnia", 12, 1, "Temperatura", red}}
        << QStringList{"Temperatura (Chłodnia, 11)", "Temperatura (Chłodnia, 12)"};
    // Name and ID are the same here; the channel number, 1 or 2, is what is left to tell them
    // apart.
    QTest::newRow("two channels of one name on one logger")
        << QList<ChannelRow>{{"Chłodnia", 11, 1, "T", red}, {"Chłodnia", 11, 2, "T", blue}}
        << QStringList{"T (Chłodnia, 11, 1)", "T (Chłodnia, 11, 2)"};
}

void TestReportJob::legendTellsSeriesApart()
{
    QFETCH(QList<ChannelRow>, channels);
    QList<ReportChannel> list;
    for (const auto &[dname, id, number, chname, colour] : channels) {
        ReportChannel c;
        c.dname = dname;
        c.deviceID = id;
        c.channel = number;
        c.chname = chname;
        c.color = colour;
        list << c;
    }
    const QStringList names = ReportChannel::distinctNames(list, false);
    QTEST(names, "titles");
    ReportRun run;
    for (qsizetype i = 0; i < list.size(); ++i) {
        seriestable s;
        s.Q = std::make_shared<SeriesRows>();
        s.channel = list.at(i);
        s.displayName = names.at(i);
        run.reportSeries << s;
    }
    const QList<ChartSeries> series = report::ReportJob::chartSeries(run, ChartSettings());
    QStringList titles;
    for (const ChartSeries &cs : series)
        titles << cs.title;
    QTEST(titles, "titles");
    // Every line has a colour of its own; the first of a shared colour keeps the stored one.
    for (int i = 0; i < series.size(); ++i) {
        for (int j = 0; j < i; ++j)
            QVERIFY2(series[i].color != series[j].color, qPrintable(titles.join(", ")));
        bool takenBefore = false;
        for (int j = 0; j < i; ++j)
            takenBefore = takenBefore || run.reportSeries[j].channel.color == run.reportSeries[i].channel.color;
        if (!takenBefore)
            QCOMPARE(series[i].color, run.reportSeries[i].channel.qcolor());
    }
}

void TestReportJob::refusals_data()
{
    QTest::addColumn<QList<qint64>>("channels");
    QTest::addColumn<bool>("reversedRange");
    QTest::addColumn<bool>("crossedThresholds");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("no channel") << QList<qint64>{} << false << false << int(report::ReportJob::Outcome::NoChannels)
                                << "Wybierz punkty do raportu";
    QTest::newRow("only a channel without device")
        << QList<qint64>{3} << false << false << int(report::ReportJob::Outcome::NoChannels)
        << "Wybierz punkty do raportu";
    QTest::newRow("end before start") << QList<qint64>{1} << true << false
                                      << int(report::ReportJob::Outcome::InvalidRange)
                                      << "Data początku zakresu czasu poźniejsza od daty końca";
    QTest::newRow("crossed thresholds") << QList<qint64>{1} << false << true
                                        << int(report::ReportJob::Outcome::InvalidThresholds)
                                        << "Próg dolny nie może być wyższy od progu górnego";
}

void TestReportJob::refusals()
{
    QFETCH(QList<qint64>, channels);
    QFETCH(bool, reversedRange);
    QFETCH(bool, crossedThresholds);
    Fixture f;
    QCOMPARE(f.orphan, 3); // the keys the table names
    ReportSettings s = all();
    if (reversedRange) {
        s.rangeMode = ReportSettings::FromTo;
        s.from = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
        s.to = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    }
    report::ReportJob::Options o;
    // Summary and excursions are asked for too, so a refusal has to hold for a full request.
    o.summary = true;
    o.excursions = true;
    if (crossedThresholds) {
        o.limits.lower = 10;
        o.limits.upper = 5;
    }
    const auto res = report::ReportJob(f.db.conn()).run(channels, s, now, o);
    // QTEST needs the type of the column, an int, hence the cast here and in the table.
    QTEST(int(res.outcome), "outcome");
    QTEST(res.message, "message");
    // A refusal must leave no partly filled run.
    QVERIFY(res.run.reportSeries.isEmpty());
    QCOMPARE(f.flags(), (QList<int>{0, 1, 0}));
}

QTEST_MAIN(TestReportJob)
#include "tst_reportjob.moc"
