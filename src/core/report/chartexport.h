#pragma once
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class ReportChart;
struct ChartSeries;
class ReportRun;
struct ChartSettings;

namespace report {

// While it lives, the chart draws as for paper or a file: no measuring cursor (the mouse is not
// on a page) and no zoom band being dragged. The chart's own settings come back afterwards.
class ChartOnPaper
{
public:
    explicit ChartOnPaper(ReportChart &chart);
    ~ChartOnPaper();
    ChartOnPaper(const ChartOnPaper &) = delete;
    ChartOnPaper &operator=(const ChartOnPaper &) = delete;

private:
    ReportChart &m_chart;
    bool m_cursor;
    QRect m_band;
};

// The chart's picture exports. Both draw with the chart's own painting code at the given size,
// so a file shows the same per-pixel reduction as the screen and its size follows its width,
// not the number of values.
class ChartExport
{
    Q_DECLARE_TR_FUNCTIONS(ChartExport)

public:
    static QImage image(ReportChart &chart, const QSize &size);
    // PNG and placeable WMF files, written through the program's safe output (never over the
    // database, a failed write keeps the old file); false with *error on failure.
    static bool savePng(ReportChart &chart, const QSize &size, const QString &path, const QString &databasePath,
                        QString *error);
    static bool saveWmf(ReportChart &chart, const QSize &size, const QString &path, const QString &databasePath,
                        QString *error);

    // Shows a report run on the chart: its series (a report job's chart series), the single
    // channel's name above the plot or else the legend, and the run's start and end times under it.
    static void showRun(ReportChart &chart, const ReportRun &run, const QList<ChartSeries> &series);
    // Sets a chart up from a report run for front ends without the report page (the command
    // line): the series in the channels' colours, the thresholds, the axis mode and margin of
    // the stored chart settings, the unit label, the header and footer lines (empty: not shown),
    // and the run's start and end times under the chart.
    static void setUp(ReportChart &chart, const ReportRun &run, const ChartSettings &settings, const QString &unit,
                      const QStringList &head, const QStringList &foot);
    // The value axis range of the axis mode (ChartSettings::AxisMode) after a run.
    static void applyAxisRange(ReportChart &chart, int mode, const ReportRun &run, const ChartSettings &settings);
};

} // namespace report
