// A channel's statistics figures as every output writes them: the statistics box, the printed
// and PDF reports and the command line's tab-separated lines.
#include "core/app/translation.h"
#include "core/report/reportrun.h"
#include "core/report/statisticstext.h"

#include <QtTest>

#include <cmath>

using namespace report;

namespace {
// Builds a series with one point per value, 60 apart in time (0, 60, 120). The statistics are
// stored as given and not worked out from the values, so a test can pair two rows with the sum of
// a much larger database.
seriestable channel(const QList<double> &values, double ymin, double ymax, double yavg, double ysum)
{
    seriestable s;
    auto rows = std::make_shared<SeriesRows>(1, 0, 0, false);
    for (int i = 0; i < values.size(); ++i)
        rows->points().push_back({qint64(i) * 60, values[i]});
    s.Q = rows;
    s.c = qint32(values.size());
    s.ymin = ymin;
    s.ymax = ymax;
    s.yavg = yavg;
    s.ysum = ysum;
    return s;
}
} // namespace

// Feeds hand-made series and excursion figures to the text functions and compares the exact
// strings. No database is involved; the language and default locale are global, so the test that
// changes them sets them again afterwards.
class TestStatisticsText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figures_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("ymin");
        QTest::addColumn<double>("ymax");
        QTest::addColumn<double>("yavg");
        QTest::addColumn<double>("ysum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QStringList>("expected");
        // NaN plays the part of a row whose value is NULL.
        const double null = std::nan("");
        // The sums of a database of tenths, as SQLite adds them up.
        QTest::newRow("sums and averages at the report's precision")
            << QList<double>{20.5, 21.5} << 20.5 << 25.0 << 22.333333333333332 << 9883.700000000012 << 1
            << QStringList{"20,5", "25", "22,3", "9883,7"};
        // Rounding to whole numbers touches only the last two figures: the minimum stays "-0,4"
        // while 42945.65 turns into "42946".
        QTest::newRow("precision 0") << QList<double>{-0.4, 85891.7} << -0.4 << 85891.7 << 42945.649999999994
                                     << 85891.29999999991 << 0 << QStringList{"-0,4", "85891,7", "42946", "85891"};
        // 0.1 + 0.2 needs all 17 digits to read back as the same double; a shorter text would name
        // another value.
        QTest::newRow("a stored value reads back the same")
            << QList<double>{1} << 0.1 + 0.2 << 1e21 << 1.0 << 1.0 << 3
            << QStringList{"0,30000000000000004", "1e+21", "1,000", "1,000"};
        // The statistics are 0.0 here, so the dashes must come from looking at the rows; "0" would
        // pass for a measured value.
        QTest::newRow("every value NULL")
            << QList<double>{null, null} << 0.0 << 0.0 << 0.0 << 0.0 << 1 << QStringList{"-", "-", "-", "-"};
        QTest::newRow("a NULL beside a value")
            << QList<double>{null, 4} << 4.0 << 4.0 << 4.0 << 4.0 << 1 << QStringList{"4", "4", "4,0", "4,0"};
        // No rows gives empty texts, unlike rows that are all NULL, which give dashes.
        QTest::newRow("no rows") << QList<double>{} << 0.0 << 0.0 << 0.0 << 0.0 << 1 << QStringList{"", "", "", ""};
    }
    void figures()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, ymin);
        QFETCH(double, ymax);
        QFETCH(double, yavg);
        QFETCH(double, ysum);
        QFETCH(int, decimals);
        QFETCH(QStringList, expected);
        const seriestable s = channel(values, ymin, ymax, yavg, ysum);
        QCOMPARE(statisticsFigures(s, decimals, QLatin1Char(',')), expected);
        // The box shows the same figures after its captions.
        const QStringList lines = statisticsLines(s, decimals, QLatin1Char(','));
        // Five lines for four figures; the last one carries the sum, which is expected[3].
        QCOMPARE(lines.size(), 5);
        if (!values.isEmpty())
            QCOMPARE(lines[4], QString::fromUtf8("Suma: ") + expected[3]);
    }

    void meanKineticTemperatureText()
    {
        ExcursionFigures f;
        // Figures that were never filled in give a dash, not a zero.
        QCOMPARE(mktText(f, QLatin1Char(',')), QString("-"));
        f.mkt = 22.539;
        QCOMPARE(mktText(f, QLatin1Char('.')), QString("22.54"));
        // Rounds to zero at two decimals and must lose its minus sign, so "-0,00" is wrong.
        f.mkt = -0.001;
        QCOMPARE(mktText(f, QLatin1Char(',')), QString("0,00"));
    }

    // The longest excursion names its times as every date of the program is written in the
    // language chosen, on a machine whose locale is English: no month names, no zone, the
    // seconds at midnight too.
    void longestExcursionTimesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("times");
        QTest::newRow("Polish") << "pl"
                                << "08.12.2026 23:55:00 – 09.12.2026 00:00:00)";
        QTest::newRow("English") << "en"
                                 << "2026-12-08 23:55:00 – 2026-12-09 00:00:00)";
    }
    void longestExcursionTimesFollowTheLanguage()
    {
        QFETCH(QString, language);
        // A date written through the default locale would come out in American style and fail both
        // rows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Translation::select(language, QString());
        ExcursionFigures f;
        f.limitsShown = true;
        f.count = 1;
        f.longestSide = ExcursionSide::Above;
        // 19 is the length of the text passed in, date and time together.
        f.longestStart = SeriesRows::parseTime("2026-12-08 23:55:00", 19);
        f.longestEnd = SeriesRows::parseTime("2026-12-09 00:00:00", 19);
        ExcursionLimits limits;
        limits.upper = 8;
        const QStringList lines = excursionLines(channel({9, 4}, 4, 9, 6.5, 13), f, limits, QLatin1Char(','));
        // Put back before the checks, since a failing one returns at once and would leave the
        // language and locale changed for later tests.
        Translation::select(QStringLiteral("en"), QString());
        QLocale::setDefault(QLocale::c());
        QCOMPARE(lines.size(), 4);
        // Takes what follows the last comma and space, which is why the expected texts end with
        // the closing bracket.
        QTEST(lines[3].section(QStringLiteral(", "), -1), "times");
    }
};

QTEST_GUILESS_MAIN(TestStatisticsText)
#include "tst_statisticstext.moc"
