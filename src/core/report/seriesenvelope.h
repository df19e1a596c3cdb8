#pragma once
#include "core/report/seriesrows.h"

#include <QPolygonF>

#include <memory>
#include <utility>
#include <vector>

class QPainterPath;

namespace report {

// Where a time and a value land on a surface: x = x0 + (t - tMin) * xs and y = y0 - (v - vMin) * ys,
// both kept within a million pixels of the origin so that painting stays safe far outside it.
struct PixelMap
{
    double tMin = 0, x0 = 0, xs = 1;
    double vMin = 0, y0 = 0, ys = 1;
    static constexpr double kLimit = 1e6;
    double x(double t) const;
    double y(double v) const;
};

// The per-pixel minimum/maximum reduction of one series: whatever the number of points, the
// line it gives has at most four corners per pixel column (the column's first, highest, lowest
// and last value), so every extreme reaches the picture and a repaint costs one pass over the
// points in view. Runs of 64 points are summarised once per data change: a run that falls within
// one column is taken from its summary instead of its points.
class SeriesEnvelope
{
public:
    static constexpr int kBucket = 64;

    SeriesEnvelope() = default;
    explicit SeriesEnvelope(std::shared_ptr<const SeriesRows> rows);

    // The positions [begin, end), in ascending time, of the points between tMin and tMax, with
    // one point on either side for the lines into and out of the view.
    std::pair<int, int> inView(double tMin, double tMax) const;
    // The reduced line of the points [begin, end) in ascending time: one polyline per stretch of
    // values, broken where a value is missing. A column's corners are at its whole pixel x.
    std::vector<QPolygonF> lines(const PixelMap &map, int begin, int end) const;

    // First position in [lo, hi), in ascending time, whose time is not before t (with after: is after t).
    static int firstAtTime(const SeriesRows &rows, int lo, int hi, double t, bool after = false);
    // Adds to area the parts between a reduced line and the horizontal line at yLimit where the
    // line lies beyond it: above it (smaller pixel y) when above is set, else below it. Every
    // piece runs in the same direction, so overlapping pieces never cancel under the winding rule.
    static void addExcursionArea(QPainterPath &area, const QPolygonF &line, double yLimit, bool above);
    // A point the chart can place: a known time and a finite value.
    static bool drawable(const SeriesPoint &pt);

private:
    struct Bucket
    {
        qint64 t0, t1;
        double first, last, min, max;
        bool usable;
    };
    std::shared_ptr<const SeriesRows> m_rows;
    std::vector<Bucket> m_buckets;
};

} // namespace report
