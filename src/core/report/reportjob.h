#pragma once
#include "core/db/sqlconnection.h"
#include "core/report/chartsettings.h"
#include "core/report/excursions.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"
#include "core/report/summarytable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace report {

// A report run over an explicit list of channels: the checks of the range and the thresholds,
// the report channel list, each channel's series and statistics fetched once, the time span,
// the excursion figures, the chart's series and, when asked, the summary table. It only reads
// the database: the report flags (the desktop tree's ticks) are never written here. The report
// page stores its ticks and hands the ticked channels in; the command line hands in the
// channels its option names. Charts, tables, printing and exports read what run() returns.
class ReportJob
{
    Q_DECLARE_TR_FUNCTIONS(ReportJob)

public:
    enum class Outcome { Done, NoChannels, InvalidRange, InvalidThresholds, Failed };

    struct Options
    {
        bool summary = false;    // build the summary table too
        bool excursions = false; // compute the excursion and mean kinetic temperature figures
        ExcursionLimits limits;  // the thresholds in force; refused when they cross
        double activationEnergy = ExcursionAccumulator::kDefaultActivationEnergy; // kJ/mol
        ChartSettings chart;                    // point markers, value marks and their spacing of the series
        std::function<void()> letEventsThrough; // called between channels
    };

    struct Result
    {
        Outcome outcome = Outcome::Done;
        QString message;                    // translated; empty when done
        ReportRun run;                      // series, statistics, span
        QList<ExcursionFigures> excursions; // per report channel, when asked
        ExcursionLimits limits;             // the thresholds they were computed against
        QList<ChartSeries> series;          // the chart's series, one per report channel
        std::optional<SummaryTable::Result> summary;
    };

    explicit ReportJob(db::Connection &db) : m_db(db) {}

    // The channels whose stored report flag is set, in the order the database keeps them.
    static QList<qint64> tickedChannels(db::Connection &db);
    // Every channel of the database.
    static QList<qint64> allChannels(db::Connection &db);

    // The report channel list: the given channels whose device exists, in the order SQLite
    // returns the channel list (every per-channel structure is indexed in that order).
    QList<ReportChannel> reportChannels(const QList<qint64> &channels) const;
    // Fetches series, statistics and span of the listed channels into run (reset first).
    // letEventsThrough is called between channels.
    void fetch(const QList<ReportChannel> &channels, const ReportSettings &settings, const QDateTime &now,
               ReportRun &run, const std::function<void()> &letEventsThrough = {}) const;
    // The summary table over the given channels.
    SummaryTable::Result summary(const QList<qint64> &channels, const ReportSettings &settings,
                                 const QDateTime &now) const;

    // The report: checks the range and the thresholds, lists the channels, fetches them,
    // computes the excursions and sets up the chart's series as asked.
    Result run(const QList<qint64> &channels, const ReportSettings &settings, const QDateTime &now,
               const Options &options) const;
    // The same with the default options: no summary table, no excursions.
    Result run(const QList<qint64> &channels, const ReportSettings &settings, const QDateTime &now) const;

    // One line series per channel of the run, in its colour, with its unit and under its
    // display name; series 0 draws circles and writes its marks as "#.#". Series that would read
    // the same in the legend are told apart by their logger's name (then its ID and the channel
    // number), and a colour that an earlier series already has is replaced by one no series
    // has, so that every line can be found from the legend.
    static QList<ChartSeries> chartSeries(const ReportRun &run, const ChartSettings &chart);

private:
    db::Connection &m_db;
};

} // namespace report
