/*
 * Draws a report's line chart, with its text blocks, axes, thresholds, value marks and cursor,
 * onto a QPainter. paint() first runs layout(), which finds the data's ranges, measures the text
 * and fixes the plot rectangle; the drawing methods then turn times and values into pixels from
 * that state. layout() and paint() go through the same text blocks with the same fonts, so a
 * change to a block's height belongs in both. Ranges and per-series reductions are kept until
 * dataChanged() drops them, so that call has to follow a change of the rows.
 */
#include "core/report/reportchart.h"

#include "core/app/formats.h"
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
// Sizes are in pixels, since the layout counts in pixels too: a size in points would grow with the
// resolution of the device, and the text would no longer fit the room measured for it.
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
constexpr double kPixelLimit = report::PixelMap::kLimit; // far outside any surface, still safe to draw to

// A value axis label: fixed decimals, or the short general form for numbers so large that
// every digit would make the label wider than the chart.
QString axisLabel(double v, int decimals, QChar mark)
{
    // QString::number writes a point whatever the locale, so the mark is put in afterwards: 1234.5
    // with one decimal and a comma gives "1234,5".
    return std::fabs(v) < 1e18 ? QString::number(v, 'f', decimals).replace(QLatin1Char('.'), mark)
                               : ReportText::general(v, mark);
}

} // namespace

// The leading '\r' gives the title an empty first line when it is split, which sets it apart from
// the time labels. layout() splits the text the same way and so reserves two lines.
ReportChart::ReportChart()
{
    //: Title of the chart's time axis
    timeTitle = QLatin1Char('\r') + tr("Czas");
}

void ReportChart::dataChanged()
{
    // Only marks the ranges and envelopes as stale; the next layout() makes them again, so several
    // changes in a row cost one pass over the rows.
    m_dataValid = false;
}

// Finds the lowest and highest time and value over the active series in one pass and builds an
// envelope for each of them. It returns at once while the data is valid, so repainting for a moved
// cursor doesn't read the rows again.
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
            // A row without a valid time is left out altogether, its value included: it has no
            // place on the chart and must not stretch the value axis.
            if (pt.t == SeriesRows::kInvalidTime)
                continue;
            // The time counts before the value is checked, so rows with a missing value still
            // widen the time range and a gap at either end of the data stays visible.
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
    // Without one finite value the axis runs from 0 to 1, so that an empty chart still has a scale
    // to draw.
    if (!anyV) {
        vmin = 0;
        vmax = 1;
    }
    usableRange(vmin, vmax, 1, 1);
    // Without any valid time the axis starts at the present moment and covers one day, 86400
    // seconds.
    if (!anyT) {
        tmin = double(SeriesRows::fromDateTime(QDateTime::currentDateTime()));
        tmax = tmin + 86400;
    }
    usableRange(tmin, tmax, 30, 30);
    // The list has one entry per series, inactive ones included, because drawSeries() looks an
    // envelope up by the series' index. An inactive series keeps an empty envelope, so switching
    // it on needs dataChanged() before it can be drawn.
    m_envelopes.assign(size_t(series.size()), report::SeriesEnvelope());
    for (int si = 0; si < series.size(); ++si)
        if (series[si].active && series[si].rows)
            m_envelopes[size_t(si)] = report::SeriesEnvelope(series[si].rows);
    setDataRange(vmin, vmax, tmin, tmax);
    m_dataValid = true;
}

static QStringList nonEmpty(const QStringList &lines, bool visible)
{
    // A hidden block counts as having no lines, so layout() reserves nothing for it and paint()
    // draws nothing, without a test of the flag in each loop.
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
        // An entry is a 30 pixel line sample, a gap of 6, the title and 16 pixels before the next
        // entry. With a width of 300 and entries of 120, two fill a row to 240 and the third,
        // which would reach 360, opens a second row.
        const int w = 30 + 6 + fm.horizontalAdvance(s.title) + 16;
        // The test for no rows yet lets the first entry open a row even when it is wider than the
        // whole legend.
        if (rows == 0 || x + w > width) {
            ++rows;
            x = 0;
        }
        x += w;
    }
    return rows * (fm.height() + 2);
}

// Takes the height of each text block off the surface, from the top and from the bottom, and gives
// the plot what remains. The order matters: the ranges must be known before the value labels can
// be measured, and their width decides where the plot begins.
void ReportChart::layout(const QSize &size)
{
    computeDataRange();
    m_size = size;
    const int w = size.width(), h = size.height();
    // The side margins are 1% of the width: 1000 pixels give a left edge of 10 and a right edge of
    // 990. paint() works them out by the same formula.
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
    // Room for the two rows of the time labels, date over time, and 6 pixels of spacing; paint()
    // starts the text below the plot at the same distance.
    bottom -= 2 * QFontMetrics(pixelFont(kTimeLabelPx)).lineSpacing() + 6;

    // Value range first: the label width depends on it.
    resolveRanges();

    int axisLeft = left;
    if (!valueAxisTitle().isEmpty())
        axisLeft += QFontMetrics(pixelFont(12, true)).lineSpacing() + 4;
    const QFontMetrics vfm(pixelFont(kValueLabelPx));
    const double step = niceValueStep();
    // The decimals follow the step between labels: whole numbers from a step of 1 up, one decimal
    // for steps such as 0.5 or 0.2.
    const int decimals = step >= 1 ? 0 : step >= 0.1 - 1e-12 ? 1 : 2;
    // Both ends of the axis are measured, as the lower one can be the wider text: "-20" needs more
    // room than "5".
    const int labelWidth = std::max(vfm.horizontalAdvance(axisLabel(valueMin(), decimals, decimalMark)),
                                    vfm.horizontalAdvance(axisLabel(valueMax(), decimals, decimalMark)))
                           + 8;
    axisLeft += labelWidth;
    // Time labels are centred on their grid lines, so half a label may stick out to the right of
    // the last one; the plot ends early enough to leave room for it.
    const int plotRight =
        right - QFontMetrics(pixelFont(kTimeLabelPx)).horizontalAdvance(QStringLiteral("00:00:00")) / 2;
    // On a surface too small for its texts the plot still keeps 11 pixels each way, as both
    // corners belong to a QRect. The scales divide by its extent, which must not become zero or
    // negative.
    const QRect plot(QPoint(axisLeft, top), QPoint(std::max(axisLeft + 10, plotRight), std::max(top + 10, bottom)));
    int margin = ChartRange::marginPixels(h, marginPercent);
    // Two margins must leave some height for the values. With a plot 100 pixels high and a margin
    // of 60, 120 is not below 99, so the margin becomes 98 / 2 = 49 and one pixel row of scale
    // remains.
    if (2 * margin >= plot.height() - 1)
        margin = std::max(0, (plot.height() - 2) / 2);
    setPlot(plot, margin);
}

// Gives the smallest step of the form 1, 2 or 5 times a power of ten that leaves about 30 pixels
// between labels. A span of 47 over 300 pixels asks for 4.7; the power is 1, so 1 and 2 are too
// small and the step is 5. The highest value must lie above the lowest, since the logarithm of
// zero has no finite value. Before the plot has a height, 300 is assumed.
double ReportChart::niceValueStep() const
{
    const double span = valueMax() - valueMin();
    const double target = span / std::max(2.0, (plotRect().height() > 0 ? plotRect().height() : 300) / 30.0);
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
    // From here on the coordinates start at 0,0 whatever the target's position, which is also how
    // layout() counts them.
    p.translate(target.topLeft());
    // Must come before any drawing: the plot rectangle, the ranges and the envelopes used below
    // are all brought up to date here for this size.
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
            const double at = yOfValue(v);
            if (std::isnan(at))
                return;
            // The clamp comes before the rounding: a threshold far outside a zoomed view can give
            // a coordinate too large for an int.
            const int yy = int(std::lround(std::clamp(at, -kPixelLimit, kPixelLimit)));
            p.drawLine(xMinPixel(), yy, xMaxPixel(), yy);
        };
        if (showLowerThreshold && !(lowerThreshold < valueMin()))
            line(lowerThreshold, lowerThresholdColor);
        if (showUpperThreshold && !(upperThreshold > valueMax()))
            line(upperThreshold, upperThresholdColor);
    }

    drawValueAxis(p);
    drawTimeAxis(p);

    p.save();
    // Markers and value marks near an edge reach beyond the plot, and the clip keeps them off the
    // axis labels and texts. The extra pixel takes in the outline, which a QRect draws at right()
    // + 1 and bottom() + 1.
    p.setClipRect(plotRect().adjusted(0, 0, 1, 1));
    for (int i = 0; i < series.size(); ++i)
        if (series[i].active && series[i].rows)
            drawSeries(p, series[i], i);
    p.restore();

    // Text blocks below the plot.
    int by = plotRect().bottom() + 6 + 2 * QFontMetrics(pixelFont(kTimeLabelPx)).lineSpacing();
    if (timeTitleVisible && !timeTitle.isEmpty()) {
        p.setFont(pixelFont(12, true));
        p.setPen(Qt::black);
        const int ls = QFontMetrics(pixelFont(12, true)).lineSpacing();
        for (const QString &line : timeTitle.split(QLatin1Char('\r'))) {
            p.drawText(QRect(plotRect().left(), by, plotRect().width(), ls), Qt::AlignHCenter | Qt::AlignVCenter, line);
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
    // Comes last so that the cross and its value box lie on top of everything else.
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
        // 36 is the 30 pixel sample with its gap of 6. drawText takes the baseline here, hence the
        // ascent added to the row's top.
        p.drawText(QPoint(x + 36, y + fm.ascent()), s.title);
        x += w;
    }
}

void ReportChart::drawValueAxis(QPainter &p) const
{
    const double step = niceValueStep();
    const int decimals = step >= 1 ? 0 : step >= 0.1 - 1e-12 ? 1 : 2;
    const QFontMetrics fm(pixelFont(kValueLabelPx));
    p.setFont(pixelFont(kValueLabelPx));
    // Allows at most about one tick per 8 pixels of scale, so 300 pixels give a limit of 38.
    const int maxTicks = std::max(2, (yMinPixel() - yMaxPixel()) / 8 + 1);
    for (const double v : ticks(valueMin(), valueMax(), step, maxTicks)) {
        const int yy = int(std::lround(yOfValue(v)));
        p.setPen(QPen(kGrid, 1, Qt::DotLine));
        p.drawLine(plotRect().left(), yy, plotRect().right(), yy);
        p.setPen(Qt::black);
        // Adding up steps can leave a tiny remainder where zero is meant, which could be printed
        // as "-0,0"; anything below a millionth of the step is written as zero.
        const QString t = axisLabel(std::fabs(v) < step * 1e-6 ? 0.0 : v, decimals, decimalMark);
        p.drawText(QRect(plotRect().left() - 4 - 200, yy - fm.height() / 2, 200, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    }
    p.setPen(Qt::black);
    p.drawLine(plotRect().left(), plotRect().top(), plotRect().left(), plotRect().bottom());
    p.drawRect(plotRect());
    if (const QString axisTitle = valueAxisTitle(); !axisTitle.isEmpty()) {
        p.save();
        p.setFont(pixelFont(12, true));
        const int ls = QFontMetrics(pixelFont(12, true)).lineSpacing();
        const int x = int(std::lround(m_size.width() * 0.01));
        p.translate(x, plotRect().center().y());
        // After the turn the painter's x axis runs up the page, so a rectangle as long as the plot
        // is high, centred on the origin, puts the title along the middle of the axis, read from
        // bottom to top.
        p.rotate(-90);
        p.drawText(QRect(-plotRect().height() / 2, 0, plotRect().height(), ls), Qt::AlignCenter, axisTitle);
        p.restore();
    }
}

// Picks the smallest step from the table whose labels don't touch, then decides for each tick
// whether its date is written. With a day over 800 pixels a pixel is 108 seconds; if a label needs
// 60 pixels, the step must reach 6480 seconds, so 7200 is taken, a label every two hours.
std::vector<ReportChart::TimeLabel> ReportChart::timeLabels() const
{
    const QFontMetrics fm(pixelFont(kTimeLabelPx));
    const Language language = Formats::language();
    // The labels' widths with a gap between neighbours. A date is written only where it changes,
    // so labels within a day need only the time's width and a day's report gets several.
    const int gap = 12;
    const int timeW = fm.horizontalAdvance(QStringLiteral("00:00:00")) + gap;
    const int dateW = fm.horizontalAdvance(Formats::date(QDate(2000, 12, 28), language)) + gap;
    const double span = timeMax() - timeMin();
    const double perPixel = span / std::max(1, plotRect().width() - 1);
    static const double steps[] = {1,     2,      5,      10,      15,      30,      60,       120,     300,
                                   600,   900,    1800,   3600,    7200,    10800,   14400,    21600,   43200,
                                   86400, 172800, 604800, 1209600, 2592000, 7776000, 15768000, 31536000};
    constexpr double day = 86400;
    // The longest step stands if none in the table is wide enough.
    double step = steps[std::size(steps) - 1];
    for (double s : steps) {
        // Dates change at most once a day, so for steps below a day it is a day's width that must
        // hold a date, not the step's.
        const bool datesApart = (s >= day ? s : day) / perPixel >= dateW;
        if (s / perPixel >= timeW && datesApart) {
            step = s;
            break;
        }
    }
    std::vector<TimeLabel> out;
    const int maxTicks = std::max(2, plotRect().width() / timeW + 2);
    double lastDateX = -1e9;
    QDate lastDate;
    for (const double t : ticks(timeMin(), timeMax(), step, maxTicks)) {
        const QDateTime at = ChartAxes::dateAt(t);
        const double x = xOfTime(t);
        // A date close behind the last one written would overlap it: the time alone says enough.
        const bool withDate = at.date() != lastDate && x - lastDateX >= dateW;
        if (withDate)
            lastDateX = x;
        // Remembered even when the date was not written: if a first label at 23:00 has its date
        // and midnight follows too closely, the later labels of the new day don't write it either.
        lastDate = at.date();
        out.push_back({t, withDate});
    }
    return out;
}

void ReportChart::drawTimeAxis(QPainter &p) const
{
    const QFontMetrics fm(pixelFont(kTimeLabelPx));
    p.setFont(pixelFont(kTimeLabelPx));
    // Date over time, the date in the language's form like every other date of the report.
    const Language language = Formats::language();
    const int labelW = fm.horizontalAdvance(Formats::date(QDate(2000, 12, 28), language)) + 16;
    for (const TimeLabel &label : timeLabels()) {
        const int x = int(std::lround(xOfTime(label.t)));
        p.setPen(QPen(kGrid, 1, Qt::DotLine));
        p.drawLine(x, plotRect().top(), x, plotRect().bottom());
        p.setPen(Qt::black);
        p.drawLine(x, plotRect().bottom(), x, plotRect().bottom() + 4);
        const QDateTime dt = ChartAxes::dateAt(label.t);
        const QRect r1(x - labelW, plotRect().bottom() + 5, 2 * labelW, fm.lineSpacing());
        if (label.withDate)
            p.drawText(r1, Qt::AlignHCenter | Qt::AlignTop, Formats::date(dt.date(), language));
        // The time keeps to the second row even when no date stands above it, so all times share
        // one line.
        p.drawText(r1.translated(0, fm.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop,
                   dt.time().toString(Formats::timeFormat()));
    }
}

QString ReportChart::valueAxisTitle() const
{
    const QString label = valueTitleVisible ? valueTitle.trimmed() : QString();
    QString unit;
    bool first = true;
    for (const ChartSeries &s : series) {
        if (!s.active)
            continue;
        const QString u = s.unit.trimmed();
        if (first)
            unit = u;
        else if (u != unit)
            unit.clear();
        first = false;
        // Once the unit is empty, through a mismatch or a series without one, no later series can
        // make it shared again.
        if (unit.isEmpty())
            break;
    }
    if (unit.isEmpty() || label.contains(unit))
        return label;
    return label.isEmpty() ? unit : label + QStringLiteral(" [") + unit + QLatin1Char(']');
}

// The scale from time and value to pixels, used for the lines and the marks alike so that marks
// sit on their points. A value range of 50 over 500 pixels makes ys 10 pixels per unit;
// yMinPixel() is the larger number because pixels count downwards.
report::PixelMap ReportChart::pixelMap() const
{
    report::PixelMap m;
    m.tMin = timeMin();
    m.x0 = plotRect().left();
    m.xs = (plotRect().right() - plotRect().left()) / (timeMax() - timeMin());
    m.vMin = valueMin();
    m.y0 = yMinPixel();
    m.ys = (yMinPixel() - yMaxPixel()) / (valueMax() - valueMin());
    return m;
}

void ReportChart::drawSeries(QPainter &p, const ChartSeries &s, int index) const
{
    // A series added since the envelopes were made has none yet and is not drawn until
    // dataChanged() and a new layout.
    if (size_t(index) >= m_envelopes.size())
        return;
    const report::SeriesEnvelope &envelope = m_envelopes[size_t(index)];
    const auto [begin, end] = envelope.inView(timeMin(), timeMax());
    if (begin >= end)
        return;
    p.setPen(QPen(s.color, s.lineWidth));
    p.setBrush(Qt::NoBrush);
    // The markers go where the reduced line has its corners: every point while the points are
    // apart, a column's first, lowest, highest and last value where many share a column.
    std::vector<QPointF> markers;
    // The area between the reduced line and a shown threshold, where the line is beyond it: it
    // follows the reduced line, so it costs what the line costs, whatever the number of rows.
    QPainterPath shading;
    // Areas of several lines share one path; under the odd-even rule, places covered twice would
    // come out as holes.
    shading.setFillRule(Qt::WindingFill);
    const bool shadeHi = shadeExcursions && showUpperThreshold, shadeLo = shadeExcursions && showLowerThreshold;
    const double yHi = shadeHi ? std::clamp(yOfValue(upperThreshold), -kPixelLimit, kPixelLimit) : 0;
    const double yLo = shadeLo ? std::clamp(yOfValue(lowerThreshold), -kPixelLimit, kPixelLimit) : 0;
    for (const QPolygonF &line : envelope.lines(pixelMap(), begin, end)) {
        if (s.showPoints)
            for (const QPointF &at : line)
                if (markers.empty() || markers.back() != at)
                    markers.push_back(at);
        if (shadeHi)
            report::SeriesEnvelope::addExcursionArea(shading, line, yHi, true);
        if (shadeLo)
            report::SeriesEnvelope::addExcursionArea(shading, line, yLo, false);
        // A value alone between two missing ones makes a line of no length, which draws nothing.
        if (std::all_of(line.cbegin(), line.cend(), [&](const QPointF &q) { return q == line.front(); }))
            p.drawPoint(line.front());
        else
            p.drawPolyline(line);
    }
    if (!shading.isEmpty()) {
        // Translucent, so the line and other series show through.
        QColor shade = s.color;
        // An alpha of 70 out of 255 is about 27% cover. The whole path is filled in one go, so
        // overlapping parts don't turn darker.
        shade.setAlpha(70);
        p.fillPath(shading, shade);
    }

    // Drawn after all lines and the shading, so that neither crosses a marker.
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
    const report::PixelMap map = pixelMap();
    auto px = [&](double t) { return map.x(t); };
    auto timeAtPixel = [&](double x) { return map.tMin + (x - map.x0) / map.xs; };
    const int every = std::max(1, s.drawEvery);
    // Rounds up to a multiple of the interval: with 5, position 7 gives 10 and 10 stays 10.
    auto onStep = [every](int i) { return (i + every - 1) / every * every; };
    // The first k-th point at or after the time of pixel x, and always past i.
    auto nextFrom = [&](int i, double x) {
        // Moving on by at least one interval guarantees that the loop ends, even if the search
        // finds a point close by. With an interval of 10, from position 20 and a find at 57, the
        // next position is 60.
        return std::max(i + every, onStep(report::SeriesEnvelope::firstAtTime(r, i + 1, end, timeAtPixel(x))));
    };

    p.setFont(pixelFont(10));
    const QFontMetrics fm(p.font());
    double freeFrom = -2 * kPixelLimit; // where the next mark's box may begin
    int missing = 0;
    for (int i = onStep(begin); i < end;) {
        // i counts in order of time; ascending() turns it into the row's place in the list.
        const SeriesPoint &pt = r.points()[size_t(r.ascending(i))];
        if (!report::SeriesEnvelope::drawable(pt)) {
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
        const QPointF at(px(double(pt.t)), map.y(pt.v));
        const QString text = markText(pt.v, index == 0 && s.firstSeriesMarks, decimalMark);
        const int tw = fm.horizontalAdvance(text);
        const QRectF box(at.x() - tw / 2.0 - 2, at.y() - 8 - fm.height(), tw + 4, fm.height());
        if (box.left() < freeFrom) {
            // Looks for the point where a box of this width would just fit: with room from 140 and
            // a text of 30, the centre must be at 157, as 157 - 15 - 2 is 140. The text found
            // there may be wider, so it is tested again.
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

// Draws the cross while the mouse is within the value scale, and the box with value and time only
// if cursorAt() can give them.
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
        const QString timeText = Formats::dateTime(time);
        const QString valueText = ReportText::fixed7(value, 3, decimalMark);
        p.setFont(pixelFont(11));
        const QFontMetrics fm(p.font());
        const int w = std::max(fm.horizontalAdvance(timeText), fm.horizontalAdvance(valueText));
        // Right of and below the cursor; where that would leave the plot, left of or above it.
        // (The outline of a QRect covers one pixel beyond its right() and bottom().)
        QRect box(QPoint(x + 4, y + 4), QPoint(x + w + 10, y + 38));
        if (box.right() + 1 > plotRect().right())
            box.moveRight(x - 5);
        if (box.bottom() + 1 > plotRect().bottom())
            box.moveBottom(y - 5);
        // Applied after the flips: in a plot smaller than the box the left and top edges win, so
        // the start of the text stays in the plot.
        box.moveLeft(std::max(box.left(), plotRect().left()));
        box.moveTop(std::max(box.top(), plotRect().top()));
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

void ReportChart::viewChanged(bool first)
{
    // Must happen before the subfooter is overwritten, and only at the first change: after several
    // zooms the saved lines are still those from before the first.
    if (first)
        m_subfooterBeforeZoom = subfooter;
    subfooter = QStringList{tr("Początek") + QStringLiteral(": ") + Formats::dateTime(dateAt(timeMin())),
                            //: The last time shown on the chart: "End: [date]"
                            tr("Koniec") + QStringLiteral(": ") + Formats::dateTime(dateAt(timeMax()))};
}

void ReportChart::viewUndone()
{
    // The lines may differ in number from the zoom's two, so the plot's height can change at the
    // next layout().
    subfooter = m_subfooterBeforeZoom;
}
