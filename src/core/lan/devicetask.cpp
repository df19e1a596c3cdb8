/*
 * Builds a schedule entry for one registered logger by joining three sources: the database gives
 * its name and type, the connection table its address, and the device descriptions its transport.
 * The first missing link ends the search with a problem code.
 */
#include "core/lan/devicetask.h"

#include "core/db/database.h"
#include "core/db/devicelookup.h"
#include "core/lan/scheduletable.h"
#include "core/logfile/devicetypes.h"

namespace lan {

DeviceTask DeviceTask::forDevice(const app::JobContext &context, qint64 deviceId)
{
    DeviceTask task;
    // A context without a database ends as UnknownDevice too.
    const std::optional<DeviceLookup::Device> device =
        context.db ? DeviceLookup::find(context.db->connection(), deviceId) : std::nullopt;
    if (!device) {
        task.problem = Problem::UnknownDevice;
        return task;
    }
    task.name = device->name;
    const ScheduleTable table(context.folders.dataFolder);
    if (task.name.isEmpty() || !table.hasConnection(task.name)) {
        task.problem = Problem::NoConnection;
        return task;
    }
    task.address = table.connectionAddress(task.name);
    const auto description =
        DeviceTypes::FindDeviceNode(context.folders.productFolder + QStringLiteral("devices.xml"), device->type);
    // A type without a description or without Ethernet leaves ct empty, and that is not reported
    // as a problem.
    if (description && description->hasEthernet)
        task.ct = ScheduleTable::ctFor(description->ethernetIsUdp() ? DeviceTransport::Udp : DeviceTransport::Tcp);
    return task;
}

} // namespace lan
