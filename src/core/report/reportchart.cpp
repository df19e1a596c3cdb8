#include "core/report/reportchart.h"

#include "core/app/formats.h"
#include "core/app/msg.h"
#include "core/report/chartsettings.h"
#include "core/report/reporttext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QFont pixelFont(int px, bool bold = false)
{
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
const QColor kGrid(192, 192, 192);
const QColor kZoomFill(239, 226, 137);
constexpr int kTimeLabelPx = 11;
constexpr int kValueLabelPx = 11;
constexpr double kPixelLimit = 1e6; // far outside any surface, still safe to draw to

// Makes [lo, hi] a range an axis can map: both ends finite, hi above lo, and hi - lo a finite
// number. An empty range grows by below and above; where numbers are too large for that to
// change them, by a part of their size.
void usableRange(double &lo, double &hi, double below, double above)
{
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
    const double part = std::max(std::fabs(lo), std::fabs(hi)) * 1e-9;
    if (below > 0)
        lo -= part;
    hi += part;
}

// The time at t seconds, or an invalid date-time where t is no date the calendar can show.
QDateTime dateAt(double t)
{
    if (!(std::fabs(t) < 1e13))
        return QDateTime();
    return SeriesRows::toDateTime(qint64(std::floor(t)));
}

// First position in [lo, hi), in ascending time, whose time is not before t (or, with after,
// is after t).
int firstAtTime(const SeriesRows &r, int lo, int hi, double t, bool after = false)
{
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const double at = double(r.time(r.ascending(mid)));
        if (at < t || (after && at == t))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// A value axis label: fixed decimals, or the short general form for numbers so large that
// every digit would make the label wider than the chart.
QString axisLabel(double v, int decimals)
{
    return std::fabs(v) < 1e18 ? Formats::formatFixed(v, decimals) : Formats::formatGeneral(v);
}

bool drawable(const SeriesPoint &pt)
{
    return pt.t != SeriesRows::kInvalidTime && std::isfinite(pt.v);
}
} // namespace

ReportChart::ReportChart()
{
    timeTitle = QLatin1Char('\r') + Msg::tr("Czas");
}

void ReportChart::setValueAutomatic()
{
    m_valueAuto = true;
}

void ReportChart::setValueRange(double min, double max)
{
    m_valueAuto = false;
    m_manualVMin = std::min(min, max);
    m_manualVMax = std::max(min, max);
}

void ReportChart::dataChanged()
{
    m_dataValid = false;
}

void ReportChart::computeDataRange()
{
    if (m_dataValid)
        return;
    bool anyV = false, anyT = false;
    double vmin = 0, vmax = 0, tmin = 0, tmax = 0;
    for (const ChartSeries &s : std::as_const(series)) {
        if (!s.active || !s.rows)
            continue;
        const SeriesRows &r = *s.rows;
        for (const SeriesPoint &pt : r.points()) {
            if (pt.t == SeriesRows::kInvalidTime)
                continue;
            const double t = double(pt.t);
            if (!anyT) {
                tmin = tmax = t;
                anyT = true;
            } else {
                tmin = std::min(tmin, t);
                tmax = std::max(tmax, t);
            }
            if (!std::isfinite(pt.v)) // NULL or an infinity: nothing to draw
                continue;
            if (!anyV) {
                vmin = vmax = pt.v;
                anyV = true;
            } else {
                vmin = std::min(vmin, pt.v);
                vmax = std::max(vmax, pt.v);
            }
        }
    }
    if (!anyV) {
        vmin = 0;
        vmax = 1;
    }
    usableRange(vmin, vmax, 1, 1);
    if (!anyT) {
        tmin = double(SeriesRows::fromDateTime(QDateTime::currentDateTime()));
        tmax = tmin + 86400;
    }
    usableRange(tmin, tmax, 30, 30);
    m_buckets.assign(size_t(series.size()), {});
    for (int si = 0; si < series.size(); ++si) {
        const ChartSeries &s = series[si];
        if (!s.active || !s.rows || s.rows->size() < 16 * kBucket)
            continue;
        const SeriesRows &r = *s.rows;
        std::vector<Bucket> &out = m_buckets[size_t(si)];
        out.resize(size_t(r.size() / kBucket));
        for (size_t k = 0; k < out.size(); ++k) {
            Bucket b{0, 0, 0, 0, 0, 0, true};
            for (int j = 0; j < kBucket; ++j) {
                const SeriesPoint &pt = r.points()[size_t(r.ascending(int(k) * kBucket + j))];
                if (!drawable(pt)) {
                    b.usable = false;
                    break;
                }
                if (j == 0) {
                    b.t0 = pt.t;
                    b.first = b.min = b.max = pt.v;
                }
                b.t1 = pt.t;
                b.last = pt.v;
                b.min = std::min(b.min, pt.v);
                b.max = std::max(b.max, pt.v);
            }
            out[k] = b;
        }
    }
    m_dataVMin = vmin;
    m_dataVMax = vmax;
    m_dataTMin = tmin;
    m_dataTMax = tmax;
    m_dataValid = true;
}

int ReportChart::yMinPixel() const
{
    return m_plot.bottom() - m_margin;
}

int ReportChart::yMaxPixel() const
{
    return m_plot.top() + m_margin;
}

double ReportChart::yOfValue(double v) const
{
    const double h = yMinPixel() - yMaxPixel();
    return yMinPixel() - (v - m_vMin) / (m_vMax - m_vMin) * h;
}

double ReportChart::xOfTime(double t) const
{
    return m_plot.left() + (t - m_tMin) / (m_tMax - m_tMin) * (m_plot.right() - m_plot.left());
}

static QStringList nonEmpty(const QStringList &lines, bool visible)
{
    return visible ? lines : QStringList();
}

int ReportChart::legendHeight(int width) const
{
    if (!legendVisible)
        return 0;
    const QFontMetrics fm(pixelFont(13, true));
    int x = 0, rows = 0;
    for (const ChartSeries &s : series) {
        if (!s.active || !s.showInLegend)
            continue;
        const int w = 30 + 6 + fm.horizontalAdvance(s.title) + 16;
        if (rows == 0 || x + w > width) {
            ++rows;
            x = 0;
        }
        x += w;
    }
    return rows * (fm.height() + 2);
}

void ReportChart::layout(const QSize &size)
{
    computeDataRange();
    m_size = size;
    const int w = size.width(), h = size.height();
    const int left = int(std::lround(w * 0.01)), right = w - int(std::lround(w * 0.01));
    int top = 0;
    int bottom = h - int(std::lround(h * 0.03));

    const QFontMetrics titleFm(pixelFont(16));
    top += int(nonEmpty(title, titleVisible).size()) * titleFm.lineSpacing();
    if (subtitleVisible)
        top += QFontMetrics(pixelFont(13, true)).lineSpacing();
    top += legendHeight(right - left);
    top += 8;

    bottom -= int(nonEmpty(footer, footerVisible).size()) * titleFm.lineSpacing();
    if (!subfooter.isEmpty())
        bottom -= int(subfooter.size()) * QFontMetrics(pixelFont(12, true)).lineSpacing() + 16;
    if (timeTitleVisible && !timeTitle.isEmpty())
        bottom -= int(timeTitle.split(QLatin1Char('\r')).size()) * QFontMetrics(pixelFont(12, true)).lineSpacing();
    bottom -= 2 * QFontMetrics(pixelFont(kTimeLabelPx)).lineSpacing() + 6;

    // Value range first: the label width depends on it.
    const bool valueFixed = !m_valueAuto && std::isfinite(m_manualVMin) && std::isfinite(m_manualVMax);
    m_vMin = valueFixed ? m_manualVMin : m_dataVMin;
    m_vMax = valueFixed ? m_manualVMax : m_dataVMax;
    usableRange(m_vMin, m_vMax, 0, 1);
    const bool timeFixed = !m_timeAuto && std::isfinite(m_manualTMin) && std::isfinite(m_manualTMax);
    m_tMin = timeFixed ? m_manualTMin : m_dataTMin;
    m_tMax = timeFixed ? m_manualTMax : m_dataTMax;
    usableRange(m_tMin, m_tMax, 0, 1);

    int axisLeft = left;
    if (valueTitleVisible && !valueTitle.isEmpty())
        axisLeft += QFontMetrics(pixelFont(12, true)).lineSpacing() + 4;
    const QFontMetrics vfm(pixelFont(kValueLabelPx));
    const double step = niceValueStep();
    const int decimals = step >= 1 ? 0 : step >= 0.1 - 1e-12 ? 1 : 2;
    const int labelWidth = std::max(vfm.horizontalAdvance(axisLabel(m_vMin, decimals)),
                                    vfm.horizontalAdvance(axisLabel(m_vMax, decimals)))
                           + 8;
    axisLeft += labelWidth;
    const int plotRight = right - QFontMetrics(pixelFont(kTimeLabelPx)).horizontalAdvance(QStringLiteral("00:00:00")) / 2;
    m_plot = QRect(QPoint(axisLeft, top), QPoint(std::max(axisLeft + 10, plotRight), std::max(top + 10, bottom)));
    m_margin = ChartRange::marginPixels(h, marginPercent);
    if (2 * m_margin >= m_plot.height() - 1)
        m_margin = std::max(0, (m_plot.height() - 2) / 2);
}

double ReportChart::niceValueStep() const
{
    const double span = m_vMax - m_vMin;
    const double target = span / std::max(2.0, (m_plot.height() > 0 ? m_plot.height() : 300) / 30.0);
    const double mag = std::pow(10.0, std::floor(std::log10(target)));
    double step = mag;
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * mag >= target) {
            step = f * mag;
            break;
        }
    return std::max(step, 0.1); // the smallest label step of the value axis
}

void ReportChart::paint(QPainter &p, const QRect &target)
{
    p.save();
    p.translate(target.topLeft());
    layout(target.size());
    const int w = target.width();
    const int left = int(std::lround(w * 0.01)), right = w - int(std::lround(w * 0.01));
    p.fillRect(QRect(QPoint(0, 0), target.size()), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Text blocks above the plot.
    int y = 0;
    p.setPen(Qt::black);
    p.setFont(pixelFont(16));
    const int titleLs = QFontMetrics(pixelFont(16)).lineSpacing();
    for (const QString &line : nonEmpty(title, titleVisible)) {
        p.drawText(QRect(left, y, right - left, titleLs), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleLs;
    }
    if (subtitleVisible) {
        const int ls = QFontMetrics(pixelFont(13, true)).lineSpacing();
        p.setFont(pixelFont(13, true));
        p.setPen(subtitleColor);
        p.drawText(QRect(left, y, right - left, ls), Qt::AlignHCenter | Qt::AlignVCenter, subtitle);
        y += ls;
    }
    const int lh = legendHeight(right - left);
    drawLegend(p, QRect(left, y, right - left, lh));

    // Thresholds go under the axes and the series.
    if (!series.isEmpty()) {
        auto line = [&](double v, const QColor &c) {
            QPen pen(c, 4, Qt::SolidLine, Qt::FlatCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const double y = yOfValue(v);
            if (std::isnan(y))
                return;
            const int yy = int(std::lround(std::clamp(y, -kPixelLimit, kPixelLimit)));
            p.drawLine(xMinPixel(), yy, xMaxPixel(), yy);
        };
        if (showAlarmLo && !(alarmLo < m_vMin))
            line(alarmLo, alarmLoColor);
        if (showAlarmHi && !(alarmHi > m_vMax))
            line(alarmHi, alarmHiColor);
    }

    drawValueAxis(p, 0);
    drawTimeAxis(p);

    p.save();
    p.setClipRect(m_plot.adjusted(0, 0, 1, 1));
    for (int i = 0; i < series.size(); ++i)
        if (series[i].active && series[i].rows)
            drawSeries(p, series[i], i);
    p.restore();

    // Text blocks below the plot.
    int by = m_plot.bottom() + 6 + 2 * QFontMetrics(pixelFont(kTimeLabelPx)).lineSpacing();
    if (timeTitleVisible && !timeTitle.isEmpty()) {
        p.setFont(pixelFont(12, true));
        p.setPen(Qt::black);
        const int ls = QFontMetrics(pixelFont(12, true)).lineSpacing();
        for (const QString &line : timeTitle.split(QLatin1Char('\r'))) {
            p.drawText(QRect(m_plot.left(), by, m_plot.width(), ls), Qt::AlignHCenter | Qt::AlignVCenter, line);
            by += ls;
        }
    }
    if (!subfooter.isEmpty()) {
        by += 16;
        p.setFont(pixelFont(12, true));
        p.setPen(Qt::black);
        const int ls = QFontMetrics(pixelFont(12, true)).lineSpacing();
        for (const QString &line : subfooter) {
            p.drawText(QRect(left, by, right - left, ls), Qt::AlignLeft | Qt::AlignVCenter, line);
            by += ls;
        }
    }
    p.setFont(pixelFont(16));
    p.setPen(Qt::black);
    for (const QString &line : nonEmpty(footer, footerVisible)) {
        p.drawText(QRect(left, by, right - left, titleLs), Qt::AlignLeft | Qt::AlignVCenter, line);
        by += titleLs;
    }

    if (!zoomBand.isEmpty()) {
        p.setBrush(kZoomFill);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(zoomBand.normalized());
    }
    if (helpVisible)
        drawHelp(p);
    drawCursor(p);
    p.restore();
}

void ReportChart::drawLegend(QPainter &p, const QRect &area) const
{
    if (!legendVisible || area.height() <= 0)
        return;
    const QFont f = pixelFont(13, true);
    const QFontMetrics fm(f);
    p.setFont(f);
    int x = area.left(), y = area.top(), row = 0;
    for (const ChartSeries &s : series) {
        if (!s.active || !s.showInLegend)
            continue;
        const int w = 30 + 6 + fm.horizontalAdvance(s.title) + 16;
        if (row > 0 && x + w > area.right()) {
            x = area.left();
            y += fm.height() + 2;
        }
        ++row;
        const int mid = y + fm.height() / 2;
        p.setPen(QPen(s.color, 2));
        p.drawLine(x, mid, x + 30, mid);
        p.setPen(s.color);
        p.drawText(QPoint(x + 36, y + fm.ascent()), s.title);
        x += w;
    }
}

void ReportChart::drawValueAxis(QPainter &p, int) const
{
    const double step = niceValueStep();
    const int decimals = step >= 1 ? 0 : step >= 0.1 - 1e-12 ? 1 : 2;
    const QFontMetrics fm(pixelFont(kValueLabelPx));
    p.setFont(pixelFont(kValueLabelPx));
    const int maxTicks = std::max(2, (yMinPixel() - yMaxPixel()) / 8 + 1);
    for (const double v : ticks(m_vMin, m_vMax, step, maxTicks)) {
        const int yy = int(std::lround(yOfValue(v)));
        p.setPen(QPen(kGrid, 1, Qt::DotLine));
        p.drawLine(m_plot.left(), yy, m_plot.right(), yy);
        p.setPen(Qt::black);
        const QString t = axisLabel(std::fabs(v) < step * 1e-6 ? 0.0 : v, decimals);
        p.drawText(QRect(m_plot.left() - 4 - 200, yy - fm.height() / 2, 200, fm.height()), Qt::AlignRight | Qt::AlignVCenter, t);
    }
    p.setPen(Qt::black);
    p.drawLine(m_plot.left(), m_plot.top(), m_plot.left(), m_plot.bottom());
    p.drawRect(m_plot);
    if (valueTitleVisible && !valueTitle.isEmpty()) {
        p.save();
        p.setFont(pixelFont(12, true));
        const int ls = QFontMetrics(pixelFont(12, true)).lineSpacing();
        const int x = int(std::lround(m_size.width() * 0.01));
        p.translate(x, m_plot.center().y());
        p.rotate(-90);
        p.drawText(QRect(-m_plot.height() / 2, 0, m_plot.height(), ls), Qt::AlignCenter, valueTitle);
        p.restore();
    }
}

void ReportChart::drawTimeAxis(QPainter &p) const
{
    const QFontMetrics fm(pixelFont(kTimeLabelPx));
    p.setFont(pixelFont(kTimeLabelPx));
    const int labelW = fm.horizontalAdvance(QStringLiteral("00-00-00")) + 16;
    const double span = m_tMax - m_tMin;
    const double perPixel = span / std::max(1, m_plot.width() - 1);
    static const double steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200,
                                   86400, 172800, 604800, 1209600, 2592000, 7776000, 15768000, 31536000};
    double step = steps[std::size(steps) - 1];
    for (double s : steps)
        if (s / perPixel >= labelW) {
            step = s;
            break;
        }
    const int maxTicks = std::max(2, m_plot.width() / labelW + 2);
    for (const double t : ticks(m_tMin, m_tMax, step, maxTicks)) {
        const int x = int(std::lround(xOfTime(t)));
        p.setPen(QPen(kGrid, 1, Qt::DotLine));
        p.drawLine(x, m_plot.top(), x, m_plot.bottom());
        p.setPen(Qt::black);
        p.drawLine(x, m_plot.bottom(), x, m_plot.bottom() + 4);
        const QDateTime dt = dateAt(t);
        const QRect r1(x - labelW, m_plot.bottom() + 5, 2 * labelW, fm.lineSpacing());
        p.drawText(r1, Qt::AlignHCenter | Qt::AlignTop, dt.toString(QStringLiteral("yy-MM-dd")));
        p.drawText(r1.translated(0, fm.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop, dt.toString(QStringLiteral("HH:mm:ss")));
    }
}

std::vector<double> ReportChart::ticks(double min, double max, double step, int maxTicks)
{
    std::vector<double> out;
    if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(step) || !(step > 0) || max < min || maxTicks < 1)
        return out;
    // A tick a hair outside the range (rounding) still counts; one a step outside does not.
    const double slack = (max - min) * 1e-9;
    for (;;) {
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

QString ReportChart::markText(double v, bool firstSeries)
{
    const QChar mark = Formats::decimalMark();
    if (firstSeries) {
        // "#.#": one optional decimal, no leading zero, nothing for zero.
        QString s = QString::number(v, 'f', 1);
        if (s.endsWith(QLatin1String(".0")))
            s.chop(2);
        if (s.startsWith(QLatin1String("0.")))
            s.remove(0, 1);
        else if (s.startsWith(QLatin1String("-0.")))
            s.remove(1, 1);
        if (s == QLatin1String("0") || s == QLatin1String("-0"))
            s.clear();
        return s.replace(QLatin1Char('.'), mark);
    }
    QString s = QString::number(v, 'f', 3);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s.replace(QLatin1Char('.'), mark);
}

// Adds to area the parts between the polyline and the horizontal line at yLimit where the
// polyline lies beyond it: above it (smaller pixel y) when above is set, else below it. Every
// piece is drawn in the same direction, so overlapping pieces never cancel under the winding rule.
static void addExcursionArea(QPainterPath &area, const QPolygonF &line, double yLimit, bool above)
{
    auto beyond = [&](double y) { return above ? y < yLimit : y > yLimit; };
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], b = line[i];
        const bool inA = beyond(a.y()), inB = beyond(b.y());
        if ((!inA && !inB) || a.x() == b.x())
            continue;
        QPointF from = a, to = b;
        if (inA != inB) {
            const double xc = a.x() + (yLimit - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            (inA ? to : from) = QPointF(xc, yLimit);
        }
        QPolygonF piece{QPointF(from.x(), yLimit), from, to, QPointF(to.x(), yLimit)};
        if (from.x() > to.x())
            std::reverse(piece.begin(), piece.end());
        area.addPolygon(piece);
        area.closeSubpath();
    }
}

void ReportChart::drawSeries(QPainter &p, const ChartSeries &s, int index) const
{
    const SeriesRows &r = *s.rows;
    const int n = r.size();
    if (n == 0)
        return;
    // The points in view, in ascending time, with one on either side for the lines in and out.
    const int begin = std::max(0, firstAtTime(r, 0, n, m_tMin) - 1);
    const int end = std::min(n, firstAtTime(r, begin, n, m_tMax, true) + 1);

    p.setPen(QPen(s.color, s.lineWidth));
    p.setBrush(Qt::NoBrush);
    QPolygonF line;
    line.reserve(std::min(end - begin, 4 * (m_plot.width() + 4)));
    // The markers go where the reduced line has its corners: every point while the points are
    // apart, a column's first, lowest, highest and last value where many share a column.
    std::vector<QPointF> markers;
    auto vertex = [&](double x, double y) {
        line << QPointF(x, y);
        if (s.showPoints && (markers.empty() || markers.back() != QPointF(x, y)))
            markers.emplace_back(x, y);
    };
    bool open = false;
    int col = 0;
    double firstY = 0, lastY = 0, minY = 0, maxY = 0;
    // The area between the reduced line and a shown threshold, where the line is beyond it: it
    // follows the reduced line, so it costs what the line costs, whatever the number of rows.
    QPainterPath shading;
    shading.setFillRule(Qt::WindingFill);
    const bool shadeHi = shadeExcursions && showAlarmHi, shadeLo = shadeExcursions && showAlarmLo;
    const double yHi = shadeHi ? std::clamp(yOfValue(alarmHi), -kPixelLimit, kPixelLimit) : 0;
    const double yLo = shadeLo ? std::clamp(yOfValue(alarmLo), -kPixelLimit, kPixelLimit) : 0;
    auto flushColumn = [&]() {
        if (!open)
            return;
        vertex(col, firstY);
        if (minY != firstY || maxY != firstY) {
            vertex(col, minY);
            vertex(col, maxY);
        }
        vertex(col, lastY);
        open = false;
    };
    auto flushLine = [&]() {
        flushColumn();
        if (shadeHi)
            addExcursionArea(shading, line, yHi, true);
        if (shadeLo)
            addExcursionArea(shading, line, yLo, false);
        // A value alone between two missing ones makes a line of no length, which draws nothing.
        if (!line.isEmpty() && std::all_of(line.cbegin(), line.cend(), [&](const QPointF &q) { return q == line.front(); }))
            p.drawPoint(line.front());
        else if (line.size() > 1)
            p.drawPolyline(line);
        line.clear();
    };
    // Adds a point, or a bucket's summary, to pixel column c.
    auto add = [&](int c, double yFirst, double yTop, double yBottom, double yLast) {
        if (open && c == col) {
            minY = std::min(minY, yTop);
            maxY = std::max(maxY, yBottom);
        } else {
            flushColumn();
            col = c;
            firstY = yFirst;
            minY = yTop;
            maxY = yBottom;
            open = true;
        }
        lastY = yLast;
    };
    const double x0 = m_plot.left(), xs = (m_plot.right() - m_plot.left()) / (m_tMax - m_tMin);
    const double y0 = yMinPixel(), ys = (yMinPixel() - yMaxPixel()) / (m_vMax - m_vMin);
    auto px = [&](double t) { return std::clamp(x0 + (t - m_tMin) * xs, -kPixelLimit, kPixelLimit); };
    auto py = [&](double v) { return std::clamp(y0 - (v - m_vMin) * ys, -kPixelLimit, kPixelLimit); };
    const std::vector<Bucket> *buckets = size_t(index) < m_buckets.size() ? &m_buckets[size_t(index)] : nullptr;
    for (int i = begin; i < end; ++i) {
        if (buckets && i % kBucket == 0 && i + kBucket <= end && size_t(i / kBucket) < buckets->size()) {
            const Bucket &b = (*buckets)[size_t(i / kBucket)];
            const int c = int(std::floor(px(double(b.t0))));
            if (b.usable && c == int(std::floor(px(double(b.t1))))) {
                add(c, py(b.first), py(b.max), py(b.min), py(b.last));
                i += kBucket - 1;
                continue;
            }
        }
        const SeriesPoint &pt = r.points()[size_t(r.ascending(i))];
        if (pt.t == SeriesRows::kInvalidTime)
            continue;
        if (!std::isfinite(pt.v)) { // a value missing in the database breaks the line
            flushLine();
            continue;
        }
        const double y = py(pt.v);
        add(int(std::floor(px(double(pt.t)))), y, y, y, y);
    }
    flushLine();
    if (!shading.isEmpty()) {
        // Translucent, so the line and other series show through.
        QColor shade = s.color;
        shade.setAlpha(70);
        p.fillPath(shading, shade);
    }

    if (!markers.empty()) {
        p.setPen(s.color);
        p.setBrush(s.color);
        for (const QPointF &at : markers) {
            if (s.circleMarkers)
                p.drawEllipse(at, 3, 3);
            else
                p.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
        }
        p.setBrush(Qt::NoBrush);
    }
    if (s.showMarks)
        drawMarks(p, s, index, begin, end);
}

// Value marks at every k-th point (counted from the report's first point, so that they stay on
// their points while the view moves). A mark that would cover the one before it is left out:
// the next one drawn is found by a search, so dense data costs a few searches per mark, never
// a pass over every point in view.
void ReportChart::drawMarks(QPainter &p, const ChartSeries &s, int index, int begin, int end) const
{
    const SeriesRows &r = *s.rows;
    const double x0 = m_plot.left(), xs = (m_plot.right() - m_plot.left()) / (m_tMax - m_tMin);
    const double y0 = yMinPixel(), ys = (yMinPixel() - yMaxPixel()) / (m_vMax - m_vMin);
    auto px = [&](double t) { return std::clamp(x0 + (t - m_tMin) * xs, -kPixelLimit, kPixelLimit); };
    auto timeAtPixel = [&](double x) { return m_tMin + (x - x0) / xs; };
    const int every = std::max(1, s.drawEvery);
    auto onStep = [every](int i) { return (i + every - 1) / every * every; };
    // The first k-th point at or after the time of pixel x, and always past i.
    auto nextFrom = [&](int i, double x) { return std::max(i + every, onStep(firstAtTime(r, i + 1, end, timeAtPixel(x)))); };

    p.setFont(pixelFont(10));
    const QFontMetrics fm(p.font());
    double freeFrom = -2 * kPixelLimit; // where the next mark's box may begin
    int missing = 0;
    for (int i = onStep(begin); i < end;) {
        const SeriesPoint &pt = r.points()[size_t(r.ascending(i))];
        if (!drawable(pt)) {
            // A long run without values is crossed a pixel column at a time.
            if (++missing > 8 && pt.t != SeriesRows::kInvalidTime) {
                missing = 0;
                i = nextFrom(i, std::floor(px(double(pt.t))) + 1);
            } else {
                i += every;
            }
            continue;
        }
        missing = 0;
        const QPointF at(px(double(pt.t)), std::clamp(y0 - (pt.v - m_vMin) * ys, -kPixelLimit, kPixelLimit));
        const QString text = markText(pt.v, index == 0 && s.firstSeriesMarks);
        const int tw = fm.horizontalAdvance(text);
        const QRectF box(at.x() - tw / 2.0 - 2, at.y() - 8 - fm.height(), tw + 4, fm.height());
        if (box.left() < freeFrom) {
            i = nextFrom(i, freeFrom + tw / 2.0 + 2);
            continue;
        }
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 255, 225));
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, text);
        freeFrom = box.right() + 2;
        i += every;
    }
    p.setBrush(Qt::NoBrush);
}

void ReportChart::drawHelp(QPainter &p) const
{
    const QStringList lines{Msg::tr("Zoom: wciśnij LPM i zaznacz obszar z lewej do prawej"), Msg::tr("Scroll: wciśnij PPM i przesuń"),
                            Msg::tr("Anuluj Zoom i Scroll: podwójny klik LPM, klawisz ESC"), Msg::tr("LPM = lewy klawisz myszy"),
                            Msg::tr("PPM = prawy klawisz myszy")};
    const QFont f = pixelFont(11);
    const QFontMetrics fm(f);
    int w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const QRect box(m_plot.left() + 6, m_plot.top() + 6, w + 12, int(lines.size()) * fm.lineSpacing() + 8);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(box);
    p.setFont(f);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPoint(box.left() + 6, box.top() + 4 + fm.ascent() + i * fm.lineSpacing()), lines[i]);
    p.setBrush(Qt::NoBrush);
}

bool ReportChart::cursorAt(const QPoint &pos, double *value, QDateTime *time) const
{
    const int x = pos.x(), y = pos.y();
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

void ReportChart::drawCursor(QPainter &p) const
{
    p.setPen(QColor(128, 128, 128));
    if (!cursorEnabled)
        return;
    const int x = mouse.x(), y = mouse.y();
    if (x < xMinPixel() || x > xMaxPixel() || y < yMaxPixel() || y > yMinPixel())
        return;
    p.drawLine(xMinPixel(), y, xMaxPixel(), y);
    double value = 0;
    QDateTime time;
    if (cursorAt(mouse, &value, &time)) {
        const QString timeText = ReportText::cursorTime(time);
        const QString valueText = ReportText::fixed7(value, 3, Formats::decimalMark());
        p.setFont(pixelFont(11));
        const QFontMetrics fm(p.font());
        const int w = std::max(fm.horizontalAdvance(timeText), fm.horizontalAdvance(valueText));
        // Right of and below the cursor; where that would leave the plot, left of or above it.
        // (The outline of a QRect covers one pixel beyond its right() and bottom().)
        QRect box(QPoint(x + 4, y + 4), QPoint(x + w + 10, y + 38));
        if (box.right() + 1 > m_plot.right())
            box.moveRight(x - 5);
        if (box.bottom() + 1 > m_plot.bottom())
            box.moveBottom(y - 5);
        box.moveLeft(std::max(box.left(), m_plot.left()));
        box.moveTop(std::max(box.top(), m_plot.top()));
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(QRect(box.left() + 2, box.top() + 2, w + 4, 16), Qt::AlignLeft | Qt::AlignTop, valueText);
        p.drawText(QRect(box.left() + 2, box.top() + 18, w + 4, 16), Qt::AlignLeft | Qt::AlignTop, timeText);
        p.setPen(QColor(128, 128, 128));
        p.setBrush(Qt::NoBrush);
    }
    p.drawLine(x, yMinPixel(), x, yMaxPixel());
}

void ReportChart::zoomTo(const QRect &pixels)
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

void ReportChart::scrollBy(int dx, int dy)
{
    if (m_plot.width() < 2)
        return;
    const double dt = -double(dx) * (m_tMax - m_tMin) / (m_plot.right() - m_plot.left());
    const double h = std::max(1, yMinPixel() - yMaxPixel());
    const double dv = double(dy) * (m_vMax - m_vMin) / h;
    setView(m_tMin + dt, m_tMax + dt, m_vMin + dv, m_vMax + dv);
}

void ReportChart::zoomAround(const QPoint &pos, double factor)
{
    const int h = yMinPixel() - yMaxPixel();
    if (!(factor > 0) || !std::isfinite(factor) || factor == 1 || m_plot.width() < 2 || h < 1)
        return;
    if (factor > 1) {
        if (!m_zoomed)
            return; // nothing lies beyond the whole report
        if ((m_tMax - m_tMin) * factor >= unzoomedTimeSpan()) {
            undoZoom();
            return;
        }
    } else if ((m_tMax - m_tMin) * factor < 2) {
        return; // two seconds across the chart is as near as the time axis can show
    }
    const double x = std::clamp(pos.x(), xMinPixel(), xMaxPixel());
    const double y = std::clamp(pos.y(), yMaxPixel(), yMinPixel());
    const double t = m_tMin + (x - xMinPixel()) * (m_tMax - m_tMin) / (xMaxPixel() - xMinPixel());
    const double v = m_vMin + (yMinPixel() - y) * (m_vMax - m_vMin) / h;
    setView(t - (t - m_tMin) * factor, t + (m_tMax - t) * factor, v - (v - m_vMin) * factor, v + (m_vMax - v) * factor);
}

void ReportChart::setView(double t1, double t2, double v1, double v2)
{
    if (!m_zoomed) {
        m_beforeZoom = AxisState{m_valueAuto, m_manualVMin, m_manualVMax, m_timeAuto, m_manualTMin, m_manualTMax};
        m_subfooterBeforeZoom = subfooter;
    }
    m_timeAuto = m_valueAuto = false;
    m_tMin = m_manualTMin = t1;
    m_tMax = m_manualTMax = t2;
    m_vMin = m_manualVMin = v1;
    m_vMax = m_manualVMax = v2;
    m_zoomed = true;
    writeViewBounds();
}

void ReportChart::writeViewBounds()
{
    subfooter = QStringList{Msg::tr("Początek") + QStringLiteral(": ") + ReportText::dateTime(dateAt(m_tMin)),
                            Msg::tr("Koniec") + QStringLiteral(": ") + ReportText::dateTime(dateAt(m_tMax))};
}

double ReportChart::unzoomedTimeSpan() const
{
    const bool timeAuto = m_zoomed ? m_beforeZoom.timeAuto : m_timeAuto;
    if (timeAuto)
        return m_dataTMax - m_dataTMin;
    return m_zoomed ? m_beforeZoom.tMax - m_beforeZoom.tMin : m_manualTMax - m_manualTMin;
}

void ReportChart::undoZoom()
{
    if (!m_zoomed)
        return;
    m_valueAuto = m_beforeZoom.valueAuto;
    m_manualVMin = m_beforeZoom.vMin;
    m_manualVMax = m_beforeZoom.vMax;
    m_timeAuto = m_beforeZoom.timeAuto;
    m_manualTMin = m_beforeZoom.tMin;
    m_manualTMax = m_beforeZoom.tMax;
    subfooter = m_subfooterBeforeZoom;
    m_zoomed = false;
}
