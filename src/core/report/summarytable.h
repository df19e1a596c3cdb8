#pragma once
#include "core/report/reportrun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct SummaryChannel
{
    qint64 rowid;
    QString name;
    qint64 devid;
};

// The rows of the summary table, fetched into memory: "Data" and one value per channel.
class SummaryRows
{
public:
    QStringList columns;       // "Data" and the channels' names, told apart where two are alike
    QStringList data;          // the "Data" column
    std::vector<double> cells; // row-major, NaN where the channel has no value
    int rowCount() const { return int(data.size()); }
    int channelCount() const { return int(columns.size()) - 1; }
    double cell(int row, int channel) const { return cells[size_t(row) * size_t(channelCount()) + size_t(channel)]; }
};

// Builds and opens the summary statement: one row per time (or time group), one column per
// report channel, joined on time.
class SummaryTable
{
    Q_DECLARE_TR_FUNCTIONS(SummaryTable)

public:
    enum class Status { Done, NoChannels, InvalidRange, OpenFailed };
    struct Result
    {
        Status status = Status::Done;
        QString message; // translated; empty when done
        SummaryRows rows;
        QString sql;
    };

    // The statement text for the given channels, in list order.
    static QString statement(const QList<SummaryChannel> &channels, const ReportSettings &s, const QDateTime &now,
                             db::Engine engine);
    // Lists the given channels from the channels table (in its order), checks the range, builds
    // and runs the statement. Writes nothing. A database error gives OpenFailed with its text;
    // nothing is thrown.
    static Result build(db::Connection &db, const QList<qint64> &channels, const ReportSettings &s,
                        const QDateTime &now);
    // The channel name as a backtick-quoted identifier, without control characters: a NUL
    // would end the statement's text early.
    static QString quoteName(const QString &name);
};
