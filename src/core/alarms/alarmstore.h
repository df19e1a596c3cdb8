#pragma once
#include "core/alarms/alarm.h"
#include "core/db/measurementwriter.h"
#include "core/db/sqlconnection.h"

#include <QList>

#include <functional>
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
    // Stores a channel's limits; limits without any side remove them. The audit entry, in the
    // same transaction, names each side that changed, old and new, with the reason given; a save
    // that changes nothing writes none.
    void setLimits(const ChannelLimits &limits, const std::optional<QString> &reason = std::nullopt);

    // The log, newest first: every alarm raised since `since` (invalid: all), or only the open
    // ones (not cleared) or the ones not acknowledged yet.
    enum class Filter { All, Open, Unacknowledged };
    QList<Alarm> list(Filter filter = Filter::All, const QDateTime &since = QDateTime());
    // Records an acknowledgement: when and by whom (the operating-system user), with its audit
    // entry in the same transaction. False when the alarm does not exist or was acknowledged
    // already.
    bool acknowledge(qint64 id, const QString &user, const QDateTime &when);
    // One alarm of the log, by its id.
    std::optional<Alarm> find(qint64 id);

    // For the evaluation after a pass: a raised alarm into the log (its id back), and an open
    // alarm's extreme value, end and clearing written back.
    qint64 record(const Alarm &alarm);
    void update(const Alarm &alarm);

    // The operating-system user, for acknowledgements.
    static QString currentUser();

    // For an import's measurement writer: keeps, with each batch, the times it wrote for the
    // channels with limits, so that the next evaluation judges them whatever their times. Does
    // nothing in a database without alarm tables (no channel has limits there).
    static db::MeasurementWriter::BatchHook importHook();

    // For a deletion, inside its transaction. The channels' (or the device's) open alarms end with
    // the reason, and what the evaluation keeps of them goes; the changes are returned.
    // Channels deleted: their limits, excursions, seen times and imported spans go too. The
    // device deleted: its battery and silence alarms end (and those of its download task, named
    // like the device, which goes with it), and its tasks' counts go.
    QList<Change> channelsDeleted(const QList<qint64> &pids, const QString &reason, const QDateTime &when);
    QList<Change> deviceDeleted(qint64 deviceId, const QString &task, const QString &reason, const QDateTime &when);
    // Measurements of a channel deleted, all (from and to empty) or between two database times:
    // an excursion that rested on deleted values ends (its alarm with the reason), and what is
    // left of the channel's values from there on is judged again at the next evaluation.
    QList<Change> measurementsDeleted(qint64 pid, const QString &from, const QString &to, const QString &reason,
                                      const QDateTime &when);
    // Whether the alarm tables exist (a database the alarms never used has none).
    bool tablesExist();

private:
    // Ends the open alarms for which `which` holds, with the reason.
    QList<Change> endOpen(const std::function<bool(const Alarm &)> &which, const QString &reason,
                          const QDateTime &when);

    // The log's columns as a statement reads them.
    QString logColumns();

    db::Connection &m_c;
    bool m_ready = false;
    QString m_logColumns;
};

} // namespace alarms
