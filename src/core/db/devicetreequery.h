#pragma once
#include "core/db/channelidentity.h"
#include "core/db/sqlconnection.h"

#include <QString>

#include <vector>

// The statements behind the device tree: the rows it is filled from, and the channels' report
// flags that its ticks store. They read "devices" and "channels" only, never "meas".
class DeviceTreeQuery
{
public:
    struct Row : ChannelIdentity
    {
        qint64 color = 255; // red + 256 * green + 65536 * blue
        qint64 rowid = 0;
        bool report = false;
    };

    // Every channel with its device, ordered by device name, type and identification number.
    // A device without channels and a channel without a device do not appear.
    static std::vector<Row> read(db::Connection &db);

    // The report flag of one channel.
    static void setChannelReport(db::Connection &db, qint64 rowid, bool report);
    // The report flag of every channel in the database, shown in the tree or not.
    static void setAllReports(db::Connection &db, bool report);
    static bool channelExists(db::Connection &db, qint64 rowid);

    static QString treeSql();
};
