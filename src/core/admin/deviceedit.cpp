/*
 * Reads a logger with its channels into one DeviceFields value and writes an edited one back. A
 * save loads the stored state first, updates the device row and then each listed channel row,
 * compares old with new field by field, and appends one audit entry, all in a single transaction
 * on the shared connection. The type is only read: a save neither stores nor compares it. Database
 * exceptions don't leave these methods; they come back as text.
 */
#include "core/admin/deviceedit.h"

#include "core/app/textutils.h"
#include "core/audit/auditlog.h"
#include "core/db/database.h"
#include "core/db/devicelookup.h"
#include "core/db/sqlconnection.h"

namespace admin {

std::optional<DeviceFields> DeviceEdit::load(qint64 id, QString *error)
{
    // Cleared first, so an empty error beside an empty result means the device is not stored,
    // while a filled one means the read failed.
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

namespace {

// "name=Chłodnia" lines of the fields that differ, old and new.
void differences(const DeviceFields &was, const DeviceFields &now, QStringList &old, QStringList &changed)
{
    auto field = [&](const QString &name, const QString &a, const QString &b) {
        if (a == b)
            return;
        old << name + QLatin1Char('=') + a;
        changed << name + QLatin1Char('=') + b;
    };
    field(QStringLiteral("name"), was.name, now.name);
    for (const ChannelFields &f : now.channels)
        for (const ChannelFields &w : was.channels)
            if (w.rowid == f.rowid) {
                const QString channel = QStringLiteral("channel %1 ").arg(f.rowid);
                field(channel + QStringLiteral("name"), w.name, f.name);
                field(channel + QStringLiteral("unit"), w.unit, f.unit);
                field(channel + QStringLiteral("color"), QString::number(w.color), QString::number(f.color));
            }
}

} // namespace

QString DeviceEdit::save(const DeviceFields &device)
{
    try {
        db::Connection &c = m_db.connection();
        db::Transaction t(c);
        // What is stored before, as the entry tells it: the texts as they will be stored.
        DeviceFields now = device;
        now.name = TextUtils::withoutControlChars(now.name);
        for (ChannelFields &f : now.channels) {
            f.name = TextUtils::withoutControlChars(f.name);
            f.unit = TextUtils::withoutControlChars(f.unit);
        }
        // Must run before the updates: read afterwards, the old state would equal the new one and
        // no difference would be found.
        const std::optional<DeviceFields> was = load(device.id);
        db::Statement dev(c, "UPDATE devices SET name=:n WHERE \"deviceID\"=:id");
        dev.bind(":n", Database::utf8(TextUtils::withoutControlChars(device.name)));
        dev.bind(":id", int64_t(device.id));
        // A row count of zero means no device has this number. Returning here, as from the channel
        // loop below, skips the commit.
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
            // One unmatched channel ends the whole save, so the name and the channels already
            // updated before it are not kept either.
            if (ch.exec() == 0)
                return tr("Brak kanału %1 urządzenia o numerze ID = %2").arg(f.rowid).arg(device.id);
            // The statement is prepared once and run for each channel; it has to be reset before
            // it takes the next channel's values.
            ch.reset();
        }
        QStringList old, changed;
        if (was)
            differences(*was, now, old, changed);
        if (!changed.isEmpty())
            audit::AuditLog(c).append({QStringLiteral("device.edit"), QStringLiteral("logger %1").arg(device.id),
                                       old.join(QLatin1Char('\n')), changed.join(QLatin1Char('\n')), m_reason});
        // The entry is appended before this commit, so the edit and its record are stored
        // together.
        t.commit();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace admin
