#pragma once
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

class Database;

namespace admin {

// One channel as the edit dialog and "kelvara-cli device edit" change it.
struct ChannelFields
{
    qint64 rowid = 0;
    QString name;
    QString unit;
    int color = 255; // 00BBGGRR
};

// A stored logger with its channels, in channel order.
struct DeviceFields
{
    qint64 id = 0;
    QString name;
    QString type;
    QList<ChannelFields> channels;
};

// Reading and changing a stored logger's name and its channels' names, units and colours.
// Names and units lose their control characters on the way in, as at registration.
class DeviceEdit
{
    Q_DECLARE_TR_FUNCTIONS(DeviceEdit)

public:
    explicit DeviceEdit(Database &db) : m_db(db) {}

    // The device, or nothing when it is not stored or cannot be read (error then says why).
    std::optional<DeviceFields> load(qint64 id, QString *error = nullptr);
    // Stores the device's name and every listed channel of that device, in one transaction:
    // all of it or nothing. Empty on success, else the reason.
    // The audit entry of a save names every field it changed, old and new; a save that changes
    // nothing writes none.
    QString save(const DeviceFields &device);

    // The reason the person gave, which the audit entry keeps; none when none was asked for.
    void setReason(std::optional<QString> reason) { m_reason = std::move(reason); }

private:
    Database &m_db;
    std::optional<QString> m_reason;
};

} // namespace admin
