/*
 * Maps values and times to pixels and back, and manages the ranges shown. resolveRanges picks each
 * axis' live range from the manual limits or the data's extremes, and the mapping methods work on
 * that live range and the rectangle from setPlot. Zooming in, scrolling and most wheel steps end
 * in setView, which writes both the manual and the live range, so the view holds at once and
 * survives the next resolveRanges. undoZoom puts back the settings saved before the first such
 * step.
 */
#include "core/report/chartaxes.h"

#include "core/report/seriesrows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

void ChartAxes::usableRange(double &lo, double &hi, double below, double above)
{
    // A quarter of the largest double on either side keeps hi - lo within half of it, so the
    // difference cannot overflow to infinity.
    constexpr double kLimit = std::numeric_limits<double>::max() / 4;
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
        return;
    }
    lo = std::clamp(lo, -kLimit, kLimit);
    hi = std::clamp(hi, -kLimit, kLimit);
    if (hi < lo)
        std::swap(lo, hi);
    if (hi > lo)
        return;
    lo -= below;
    hi += above;
    if (hi > lo)
        return;
    // Adding 1 to 1e20 is lost to rounding, so the range grows by a billionth of its size, here
    // 1e11. lo moves only if the caller asked for room below.
    const double part = std::max(std::fabs(lo), std::fabs(hi)) * 1e-9;
    if (below > 0)
        lo -= part;
    hi += part;
}

QDateTime ChartAxes::dateAt(double t)
{
    // The negated test makes NaN fail too, and the bound keeps the cast to qint64 defined.
    if (!(std::fabs(t) < 1e13))
        return QDateTime();
    return SeriesRows::toDateTime(qint64(std::floor(t)));
}

void ChartAxes::setValueAutomatic()
{
    m_valueAuto = true;
}

void ChartAxes::setValueRange(double min, double max)
{
    m_valueAuto = false;
    m_manualVMin = std::min(min, max);
    m_manualVMax = std::max(min, max);
}

void ChartAxes::setDataRange(double vMin, double vMax, double tMin, double tMax)
{
    m_dataVMin = vMin;
    m_dataVMax = vMax;
    m_dataTMin = tMin;
    m_dataTMax = tMax;
}

void ChartAxes::resolveRanges()
{
    // One limit that is not finite drops both, and the axis follows the data.
    const bool valueFixed = !m_valueAuto && std::isfinite(m_manualVMin) && std::isfinite(m_manualVMax);
    m_vMin = valueFixed ? m_manualVMin : m_dataVMin;
    m_vMax = valueFixed ? m_manualVMax : m_dataVMax;
    usableRange(m_vMin, m_vMax, 0, 1);
    const bool timeFixed = !m_timeAuto && std::isfinite(m_manualTMin) && std::isfinite(m_manualTMax);
    m_tMin = timeFixed ? m_manualTMin : m_dataTMin;
    m_tMax = timeFixed ? m_manualTMax : m_dataTMax;
    usableRange(m_tMin, m_tMax, 0, 1);
}

void ChartAxes::setPlot(const QRect &plot, int margin)
{
    m_plot = plot;
    m_margin = margin;
}

double ChartAxes::yOfValue(double v) const
{
    // Pixels count downwards, hence the subtraction: on an axis of 0 to 50 between pixels 210 and
    // 10, the value 25 lands at 210 - 0.5 * 200 = 110.
    const double h = yMinPixel() - yMaxPixel();
    return yMinPixel() - (v - m_vMin) / (m_vMax - m_vMin) * h;
}

double ChartAxes::xOfTime(double t) const
{
    return m_plot.left() + (t - m_tMin) / (m_tMax - m_tMin) * (m_plot.right() - m_plot.left());
}

bool ChartAxes::cursorAt(const QPoint &pos, double *value, QDateTime *time) const
{
    const int x = pos.x(), y = pos.y();
    // A default m_plot, as before the first setPlot, has its right edge left of its left one, so
    // every position is refused.
    if (x < xMinPixel() || x > xMaxPixel() || y < yMaxPixel() || y > yMinPixel())
        return false;
    const int h = yMinPixel() - yMaxPixel();
    if (h == 0)
        return false;
    *value = m_vMin + double(yMinPixel() - y) * (m_vMax - m_vMin) / h;
    const double t = m_tMin + double(x - xMinPixel()) * (m_tMax - m_tMin) / double(xMaxPixel() - xMinPixel());
    *time = dateAt(t);
    return true;
}

std::vector<double> ChartAxes::ticks(double min, double max, double step, int maxTicks)
{
    std::vector<double> out;
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(step) || !(step > 0) || max < min || maxTicks < 1)
        return out;
    // A tick a hair outside the range (rounding) still counts; one a step outside does not.
    const double slack = (max - min) * 1e-9;
    for (;;) {
        // Ticks are numbered as multiples of step. For 0 to 10 by 1 with room for 4, the counts
        // run 11, 6, 3, so the step ends at 4 and the ticks are 0, 4 and 8.
        const double first = std::ceil((min - slack) / step), last = std::floor((max + slack) / step);
        if (!std::isfinite(first) || !std::isfinite(last))
            return out;
        if (last - first + 1 <= maxTicks) {
            for (int k = 0; k <= int(last - first); ++k) {
                const double v = (first + k) * step;
                if (v >= min - slack && v <= max + slack && (out.empty() || v > out.back()))
                    out.push_back(v);
            }
            return out;
        }
        step *= 2; // each doubling halves the count, so this ends
    }
}

void ChartAxes::zoomTo(const QRect &pixels)
{
    const QRect r = pixels.normalized();
    if (r.width() < 3 || r.height() < 3 || m_plot.width() < 2)
        return;
    const double h = yMinPixel() - yMaxPixel();
    const double span = m_plot.right() - m_plot.left();
    const double t1 = m_tMin + (r.left() - m_plot.left()) * (m_tMax - m_tMin) / span;
    const double t2 = m_tMin + (r.right() - m_plot.left()) * (m_tMax - m_tMin) / span;
    setView(t1, t2, m_vMin + (yMinPixel() - r.bottom()) * (m_vMax - m_vMin) / h,
            m_vMin + (yMinPixel() - r.top()) * (m_vMax - m_vMin) / h);
}

void ChartAxes::scrollBy(int dx, int dy)
{
    if (m_plot.width() < 2)
        return;
    // Dragging right shows earlier times and dragging down higher values, so the picture follows
    // the mouse; both spans stay the same.
    const double dt = -double(dx) * (m_tMax - m_tMin) / (m_plot.right() - m_plot.left());
    const double h = std::max(1, yMinPixel() - yMaxPixel());
    const double dv = double(dy) * (m_vMax - m_vMin) / h;
    setView(m_tMin + dt, m_tMax + dt, m_vMin + dv, m_vMax + dv);
}

void ChartAxes::zoomAround(const QPoint &pos, double factor)
{
    const int h = yMinPixel() - yMaxPixel();
    if (!(factor > 0) || !std::isfinite(factor) || factor == 1 || m_plot.width() < 2 || h < 1)
        return;
    if (factor > 1) {
        if (!m_zoomed)
            return; // nothing lies beyond the whole report
        // Judged by the time axis alone: a view of 600 s widened by 2 reaches 1200 s, so with 1000
        // s unzoomed the zoom is undone.
        if ((m_tMax - m_tMin) * factor >= unzoomedTimeSpan()) {
            undoZoom();
            return;
        }
    } else if ((m_tMax - m_tMin) * factor < 2) {
        return; // two seconds across the chart is as near as the time axis can show
    }
    // A position in the margins or outside the plot anchors at the nearest edge. The width and
    // height checks above keep each clamp's limits in order.
    const double x = std::clamp(pos.x(), xMinPixel(), xMaxPixel());
    const double y = std::clamp(pos.y(), yMaxPixel(), yMinPixel());
    const double t = m_tMin + (x - xMinPixel()) * (m_tMax - m_tMin) / (xMaxPixel() - xMinPixel());
    const double v = m_vMin + (yMinPixel() - y) * (m_vMax - m_vMin) / h;
    // t keeps its share of the span: 25 in 0 to 100 with factor 0.5 gives 12.5 to 62.5, where 25
    // is still a quarter of the way.
    setView(t - (t - m_tMin) * factor, t + (m_tMax - t) * factor, v - (v - m_vMin) * factor, v + (m_vMax - v) * factor);
}

void ChartAxes::setView(double t1, double t2, double v1, double v2)
{
    const bool first = !m_zoomed;
    // Saved only on the first step, so undoZoom returns from any number of zooms and scrolls at
    // once.
    if (first)
        m_beforeZoom = AxisState{m_valueAuto, m_manualVMin, m_manualVMax, m_timeAuto, m_manualTMin, m_manualTMax};
    m_timeAuto = m_valueAuto = false;
    m_tMin = m_manualTMin = t1;
    m_tMax = m_manualTMax = t2;
    m_vMin = m_manualVMin = v1;
    m_vMax = m_manualVMax = v2;
    m_zoomed = true;
    viewChanged(first);
}

double ChartAxes::unzoomedTimeSpan() const
{
    const bool timeAuto = m_zoomed ? m_beforeZoom.timeAuto : m_timeAuto;
    if (timeAuto)
        return m_dataTMax - m_dataTMin;
    return m_zoomed ? m_beforeZoom.tMax - m_beforeZoom.tMin : m_manualTMax - m_manualTMin;
}

void ChartAxes::undoZoom()
{
    if (!m_zoomed)
        return;
    // Only the settings return here; the live range keeps the zoomed view until resolveRanges runs
    // again.
    m_valueAuto = m_beforeZoom.valueAuto;
    m_manualVMin = m_beforeZoom.vMin;
    m_manualVMax = m_beforeZoom.vMax;
    m_timeAuto = m_beforeZoom.timeAuto;
    m_manualTMin = m_beforeZoom.tMin;
    m_manualTMax = m_beforeZoom.tMax;
    m_zoomed = false;
    viewUndone();
}

} // namespace report
