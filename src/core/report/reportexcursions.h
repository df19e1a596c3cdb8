#pragma once
#include "core/db/sqlconnection.h"
#include "core/report/chartsettings.h"
#include "core/report/excursions.h"
#include "core/report/reportrun.h"

#include <QDateTime>
#include <QList>
class TinifilePlus;

namespace report {

// The excursion and mean kinetic temperature figures of every channel of a report run, over
// the raw values of the report's range, like the statistics. An ungrouped run already holds
// the raw values, so that is one more pass over rows in memory; a grouped run's rows are
// averages, minima or maxima, so the raw values are read once more for these figures.
class ReportExcursions
{
public:
    // The thresholds a chart shows: each only when its "pokaż" box is ticked.
    static ExcursionLimits limitsOf(const ChartSettings &chart);
    // "MKTActivationEnergy" in kJ/mol; the customary 83.144 when missing or not positive.
    static double activationEnergy(const TinifilePlus &config);

    // One entry per run.reportSeries entry, in the same order. A channel whose raw rows cannot
    // be read gets empty figures (the statistics of the run say the same for that channel).
    static QList<ExcursionFigures> compute(db::Connection &db, const ReportRun &run, const ReportSettings &settings,
                                           const ExcursionLimits &limits, double activationEnergyKJ,
                                           const QDateTime &now);
};

} // namespace report
