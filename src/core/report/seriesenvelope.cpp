/*
 * Reduces a time series to a few corners per pixel column and builds the filled areas where such a
 * line passes a limit. The constructor summarises runs of points once; a caller then gets a range
 * of positions from inView and passes it to lines with a PixelMap, and each resulting polyline can
 * go to addExcursionArea. Positions count in ascending time throughout and are translated to row
 * indexes by SeriesRows::ascending. The summaries describe the rows as they were at construction,
 * so changed rows need a new envelope.
 */
#include "core/report/seriesenvelope.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace report {

// The clamp also keeps a finite result small enough for lines to convert its floor to int.
double PixelMap::x(double t) const
{
    return std::clamp(x0 + (t - tMin) * xs, -kLimit, kLimit);
}

double PixelMap::y(double v) const
{
    return std::clamp(y0 - (v - vMin) * ys, -kLimit, kLimit);
}

bool SeriesEnvelope::drawable(const SeriesPoint &pt)
{
    return pt.t != SeriesRows::kInvalidTime && std::isfinite(pt.v);
}

// Binary search over ascending positions, so the times must already be in order. It returns hi
// when no position qualifies.
int SeriesEnvelope::firstAtTime(const SeriesRows &r, int lo, int hi, double t, bool after)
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

SeriesEnvelope::SeriesEnvelope(std::shared_ptr<const SeriesRows> rows) : m_rows(std::move(rows))
{
    // Short series are drawn point by point; the summaries pay off from a few thousand points.
    if (!m_rows || m_rows->size() < 16 * kBucket)
        return;
    const SeriesRows &r = *m_rows;
    // The division drops an incomplete last run: 1100 points give 17 buckets, and the last 12
    // points are handled one by one in lines.
    m_buckets.resize(size_t(r.size() / kBucket));
    for (size_t k = 0; k < m_buckets.size(); ++k) {
        Bucket b{0, 0, 0, 0, 0, 0, true};
        for (int j = 0; j < kBucket; ++j) {
            const SeriesPoint &pt = r.points()[size_t(r.ascending(int(k) * kBucket + j))];
            // A single undrawable point rules out the whole run, because lines must see its points
            // to skip them or to break the line there.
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
        m_buckets[k] = b;
    }
}

std::pair<int, int> SeriesEnvelope::inView(double tMin, double tMax) const
{
    if (!m_rows)
        return {0, 0};
    const SeriesRows &r = *m_rows;
    const int n = r.size();
    // With times 10, 20, 30, 40 and a view of 15 to 30, the searches find 1 and 3; widened by one
    // on each side and clamped, the range is [0, 4).
    const int begin = std::max(0, firstAtTime(r, 0, n, tMin) - 1);
    const int end = std::min(n, firstAtTime(r, begin, n, tMax, true) + 1);
    return {begin, end};
}

std::vector<QPolygonF> SeriesEnvelope::lines(const PixelMap &map, int begin, int end) const
{
    std::vector<QPolygonF> out;
    if (!m_rows)
        return out;
    const SeriesRows &r = *m_rows;
    QPolygonF line;
    bool open = false;
    int col = 0;
    double firstY = 0, lastY = 0, minY = 0, maxY = 0;
    auto flushColumn = [&]() {
        if (!open)
            return;
        // The order first, highest, lowest, last joins the column to its neighbours at the values
        // where the series enters and leaves it. The two middle corners are left out when the
        // column has a single height.
        line << QPointF(col, firstY);
        if (minY != firstY || maxY != firstY)
            line << QPointF(col, minY) << QPointF(col, maxY);
        line << QPointF(col, lastY);
        open = false;
    };
    auto flushLine = [&]() {
        flushColumn();
        if (!line.isEmpty())
            out.push_back(std::move(line));
        line = QPolygonF();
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
    for (int i = std::max(0, begin); i < std::min(end, r.size()); ++i) {
        // A summary stands for its whole run, so it is used only from the run's first position and
        // when the run ends within the requested range.
        if (i % kBucket == 0 && i + kBucket <= end && size_t(i / kBucket) < m_buckets.size()) {
            const Bucket &b = m_buckets[size_t(i / kBucket)];
            const int c = int(std::floor(map.x(double(b.t0))));
            if (b.usable && c == int(std::floor(map.x(double(b.t1))))) {
                // Pixel y grows downwards, so the largest value gives the top and the smallest the
                // bottom.
                add(c, map.y(b.first), map.y(b.max), map.y(b.min), map.y(b.last));
                // The loop's own increment adds the last step of the 64.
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
        const double y = map.y(pt.v);
        add(int(std::floor(map.x(double(pt.t)))), y, y, y, y);
    }
    flushLine();
    return out;
}

void SeriesEnvelope::addExcursionArea(QPainterPath &area, const QPolygonF &line, double yLimit, bool above)
{
    auto beyond = [&](double y) { return above ? y < yLimit : y > yLimit; };
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], b = line[i];
        const bool inA = beyond(a.y()), inB = beyond(b.y());
        // A vertical segment encloses no area, and skipping it also leaves each piece a clear
        // left-to-right direction.
        if ((!inA && !inB) || a.x() == b.x())
            continue;
        QPointF from = a, to = b;
        if (inA != inB) {
            // From (0, 10) to (10, 30) with yLimit 20, xc is 0 + 10 * 10 / 20 = 5. The divisor
            // cannot be zero, as the two ends lie on different sides of the limit.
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

} // namespace report
