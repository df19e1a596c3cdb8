// Time outside the limits, excursions and mean kinetic temperature, against answers worked out
// by hand.
#include "core/report/excursions.h"

#include <QtTest>

#include <cmath>

using namespace report;

// Checks the figures ExcursionAccumulator derives from a channel's readings: time above and below
// the limits, the runs outside them, and the mean kinetic temperature. Most readings go through
// run(), which feeds them in order to a fresh accumulator, so no state passes between tests. Qt
// Test calls a _data method before the slot it is named after and runs that slot once per row. The
// metatype declaration lets ExcursionSide be held in a QVariant, as the values of a table column
// are.
Q_DECLARE_METATYPE(ExcursionSide)

namespace {
ExcursionFigures run(const QList<qint64> &times, const QList<double> &values, const ExcursionLimits &limits,
                     bool celsius = false, double energy = ExcursionAccumulator::kDefaultActivationEnergy)
{
    ExcursionAccumulator acc(limits, celsius, energy);
    // The index runs over times, so values must hold at least as many entries.
    for (int i = 0; i < times.size(); ++i)
        acc.add(times[i], values[i]);
    return acc.figures();
}
ExcursionLimits limits(std::optional<double> lower, std::optional<double> upper)
{
    return ExcursionLimits{lower, upper};
}
} // namespace

class TestExcursions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void timeAndRuns_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("lower"); // NaN: not shown
        QTest::addColumn<double>("upper");
        QTest::addColumn<qint64>("above");
        QTest::addColumn<qint64>("below");
        QTest::addColumn<int>("count");
        QTest::addColumn<ExcursionSide>("side");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        const double none = std::nan("");
        const auto N = ExcursionSide::None, A = ExcursionSide::Above, B = ExcursionSide::Below;

        QTest::newRow("all inside") << QList<qint64>{0, 60, 120} << QList<double>{1, 5, 9} << 0.0 << 10.0 << qint64(0)
                                    << qint64(0) << 0 << N << qint64(0) << qint64(0);
        // A reading holds until the next one: 12 is taken at 60 and the next reading comes at 180,
        // so 120 seconds count as above.
        QTest::newRow("one value out") << QList<qint64>{0, 60, 180} << QList<double>{5, 12, 5} << 0.0 << 10.0
                                       << qint64(120) << qint64(0) << 1 << A << qint64(60) << qint64(180);
        // The last reading has nothing after it and adds no time: 12 counts from 60 to 120, while
        // 13 only marks the end.
        QTest::newRow("run ending with the range")
            << QList<qint64>{0, 60, 120} << QList<double>{5, 12, 13} << 0.0 << 10.0 << qint64(60) << qint64(0) << 1 << A
            << qint64(60) << qint64(120);
        // Crossing straight from one side to the other ends a run and starts another: 10 s above,
        // 20 s below and 30 s above make three runs, the last of them the longest.
        QTest::newRow("alternating sides") << QList<qint64>{0, 10, 30, 60} << QList<double>{11, -1, 11, 5} << 0.0
                                           << 10.0 << qint64(40) << qint64(20) << 3 << A << qint64(30) << qint64(60);
        QTest::newRow("equal to a limit is inside")
            << QList<qint64>{0, 60, 120} << QList<double>{10, 0, 10} << 0.0 << 10.0 << qint64(0) << qint64(0) << 0 << N
            << qint64(0) << qint64(0);
        // The closing 12 opens a second run of zero length, so the count is 2 while the time stays
        // at 5 + 60 = 65 seconds.
        QTest::newRow("irregular intervals") << QList<qint64>{0, 5, 65, 3665} << QList<double>{12, 12, 5, 12} << none
                                             << 10.0 << qint64(65) << qint64(0) << 2 << A << qint64(0) << qint64(65);
        // With no upper limit 50 is no excursion, but it does end the run below after 100 + 300 =
        // 400 seconds; the closing -1 starts a second one.
        QTest::newRow("only the lower limit shown")
            << QList<qint64>{0, 100, 400, 500} << QList<double>{-5, -6, 50, -1} << 0.0 << none << qint64(0)
            << qint64(400) << 2 << B << qint64(0) << qint64(400);
        // The NaN at 60 neither ends nor splits the run: 12 goes on counting until the 5 at 120.
        QTest::newRow("a NULL value is no measurement")
            << QList<qint64>{0, 60, 120} << QList<double>{12, none, 5} << none << 10.0 << qint64(120) << qint64(0) << 1
            << A << qint64(0) << qint64(120);
    }
    void timeAndRuns()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(QList<double>, values);
        QFETCH(double, lower);
        QFETCH(double, upper);
        auto opt = [](double d) { return std::isnan(d) ? std::optional<double>() : std::optional<double>(d); };
        const ExcursionFigures f = run(times, values, limits(opt(lower), opt(upper)));
        QVERIFY(f.limitsShown);
        QTEST(f.secondsAbove, "above");
        QTEST(f.secondsBelow, "below");
        QTEST(f.count, "count");
        QTEST(f.longestSide, "side");
        // Without a run there is no start or end to compare; the zeros in those rows only fill the
        // columns.
        if (f.longestSide != ExcursionSide::None) {
            QTEST(f.longestStart, "start");
            QTEST(f.longestEnd, "end");
        }
        QVERIFY(!f.mkt); // not a temperature channel
    }

    void noLimitsShownGiveNoFigures()
    {
        const ExcursionFigures f = run({0, 60, 120}, {100, -100, 100}, limits({}, {}));
        QVERIFY(!f.limitsShown);
        QCOMPARE(f.count, 0);
        QCOMPARE(f.secondsAbove + f.secondsBelow, qint64(0));
    }

    void meanKineticTemperature_data()
    {
        QTest::addColumn<QList<double>>("celsius");
        QTest::addColumn<double>("energy");
        QTest::addColumn<double>("expected");
        QTest::newRow("constant series") << QList<double>{25, 25, 25, 25} << 83.144 << 25.0;
        // (ΔH/R) / -ln((e^(-10000/273.15) + e^(-10000/313.15)) / 2) - 273.15
        QTest::newRow("0 and 40 degrees") << QList<double>{0, 40} << 83.144 << 33.4343079608;
        QTest::newRow("another activation energy") << QList<double>{0, 40} << 120.0 << 35.3679458377;
        // Repeated values around a new largest term.
        QTest::newRow("repeats around a rise") << QList<double>{10, 10, 30, 30, 10, 10, 5} << 83.144 << 20.6170751367;
    }
    void meanKineticTemperature()
    {
        QFETCH(QList<double>, celsius);
        QFETCH(double, energy);
        QFETCH(double, expected);
        QList<qint64> times;
        // In the row {0, 40} the 40 comes last and is held for no time, yet the expected value
        // weighs it like the 0: the mean goes by readings, not by duration.
        for (int i = 0; i < celsius.size(); ++i)
            times << i * 60;
        const ExcursionFigures f = run(times, celsius, limits({}, {}), true, energy);
        QVERIFY(f.mkt.has_value());
        QVERIFY2(std::abs(*f.mkt - expected) < 1e-6, qPrintable(QString::number(*f.mkt, 'f', 10)));
    }

    // Values a double cannot take through the formula, or below absolute zero, have no MKT
    // rather than an infinite one or one outside the values' own span.
    void noMktForNonPhysicalValues_data()
    {
        QTest::addColumn<QList<double>>("celsius");
        QTest::newRow("far beyond any temperature") << QList<double>{1e308, 1.7e308};
        // Near 1e17 neighbouring doubles lie 16 apart, so the two values do differ, but the
        // exponentials of so small an energy-to-temperature ratio round to the same number.
        QTest::newRow("too large to tell apart") << QList<double>{1e17, 1e17 + 1000};
        QTest::newRow("below absolute zero") << QList<double>{20, -300};
    }
    void noMktForNonPhysicalValues()
    {
        QFETCH(QList<double>, celsius);
        const ExcursionFigures f = run({0, 60}, celsius, limits({}, {}), true);
        QVERIFY2(!f.mkt, qPrintable(QString::number(f.mkt.value_or(0))));
    }

    void aYearOfMinutesMatchesTheReference()
    {
        // 20 °C ± 10 °C over each day; the reference was summed with exact (fsum) arithmetic.
        ExcursionAccumulator acc(limits({}, {}), true);
        // 525600 minutes are 365 whole days of 1440, so the sine ends on a full cycle. The
        // tolerance below is wider than for the short series, which leaves room for rounding over
        // that many additions.
        for (int i = 0; i < 525600; ++i)
            acc.add(qint64(i) * 60, 20 + 10 * std::sin(2 * M_PI * i / 1440));
        const ExcursionFigures f = acc.figures();
        QVERIFY(f.mkt.has_value());
        QVERIFY2(std::abs(*f.mkt - 22.5270093942) < 0.001, qPrintable(QString::number(*f.mkt, 'f', 6)));
    }

    void unitDecidesWhetherMktApplies()
    {
        QVERIFY(ExcursionAccumulator::isCelsius(QStringLiteral("°C")));
        QVERIFY(ExcursionAccumulator::isCelsius(QStringLiteral("temp. °C")));
        QVERIFY(!ExcursionAccumulator::isCelsius(QStringLiteral("%RH")));
        QVERIFY(!run({0, 60}, {40, 50}, limits({}, {}), false).mkt);
    }
};

QTEST_GUILESS_MAIN(TestExcursions)
#include "tst_excursions.moc"
