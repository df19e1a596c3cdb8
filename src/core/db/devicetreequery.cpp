/*
 * Reads the device tree's rows through one join of devices and channels, and stores the report
 * flags. Each row that read() returns carries its channel's rowid, the key that setChannelReport
 * and channelExists take.
 */
#include "core/db/devicetreequery.h"

#include "core/db/database.h"
#include "core/db/sqlconnection.h"

QString DeviceTreeQuery::treeSql()
{
    // read() takes color, rowid and report by position (6, 7 and 8), so a column added or moved
    // here shifts what it reads.
    return QStringLiteral("SELECT deviceID, channel, d.name as devname, ch.name as chname, type, munit, "
                          "color, rowid, report From devices as d, channels as ch WHERE "
                          "d.deviceID=ch.devid  ORDER BY devname, type, deviceID ");
}

std::vector<DeviceTreeQuery::Row> DeviceTreeQuery::read(db::Connection &db)
{
    std::vector<Row> rows;
    db::Statement q(db, Database::utf8(treeSql()));
    while (q.executeStep()) {
        Row r;
        r.readIdentity(q);
        r.color = q.getColumn(6).getInt64();
        r.rowid = q.getColumn(7).getInt64();
        r.report = q.getColumn(8).getInt64() == 1;
        rows.push_back(std::move(r));
    }
    return rows;
}

void DeviceTreeQuery::setChannelReport(db::Connection &db, qint64 rowid, bool report)
{
    // The rowid is a number the program itself read from the table, written in decimal.
    const std::string sql = std::string("UPDATE \"main\".\"channels\" SET \"report\" = ") + (report ? "1" : "0")
                            + " WHERE  \"rowid\" = " + std::to_string(rowid);
    // A rowid that matches no channel updates no row and raises no error; channelExists is the way
    // to tell.
    db.exec(sql);
}

void DeviceTreeQuery::setAllReports(db::Connection &db, bool report)
{
    db.exec(report ? "UPDATE \"main\".\"channels\" SET \"report\" = 1"
                   : "UPDATE \"main\".\"channels\" SET \"report\" = 0");
}

bool DeviceTreeQuery::channelExists(db::Connection &db, qint64 rowid)
{
    db::Statement q(db, "SELECT 1 FROM channels WHERE rowid=:id");
    q.bind(":id", static_cast<int64_t>(rowid));
    return q.executeStep();
}
