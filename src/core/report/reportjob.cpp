/*
 * Turns channel rowids into a complete report result. run() makes its checks, resolves the rowids
 * to channel records, fetches their series and statistics, computes the excursions when asked and
 * derives the chart's series. The order that reportChannels() returns carries through the run and
 * the chart's series, so one index means the same channel in both. The summary table is built last
 * by queries of its own from the caller's rowids. An unmet check or a failed fetch ends the run
 * early with an outcome and a message.
 */
#include "core/report/reportjob.h"

#include "core/db/sqlconnection.h"
#include "core/db/sqldialect.h"
#include "core/report/reportexcursions.h"

#include <QSet>

#include <algorithm>

namespace report {

namespace {

// The text that scanOrder() gives for the engine goes directly behind sql, so sql must end where
// such a clause may follow, and its column 0 must be the key.
QList<qint64> channelKeys(db::Connection &db, const char *sql)
{
    QList<qint64> keys;
    db::Statement q(db, QLatin1String(sql) + db::dialect::scanOrder(db.engine(), "rowid"));
    while (q.executeStep())
        keys << q.getColumn(0).getInt64();
    return keys;
}

// NULL gives a null string. The length comes from the column's byte count, not from a search for a
// terminating zero.
QString columnText(db::Statement &q, int i)
{
    const db::Column c = q.getColumn(i);
    return c.isNull() ? QString() : QString::fromUtf8(c.getText(), c.getBytes());
}

// Colours far apart from each other, for a series whose stored colour an earlier one has.
const QList<QColor> &spareColours()
{
    static const QList<QColor> colours{QColor(0, 0, 255),   QColor(0, 128, 0),     QColor(255, 0, 0),
                                       QColor(255, 128, 0), QColor(128, 0, 128),   QColor(0, 128, 128),
                                       QColor(128, 64, 0),  QColor(0, 0, 0),       QColor(255, 0, 255),
                                       QColor(0, 192, 0),   QColor(128, 128, 128), QColor(0, 0, 128)};
    return colours;
}

// Collects the stored colours of all series before handing out any, since a replacement must also
// avoid the colours of later series. With red, red and blue stored, the second series skips the
// spare blue, which the third one owns, and gets (0, 128, 0); the third keeps its blue.
QList<QColor> distinctColours(const QList<seriestable> &series)
{
    QList<QColor> stored, out;
    for (const seriestable &s : series)
        stored << s.channel.qcolor();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        QColor c = stored.at(i);
        if (out.contains(c)) {
            // The first spare colour that no series has, stored or given; past the spares, a
            // hue of its own.
            c = QColor::fromHsv(int((i * 137) % 360), 255, 200);
            // The hue set above survives only when none of the twelve spares is free. For i = 12
            // it is 12 * 137 % 360 = 204; as 137 and 360 share no factor, a hue comes back only
            // after 360 positions.
            for (const QColor &spare : spareColours())
                if (!stored.contains(spare) && !out.contains(spare)) {
                    c = spare;
                    break;
                }
        }
        out << c;
    }
    return out;
}

} // namespace

QList<qint64> ReportJob::tickedChannels(db::Connection &db)
{
    return channelKeys(db, "SELECT rowid FROM channels WHERE Report=1");
}

QList<qint64> ReportJob::allChannels(db::Connection &db)
{
    return channelKeys(db, "SELECT rowid FROM channels");
}

QList<ReportChannel> ReportJob::reportChannels(const QList<qint64> &channels) const
{
    // The report channel statement without its flag condition: the list is chosen by the
    // caller, and SQLite's order of the joined rows stays the report's channel order.
    const QSet<qint64> wanted(channels.begin(), channels.end());
    QList<ReportChannel> list;
    // The join drops channels without a matching device. The column numbers read below follow the
    // order of this SELECT list, so both must change together.
    db::Statement q(m_db, QStringLiteral("SELECT rowid, devid, channel, munit, color,  channels.name as chname, "
                                         "devices.name as dname, deviceID FROM channels, devices WHERE "
                                         "channels.devid=devices.deviceid")
                              + db::dialect::scanOrder(m_db.engine(), "channels.rowid"));
    while (q.executeStep()) {
        const qint64 rowid = q.getColumn(0).getInt64();
        // A rowid given twice still yields one entry, and one that the database doesn't have is
        // ignored.
        if (!wanted.contains(rowid))
            continue;
        ReportChannel ch;
        ch.rowid = rowid;
        ch.devid = q.getColumn(1).getInt64();
        ch.channel = q.getColumn(2).getInt();
        ch.munit = columnText(q, 3);
        // Read as 64 bits and then narrowed, so a colour stored above the signed 32-bit range,
        // such as 4278190335, keeps its bits.
        ch.color = quint32(q.getColumn(4).getInt64());
        ch.chname = columnText(q, 5);
        ch.dname = columnText(q, 6);
        ch.deviceID = q.getColumn(7).getInt64();
        list.append(ch);
    }
    return list;
}

void ReportJob::fetch(const QList<ReportChannel> &channels, const ReportSettings &settings, const QDateTime &now,
                      ReportRun &run, const std::function<void()> &letEventsThrough) const
{
    // ReportRun::fetch() only widens the overall extremes and never sets the empty flag back, so
    // figures of an earlier run would leak in without this.
    run.reset();
    run.fetch(m_db, settings, channels, now, letEventsThrough);
}

SummaryTable::Result ReportJob::summary(const QList<qint64> &channels, const ReportSettings &settings,
                                        const QDateTime &now) const
{
    return SummaryTable::build(m_db, channels, settings, now);
}

ReportJob::Result ReportJob::run(const QList<qint64> &channels, const ReportSettings &settings, const QDateTime &now,
                                 const Options &options) const
{
    // A report reads every value of its range: the longer bound of whole-table work.
    const db::LongStatements reading(m_db);
    Result res;
    res.limits = options.limits;
    // Returns a copy of res as filled so far, so a refused report still carries the limits it was
    // asked with.
    auto refuse = [&res](Outcome outcome, const QString &message) {
        res.outcome = outcome;
        res.message = message;
        return res;
    };
    // Both checks need only the settings and options, so they come before the first query. Crossed
    // thresholds matter only when excursions are asked for.
    if (const QString why = settings.rangeProblem(); !why.isEmpty())
        return refuse(Outcome::InvalidRange, why);
    if (options.excursions)
        if (const QString why = ReportValidation::thresholdOrder(options.limits); !why.isEmpty())
            return refuse(Outcome::InvalidThresholds, why);
    try {
        const QList<ReportChannel> list = reportChannels(channels);
        if (list.isEmpty())
            return refuse(Outcome::NoChannels, tr("Wybierz punkty do raportu"));
        res.run.reportChannelCount = qint32(list.size());
        fetch(list, settings, now, res.run, options.letEventsThrough);
        if (options.excursions)
            res.excursions =
                ReportExcursions::compute(m_db, res.run, settings, options.limits, options.activationEnergy, now);
    } catch (const std::exception &e) {
        // A failure may come after some channels have been fetched; their series are dropped so
        // that the caller doesn't take a partial run for a report.
        res.run.reset();
        return refuse(Outcome::Failed, QString::fromUtf8(e.what()));
    }
    res.series = chartSeries(res.run, options.chart);
    if (options.summary) {
        res.summary = summary(channels, settings, now);
        if (res.summary->status != SummaryTable::Status::Done) {
            // A summary that isn't done changes the outcome and message only: the series,
            // statistics and excursions already in res stay there.
            res.outcome =
                res.summary->status == SummaryTable::Status::NoChannels ? Outcome::NoChannels : Outcome::Failed;
            res.message = res.summary->message;
        }
    }
    return res;
}

ReportJob::Result ReportJob::run(const QList<qint64> &channels, const ReportSettings &settings,
                                 const QDateTime &now) const
{
    return run(channels, settings, now, Options());
}

QList<ChartSeries> ReportJob::chartSeries(const ReportRun &run, const ChartSettings &chart)
{
    QList<ChartSeries> out;
    const QList<QColor> colours = distinctColours(run.reportSeries);
    for (int i = 0; i < run.reportSeries.size(); ++i) {
        const seriestable &rec = run.reportSeries[i];
        ChartSeries cs;
        cs.rows = rec.Q;
        cs.color = colours.at(i);
        cs.title = rec.displayName;
        cs.unit = rec.channel.munit;
        cs.showInLegend = true;
        cs.lineWidth = 1;
        cs.showPoints = chart.showPoint;
        cs.showMarks = chart.showValue;
        // A spacing of zero or less counts as 1.
        cs.drawEvery = std::max(1, chart.drawEvery);
        cs.circleMarkers = i == 0;
        cs.firstSeriesMarks = i == 0;
        cs.active = true;
        out.append(cs);
    }
    return out;
}

} // namespace report
