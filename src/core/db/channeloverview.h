#pragma once
#include "core/db/channelidentity.h"
#include "core/db/sqlconnection.h"

#include <QString>

#include <atomic>
#include <vector>

// The overview of the page "Baza pomiarów": one row per channel that has at least one
// measurement, with its device, its number of values and the first and last measurement time.
// It reads the whole "meas" table, so the page runs it in the background on a connection of
// its own (readFile) while the window stays usable.
class ChannelOverview
{
public:
    struct Row : ChannelIdentity
    {
        qint64 count = 0;
        QString first; // database date text
        QString last;
    };

    static QString sql();
    static std::vector<Row> read(db::Connection &db);
    // Opens the file read-only on a new connection, reads and closes. Safe on a worker thread.
    // Setting *cancel stops the query soon after. Throws db::SqlError on error, also
    // when cancelled.
    static std::vector<Row> readFile(const QString &path, const std::atomic_bool *cancel = nullptr);
};
