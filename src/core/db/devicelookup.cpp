#include "core/db/devicelookup.h"

#include "core/db/database.h"

#include <SQLiteCpp/SQLiteCpp.h>

std::optional<DeviceLookup::Device> DeviceLookup::find(SQLite::Database &db, qint64 deviceId)
{
    SQLite::Statement q(db, "SELECT name, type FROM devices WHERE \"deviceID\"=:id");
    q.bind(":id", static_cast<int64_t>(deviceId));
    if (!q.executeStep())
        return std::nullopt;
    return Device{deviceId, Database::text(q.getColumn(0)), Database::text(q.getColumn(1))};
}
