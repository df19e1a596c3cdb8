#pragma once
#include <QDateTime>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// One fetched row of a series statement: the time of `date` as seconds on the naive calendar
// (the database keeps local wall-clock texts without a zone) and `value` (NaN for NULL).
struct SeriesPoint
{
    qint64 t;
    double v;
};
static_assert(sizeof(SeriesPoint) == 16, "a fetched row must stay small");

// The rows one series statement returned, fetched once and kept in memory. The chart, the
// channel table, printing and CSV export all read these same rows. The columns are those of the
// statement: `date`, `d` (the group key text when grouped, else the time), `value` and `pid`.
class SeriesRows
{
public:
    static constexpr qint64 kInvalidTime = std::numeric_limits<qint64>::min();

    SeriesRows() = default;
    SeriesRows(qint64 pid, int aggregation, int aggregationTime, bool descending)
        : m_pid(pid), m_aggregation(aggregation), m_period(aggregationTime), m_descending(descending)
    {}

    std::vector<SeriesPoint> &points() { return m_points; }
    const std::vector<SeriesPoint> &points() const { return m_points; }
    int size() const { return int(m_points.size()); }
    qint64 pid() const { return m_pid; }
    bool grouped() const { return m_aggregation >= 1 && m_aggregation <= 3; }
    int period() const { return m_period; }
    // Rows are in the statement's order: newest first when it sorted descending.
    bool descending() const { return m_descending; }

    qint64 time(int row) const { return m_points[size_t(row)].t; }
    double value(int row) const { return m_points[size_t(row)].v; }
    bool isNull(int row) const { return std::isnan(m_points[size_t(row)].v); }
    QDateTime date(int row) const { return toDateTime(time(row)); }
    // The `d` column: the strftime group key when grouped, else the database date text.
    QString dText(int row) const;

    // Row index of the i-th point in ascending time, whatever the statement's order.
    int ascending(int i) const { return m_descending ? size() - 1 - i : i; }

    // "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" (midnight); kInvalidTime for anything else.
    static qint64 parseTime(const char *text, int length);
    static QDateTime toDateTime(qint64 t);
    static qint64 fromDateTime(const QDateTime &dt);

private:
    std::vector<SeriesPoint> m_points;
    qint64 m_pid = 0;
    int m_aggregation = 0;
    int m_period = 0;
    bool m_descending = false;
};
