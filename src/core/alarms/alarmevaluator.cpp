#include "core/alarms/alarmevaluator.h"

#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmstore.h"
#include "core/app/formats.h"
#include "core/db/sqldialect.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace alarms {

namespace {

// The key of the evaluation's lock on the server ("KelvAlrm").
constexpr std::int64_t EvaluationLockKey = 0x4b656c76416c726d;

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
    bool lasted = false; // it has lasted its delay (an alarm is due, or raised: alarmId)
};

// Times an import wrote for a channel, as the database writes times (both ends included).
struct Span
{
    QString first, last;
};

// A stored time ("yyyy-MM-dd HH:mm:ss") as seconds on the wall clock, for durations: the local
// time zone is never consulted, which costs a file lookup per conversion in the C library.
qint64 wallSeconds(const QString &t)
{
    if (t.size() < 19)
        return 0;
    const QDate d(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    return d.toJulianDay() * 86400 + t.mid(11, 2).toInt() * 3600 + t.mid(14, 2).toInt() * 60 + t.mid(17, 2).toInt();
}

// The spans in time order, overlapping ones joined.
QList<Span> joined(QList<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.first < b.first; });
    QList<Span> out;
    for (const Span &s : std::as_const(spans)) {
        if (!out.isEmpty() && s.first <= out.last().last)
            out.last().last = qMax(out.last().last, s.last);
        else
            out << s;
    }
    return out;
}

// Values are read in chunks: a walk may span years of a channel, and a server hands a statement's
// whole result at once.
constexpr int WalkChunk = 5000;

// Everything one evaluation reads and writes, inside its transaction.
class Pass
{
public:
    Pass(db::Connection &c, const AlarmSettings &settings, const PassReport &report, Outbox *outbox)
        : m_c(c), m_store(c), m_settings(settings), m_report(report), m_outbox(outbox)
    {}

    QList<Change> run()
    {
        m_store.ensureTables();
        if (m_outbox)
            m_outbox->ensureTables();
        db::Transaction t(m_c, db::Connection::Begin::Immediate);
        // One evaluation at a time on a database: a second one, from another service or
        // workstation, waits and then finds the values judged.
        if (const std::string lock = db::dialect::transactionLock(m_c.engine(), EvaluationLockKey); !lock.empty())
            m_c.execAndGet(lock);
        for (const Alarm &a : m_store.list(AlarmStore::Filter::Open))
            m_open.insert(a.id, a);
        channels();
        tasks();
        batteries();
        clearOrphans();
        // A raised alarm goes on within the pass (its extreme grows while the values stay out):
        // what is told about it is its state at the end of the pass, not at the moment it rose.
        for (Change &c : m_changes)
            if (c.type == Change::Raised)
                if (const std::optional<Alarm> now = m_store.find(c.alarm.id); now && now->open())
                    c.alarm = *now;
        // The messages are kept with the alarms: both or neither.
        if (m_outbox)
            m_outbox->queue(m_changes);
        t.commit();
        return m_changes;
    }

private:
    void raise(Alarm a)
    {
        a.raised = m_report.end;
        a.id = m_store.record(a);
        m_open.insert(a.id, a);
        m_changes << Change{Change::Raised, a};
    }
    void clear(qint64 id, const QDateTime &end)
    {
        Alarm a = m_open.take(id);
        a.end = end;
        a.cleared = m_report.end;
        m_store.update(a);
        m_changes << Change{Change::Cleared, a};
    }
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
        // What the imports wrote since the last evaluation, taken at once: an import committing
        // meanwhile leaves its spans for the next one.
        QHash<qint64, QList<Span>> imported;
        {
            db::Statement q(m_c, "DELETE FROM alarm_imported RETURNING pid, first_time, last_time");
            while (q.executeStep())
                imported[q.getColumn(0).getInt64()] << Span{q.getColumn(1).text(), q.getColumn(2).text()};
        }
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
            while (q.executeStep()) {
                const qint64 alarm = q.getColumn(4).getInt64();
                excursions.insert(q.getColumn(0).getInt64(), {q.getColumn(1).text(), q.getColumn(2).text(),
                                                              q.getColumn(3).getDouble(), alarm, alarm != 0});
            }
        }
        QHash<qint64, QString> seen;
        {
            db::Statement q(m_c, "SELECT pid, last_time FROM alarm_seen");
            while (q.executeStep())
                seen.insert(q.getColumn(0).getInt64(), q.getColumn(1).text());
        }
        // Every open limit alarm and every one whose excursion may meet the values judged again.
        {
            db::Statement q(m_c, "SELECT id, pid, side, start_time, end_time, cleared FROM alarm_log "
                                 "WHERE kind = 'limit'");
            while (q.executeStep()) {
                const QString end = q.getColumn(4).text();
                const bool open = q.getColumn(5).isNull();
                // A limit alarm that ended without a value back inside (its limits went, or its
                // values) covers its start only.
                m_limitAlarms[q.getColumn(1).getInt64()]
                    << LimitAlarm{q.getColumn(0).getInt64(), q.getColumn(2).text(), q.getColumn(3).text(),
                                  open            ? QString()
                                  : end.isEmpty() ? q.getColumn(3).text()
                                                  : end,
                                  open};
            }
        }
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
            m_watched.insert(l.pid);
            const ChannelInfo ch = info.value(l.pid);
            const bool hadExcursion = excursions.contains(l.pid);
            const QString last = seen.value(l.pid);
            Walk walk{l, ch, std::nullopt, std::nullopt};
            if (hadExcursion)
                walk.stored = excursions.value(l.pid);

            // Values at or before the newest one seen that an import wrote: each span is judged
            // from the last value inside before it, on until the values are back inside after
            // it. Only an excursion that began before the walk got there needs no new look.
            QString after = last; // the walk of the newer values starts after this
            bool toTheNewest = false;
            walk.ex = walk.stored;
            if (!last.isEmpty()) {
                walk.ex.reset();
                QString walked; // the walks so far reached this time, inside
                for (const Span &span : joined(imported.value(l.pid))) {
                    if (span.first > last)
                        break; // among the newer values
                    if (!walked.isEmpty() && span.last <= walked)
                        continue;
                    const QString from = walked.isEmpty() || span.first > walked ? lastInside(l, span.first) : walked;
                    const std::optional<QString> stop = walkFrom(walk, from, span.last);
                    if (!stop) {
                        toTheNewest = true;
                        break;
                    }
                    walked = *stop;
                }
                // A walk that stopped after the newest value seen stopped inside, and the stored
                // excursion (begun by then) would not have let it: nothing is under way.
                if (!toTheNewest && walked > last)
                    after = walked;
                else if (!toTheNewest)
                    walk.ex = walk.stored;
            }
            if (!toTheNewest)
                walkFrom(walk, after, std::nullopt);
            // The excursion still under way at the newest value.
            std::optional<Excursion> &ex = walk.ex;
            if (ex)
                settle(walk, std::nullopt);
            if (ex) {
                if (ex->alarmId)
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

    // A channel's limit alarm as the log keeps it, for finding the alarm an excursion already has.
    struct LimitAlarm
    {
        qint64 id = 0;
        QString side, start, end; // end empty: open
        bool open = false;
    };

    // One channel's values read in time order through the excursion state.
    struct Walk
    {
        const ChannelLimits &limits;
        const ChannelInfo &channel;
        std::optional<Excursion> ex;     // under way at the value last read
        std::optional<Excursion> stored; // under way at the newest value seen by earlier passes
    };

    static QString sideOf(const ChannelLimits &l, double v)
    {
        return l.upper && v > *l.upper   ? QStringLiteral("upper")
               : l.lower && v < *l.lower ? QStringLiteral("lower")
                                         : QString();
    }

    // The time of the channel's last value inside its limits before t; empty when none is.
    QString lastInside(const ChannelLimits &l, const QString &t)
    {
        QString sql = QStringLiteral("SELECT date FROM meas WHERE pid = :pid AND date < :t AND value IS NOT NULL");
        if (l.lower)
            sql += QStringLiteral(" AND value >= :lower");
        if (l.upper)
            sql += QStringLiteral(" AND value <= :upper");
        sql += QStringLiteral(" ORDER BY date DESC LIMIT 1");
        db::Statement q(m_c, sql.toStdString());
        q.bind(":pid", l.pid);
        q.bind(":t", t);
        if (l.lower)
            q.bind(":lower", *l.lower);
        if (l.upper)
            q.bind(":upper", *l.upper);
        return q.executeStep() ? q.getColumn(0).text() : QString();
    }

    // Reads the channel's values after `from` in time order. With `until`: stops at the first value
    // inside at or after it, before the stored excursion's start (everything after is as earlier
    // passes judged it), and returns that time; without: reads to the newest value. nullopt when
    // it read to the newest value.
    std::optional<QString> walkFrom(Walk &w, const QString &from, const std::optional<QString> &until)
    {
        db::Statement q(m_c, "SELECT date, value FROM meas WHERE pid = :pid AND date > :after ORDER BY date LIMIT "
                                 + std::to_string(WalkChunk));
        QString after = from;
        for (;;) {
            q.reset();
            q.clearBindings();
            q.bind(":pid", w.limits.pid);
            q.bind(":after", after);
            int rows = 0;
            while (q.executeStep()) {
                ++rows;
                const QString t = q.getColumn(0).text();
                after = t;
                const db::Column value = q.getColumn(1);
                if (value.isNull())
                    continue;
                const QString side = sideOf(w.limits, value.getDouble());
                step(w, t, value.getDouble(), side);
                if (side.isEmpty() && until && t >= *until && (!w.stored || t < w.stored->start))
                    return t;
            }
            if (rows < WalkChunk)
                return std::nullopt;
        }
    }

    void step(Walk &w, const QString &t, double v, const QString &side)
    {
        std::optional<Excursion> &ex = w.ex;
        if (side.isEmpty() && !ex)
            return; // the common case, inside
        if (ex && ex->side != side) {
            // Back inside, or across to the other side: this excursion ends here.
            settle(w, t);
            ex.reset();
        }
        if (side.isEmpty())
            return;
        if (!ex)
            ex = Excursion{side, t, v, 0, false};
        else if (side == QLatin1String("upper") ? v > ex->extreme : v < ex->extreme)
            ex->extreme = v;
        if (!ex->lasted && wallSeconds(t) - wallSeconds(ex->start) >= qint64(w.limits.delayMinutes) * 60)
            ex->lasted = true;
    }

    // An excursion that ended at `end` (a value back inside), or is still under way (nullopt):
    // once it has lasted its delay it has one alarm, the one it had, one of the log that covers
    // the same time on the same side (the values were judged before), or a new one.
    void settle(Walk &w, const std::optional<QString> &end)
    {
        Excursion &ex = *w.ex;
        if (!ex.lasted)
            return;
        const ChannelLimits &l = w.limits;
        // An alarm that ended meanwhile (its values were deleted) is not taken up again.
        qint64 id = m_open.contains(ex.alarmId) ? ex.alarmId : 0;
        if (!id) {
            for (const LimitAlarm &a : m_limitAlarms.value(l.pid)) {
                // An excursion still under way belongs only to an alarm still open.
                if (a.side != ex.side || (!end && !a.open))
                    continue;
                const bool overlaps = (!end || a.start <= *end) && (a.open || a.end >= ex.start);
                if (overlaps) {
                    id = a.id;
                    break;
                }
            }
        }
        if (!id) {
            Alarm a;
            a.kind = Kind::Limit;
            a.deviceId = w.channel.deviceId;
            a.pid = l.pid;
            a.deviceName = w.channel.deviceName;
            a.channelName = w.channel.name;
            a.side = ex.side;
            a.limit = ex.side == QLatin1String("upper") ? *l.upper : *l.lower;
            a.extreme = ex.extreme;
            a.start = Formats::parseDateTime(ex.start);
            raise(a);
            id = m_changes.last().alarm.id;
            m_limitAlarms[l.pid] << LimitAlarm{id, ex.side, ex.start, QString(), true};
        } else if (m_open.contains(id)) {
            Alarm &open = m_open[id];
            if (ex.side == QLatin1String("upper") ? ex.extreme > open.extreme : ex.extreme < open.extreme) {
                open.extreme = ex.extreme;
                m_store.update(open);
            } else {
                ex.extreme = open.extreme;
            }
        }
        if (end && m_open.contains(id)) {
            m_open[id].extreme = ex.extreme;
            clear(id, Formats::parseDateTime(*end));
            for (LimitAlarm &a : m_limitAlarms[l.pid])
                if (a.id == id) {
                    a.open = false;
                    a.end = *end;
                }
        }
        ex.alarmId = end ? 0 : id;
    }

    void stale(qint64 pid, const ChannelInfo &ch, const QDateTime &newest)
    {
        if (const qint64 id = openOf(Kind::Stale, ch.deviceId, pid)) {
            if (newest.isValid() && newest > m_open.value(id).start)
                clear(id, newest);
            return;
        }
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
            for (const PassReport::File &f : task.files)
                if (f.deviceId > 0)
                    device = f.deviceId;
            // The task's alarm is found by the task's name alone: the logger behind it may be
            // learnt only after the alarm was raised.
            qint64 open = 0;
            for (const Alarm &a : std::as_const(m_open))
                if (a.kind == Kind::Silent && a.task == task.name)
                    open = a.id;
            if (task.passed) {
                failures = 0;
                if (open)
                    clear(open, QDateTime());
            } else {
                failures = qMin(failures + 1, AlarmSettings::MaxSilentPasses);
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
        for (const PassReport::File &f : m_report.otherFiles)
            take(f);
        for (const PassReport::Task &task : m_report.tasks)
            for (const PassReport::File &f : task.files)
                take(f);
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
    Outbox *m_outbox;
    QHash<qint64, Alarm> m_open;
    QSet<qint64> m_excursionAlarms;                 // the open limit alarms whose excursion goes on
    QSet<qint64> m_watched;                         // the channels with limits
    QHash<qint64, QList<LimitAlarm>> m_limitAlarms; // each channel's limit alarms of the log
    QList<Change> m_changes;
};

} // namespace

AlarmEvaluator::AlarmEvaluator(db::Connection &connection, const AlarmSettings &settings)
    : m_c(connection), m_settings(settings)
{}

QList<Change> AlarmEvaluator::evaluate(const PassReport &pass, Outbox *outbox)
{
    return Pass(m_c, m_settings, pass, outbox).run();
}

} // namespace alarms
