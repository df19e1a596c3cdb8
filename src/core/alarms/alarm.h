#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The alarms of the scheduled download: what is raised and cleared after a pass, and what the
// alarm log in the database keeps. Shared by the evaluation (core), the mail and desktop
// notices, the window's alarm list and kelvara-cli.
namespace alarms {

// One channel's alarm limits: a value below lower or above upper for longer than delayMinutes
// raises an alarm (a door opened for two minutes is not one). No limit on a side: nothing is
// watched there.
struct ChannelLimits
{
    qint64 pid = 0; // the channel's key (channels.rowid)
    std::optional<double> lower;
    std::optional<double> upper;
    int delayMinutes = 0;
    bool any() const { return lower.has_value() || upper.has_value(); }
};

enum class Kind {
    Limit,   // a channel outside its limits for longer than its delay
    Silent,  // a logger that did not answer, or whose files did not pass, for N passes in a row
    Battery, // the low-battery flag of a logger's files
    Stale,   // a channel without a new value for longer than the configured time
};

// One alarm of the log: raised once, cleared once, acknowledged once.
struct Alarm
{
    qint64 id = 0;
    Kind kind = Kind::Limit;
    qint64 deviceId = 0; // the logger's ID (devices.deviceID); 0 when not known
    qint64 pid = 0;      // the channel (Limit, Stale); 0 for a logger's alarm
    QString deviceName;  // as stored when raised
    QString channelName; // as stored when raised
    QString task;        // the download task (Silent)
    QString side;        // Limit: "upper" or "lower"
    double limit = 0;    // Limit: the limit crossed
    double extreme = 0;  // Limit: the highest (upper) or lowest (lower) value while outside
    QDateTime start;     // Limit: the first value outside; Stale: the last value
    QDateTime end;       // Limit: the first value back inside (invalid while open)
    QString reason;      // Silent: why the logger failed
    QDateTime raised;    // when the alarm was raised
    QDateTime cleared;   // invalid while open
    QString clearReason; // why it ended without a value saying so (a deletion); empty otherwise
    QDateTime acknowledged;
    QString acknowledgedBy; // the operating-system user
    bool open() const { return !cleared.isValid(); }
};

// What a pass changed.
struct Change
{
    enum Type { Raised, Cleared };
    Type type = Raised;
    Alarm alarm;
};

} // namespace alarms
