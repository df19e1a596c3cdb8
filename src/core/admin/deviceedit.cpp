#include "core/admin/deviceedit.h"

#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/db/devicelookup.h"
#include "core/db/sqlconnection.h"

namespace admin {

std::optional<DeviceFields> DeviceEdit::load(qint64 id, QString *error)
{
    if (error)
        error->clear();
    try {
        db::Connection &c = m_db.connection();
        const std::optional<DeviceLookup::Device> dev = DeviceLookup::find(c, id);
        if (!dev)
            return std::nullopt;
        DeviceFields d;
        d.id = id;
        d.name = dev->name;
        d.type = dev->type;
        db::Statement ch(c, "SELECT rowid, name, munit, color FROM channels WHERE \"devid\"=:id ORDER BY rowid");
        ch.bind(":id", int64_t(id));
        while (ch.executeStep())
            d.channels.append({ch.getColumn(0).getInt64(), Database::text(ch.getColumn(1)),
                               Database::text(ch.getColumn(2)), int(ch.getColumn(3).getInt64())});
        return d;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QString DeviceEdit::save(const DeviceFields &device)
{
    try {
        db::Connection &c = m_db.connection();
        db::Transaction t(c);
        db::Statement dev(c, "UPDATE devices SET name=:n WHERE \"deviceID\"=:id");
        dev.bind(":n", Database::utf8(TextUtils::withoutControlChars(device.name)));
        dev.bind(":id", int64_t(device.id));
        if (dev.exec() == 0)
            return tr("Brak urządzenia o numerze ID = %1").arg(device.id);
        // Only the device's own channels: a rowid of another device's channel changes nothing there.
        db::Statement ch(c, "UPDATE channels SET name=:n, munit=:u, color=:c WHERE rowid=:r AND devid=:id");
        for (const ChannelFields &f : device.channels) {
            ch.bind(":n", Database::utf8(TextUtils::withoutControlChars(f.name)));
            ch.bind(":u", Database::utf8(TextUtils::withoutControlChars(f.unit)));
            ch.bind(":c", f.color);
            ch.bind(":r", int64_t(f.rowid));
            ch.bind(":id", int64_t(device.id));
            if (ch.exec() == 0)
                return tr("Brak kanału %1 urządzenia o numerze ID = %2").arg(f.rowid).arg(device.id);
            ch.reset();
        }
        t.commit();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace admin
