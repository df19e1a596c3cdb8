/*
 * Fetches the data of a report run and keeps it in memory. For each channel, fetch() reads the
 * series and then a separate statistics row, widens the overall extremes and appends one record;
 * computeSpan() then derives the time span from all records. reset() must come before a fetch into
 * a used run, because the extremes and the empty flag accumulate. markChannels() stands apart and
 * writes the stored report flags.
 */
#include "core/report/reportrun.h"

#include "core/db/databaseerror.h"
#include "core/db/sqlconnection.h"
#include "core/report/rawstatement.h"
#include "core/report/reportstatements.h"

// Writes one UPDATE per entry, for cleared ticks too, and leaves channels outside the list as they
// are. The result counts the ticked entries, not the rows changed.
int ReportRun::markChannels(db::Connection &db, const QList<ChannelTick> &ticks)
{
    int count = 0;
    for (const ChannelTick &t : ticks) {
        const QString sql =
            (t.ticked ? QStringLiteral("UPDATE \"main\".\"channels\" SET \"report\" = 1 WHERE  \"rowid\" = ")
                      : QStringLiteral("UPDATE \"main\".\"channels\" SET \"report\" = 0 WHERE  \"rowid\" = "))
            + QString::number(t.rowid);
        db.exec(sql.toStdString());
        if (t.ticked)
            ++count;
    }
    return count;
}

void ReportRun::reset()
{
    reportSeries.clear();
    yMinAll = kYMinReset;
    // Starts below any finite value, so the first maximum that fetch() reads replaces it.
    yMaxAll = -std::numeric_limits<double>::infinity();
    empty = true;
}

static void bindParams(db::Statement &q, const BuiltStatement &b)
{
    for (const auto &[name, value] : b.textParams)
        q.bind(name.toStdString().c_str(), value.toStdString());
}

std::shared_ptr<SeriesRows> ReportRun::fetchSeries(db::Connection &db, const ReportSettings &s, qint64 pid,
                                                   const QDateTime &now)
{
    const BuiltStatement b = ReportStatements::series(s, now, db.engine());
    RawStatement q(db, b.sql);
    q.bind(":pid", pid);
    for (const auto &[name, value] : b.textParams)
        q.bind(name.toUtf8().constData(), value);
    auto rows = std::make_shared<SeriesRows>(pid, s.aggregation, s.aggregationTime, s.sortTable);
    std::vector<SeriesPoint> &pts = rows->points();
    while (q.step()) {
        const db::Column date = q.column(0);
        const db::Column value = q.column(2);
        // A NULL becomes NaN rather than 0, so the row keeps its time and its place in the table
        // without passing for a measurement.
        const double v = value.isNull() ? std::numeric_limits<double>::quiet_NaN() : value.getDouble();
        pts.push_back(SeriesPoint{SeriesRows::parseTime(date.getText(), date.getBytes()), v});
    }
    // The rows stay in memory as long as the run holds them, so capacity left over from growing is
    // given up.
    pts.shrink_to_fit();
    return rows;
}

void ReportRun::fetch(db::Connection &db, const ReportSettings &settings, const QList<ReportChannel> &channels,
                      const QDateTime &now, const std::function<void()> &letEventsThrough)
{
    reportSeries.clear();
    reportSeries.reserve(channels.size());
    const QStringList names = ReportChannel::distinctNames(channels, settings.addDeviceName);
    for (const ReportChannel &ch : channels) {
        seriestable rec;
        rec.channel = ch;
        // The number of records already appended is the index of the current channel. This holds
        // because each pass appends exactly one record, even for a channel without rows.
        rec.displayName = names.at(reportSeries.size());
        // A statement that fails ends the run: a damaged or busy database must never pass for a
        // channel without values.
        rec.Q = fetchSeries(db, settings, ch.rowid, now);
        rec.c = rec.Q->size();
        if (rec.c > 0)
            empty = false;
        try {
            const BuiltStatement b = ReportStatements::statistics(settings, now, db.engine());
            db::Statement q(db, b.sql.toStdString());
            q.bind(":rowid", static_cast<int64_t>(ch.rowid));
            bindParams(q, b);
            // An aggregate over no rows still returns a row, with NULL as its minimum; the channel
            // then keeps its initial statistics and doesn't touch the overall extremes.
            if (q.executeStep() && !q.getColumn(1).isNull()) {
                const double mn = q.getColumn(1).getDouble();
                const double mx = q.getColumn(2).getDouble();
                if (mn < yMinAll)
                    yMinAll = mn;
                if (mx > yMaxAll)
                    yMaxAll = mx;
                if (rec.c > 0) {
                    rec.ymin = mn;
                    rec.ymax = mx;
                    rec.yavg = q.getColumn(3).getDouble();
                    rec.ysum = q.getColumn(4).getDouble();
                }
            }
        } catch (const std::exception &e) {
            // Rethrown with a translated description of the action, and the loop ends here:
            // channels after this one are not read.
            throw db::DatabaseError::from(e, tr("odczyt pomiarów z bazy danych"));
        }
        reportSeries.append(rec);
        if (letEventsThrough)
            letEventsThrough();
    }
    computeSpan(now);
}

void ReportRun::computeSpan(const QDateTime &now)
{
    // The span covers every series that has points; only a report without any point falls back
    // to the current time.
    qint64 first = SeriesRows::kInvalidTime, last = SeriesRows::kInvalidTime;
    for (const seriestable &rec : std::as_const(reportSeries)) {
        const SeriesRows &r = *rec.Q;
        // ascending() walks the rows by time whatever the table's sort order, so the first valid
        // time from the front is the earliest and the first from the back the latest. Series from
        // 08:00 to 09:00 and from 07:30 to 08:30 give a span from 07:30 to 09:00.
        for (int i = 0; i < r.size(); ++i) { // first valid time in ascending order
            const qint64 t = r.time(r.ascending(i));
            if (t == SeriesRows::kInvalidTime)
                continue;
            if (first == SeriesRows::kInvalidTime || t < first)
                first = t;
            break;
        }
        for (int i = r.size() - 1; i >= 0; --i) {
            const qint64 t = r.time(r.ascending(i));
            if (t == SeriesRows::kInvalidTime)
                continue;
            if (last == SeriesRows::kInvalidTime || t > last)
                last = t;
            break;
        }
    }
    // Testing first is enough: both loops look through the same rows, so either both found a valid
    // time or neither did.
    if (first == SeriesRows::kInvalidTime) {
        const qint64 n = SeriesRows::fromDateTime(now);
        first = last = n;
    }
    startTime = SeriesRows::toDateTime(first);
    endTime = SeriesRows::toDateTime(last);
}
