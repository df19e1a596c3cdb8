/*
 * Copies columns 0 to 5 by position, so a reordered SELECT would fill the wrong fields without any
 * error.
 */
#include "core/db/channelidentity.h"

#include "core/db/database.h"
#include "core/db/sqlconnection.h"

void ChannelIdentity::readIdentity(const db::Statement &q)
{
    deviceId = q.getColumn(0).getInt64();
    channel = q.getColumn(1).getInt64();
    deviceName = Database::text(q.getColumn(2));
    channelName = Database::text(q.getColumn(3));
    type = Database::text(q.getColumn(4));
    unit = Database::text(q.getColumn(5));
}
