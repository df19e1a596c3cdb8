#pragma once
#include "core/report/reportrun.h"
#include "core/report/summarytable.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace SQLite { class Database; }

namespace report {

// A report run over an explicit list of channels: the report channel list, each channel's
// series and statistics fetched once, the time span and, when asked, the summary table. It
// only reads the database: the report flags (the desktop tree's ticks) are never written here.
// The report page stores its ticks and hands the ticked channels in; the command line hands in
// the channels its option names. Charts, tables, printing and exports read what run() returns.
class ReportJob
{
public:
    enum class Outcome { Done, NoChannels, InvalidRange, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Done;
        QString message;                        // translated; empty when done
        ReportRun run;                          // series, statistics, span
        std::optional<SummaryTable::Result> summary;
    };

    explicit ReportJob(SQLite::Database &db) : m_db(db) {}

    // The channels whose stored report flag is set, in the order the database keeps them.
    static QList<qint64> tickedChannels(SQLite::Database &db);
    // Every channel of the database.
    static QList<qint64> allChannels(SQLite::Database &db);

    // The report channel list: the given channels whose device exists, in the order SQLite
    // returns the channel list (every per-channel structure is indexed in that order).
    QList<ReportChannel> reportChannels(const QList<qint64> &channels) const;
    // Fetches series, statistics and span of the listed channels into run (reset first).
    // letEventsThrough is called between channels.
    void fetch(const QList<ReportChannel> &channels, const ReportSettings &settings, const QDateTime &now,
               ReportRun &run, const std::function<void()> &letEventsThrough = {}) const;
    // The summary table over the given channels.
    SummaryTable::Result summary(const QList<qint64> &channels, const ReportSettings &settings,
                                 const QDateTime &now) const;

    // Everything at once, for front ends without a window: checks the range, lists the
    // channels, fetches them and builds the summary table when withSummary is set.
    Result run(const QList<qint64> &channels, const ReportSettings &settings, const QDateTime &now, bool withSummary,
               const std::function<void()> &letEventsThrough = {}) const;

private:
    SQLite::Database &m_db;
};

} // namespace report
