#pragma once
#include "core/db/sqlconnection.h"

#include <QString>

#include <optional>

// One logger's row of "devices", looked up by its identification number.
class DeviceLookup
{
public:
    struct Device
    {
        qint64 deviceId = 0;
        QString name;
        QString type;
    };

    // Nothing when no device has that number; a database error throws (std::exception).
    static std::optional<Device> find(db::Connection &db, qint64 deviceId);
};
