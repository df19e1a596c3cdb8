#pragma once
#include "core/alarm/alarm.h"
#include "core/db/sqlconnection.h"

#include <QList>

#include <optional>

namespace alarms {

// The kind as the log stores it ("limit", "silent", "battery", "stale").
QString kindKey(Kind kind);
Kind kindFromKey(const QString &key);

// The alarm tables in the measurement database (the file or the server), beside the program's
// own tables, which stay as they are: the channels' limits and the alarm log. The tables are
// made on first use. Every call throws db::SqlError (a read-only role, a busy database).
class AlarmStore
{
public:
    explicit AlarmStore(db::Connection &connection);

    // Creates the alarm tables when missing.
    void ensureTables();

    // The limits of one channel (no limit when none are stored), of every channel with any.
    ChannelLimits limits(qint64 pid);
    QList<ChannelLimits> allLimits();
    // Stores a channel's limits; limits without any side remove them.
    void setLimits(const ChannelLimits &limits);

    // The log, newest first: every alarm raised since `since` (invalid: all), or only the open
    // ones (not cleared) or the ones not acknowledged yet.
    enum class Filter { All, Open, Unacknowledged };
    QList<Alarm> list(Filter filter = Filter::All, const QDateTime &since = QDateTime());
    // Records an acknowledgement: when and by whom (the operating-system user). False when the
    // alarm does not exist or was acknowledged already.
    bool acknowledge(qint64 id, const QString &user, const QDateTime &when);
    // One alarm of the log, by its id.
    std::optional<Alarm> find(qint64 id);

    // For the evaluation after a pass: a raised alarm into the log (its id back), and an open
    // alarm's extreme value, end and clearing written back.
    qint64 record(const Alarm &alarm);
    void update(const Alarm &alarm);

    // The operating-system user, for acknowledgements.
    static QString currentUser();

private:
    db::Connection &m_c;
    bool m_ready = false;
};

} // namespace alarms
