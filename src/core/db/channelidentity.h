#pragma once
#include "core/db/sqlconnection.h"

#include <QString>

// A channel as the device tree and the database overview list it: its device's number and name,
// its own number and name, the device type and the unit. The statements behind both lists
// select these six columns first, in this order.
struct ChannelIdentity
{
    qint64 deviceId = 0;
    qint64 channel = 0;
    QString deviceName;
    QString channelName;
    QString type;
    QString unit;

    // Fills these fields from the first six columns of the statement's current row.
    void readIdentity(const db::Statement &q);
};
