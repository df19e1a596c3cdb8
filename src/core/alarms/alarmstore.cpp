/*
 * Reads and writes the alarm tables of the measurement database: the limits, the log of alarms and
 * the rows kept for the next evaluation. Methods that write call ensureTables() first, while log
 * reads go through logColumns() so that they also work on an older log. The deletion methods ask
 * tablesExist() before making anything, choose which alarms and rows go, and leave clearing the
 * chosen alarms to endOpen(). They start no transaction of their own, unlike setLimits() and
 * acknowledge(), which commit their change together with its audit entry.
 */
#include "core/alarms/alarmstore.h"

#include "core/app/formats.h"
#include "core/audit/auditlog.h"
#include "core/db/schema.h"
#include "core/db/sqldialect.h"
#include "platform/useraccount.h"

#include <QSet>

#include <memory>

namespace alarms {

namespace {

// An invalid time becomes an empty text here, not NULL; a column that may be unset needs
// bindTime() instead.
QString timeText(const QDateTime &t)
{
    return t.isValid() ? Formats::formatDateTime(t) : QString();
}

// The log's filters depend on the NULL: list(Filter::Open) picks rows with cleared IS NULL, so an
// empty text in that column would count as a cleared alarm.
void bindTime(db::Statement &q, const char *name, const QDateTime &t)
{
    if (t.isValid())
        q.bind(name, Formats::formatDateTime(t));
    else
        q.bind(name);
}

void bindOptional(db::Statement &q, const char *name, const std::optional<double> &v)
{
    if (v)
        q.bind(name, *v);
    else
        q.bind(name);
}

// NULL comes back as an invalid QDateTime, the mirror of bindTime(), so an alarm that is still
// open has an invalid `cleared` after reading.
QDateTime timeAt(const db::Statement &q, const char *name)
{
    const db::Column c = q.getColumn(name);
    return c.isNull() ? QDateTime() : Formats::parseDateTime(c.text());
}

std::optional<double> optionalAt(const db::Statement &q, const char *name)
{
    const db::Column c = q.getColumn(name);
    return c.isNull() ? std::nullopt : std::optional<double>(c.getDouble());
}

// alarmAt() reads these columns by name, so dropping or renaming one here breaks it. logColumns()
// fills %1 with cleared_reason, or with a NULL under that same name.
const char *const LogColumns = "id, kind, deviceid, pid, device_name, channel_name, task, side, limit_value, extreme, "
                               "start_time, end_time, reason, raised, cleared, %1, acknowledged, acknowledged_by";

Alarm alarmAt(const db::Statement &q)
{
    Alarm a;
    a.id = q.getColumn("id").getInt64();
    a.kind = kindFromKey(q.getColumn("kind").text());
    a.deviceId = q.getColumn("deviceid").getInt64();
    a.pid = q.getColumn("pid").getInt64();
    a.deviceName = q.getColumn("device_name").text();
    a.channelName = q.getColumn("channel_name").text();
    a.task = q.getColumn("task").text();
    a.side = q.getColumn("side").text();
    a.limit = q.getColumn("limit_value").getDouble();
    a.extreme = q.getColumn("extreme").getDouble();
    a.start = timeAt(q, "start_time");
    a.end = timeAt(q, "end_time");
    a.reason = q.getColumn("reason").text();
    a.raised = timeAt(q, "raised");
    a.cleared = timeAt(q, "cleared");
    a.clearReason = q.getColumn("cleared_reason").text();
    a.acknowledged = timeAt(q, "acknowledged");
    a.acknowledgedBy = q.getColumn("acknowledged_by").text();
    return a;
}

} // namespace

// The keys are stored in alarm_log: after renaming one, rows already written with the old key
// would read as Kind::Limit.
QString kindKey(Kind kind)
{
    switch (kind) {
    case Kind::Limit:
        return QStringLiteral("limit");
    case Kind::Silent:
        return QStringLiteral("silent");
    case Kind::Battery:
        return QStringLiteral("battery");
    case Kind::Stale:
        return QStringLiteral("stale");
    }
    return QStringLiteral("limit");
}

Kind kindFromKey(const QString &key)
{
    // Searching through kindKey() keeps the names in one place. A new kind must also be added to
    // this list, or its rows come back as Limit.
    for (Kind k : {Kind::Limit, Kind::Silent, Kind::Battery, Kind::Stale})
        if (kindKey(k) == key)
            return k;
    return Kind::Limit;
}

AlarmStore::AlarmStore(db::Connection &connection) : m_c(connection)
{}

void AlarmStore::ensureTables()
{
    if (m_ready)
        return;
    // Tables already there are not created again: a role that may only read the server's
    // database has no right to create anything, not even "if not exists".
    const QStringList tables = db::schema::names(db::schema::Part::Alarms);
    // One missing table is enough to run the whole create list, so its statements must accept
    // tables that already exist.
    if (db::dialect::tablesPresent(m_c, tables) < tables.size()) {
        for (const std::string &sql : db::schema::create(m_c.engine(), db::schema::Part::Alarms))
            m_c.exec(sql);
        // A log made before alarms could end by a deletion.
        if (!db::dialect::hasColumn(m_c, "alarm_log", "cleared_reason"))
            m_c.exec("ALTER TABLE alarm_log ADD COLUMN cleared_reason text");
    }
    // Set only after everything above succeeded: when a statement throws, the next call tries
    // again.
    m_ready = true;
    // A column list cached before the ALTER would still read NULL AS cleared_reason and hide the
    // reasons stored since.
    m_logColumns.clear();
}

QString AlarmStore::logColumns()
{
    // Reading the log makes nothing: a role that may only read, and a log from before alarms
    // could end by a deletion, read it as it is.
    if (m_logColumns.isEmpty()) {
        // Only a database without alarm_log gets its tables made here. ensureTables() empties
        // m_logColumns, so the list has to be put together after this call.
        if (!m_ready && !db::dialect::hasTable(m_c, QStringLiteral("alarm_log")))
            ensureTables();
        m_logColumns = QString::fromLatin1(LogColumns)
                           .arg(db::dialect::hasColumn(m_c, "alarm_log", "cleared_reason")
                                    ? QStringLiteral("cleared_reason")
                                    : QStringLiteral("NULL AS cleared_reason"));
    }
    return m_logColumns;
}

ChannelLimits AlarmStore::limits(qint64 pid)
{
    ensureTables();
    ChannelLimits l;
    l.pid = pid;
    db::Statement q(m_c, "SELECT lower, upper, delay FROM alarm_limits WHERE pid = :pid");
    q.bind(":pid", pid);
    // Without a row the result keeps its pid and has neither side, which setLimits() then takes as
    // the old state of a channel that had no limits.
    if (q.executeStep()) {
        l.lower = optionalAt(q, "lower");
        l.upper = optionalAt(q, "upper");
        l.delayMinutes = q.getColumn("delay").getInt();
    }
    return l;
}

QList<ChannelLimits> AlarmStore::allLimits()
{
    ensureTables();
    QList<ChannelLimits> all;
    db::Statement q(m_c, "SELECT pid, lower, upper, delay FROM alarm_limits ORDER BY pid");
    while (q.executeStep()) {
        ChannelLimits l;
        l.pid = q.getColumn("pid").getInt64();
        l.lower = optionalAt(q, "lower");
        l.upper = optionalAt(q, "upper");
        l.delayMinutes = q.getColumn("delay").getInt();
        all << l;
    }
    return all;
}

namespace {

// "lower=5" lines of the limits' sides that differ, old and new ("-": no limit on that side).
void limitDifferences(const ChannelLimits &was, const ChannelLimits &now, QStringList &old, QStringList &changed)
{
    // Limits are compared as formatted text, with a point whatever the user's decimal mark. Going
    // from lower 2, upper 8 to lower 5, upper 8 gives "lower=2" in old and "lower=5" in changed; a
    // side that stays the same appears in neither.
    auto text = [](const std::optional<double> &v) {
        return v ? Formats::formatGeneral(*v, QLatin1Char('.')) : QStringLiteral("-");
    };
    auto field = [&](const QString &name, const QString &a, const QString &b) {
        if (a == b)
            return;
        old << name + QLatin1Char('=') + a;
        changed << name + QLatin1Char('=') + b;
    };
    field(QStringLiteral("lower"), text(was.lower), text(now.lower));
    field(QStringLiteral("upper"), text(was.upper), text(now.upper));
    // Without limits the delay is not stored: it reads as 0 again.
    field(QStringLiteral("delay"), QString::number(was.any() ? qMax(0, was.delayMinutes) : 0),
          QString::number(now.any() ? qMax(0, now.delayMinutes) : 0));
}

} // namespace

// The audit entry, the limits and the start of the watch share one transaction, so an error on the
// way leaves none of them behind. Both ways out, removal and storing, need their own commit.
void AlarmStore::setLimits(const ChannelLimits &limits, const std::optional<QString> &reason)
{
    ensureTables();
    db::Transaction t(m_c);
    {
        QStringList old, changed;
        // The stored limits must be read before the write below, or no difference would be found.
        // The `this->` is needed because the parameter hides the method of the same name.
        limitDifferences(this->limits(limits.pid), limits, old, changed);
        if (!changed.isEmpty())
            audit::AuditLog(m_c).append({QStringLiteral("alarm.limits"), QStringLiteral("channels %1").arg(limits.pid),
                                         old.join(QLatin1Char('\n')), changed.join(QLatin1Char('\n')), reason});
    }
    if (!limits.any()) {
        // An excursion with alarm_id 0 has no alarm in the log and goes with the limits. One that
        // belongs to a logged alarm stays, since this method does not clear that alarm.
        for (const char *sql : {"DELETE FROM alarm_limits WHERE pid = :pid", "DELETE FROM alarm_seen WHERE pid = :pid",
                                "DELETE FROM alarm_excursion WHERE pid = :pid AND alarm_id = 0"}) {
            db::Statement q(m_c, sql);
            q.bind(":pid", limits.pid);
            q.exec();
        }
        t.commit();
        return;
    }
    db::Statement q(m_c, "INSERT INTO alarm_limits (pid, lower, upper, delay) VALUES (:pid, :lower, :upper, :delay) "
                         "ON CONFLICT (pid) DO UPDATE SET lower = excluded.lower, upper = excluded.upper, "
                         "delay = excluded.delay");
    q.bind(":pid", limits.pid);
    bindOptional(q, ":lower", limits.lower);
    bindOptional(q, ":upper", limits.upper);
    // A negative delay is stored as 0, the same value that limitDifferences() puts in the audit
    // entry.
    q.bind(":delay", qMax(0, limits.delayMinutes));
    q.exec();
    // The watch begins with the values stored from now on: a channel's history before its limits
    // were set raises nothing.
    db::Statement seen(m_c, "INSERT INTO alarm_seen (pid, last_time) SELECT :pid, max(date) FROM meas WHERE pid = :pid "
                            "ON CONFLICT (pid) DO NOTHING");
    // DO NOTHING keeps an existing last_time, so changing the limits of a watched channel does not
    // move its watch forward. For a channel without measurements max(date) still yields one row,
    // with NULL as last_time.
    seen.bind(":pid", limits.pid);
    seen.exec();
    t.commit();
}

QList<Alarm> AlarmStore::list(Filter filter, const QDateTime &since)
{
    // The condition that is always true lets the filters below be appended with AND, whether none,
    // one or two of them apply.
    QString sql = QStringLiteral("SELECT %1 FROM alarm_log WHERE 1 = 1").arg(logColumns());
    if (filter == Filter::Open)
        sql += QStringLiteral(" AND cleared IS NULL");
    else if (filter == Filter::Unacknowledged)
        sql += QStringLiteral(" AND acknowledged IS NULL");
    if (since.isValid())
        sql += QStringLiteral(" AND raised >= :since");
    // The id settles the order of alarms raised at the same time, with the later entry first.
    sql += QStringLiteral(" ORDER BY raised DESC, id DESC");
    db::Statement q(m_c, sql);
    // Bound under the same test that put :since into the statement, so the name and the value
    // appear together or not at all.
    if (since.isValid())
        q.bind(":since", timeText(since));
    QList<Alarm> all;
    while (q.executeStep())
        all << alarmAt(q);
    return all;
}

std::optional<Alarm> AlarmStore::find(qint64 id)
{
    db::Statement q(m_c, QStringLiteral("SELECT %1 FROM alarm_log WHERE id = :id").arg(logColumns()));
    q.bind(":id", id);
    if (!q.executeStep())
        return std::nullopt;
    return alarmAt(q);
}

// The first acknowledgement stands: the update matches only a row whose acknowledged is still
// NULL, so a second call changes no row. `when` must be valid, because timeText() would otherwise
// store an empty text that no longer counts as NULL.
bool AlarmStore::acknowledge(qint64 id, const QString &user, const QDateTime &when)
{
    ensureTables();
    db::Transaction t(m_c);
    db::Statement q(m_c, "UPDATE alarm_log SET acknowledged = :when, acknowledged_by = :user "
                         "WHERE id = :id AND acknowledged IS NULL");
    q.bind(":when", timeText(when));
    q.bind(":user", user);
    q.bind(":id", id);
    // An unknown id and an alarm acknowledged earlier both end here, without a commit and without
    // an audit entry.
    if (q.exec() != 1)
        return false;
    audit::AuditLog(m_c).append({QStringLiteral("alarm.acknowledge"), QStringLiteral("alarm %1").arg(id), std::nullopt,
                                 QStringLiteral("acknowledged=%1\nacknowledged_by=%2").arg(timeText(when), user),
                                 std::nullopt});
    t.commit();
    return true;
}

// The database assigns the id, so a.id is ignored. The reason for clearing and the acknowledgement
// are not written either; they come later through update() and acknowledge().
qint64 AlarmStore::record(const Alarm &a)
{
    ensureTables();
    db::Statement q(m_c, "INSERT INTO alarm_log (kind, deviceid, pid, device_name, channel_name, task, side, "
                         "limit_value, extreme, start_time, end_time, reason, raised, cleared) VALUES (:kind, "
                         ":deviceid, :pid, :device_name, :channel_name, :task, :side, :limit_value, :extreme, "
                         ":start_time, :end_time, :reason, :raised, :cleared) RETURNING id");
    q.bind(":kind", kindKey(a.kind));
    q.bind(":deviceid", a.deviceId);
    q.bind(":pid", a.pid);
    q.bind(":device_name", a.deviceName);
    q.bind(":channel_name", a.channelName);
    q.bind(":task", a.task);
    q.bind(":side", a.side);
    q.bind(":limit_value", a.limit);
    q.bind(":extreme", a.extreme);
    bindTime(q, ":start_time", a.start);
    bindTime(q, ":end_time", a.end);
    q.bind(":reason", a.reason);
    bindTime(q, ":raised", a.raised);
    bindTime(q, ":cleared", a.cleared);
    // RETURNING gives the new id as a result row of the insert itself, so no second query is
    // needed; without that row the caller would have no id for later updates.
    if (!q.executeStep())
        throw db::SqlError(1, "alarm_log: no id returned");
    return q.getColumn(0).getInt64();
}

// Writes only what can change while an alarm runs: extreme, end, clearing and its reason. An
// invalid a.cleared is stored as NULL, so the caller must pass the whole alarm as it stands, or a
// cleared one would open again.
void AlarmStore::update(const Alarm &a)
{
    ensureTables();
    db::Statement q(m_c, "UPDATE alarm_log SET extreme = :extreme, end_time = :end_time, cleared = :cleared, "
                         "cleared_reason = :reason WHERE id = :id");
    q.bind(":extreme", a.extreme);
    bindTime(q, ":end_time", a.end);
    bindTime(q, ":cleared", a.cleared);
    if (a.clearReason.isEmpty())
        q.bind(":reason");
    else
        q.bind(":reason", a.clearReason);
    q.bind(":id", a.id);
    q.exec();
}

// The alarm_limits table stands for the whole set. A true answer therefore does not mean that
// newer tables exist, which is why callers still run ensureTables() afterwards.
bool AlarmStore::tablesExist()
{
    return m_ready || db::dialect::hasTable(m_c, QStringLiteral("alarm_limits"));
}

db::MeasurementWriter::BatchHook AlarmStore::importHook()
{
    // Whether the database has alarm tables is asked once per import: their absence means no
    // channel has limits.
    auto present = std::make_shared<std::optional<bool>>();
    // The answer lives behind a shared pointer so that it outlasts a single call and copies of the
    // hook share it: the first batch looks for the tables, later batches reuse the result. The
    // hook works on the connection it is handed and holds no AlarmStore.
    return [present](db::Connection &c, const db::MeasurementWriter::Batch &batch) {
        if (!present->has_value()) {
            AlarmStore store(c);
            *present = store.tablesExist();
            if (**present)
                store.ensureTables(); // a database from before the imported spans were kept
        }
        if (!**present)
            return;
        // Selecting from alarm_limits makes the insert its own filter: a channel with limits gets
        // one row per span, a channel without limits gets none.
        db::Statement q(c, "INSERT INTO alarm_imported (pid, first_time, last_time) SELECT pid, :first, :last "
                           "FROM alarm_limits WHERE pid = :pid");
        for (const db::MeasurementWriter::Span &span : batch.spans) {
            // The statement is prepared once per batch and has to be reset before it takes the
            // next span's values.
            q.reset();
            q.bind(":first", std::string(span.first.constData(), size_t(span.first.size())));
            q.bind(":last", std::string(span.last.constData(), size_t(span.last.size())));
            q.bind(":pid", span.pid);
            q.exec();
        }
    };
}

QList<Change> AlarmStore::endOpen(const std::function<bool(const Alarm &)> &which, const QString &reason,
                                  const QDateTime &when)
{
    QList<Change> changes;
    // list() has read all open alarms before the first update, so the loop does not change rows
    // under a running query. Each alarm is a copy, and the returned change carries it with its
    // clearing time and reason filled in.
    for (Alarm a : list(Filter::Open)) {
        if (!which(a))
            continue;
        a.cleared = when;
        a.clearReason = reason;
        update(a);
        changes << Change{Change::Cleared, a};
    }
    return changes;
}

QList<Change> AlarmStore::channelsDeleted(const QList<qint64> &pids, const QString &reason, const QDateTime &when)
{
    if (pids.isEmpty() || !tablesExist())
        return {};
    ensureTables();
    const QSet<qint64> gone(pids.cbegin(), pids.cend());
    // Limit and stale alarms belong to a channel and end with it. With channels 7 and 9 deleted,
    // an open limit alarm of channel 7 ends, while a battery alarm stays open whatever its pid;
    // that one is left to deviceDeleted().
    const QList<Change> changes = endOpen(
        [&](const Alarm &a) { return (a.kind == Kind::Limit || a.kind == Kind::Stale) && gone.contains(a.pid); },
        reason, when);
    // The alarm_log table is absent on purpose: ended alarms remain in the log, and only the
    // working rows of the channels go.
    for (const char *sql : {"DELETE FROM alarm_limits WHERE pid = :pid", "DELETE FROM alarm_excursion WHERE pid = :pid",
                            "DELETE FROM alarm_seen WHERE pid = :pid", "DELETE FROM alarm_imported WHERE pid = :pid"}) {
        db::Statement q(m_c, sql);
        for (qint64 pid : pids) {
            q.reset();
            q.bind(":pid", pid);
            q.exec();
        }
    }
    return changes;
}

QList<Change> AlarmStore::deviceDeleted(qint64 deviceId, const QString &task, const QString &reason,
                                        const QDateTime &when)
{
    if (!tablesExist())
        return {};
    ensureTables();
    const QList<Change> changes = endOpen(
        [&](const Alarm &a) {
            // A silence alarm also ends when just its task matches, even under another device ID.
            // The isEmpty() test keeps an empty task name from matching alarms that carry no task.
            // Limit and stale alarms are not touched here; they go through channelsDeleted().
            return (a.kind == Kind::Battery && a.deviceId == deviceId)
                   || (a.kind == Kind::Silent && (a.deviceId == deviceId || (!task.isEmpty() && a.task == task)));
        },
        reason, when);
    db::Statement q(m_c, "DELETE FROM alarm_task WHERE deviceid = :id OR task = :task");
    q.bind(":id", deviceId);
    q.bind(":task", task);
    q.exec();
    return changes;
}

// Give both bounds or neither. The times are compared as text, so they must have the form in which
// the database stores them, one whose text order is also the order in time.
QList<Change> AlarmStore::measurementsDeleted(qint64 pid, const QString &from, const QString &to, const QString &reason,
                                              const QDateTime &when)
{
    if (!tablesExist())
        return {};
    ensureTables();
    const bool all = from.isEmpty() && to.isEmpty();
    db::Statement ex(m_c, "SELECT start_time, alarm_id FROM alarm_excursion WHERE pid = :pid");
    ex.bind(":pid", pid);
    if (!ex.executeStep())
        return {};
    // The excursion runs from its start to the newest value; its start is what it rests on: a
    // deletion that leaves the start leaves the excursion.
    const QString start = ex.getColumn(0).text();
    const qint64 alarmId = ex.getColumn(1).getInt64();
    // Start and alarm id are taken out before the reset, which ends the read before the updates
    // and deletes that follow.
    ex.reset();
    // With an excursion that starts at 08:00, deleting 09:00 to 12:00 changes nothing here.
    // Deleting 07:00 to 08:30 covers the start, so the excursion goes and a span from 08:30 to the
    // newest value is queued. Both bounds count as inside.
    if (!all && (start < from || start > to))
        return {};
    // An alarm id of 0 means the excursion has raised no alarm: nothing ends in the log, and only
    // the excursion row is dropped.
    QList<Change> changes = endOpen([&](const Alarm &a) { return alarmId && a.id == alarmId; }, reason, when);
    db::Statement drop(m_c, "DELETE FROM alarm_excursion WHERE pid = :pid");
    drop.bind(":pid", pid);
    drop.exec();
    if (!all) {
        // What is left after the deletion is judged again, to the newest value.
        db::Statement again(m_c, "INSERT INTO alarm_imported (pid, first_time, last_time) SELECT :pid, :first, "
                                 "max(date) FROM meas WHERE pid = :pid HAVING max(date) IS NOT NULL");
        // max(date) sees meas as it is at this moment, so the measurements have to be deleted
        // before this call. The HAVING drops the NULL row that max() yields for a channel left
        // without values.
        again.bind(":pid", pid);
        again.bind(":first", to);
        again.exec();
    }
    return changes;
}

QString AlarmStore::currentUser()
{
    return UserAccount::name();
}

} // namespace alarms
