#pragma once
#include <QDateTime>
#include <QPoint>
#include <QRect>

#include <vector>

namespace report {

// The report chart's viewport: the value and time axes' ranges (automatic from the data, fixed,
// or a zoomed or scrolled view with the state to undo it to), the plot rectangle of the last
// layout with the value axis' margins, and the mapping between values, times and pixels. Times
// are seconds on the series rows' calendar.
class ChartAxes
{
public:
    virtual ~ChartAxes() = default;

    void setValueAutomatic();
    void setValueRange(double min, double max);
    bool valueAutomatic() const { return m_valueAuto; }

    // Geometry of the last layout.
    QRect plotRect() const { return m_plot; }
    double valueMin() const { return m_vMin; }
    double valueMax() const { return m_vMax; }
    double timeMin() const { return m_tMin; }
    double timeMax() const { return m_tMax; }
    int yMinPixel() const { return m_plot.bottom() - m_margin; } // pixel of the value axis minimum
    int yMaxPixel() const { return m_plot.top() + m_margin; }
    int xMinPixel() const { return m_plot.left(); }
    int xMaxPixel() const { return m_plot.right(); }
    double yOfValue(double v) const;
    double xOfTime(double t) const;
    int marginPixels() const { return m_margin; }

    // The measuring cursor's value and time at a pixel; false outside the plot.
    bool cursorAt(const QPoint &pos, double *value, QDateTime *time) const;

    // Zoom to a rectangle dragged from left to right.
    void zoomTo(const QRect &pixels);
    // Moves the view by a mouse drag of (dx, dy) pixels.
    void scrollBy(int dx, int dy);
    // Scales both axes by factor around the pixel pos, which keeps its time and value: below 1
    // zooms in, above 1 out. Zooming out no further than the unzoomed view undoes the zoom.
    void zoomAround(const QPoint &pos, double factor);
    void undoZoom();
    bool zoomed() const { return m_zoomed; }

    // The multiples of step within [min, max], counted as whole steps so that a step too small
    // to change numbers this large cannot loop. At most maxTicks of them: the step doubles until
    // they fit. Values too close to tell apart come once.
    static std::vector<double> ticks(double min, double max, double step, int maxTicks);
    // The time at t seconds, or an invalid date-time where t is no date the calendar can show.
    static QDateTime dateAt(double t);
    // Makes [lo, hi] a range an axis can map: both ends finite, hi above lo, and hi - lo a finite
    // number. An empty range grows by below and above; where numbers are too large for that to
    // change them, by a part of their size.
    static void usableRange(double &lo, double &hi, double below, double above);

protected:
    // The extremes of the data (usable ranges), for the automatic axes.
    void setDataRange(double vMin, double vMax, double tMin, double tMax);
    // Settles both axes' ranges for a layout: the fixed or zoomed ones, else the data's.
    void resolveRanges();
    void setPlot(const QRect &plot, int margin);
    // After a zoom, scroll or wheel step (first: the view was whole before it), and after undoing it.
    virtual void viewChanged(bool first) { Q_UNUSED(first); }
    virtual void viewUndone() {}

private:
    struct AxisState
    {
        bool valueAuto;
        double vMin, vMax;
        bool timeAuto;
        double tMin, tMax;
    };
    // Fixes both axes to a zoomed or scrolled view, remembering the view to undo to.
    void setView(double t1, double t2, double v1, double v2);
    // How many seconds the view that undoZoom() returns to spans.
    double unzoomedTimeSpan() const;

    bool m_valueAuto = true;
    double m_manualVMin = 0, m_manualVMax = 100;
    bool m_timeAuto = true;
    double m_manualTMin = 0, m_manualTMax = 1;
    bool m_zoomed = false;
    AxisState m_beforeZoom{};
    double m_dataVMin = 0, m_dataVMax = 1, m_dataTMin = 0, m_dataTMax = 1;

    QRect m_plot;
    int m_margin = 0;
    double m_vMin = 0, m_vMax = 1, m_tMin = 0, m_tMax = 1;
};

} // namespace report
