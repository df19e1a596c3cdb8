#pragma once
#include "core/app/jobcontext.h"

#include <QString>

namespace lan {

// What the device tree's "Dodaj do pobierania cyklicznego" puts on the download schedule for a
// registered logger: the connection configuration named like the logger, its address, and as
// "ct" the network family that the description of the logger's type names ("UDP" or "TCP";
// nothing when the description names none).
struct DeviceTask
{
    enum class Problem {
        None,
        UnknownDevice, // no device with that number
        NoConnection,  // no connection configuration named like the device
    };
    Problem problem = Problem::None;
    QString name;
    QString address;
    QString ct;

    // Reads the database (a database error throws std::exception), "cfglan.ini" and the product
    // folder's "devices.xml".
    static DeviceTask forDevice(const app::JobContext &context, qint64 deviceId);
};

} // namespace lan
