#pragma once
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;
class TinifilePlus;
struct ReportSettings;

namespace admin {

// One stored logger as the device list shows it.
struct DeviceSummary
{
    qint64 id = 0;
    QString type;
    QString name;
    int channels = 0;
    qint64 values = 0;
};

// The outcome of a deletion: ok, or the database's own error text.
struct DeletionResult
{
    bool ok = true;
    QString error;
    qint64 valuesDeleted = 0;
    int channelsDeleted = 0;
    int devicesDeleted = 0;
    int alarmsEnded = 0; // open alarms the deletion made moot, ended with the reason
};

// Which measurements of a channel a deletion takes: all of them, or those between two
// database date texts (both ends included).
struct MeasurementRange
{
    bool all = true;
    QString from;
    QString to;

    // ReportSettings::rangeAt(now) as database date texts.
    static MeasurementRange fromReportSettings(const ReportSettings &s, const QDateTime &now);
};

// Deleting devices, channels and measurements. Each call runs in one transaction: it either
// deletes everything it was asked to or nothing, so no measurement is ever left without its
// channel nor a channel without its device. The same transaction ends the alarms the deletion
// makes moot (alarms::AlarmStore), so none is left open for what is gone, and writes its audit
// entry, with every deleted value in the history.
class DeviceDeletion
{
    Q_DECLARE_TR_FUNCTIONS(DeviceDeletion)

public:
    explicit DeviceDeletion(Database &db) : m_db(db) {}

    // Every device with its channel count and stored values, by device number.
    QList<DeviceSummary> listDevices();
    // The device's name, or an empty string when no such device is stored.
    bool deviceExists(qint64 id, QString *name = nullptr);

    // The device, its channels and their measurements; then its download task (the section of
    // "timetable.ini" named like the device) when schedule is given.
    DeletionResult deleteDevice(qint64 id, TinifilePlus *schedule);
    // Every device, channel and measurement, and the whole download schedule.
    DeletionResult deleteAllDevices(TinifilePlus *schedule);
    // The measurements of the channels (by rowid) within the range.
    DeletionResult deleteMeasurements(const QList<qint64> &channelRowids, const MeasurementRange &range);

    // The channels ticked for reports, or every channel.
    QList<qint64> reportChannels();
    QList<qint64> allChannels();

    // The reason the person gave, which the audit entry of each deletion keeps; none when none
    // was asked for.
    void setReason(std::optional<QString> reason) { m_reason = std::move(reason); }

private:
    Database &m_db;
    std::optional<QString> m_reason;
};

// Removes a device's download task from the schedule: the section named like the device.
// The schedule window and the deletion of a device share this one place.
void removeScheduleTask(TinifilePlus &schedule, const QString &deviceName);

} // namespace admin
