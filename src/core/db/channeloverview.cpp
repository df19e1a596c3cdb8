#include "core/db/channeloverview.h"

#include "core/db/database.h"
#include "core/db/sqlconnection.h"

QString ChannelOverview::sql()
{
    // The values are counted per channel straight from the key of "meas" first (a count needs
    // no comparison of dates), the first and last time of each counted channel are single
    // look-ups at the two ends of its key range, and the few channel and device names are
    // joined afterwards. Joining the names to every value and comparing every date, as one
    // grouping over the joined rows does, made the query many times slower than a bare count.
    // A channel without values or without its device is not listed.
    return QStringLiteral(
        "SELECT devid, channel, devices.name as dname, channels.name as chanme, type, munit,\n"
        "(SELECT min(date) FROM meas WHERE pid=m.pid) as first, (SELECT max(date) FROM meas WHERE pid=m.pid) as last,\n"
        "m.countmeas as countmeas\n"
        "FROM (SELECT pid, count(*) as countmeas FROM meas GROUP BY pid) AS m\n"
        "JOIN channels ON channels.rowid=m.pid JOIN devices ON devices.deviceID=channels.devid\n"
        "ORDER BY devid, channel");
}

std::vector<ChannelOverview::Row> ChannelOverview::read(db::Connection &db)
{
    std::vector<Row> rows;
    db::Statement q(db, Database::utf8(sql()));
    while (q.executeStep()) {
        Row r;
        r.readIdentity(q);
        r.count = q.getColumn("countmeas").getInt64();
        r.first = Database::text(q.getColumn("first"));
        r.last = Database::text(q.getColumn("last"));
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<ChannelOverview::Row> ChannelOverview::readFile(const QString &path, const std::atomic_bool *cancel)
{
    auto db = Database::openConnection(path, true);
    if (cancel)
        db->setCancelFlag(cancel);
    return read(*db);
}
