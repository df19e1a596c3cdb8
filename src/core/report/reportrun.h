#pragma once
#include "core/db/sqlconnection.h"
#include "core/report/reportchannel.h"
#include "core/report/reportsettings.h"
#include "core/report/seriesrows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <functional>
#include <limits>
#include <memory>

// A channel of the device tree and whether it is ticked for the report.
struct ChannelTick
{
    qint64 rowid;
    bool ticked;
};

// The record the report keeps per report channel, in report channel order.
struct seriestable
{
    std::shared_ptr<const SeriesRows> Q;           // the channel's fetched rows
    qint32 c = 0;                                  // number of rows Q returned
    double ymin = 0, ymax = 0, yavg = 0, ysum = 0; // raw statistics, valid only when c > 0
    ReportChannel channel;
    QString displayName;
};

// The state of the last report: each channel's series fetched once into memory with its
// statistics, the run-wide value range and the start and end times. report::ReportJob fills it.
class ReportRun
{
    Q_DECLARE_TR_FUNCTIONS(ReportRun)

public:
    static constexpr double kYMinReset = 1.7e308;

    // Stores every tick in the channels' report flag; returns how many were ticked. Only the
    // report page does this (the flags are its tree's ticks); the report job never writes them.
    static int markChannels(db::Connection &db, const QList<ChannelTick> &ticks);

    // Releases the previous report's rows and resets the run-wide values.
    void reset();
    // Builds, opens and fetches each channel's series and statistics statements. Errors of one
    // channel leave that channel empty and do not stop the run. letEventsThrough is called
    // between channels (the caller throttles it).
    void fetch(db::Connection &db, const ReportSettings &settings, const QList<ReportChannel> &channels,
               const QDateTime &now, const std::function<void()> &letEventsThrough = {});

    QList<seriestable> reportSeries;
    qint32 reportChannelCount = 0;
    double yMinAll = kYMinReset;
    double yMaxAll = -std::numeric_limits<double>::infinity();
    bool empty = true;
    // Span of all series' points; both the current time when series 0 has no point.
    QDateTime startTime, endTime;

    // Fetches the rows of one series statement; throws db::SqlError on a database error.
    static std::shared_ptr<SeriesRows> fetchSeries(db::Connection &db, const ReportSettings &s, qint64 pid,
                                                   const QDateTime &now);

private:
    void computeSpan(const QDateTime &now);
};
