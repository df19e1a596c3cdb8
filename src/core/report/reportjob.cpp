#include "core/report/reportjob.h"

#include "core/app/msg.h"

#include <QSet>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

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
                                 bool withSummary, const std::function<void()> &letEventsThrough) const
{
    Result res;
    if (settings.effectiveRangeMode() == ReportSettings::FromTo && settings.to < settings.from) {
        res.outcome = Outcome::InvalidRange;
        res.message = Msg::tr("Data początku zakresu czasu poźniejsza od daty końca");
        return res;
    }
    try {
        const QList<ReportChannel> list = reportChannels(channels);
        if (list.isEmpty()) {
            res.outcome = Outcome::NoChannels;
            res.message = Msg::tr("Wybierz punkty do raportu");
            return res;
        }
        res.run.reportChannelCount = qint32(list.size());
        fetch(list, settings, now, res.run, letEventsThrough);
    } catch (const std::exception &e) {
        res.outcome = Outcome::Failed;
        res.message = QString::fromUtf8(e.what());
        return res;
    }
    if (withSummary) {
        res.summary = summary(channels, settings, now);
        if (res.summary->status != SummaryTable::Status::Done) {
            res.outcome = res.summary->status == SummaryTable::Status::NoChannels ? Outcome::NoChannels : Outcome::Failed;
            res.message = res.summary->message;
        }
    }
    return res;
}

} // namespace report
