/*
 * Works out the excursion figures of each series in a report run, by feeding its rows to an
 * ExcursionAccumulator together with the chart's shown thresholds and an activation energy. Series
 * held as grouped rows are fetched again ungrouped first, since grouping can hide a short
 * excursion.
 */
#include "core/report/reportexcursions.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/db/sqlconnection.h"

#include <cmath>

namespace report {

// A threshold that is not shown is not copied, so its limit stays as ExcursionLimits sets it up.
ExcursionLimits ReportExcursions::limitsOf(const ChartSettings &chart)
{
    ExcursionLimits limits;
    if (chart.showLowerThreshold)
        limits.lower = chart.lowerThreshold;
    if (chart.showUpperThreshold)
        limits.upper = chart.upperThreshold;
    return limits;
}

double ReportExcursions::activationEnergy(const TinifilePlus &config)
{
    const double e = config.readFloat(Keys::MKTActivationEnergy, ExcursionAccumulator::kDefaultActivationEnergy);
    // Zero, negative, infinite and NaN settings all fall back to the default; NaN fails the first
    // comparison.
    return e > 0 && std::isfinite(e) ? e : ExcursionAccumulator::kDefaultActivationEnergy;
}

namespace {
ExcursionFigures figuresOf(const SeriesRows &rows, const ExcursionLimits &limits, bool celsius, double energy)
{
    ExcursionAccumulator acc(limits, celsius, energy);
    for (int i = 0; i < rows.size(); ++i) {
        // Readings go in by ascending time, whatever order the rows are held in.
        const int row = rows.ascending(i);
        acc.add(rows.time(row), rows.value(row));
    }
    return acc.figures();
}
} // namespace

// The result has one entry per series in the run's order, so callers can match them by index; that
// is why series without rows are not skipped.
QList<ExcursionFigures> ReportExcursions::compute(db::Connection &db, const ReportRun &run,
                                                  const ReportSettings &settings, const ExcursionLimits &limits,
                                                  double activationEnergyKJ, const QDateTime &now)
{
    ReportSettings raw = settings;
    raw.aggregation = ReportSettings::NoGrouping;
    QList<ExcursionFigures> out;
    out.reserve(run.reportSeries.size());
    for (const seriestable &s : run.reportSeries) {
        const bool celsius = ExcursionAccumulator::isCelsius(s.channel.munit);
        if (!s.Q || s.c == 0) {
            out.append(ExcursionAccumulator(limits, celsius, activationEnergyKJ).figures());
            continue;
        }
        if (!s.Q->grouped()) {
            out.append(figuresOf(*s.Q, limits, celsius, activationEnergyKJ));
            continue;
        }
        try {
            const auto rows = ReportRun::fetchSeries(db, raw, s.channel.rowid, now);
            out.append(figuresOf(*rows, limits, celsius, activationEnergyKJ));
        } catch (const db::SqlError &) {
            // A failed query costs this series its figures, not the others theirs.
            out.append(ExcursionAccumulator(limits, celsius, activationEnergyKJ).figures());
        }
    }
    return out;
}

} // namespace report
