/*
 * Works out which alarms begin and end after a download pass and records both in the database.
 * evaluate() builds a Pass, whose run() loads the open alarms into m_open and then judges
 * channels, tasks and batteries against it; raise() and clear() keep m_open, the alarm log and the
 * list of changes in step. What must outlast one pass, such as excursions under way, the last time
 * seen per channel and the failure count per task, is kept in tables of its own. clearOrphans()
 * must come last, because it relies on the sets that channels() fills.
 */
#include "core/alarm/alarmevaluator.h"

#include "core/alarm/alarmstore.h"
#include "core/app/formats.h"

#include <QHash>
#include <QSet>

namespace alarms {

namespace {

struct ChannelInfo
{
    QString name;
    qint64 deviceId = 0;
    QString deviceName;
};

// An excursion under way: begun, and raised once it lasted its delay (alarmId then).
struct Excursion
{
    QString side;  // "upper" or "lower"
    QString start; // as the database writes times
    double extreme = 0;
    qint64 alarmId = 0;
};

// A stored time ("yyyy-MM-dd HH:mm:ss") as seconds on the wall clock, for durations: the local
// time zone is never consulted, which costs a file lookup per conversion in the C library.
qint64 wallSeconds(const QString &t)
{
    // Too short a text gives 0. Otherwise 2024-05-01 23:59:30 and 2024-05-02 00:01:00 come out 90
    // seconds apart, across midnight.
    if (t.size() < 19)
        return 0;
    const QDate d(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    return d.toJulianDay() * 86400 + t.mid(11, 2).toInt() * 3600 + t.mid(14, 2).toInt() * 60 + t.mid(17, 2).toInt();
}

// Everything one evaluation reads and writes, inside its transaction.
class Pass
{
public:
    Pass(db::Connection &c, const AlarmSettings &settings, const PassReport &report)
        : m_c(c), m_store(c), m_settings(settings), m_report(report)
    {}

    QList<Change> run()
    {
        m_store.ensureTables();
        // Immediate takes SQLite's write lock at the start, so no other writer can change the
        // alarms or counters between reading them here and writing them back.
        db::Transaction t(m_c, db::Connection::Begin::Immediate);
        for (const Alarm &a : m_store.list(AlarmStore::Filter::Open))
            m_open.insert(a.id, a);
        channels();
        tasks();
        batteries();
        clearOrphans();
        t.commit();
        // A raised alarm goes on within the pass (its extreme grows while the values stay out):
        // what is told about it is its state at the end of the pass, not at the moment it rose.
        for (Change &c : m_changes)
            if (c.type == Change::Raised)
                if (const std::optional<Alarm> now = m_store.find(c.alarm.id); now && now->open())
                    c.alarm = *now;
        // An alarm raised and cleared in the same pass is in the list twice, Raised before
        // Cleared; its Raised entry keeps the state it had when it rose, as the refresh above
        // passes over closed alarms.
        return m_changes;
    }

private:
    // Takes the id from the store before the alarm enters m_open and the changes, so both carry
    // the key that later updates need.
    void raise(Alarm a)
    {
        a.raised = m_report.end;
        a.id = m_store.record(a);
        m_open.insert(a.id, a);
        m_changes << Change{Change::Raised, a};
    }
    // id must be a key of m_open: take() removes the alarm from it and would give a default one
    // for an unknown id. An invalid end marks a clearing that no measurement dates.
    void clear(qint64 id, const QDateTime &end)
    {
        Alarm a = m_open.take(id);
        a.end = end;
        a.cleared = m_report.end;
        m_store.update(a);
        m_changes << Change{Change::Cleared, a};
    }
    // Gives 0 when nothing matches. With task left empty, only alarms that carry no task match,
    // which suits the stale and battery alarms.
    qint64 openOf(Kind kind, qint64 deviceId, qint64 pid, const QString &task = QString()) const
    {
        for (const Alarm &a : m_open)
            if (a.kind == kind && a.deviceId == deviceId && a.pid == pid && a.task == task)
                return a.id;
        return 0;
    }
    QString deviceName(qint64 id)
    {
        db::Statement q(m_c, "SELECT name FROM devices WHERE deviceid = :id");
        q.bind(":id", id);
        return q.executeStep() ? q.getColumn(0).text() : QString();
    }

    void channels()
    {
        const QList<ChannelLimits> limits = m_store.allLimits();
        if (limits.isEmpty())
            return;
        QHash<qint64, ChannelInfo> info;
        {
            db::Statement q(m_c, "SELECT c.rowid, c.name, c.devid, d.name FROM channels c LEFT JOIN devices d "
                                 "ON d.deviceid = c.devid WHERE c.rowid IN (SELECT pid FROM alarm_limits)");
            while (q.executeStep())
                info.insert(q.getColumn(0).getInt64(),
                            {q.getColumn(1).text(), q.getColumn(2).getInt64(), q.getColumn(3).text()});
        }
        QHash<qint64, Excursion> excursions;
        {
            db::Statement q(m_c, "SELECT pid, side, start_time, extreme, alarm_id FROM alarm_excursion");
            while (q.executeStep())
                excursions.insert(q.getColumn(0).getInt64(), {q.getColumn(1).text(), q.getColumn(2).text(),
                                                              q.getColumn(3).getDouble(), q.getColumn(4).getInt64()});
        }
        QHash<qint64, QString> seen;
        {
            db::Statement q(m_c, "SELECT pid, last_time FROM alarm_seen");
            while (q.executeStep())
                seen.insert(q.getColumn(0).getInt64(), q.getColumn(1).text());
        }
        // Strictly newer than the last time seen, so a value is not judged twice. The statement
        // after it reads the whole history of a channel that has no such time yet.
        db::Statement newer(m_c, "SELECT date, value FROM meas WHERE pid = :pid AND date > :last ORDER BY date");
        db::Statement all(m_c, "SELECT date, value FROM meas WHERE pid = :pid ORDER BY date");
        db::Statement newestOf(m_c, "SELECT max(date) FROM meas WHERE pid = :pid");
        db::Statement putExcursion(m_c, "INSERT INTO alarm_excursion (pid, side, start_time, extreme, alarm_id) "
                                        "VALUES (:pid, :side, :start, :extreme, :alarm) ON CONFLICT (pid) DO UPDATE "
                                        "SET side = excluded.side, start_time = excluded.start_time, "
                                        "extreme = excluded.extreme, alarm_id = excluded.alarm_id");
        db::Statement dropExcursion(m_c, "DELETE FROM alarm_excursion WHERE pid = :pid");
        db::Statement putSeen(m_c, "INSERT INTO alarm_seen (pid, last_time) VALUES (:pid, :last) "
                                   "ON CONFLICT (pid) DO UPDATE SET last_time = excluded.last_time");

        for (const ChannelLimits &l : limits) {
            if (!l.any())
                continue;
            // Only channels with at least one limit count as watched; clearOrphans() clears the
            // stale alarms of the rest.
            m_watched.insert(l.pid);
            const ChannelInfo ch = info.value(l.pid);
            const bool hadExcursion = excursions.contains(l.pid);
            std::optional<Excursion> ex;
            if (hadExcursion)
                ex = excursions.value(l.pid);
            const QString last = seen.value(l.pid);
            db::Statement &q = last.isEmpty() ? all : newer;
            q.reset();
            q.clearBindings();
            q.bind(":pid", l.pid);
            if (!last.isEmpty())
                q.bind(":last", last);
            bool extremeMoved = false;
            while (q.executeStep()) {
                const db::Column value = q.getColumn(1);
                if (value.isNull())
                    continue;
                const double v = value.getDouble();
                // A value equal to a limit is inside: with an upper limit of 8, 8.0 is inside and
                // 8.1 is upper. The upper limit is tested first.
                const QString side = l.upper && v > *l.upper   ? QStringLiteral("upper")
                                     : l.lower && v < *l.lower ? QStringLiteral("lower")
                                                               : QString();
                if (side.isEmpty() && !ex)
                    continue; // the common case, inside: no time to read
                const QString t = q.getColumn(0).text();
                if (ex && ex->side != side) {
                    // Back inside, or across to the other side: this excursion ends here.
                    if (ex->alarmId) {
                        // The cached alarm gets the latest extreme before clear() takes it out of
                        // m_open and stores it.
                        m_open[ex->alarmId].extreme = ex->extreme;
                        clear(ex->alarmId, Formats::parseDateTime(t));
                    }
                    ex.reset();
                    extremeMoved = false;
                }
                if (side.isEmpty())
                    continue;
                // After a jump from one side to the other, the same reading starts the new
                // excursion, so its delay counts from this time.
                if (!ex) {
                    ex = Excursion{side, t, v, 0};
                } else if (side == QLatin1String("upper") ? v > ex->extreme : v < ex->extreme) {
                    ex->extreme = v;
                    extremeMoved = true;
                }
                // The delay is measured between readings, not against the clock: with 10 minutes
                // and a start at 10:00:00, a reading at 10:09:59 raises nothing and one at
                // 10:10:00 does. A delay of 0 raises at the first value outside.
                if (!ex->alarmId && wallSeconds(t) - wallSeconds(ex->start) >= qint64(l.delayMinutes) * 60) {
                    Alarm a;
                    a.kind = Kind::Limit;
                    a.deviceId = ch.deviceId;
                    a.pid = l.pid;
                    a.deviceName = ch.deviceName;
                    a.channelName = ch.name;
                    a.side = side;
                    a.limit = side == QLatin1String("upper") ? *l.upper : *l.lower;
                    a.extreme = ex->extreme;
                    a.start = Formats::parseDateTime(ex->start);
                    raise(a);
                    ex->alarmId = m_changes.last().alarm.id;
                    extremeMoved = false;
                }
            }
            // One write per channel and pass, however often the extreme moved.
            if (ex && ex->alarmId && extremeMoved) {
                m_open[ex->alarmId].extreme = ex->extreme;
                m_store.update(m_open[ex->alarmId]);
            }
            if (ex) {
                // Marks the alarm as still followed; without this clearOrphans() would clear it at
                // the end of the pass.
                m_excursionAlarms.insert(ex->alarmId);
                putExcursion.reset();
                putExcursion.clearBindings();
                putExcursion.bind(":pid", l.pid);
                putExcursion.bind(":side", ex->side);
                putExcursion.bind(":start", ex->start);
                putExcursion.bind(":extreme", ex->extreme);
                putExcursion.bind(":alarm", ex->alarmId);
                putExcursion.exec();
            } else if (hadExcursion) {
                dropExcursion.reset();
                dropExcursion.clearBindings();
                dropExcursion.bind(":pid", l.pid);
                dropExcursion.exec();
            }
            newestOf.reset();
            newestOf.clearBindings();
            newestOf.bind(":pid", l.pid);
            // The date texts sort by time, so qMax() works on them. Starting from last keeps the
            // mark from moving back when newer rows have been deleted, and a row with a null value
            // moves it on too.
            QString newest = last;
            if (newestOf.executeStep() && !newestOf.getColumn(0).isNull())
                newest = qMax(newest, newestOf.getColumn(0).text());
            if (newest != last) {
                putSeen.reset();
                putSeen.clearBindings();
                putSeen.bind(":pid", l.pid);
                putSeen.bind(":last", newest);
                putSeen.exec();
            }
            stale(l.pid, ch, Formats::parseDateTime(newest));
        }
    }

    void stale(qint64 pid, const ChannelInfo &ch, const QDateTime &newest)
    {
        // While a stale alarm is open no second one is raised for the channel, and it ends once a
        // value later than the one it started from arrives. The return also holds after clear(),
        // so this call does not clear an alarm and raise another.
        if (const qint64 id = openOf(Kind::Stale, ch.deviceId, pid)) {
            if (newest.isValid() && newest > m_open.value(id).start)
                clear(id, newest);
            return;
        }
        // With 60 minutes and a newest value at 10:00:00, a pass ending at 11:00:00 is still in
        // time and one ending at 11:00:01 raises the alarm. Zero or less turns the check off, and
        // a channel without a valid newest time is not judged.
        if (m_settings.staleMinutes <= 0 || !newest.isValid()
            || newest.secsTo(m_report.end) <= qint64(m_settings.staleMinutes) * 60)
            return;
        Alarm a;
        a.kind = Kind::Stale;
        a.deviceId = ch.deviceId;
        a.pid = pid;
        a.deviceName = ch.deviceName;
        a.channelName = ch.name;
        a.start = newest;
        raise(a);
    }

    void tasks()
    {
        db::Statement get(m_c, "SELECT failures, deviceid FROM alarm_task WHERE task = :task");
        db::Statement put(m_c, "INSERT INTO alarm_task (task, failures, deviceid) VALUES (:task, :failures, :device) "
                               "ON CONFLICT (task) DO UPDATE SET failures = excluded.failures, "
                               "deviceid = excluded.deviceid");
        for (const PassReport::Task &task : m_report.tasks) {
            // A task that is not counted keeps its failures and its alarm as they were.
            if (!task.counted)
                continue;
            get.reset();
            get.clearBindings();
            get.bind(":task", task.name);
            int failures = 0;
            qint64 device = 0;
            if (get.executeStep()) {
                failures = get.getColumn(0).getInt();
                device = get.getColumn(1).getInt64();
            }
            // The last file with a known device wins; without one, the device stored by an earlier
            // pass stands.
            for (const PassReport::File &f : task.files)
                if (f.deviceId > 0)
                    device = f.deviceId;
            // The task's alarm is found by the task's name alone: the logger behind it may be
            // learnt only after the alarm was raised.
            qint64 open = 0;
            // The id is only noted here and cleared after the loop, because clear() removes the
            // entry from the hash being walked.
            for (const Alarm &a : std::as_const(m_open))
                if (a.kind == Kind::Silent && a.task == task.name)
                    open = a.id;
            if (task.passed) {
                failures = 0;
                if (open)
                    clear(open, QDateTime());
            } else {
                failures = qMin(failures + 1, AlarmSettings::MaxSilentPasses);
                // With silentPasses at 3, the first two failures are only counted and the third
                // raises; later ones find the alarm open. A passed download sets the count back to
                // 0.
                if (!open && failures >= m_settings.silentPasses) {
                    Alarm a;
                    a.kind = Kind::Silent;
                    a.deviceId = device;
                    a.deviceName = device ? deviceName(device) : QString();
                    a.task = task.name;
                    a.reason = task.reason;
                    raise(a);
                }
            }
            put.reset();
            put.clearBindings();
            put.bind(":task", task.name);
            put.bind(":failures", failures);
            put.bind(":device", device);
            put.exec();
        }
    }

    void batteries()
    {
        // The last imported file of each logger decides, in the order the pass met them.
        QList<qint64> order;
        QHash<qint64, bool> low;
        auto take = [&](const PassReport::File &f) {
            if (f.deviceId <= 0 || !f.imported)
                return;
            if (!low.contains(f.deviceId))
                order << f.deviceId;
            low.insert(f.deviceId, f.lowBattery);
        };
        // The other files are taken first, so a task's file overrides their flag for the same
        // logger.
        for (const PassReport::File &f : m_report.otherFiles)
            take(f);
        for (const PassReport::Task &task : m_report.tasks)
            for (const PassReport::File &f : task.files)
                take(f);
        // Loggers without an imported file in this pass are not in order, so their battery alarms
        // stay as they are.
        for (qint64 device : std::as_const(order)) {
            const qint64 open = openOf(Kind::Battery, device, 0);
            if (low.value(device) && !open) {
                Alarm a;
                a.kind = Kind::Battery;
                a.deviceId = device;
                a.deviceName = deviceName(device);
                raise(a);
            } else if (!low.value(device) && open) {
                clear(open, QDateTime());
            }
        }
    }

    // Limit alarms whose excursion is no longer followed, and stale alarms of channels no longer
    // watched: their limits were removed.
    void clearOrphans()
    {
        // keys() gives a copy, so clear() can remove entries from m_open during the loop.
        const QList<qint64> ids = m_open.keys();
        for (qint64 id : ids) {
            const Alarm &a = m_open.value(id);
            if ((a.kind == Kind::Limit && !m_excursionAlarms.contains(id))
                || (a.kind == Kind::Stale && !m_watched.contains(a.pid)))
                clear(id, QDateTime());
        }
    }

    db::Connection &m_c;
    AlarmStore m_store;
    const AlarmSettings &m_settings;
    const PassReport &m_report;
    QHash<qint64, Alarm> m_open;
    QSet<qint64> m_excursionAlarms; // the open limit alarms whose excursion goes on
    QSet<qint64> m_watched;         // the channels with limits
    QList<Change> m_changes;
};

} // namespace

AlarmEvaluator::AlarmEvaluator(db::Connection &connection, const AlarmSettings &settings)
    : m_c(connection), m_settings(settings)
{}

QList<Change> AlarmEvaluator::evaluate(const PassReport &pass)
{
    return Pass(m_c, m_settings, pass).run();
}

} // namespace alarms
