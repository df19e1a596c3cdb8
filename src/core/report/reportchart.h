#pragma once
#include "core/report/chartaxes.h"
#include "core/report/reporttext.h"
#include "core/report/seriesenvelope.h"
#include "core/report/seriesrows.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

// One line series of the report chart, reading the rows a report run fetched.
struct ChartSeries
{
    std::shared_ptr<const SeriesRows> rows;
    QColor color = Qt::red;
    QString title;
    QString unit; // the channel's unit of measurement, e.g. "°C"
    bool showInLegend = true;
    bool showPoints = false;
    bool circleMarkers = false; // series 0 draws circles; the others squares
    bool showMarks = false;
    bool firstSeriesMarks = false; // series 0 writes its marks as "#.#"
    int drawEvery = 1;
    int lineWidth = 1;
    bool active = false;
};

// The report chart, drawn through QPainter so that the same picture goes to the screen, to a
// bitmap, to the printer and to a metafile. It holds the chart's content (series, text blocks,
// thresholds, cursor) and lays itself out for the size it is painted at; its axes and view are
// report::ChartAxes, and each series is drawn from its report::SeriesEnvelope, the per-pixel
// minimum/maximum reduction of the points in view.
class ReportChart : public report::ChartAxes
{
    Q_DECLARE_TR_FUNCTIONS(ReportChart)

public:
    ReportChart();

    // --- content ---
    QList<ChartSeries> series;
    QStringList title; // header template
    bool titleVisible = false;
    QString subtitle; // the single channel's name
    QColor subtitleColor = Qt::black;
    bool subtitleVisible = false;
    QStringList subfooter; // start and end times, or the zoom's bounds
    QStringList footer;    // footer template
    bool footerVisible = false;
    bool legendVisible = true;
    QString valueTitle; // the unit label the user chose
    bool valueTitleVisible = false;
    QString timeTitle;
    bool timeTitleVisible = true;

    // --- thresholds, margin, cursor ---
    double lowerThreshold = 0, upperThreshold = 100;
    bool showLowerThreshold = false, showUpperThreshold = false;
    QColor lowerThresholdColor = Qt::red, upperThresholdColor = Qt::red;
    // "Zaznacz przekroczenia": the parts of each series beyond a shown threshold are shaded
    // between the threshold and the line, so the eye finds the excursions.
    bool shadeExcursions = false;
    double marginPercent = 0;
    bool cursorEnabled = false;
    QPoint mouse{-1, -1};
    QRect zoomBand; // the rectangle being dragged, empty when none
    // The decimal mark of the axis labels, the value marks and the cursor's value.
    QChar decimalMark = QLatin1Char(',');

    // Lays the chart out for a surface of the given size; paint() does it too.
    void layout(const QSize &size);
    void paint(QPainter &p, const QRect &target);

    // The time axis labels of the last layout, left to right: each label's time and whether its
    // date is written above it (the first label's, and where the date changes).
    struct TimeLabel
    {
        double t;
        bool withDate;
    };
    std::vector<TimeLabel> timeLabels() const;

    // Call when the series' rows change: the automatic ranges and the reductions are made again.
    void dataChanged();

    // The value axis title: the unit label when shown, with the unit every series shares (e.g.
    // "Temperatura [°C]") unless the label names it already; the shared unit alone without a
    // label; empty (no title) when there is neither.
    QString valueAxisTitle() const;

    // How marks are written: "#.#" for series 0, up to three decimals otherwise.
    static QString markText(double v, bool firstSeries, QChar mark)
    {
        return ReportText::chartMark(v, firstSeries, mark);
    }

protected:
    // Every change of the view (zoom, scroll, wheel) writes its bounds as "Początek"/"Koniec"
    // into the subfooter, so that the lines under the chart always name what it shows; undoing
    // brings back the lines from before.
    void viewChanged(bool first) override;
    void viewUndone() override;

private:
    void computeDataRange();
    report::PixelMap pixelMap() const;
    void drawSeries(QPainter &p, const ChartSeries &s, int index) const;
    void drawTimeAxis(QPainter &p) const;
    void drawValueAxis(QPainter &p) const;
    void drawLegend(QPainter &p, const QRect &area) const;
    int legendHeight(int width) const;
    void drawCursor(QPainter &p) const;
    void drawMarks(QPainter &p, const ChartSeries &s, int index, int begin, int end) const;
    double niceValueStep() const;

    QStringList m_subfooterBeforeZoom;
    std::vector<report::SeriesEnvelope> m_envelopes; // per series, made again when the data changes
    bool m_dataValid = false;
    QSize m_size;
};
