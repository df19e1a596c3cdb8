/*
 * Binds the number, steps the query once and returns that first row, its name and type read
 * through Database::text, or nothing.
 */
#include "core/db/devicelookup.h"

#include "core/db/database.h"
#include "core/db/sqlconnection.h"

std::optional<DeviceLookup::Device> DeviceLookup::find(db::Connection &db, qint64 deviceId)
{
    db::Statement q(db, "SELECT name, type FROM devices WHERE \"deviceID\"=:id");
    q.bind(":id", static_cast<int64_t>(deviceId));
    if (!q.executeStep())
        return std::nullopt;
    return Device{deviceId, Database::text(q.getColumn(0)), Database::text(q.getColumn(1))};
}
