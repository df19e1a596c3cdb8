#include "core/report/reportjob.h"

#include "core/app/msg.h"
#include "core/report/reportexcursions.h"

#include <QSet>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace report {

namespace {

QList<qint64> channelKeys(SQLite::Database &db, const char *sql)
{
    QList<qint64> keys;
    SQLite::Statement q(db, sql);
    while (q.executeStep())
        keys << q.getColumn(0).getInt64();
    return keys;
}

QString columnText(SQLite::Statement &q, int i)
{
    const SQLite::Column c = q.getColumn(i);
    return c.isNull() ? QString() : QString::fromUtf8(c.getText(), c.getBytes());
}

} // namespace

QList<qint64> ReportJob::tickedChannels(SQLite::Database &db)
{
    return channelKeys(db, "SELECT rowid FROM channels WHERE Report=1");
}

QList<qint64> ReportJob::allChannels(SQLite::Database &db)
{
    return channelKeys(db, "SELECT rowid FROM channels");
}

QList<ReportChannel> ReportJob::reportChannels(const QList<qint64> &channels) const
{
    // The report channel statement without its flag condition: the list is chosen by the
    // caller, and SQLite's order of the joined rows stays the report's channel order.
    const QSet<qint64> wanted(channels.begin(), channels.end());
    QList<ReportChannel> list;
    SQLite::Statement q(m_db, "SELECT rowid, devid, channel, munit, color,  channels.name as chname, devices.name as "
                              "dname, deviceID FROM channels, devices WHERE channels.devid=devices.deviceid");
    while (q.executeStep()) {
        const qint64 rowid = q.getColumn(0).getInt64();
        if (!wanted.contains(rowid))
            continue;
        ReportChannel ch;
        ch.rowid = rowid;
        ch.devid = q.getColumn(1).getInt64();
        ch.channel = q.getColumn(2).getInt();
        ch.munit = columnText(q, 3);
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
    Result res;
    res.limits = options.limits;
    auto refuse = [&res](Outcome outcome, const QString &message) {
        res.outcome = outcome;
        res.message = message;
        return res;
    };
    if (const QString why = settings.rangeProblem(); !why.isEmpty())
        return refuse(Outcome::InvalidRange, why);
    if (options.excursions)
        if (const QString why = ReportValidation::thresholdOrder(options.limits); !why.isEmpty())
            return refuse(Outcome::InvalidThresholds, why);
    try {
        const QList<ReportChannel> list = reportChannels(channels);
        if (list.isEmpty())
            return refuse(Outcome::NoChannels, Msg::tr("Wybierz punkty do raportu"));
        res.run.reportChannelCount = qint32(list.size());
        fetch(list, settings, now, res.run, options.letEventsThrough);
        if (options.excursions)
            res.excursions =
                ReportExcursions::compute(m_db, res.run, settings, options.limits, options.activationEnergy, now);
    } catch (const std::exception &e) {
        res.run.reset();
        return refuse(Outcome::Failed, QString::fromUtf8(e.what()));
    }
    res.series = chartSeries(res.run, options.chart);
    if (options.summary) {
        res.summary = summary(channels, settings, now);
        if (res.summary->status != SummaryTable::Status::Done) {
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
    for (int i = 0; i < run.reportSeries.size(); ++i) {
        const seriestable &rec = run.reportSeries[i];
        ChartSeries cs;
        cs.rows = rec.Q;
        cs.color = rec.channel.qcolor();
        cs.title = rec.displayName;
        cs.unit = rec.channel.munit;
        cs.showInLegend = true;
        cs.lineWidth = 1;
        cs.showPoints = chart.showPoint;
        cs.showMarks = chart.showValue;
        cs.drawEvery = std::max(1, chart.drawEvery);
        cs.circleMarkers = i == 0;
        cs.firstSeriesMarks = i == 0;
        cs.active = true;
        out.append(cs);
    }
    return out;
}

} // namespace report
