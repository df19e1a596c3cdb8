#pragma once
#include "core/report/seriesrows.h"

#include <QColor>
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
// bitmap, to the printer and to a metafile. It holds the chart's state (series, text blocks,
// axes, thresholds, cursor, zoom) and lays itself out for the size it is painted at.
//
// Each series draws a per-pixel minimum/maximum reduction of the points in view: one short
// vertical stroke per pixel column, so a repaint costs one pass over the visible points and
// never half a million line segments.
class ReportChart
{
public:
    ReportChart();

    // --- content ---
    QList<ChartSeries> series;
    QStringList title;      // header template
    bool titleVisible = false;
    QString subtitle;       // the single channel's name
    QColor subtitleColor = Qt::black;
    bool subtitleVisible = false;
    QStringList subfooter;  // start and end times, or the zoom's bounds
    QStringList footer;     // footer template
    bool footerVisible = false;
    bool legendVisible = true;
    QString valueTitle;
    bool valueTitleVisible = false;
    QString timeTitle;
    bool timeTitleVisible = true;

    // --- thresholds, margin, cursor, help ---
    double alarmLo = 0, alarmHi = 100;
    bool showAlarmLo = false, showAlarmHi = false;
    QColor alarmLoColor = Qt::red, alarmHiColor = Qt::red;
    // "Zaznacz przekroczenia": the parts of each series beyond a shown threshold are shaded
    // between the threshold and the line, so the eye finds the excursions.
    bool shadeExcursions = false;
    double marginPercent = 0;
    bool cursorEnabled = false;
    QPoint mouse{-1, -1};
    bool helpVisible = false;
    QRect zoomBand; // the rectangle being dragged, empty when none

    // --- value axis ---
    void setValueAutomatic();
    void setValueRange(double min, double max);
    bool valueAutomatic() const { return m_valueAuto; }

    // Lays the chart out for a surface of the given size; paint() does it too.
    void layout(const QSize &size);
    void paint(QPainter &p, const QRect &target);

    // Geometry of the last layout.
    QRect plotRect() const { return m_plot; }
    double valueMin() const { return m_vMin; }
    double valueMax() const { return m_vMax; }
    double timeMin() const { return m_tMin; }
    double timeMax() const { return m_tMax; }
    int yMinPixel() const; // pixel of the value axis minimum
    int yMaxPixel() const;
    int xMinPixel() const { return m_plot.left(); }
    int xMaxPixel() const { return m_plot.right(); }
    double yOfValue(double v) const;
    double xOfTime(double t) const;
    int marginPixels() const { return m_margin; }

    // The measuring cursor's value and time at a pixel; false outside the plot.
    bool cursorAt(const QPoint &pos, double *value, QDateTime *time) const;

    // Zoom to a rectangle dragged from left to right. Every change of the view (zoom, scroll,
    // wheel) writes its bounds as "Początek"/"Koniec" into the subfooter, so that the lines under
    // the chart always name what it shows; undoing brings back the lines from before.
    void zoomTo(const QRect &pixels);
    // Moves the view by a mouse drag of (dx, dy) pixels.
    void scrollBy(int dx, int dy);
    // Scales both axes by factor around the pixel pos, which keeps its time and value: below 1
    // zooms in, above 1 out. Zooming out no further than the unzoomed view undoes the zoom.
    void zoomAround(const QPoint &pos, double factor);
    void undoZoom();
    bool zoomed() const { return m_zoomed; }
    // Call when the series' rows change: the automatic ranges are computed again.
    void dataChanged();

    // How marks are written: "#.#" for series 0, up to three decimals otherwise.
    static QString markText(double v, bool firstSeries);

    // The multiples of step within [min, max], counted as whole steps so that a step too small
    // to change numbers this large cannot loop. At most maxTicks of them: the step doubles until
    // they fit. Values too close to tell apart come once.
    static std::vector<double> ticks(double min, double max, double step, int maxTicks);

private:
    struct AxisState { bool valueAuto; double vMin, vMax; bool timeAuto; double tMin, tMax; };
    void computeDataRange();
    // Fixes both axes to a zoomed or scrolled view, remembering the view to undo to.
    void setView(double t1, double t2, double v1, double v2);
    void writeViewBounds();
    // How many seconds the view that undoZoom() returns to spans.
    double unzoomedTimeSpan() const;
    void drawSeries(QPainter &p, const ChartSeries &s, int index) const;
    void drawTimeAxis(QPainter &p) const;
    void drawValueAxis(QPainter &p, int labelWidth) const;
    void drawLegend(QPainter &p, const QRect &area) const;
    int legendHeight(int width) const;
    void drawCursor(QPainter &p) const;
    void drawMarks(QPainter &p, const ChartSeries &s, int index, int begin, int end) const;
    void drawHelp(QPainter &p) const;
    double niceValueStep() const;

    bool m_valueAuto = true;
    double m_manualVMin = 0, m_manualVMax = 100;
    bool m_timeAuto = true;
    double m_manualTMin = 0, m_manualTMax = 1;
    bool m_zoomed = false;
    AxisState m_beforeZoom{};
    QStringList m_subfooterBeforeZoom;

    // Per-series summaries of 64 consecutive points (in ascending time): a bucket that falls
    // within one pixel column is drawn from its summary instead of its points.
    struct Bucket { qint64 t0, t1; double first, last, min, max; bool usable; };
    static constexpr int kBucket = 64;
    std::vector<std::vector<Bucket>> m_buckets;

    bool m_dataValid = false;
    double m_dataVMin = 0, m_dataVMax = 1, m_dataTMin = 0, m_dataTMax = 1;

    QSize m_size;
    QRect m_plot;
    int m_margin = 0;
    double m_vMin = 0, m_vMax = 1, m_tMin = 0, m_tMax = 1;
};
