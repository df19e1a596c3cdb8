/*
 * Deletes one logger, all loggers or the measurements of chosen channels, and supplies the lists
 * such a choice is made from. Each deletion does its database work in one transaction: it ends the
 * alarms concerned, appends an audit entry, copies the doomed values to audit_history under that
 * entry's number, corrects the channel digests and removes the rows. The copy has to come before
 * the removal, because it reads the values from meas itself. The download schedule is a separate
 * file outside the transaction, so it is changed only after the commit. Database errors come back
 * as a failed DeletionResult rather than as exceptions.
 */
#include "core/admin/devicedeletion.h"

#include "core/alarms/alarmstore.h"
#include "core/app/formats.h"
#include "core/app/tinifileplus.h"
#include "core/audit/auditlog.h"
#include "core/audit/channeldigest.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/lan/scheduletable.h"
#include "core/report/reportsettings.h"

namespace admin {

namespace {

// Runs a query without parameters and collects its first column. Exceptions pass through to the
// caller.
QList<qint64> rowids(db::Connection &c, const char *sql)
{
    QList<qint64> out;
    db::Statement q(c, sql);
    while (q.executeStep())
        out.append(q.getColumn(0).getInt64());
    return out;
}

DeletionResult failure(const std::exception &e)
{
    // Starts from a fresh result, so counts gathered before the exception are dropped: the
    // transaction was never committed and they would describe deletions that did not happen.
    DeletionResult r;
    r.ok = false;
    r.error = QString::fromUtf8(e.what());
    return r;
}

} // namespace

MeasurementRange MeasurementRange::fromReportSettings(const ReportSettings &s, const QDateTime &now)
{
    const TimeRange t = s.rangeAt(now);
    MeasurementRange r;
    // The bounds become text because deleteMeasurements() compares them as text with meas.date.
    // For an unlimited range from and to stay empty.
    if (!t.all) {
        r.all = false;
        r.from = Formats::formatDateTime(t.from);
        r.to = Formats::formatDateTime(t.to);
    }
    return r;
}

// Both counts are subqueries per device, so a logger without channels is still listed, with 0
// channels and 0 values. A value belongs to a logger through its channel: meas.pid is the rowid in
// channels.
QList<DeviceSummary> DeviceDeletion::listDevices()
{
    // Counting through the (pid, date) key per channel keeps this an index walk.
    db::Statement q(m_db.connection(),
                    "SELECT d.deviceID, d.type, d.name,"
                    " (SELECT count(*) FROM channels c WHERE c.devid=d.deviceID),"
                    " (SELECT count(*) FROM channels c, meas m WHERE c.devid=d.deviceID AND m.pid=c.rowid)"
                    " FROM devices d ORDER BY d.deviceID");
    QList<DeviceSummary> out;
    while (q.executeStep()) {
        DeviceSummary s;
        s.id = q.getColumn(0).getInt64();
        s.type = Database::text(q.getColumn(1));
        s.name = Database::text(q.getColumn(2));
        s.channels = q.getColumn(3).getInt();
        s.values = q.getColumn(4).getInt64();
        out.append(s);
    }
    return out;
}

// Fills name only when the device is found and a target is given; otherwise *name keeps its
// content.
bool DeviceDeletion::deviceExists(qint64 id, QString *name)
{
    db::Statement q(m_db.connection(), "SELECT name FROM devices WHERE \"deviceID\"=:id");
    q.bind(":id", int64_t(id));
    if (!q.executeStep())
        return false;
    if (name)
        *name = Database::text(q.getColumn(0));
    return true;
}

DeletionResult DeviceDeletion::deleteDevice(qint64 id, TinifilePlus *schedule)
{
    DeletionResult r;
    QString name;
    try {
        db::Connection &c = m_db.connection();
        // The name is fetched now because the alarm store and the schedule need it, and the row
        // that holds it is deleted below. An unknown id returns here, before the transaction and
        // with the schedule untouched.
        if (!deviceExists(id, &name)) {
            r.ok = false;
            r.error = QStringLiteral("no device %1").arg(id);
            return r;
        }
        db::Transaction t(c);
        {
            // Collected while the channel rows still exist; the alarms, the audit entry and the
            // digests all work from this list.
            QList<qint64> pids;
            db::Statement q(c, "SELECT rowid FROM channels WHERE devid=:id");
            q.bind(":id", int64_t(id));
            while (q.executeStep())
                pids << q.getColumn(0).getInt64();
            alarms::AlarmStore store(c);
            const QString reason = tr("usunięto urządzenie");
            const QDateTime now = QDateTime::currentDateTime();
            // Adds up the alarms ended for the channels and those ended for the device itself.
            r.alarmsEnded = int(store.channelsDeleted(pids, reason, now).size()
                                + store.deviceDeleted(id, name, reason, now).size());
            // On the record with the values themselves, which the history keeps.
            db::Statement count(c,
                                "SELECT count(*) FROM meas WHERE pid IN (SELECT rowid FROM channels WHERE devid=:id)");
            count.bind(":id", int64_t(id));
            count.executeStep();
            const audit::Entry entry =
                audit::AuditLog(c).append({QStringLiteral("device.delete"), QStringLiteral("logger %1").arg(id),
                                           QStringLiteral("name=%1\nchannels=%2\nvalues=%3")
                                               .arg(name)
                                               .arg(pids.size())
                                               .arg(count.getColumn(0).getInt64()),
                                           std::nullopt, m_reason});
            // Finds the values through channels, so it must run before either table loses its
            // rows. The entry had to be appended first, since each copied row carries its seq.
            db::Statement keep(c, "INSERT INTO audit_history (pid, date, event, value, entry) SELECT pid, date, event, "
                                  "value, :entry FROM meas WHERE pid IN (SELECT rowid FROM channels WHERE devid=:id)");
            keep.bind(":entry", entry.seq);
            keep.bind(":id", int64_t(id));
            keep.exec();
            // An empty list must not get through: deleteAllDevices() passes one to drop the
            // digests of all channels, and a logger without channels would otherwise do the same.
            if (!pids.isEmpty())
                audit::forgetDigests(c, pids);
        }
        // Values go before channels, because this subquery finds them through the channel rows.
        // With the channels deleted first it would match nothing and leave the values behind.
        db::Statement meas(c, "DELETE FROM meas WHERE pid IN (SELECT rowid FROM channels WHERE devid=:id)");
        meas.bind(":id", int64_t(id));
        r.valuesDeleted = meas.exec();
        db::Statement channels(c, "DELETE FROM channels WHERE \"devid\"=:id");
        channels.bind(":id", int64_t(id));
        r.channelsDeleted = channels.exec();
        db::Statement devices(c, "DELETE FROM devices WHERE \"deviceID\"=:id");
        devices.bind(":id", int64_t(id));
        r.devicesDeleted = devices.exec();
        t.commit();
    } catch (const std::exception &e) {
        return failure(e);
    }
    // The task goes only once the device is gone: a failed deletion keeps its download.
    if (schedule) {
        try {
            removeScheduleTask(*schedule, name);
        } catch (const IniWriteError &e) {
            // The database part is already committed, so the counts in r stand although ok is
            // false: the logger is gone and only its task could not be removed.
            r.ok = false;
            r.error = QString::fromUtf8(e.what());
        }
    }
    return r;
}

DeletionResult DeviceDeletion::deleteAllDevices(TinifilePlus *schedule)
{
    DeletionResult r;
    try {
        db::Connection &c = m_db.connection();
        db::Transaction t(c);
        {
            alarms::AlarmStore store(c);
            const QString reason = tr("usunięto urządzenie");
            const QDateTime now = QDateTime::currentDateTime();
            // allChannels() reads the same connection and must run while the channel rows exist.
            // Alarms of the devices themselves are ended one by one in the loop below.
            r.alarmsEnded = int(store.channelsDeleted(allChannels(), reason, now).size());
            db::Statement q(c, "SELECT deviceID, name FROM devices");
            while (q.executeStep())
                r.alarmsEnded += int(
                    store.deviceDeleted(q.getColumn(0).getInt64(), Database::text(q.getColumn(1)), reason, now).size());
        }
        {
            // Counted before the deletes, so the entry states what was there.
            auto number = [&c](const char *sql) { return c.execAndGet(sql).getInt64(); };
            const QString was = QStringLiteral("loggers=%1\nchannels=%2\nvalues=%3")
                                    .arg(number("SELECT count(*) FROM devices"))
                                    .arg(number("SELECT count(*) FROM channels"))
                                    .arg(number("SELECT count(*) FROM meas"));
            const audit::Entry entry = audit::AuditLog(c).append(
                {QStringLiteral("device.delete_all"), QStringLiteral("all loggers"), was, std::nullopt, m_reason});
            db::Statement keep(c, "INSERT INTO audit_history (pid, date, event, value, entry) SELECT pid, date, event, "
                                  "value, :entry FROM meas");
            keep.bind(":entry", entry.seq);
            keep.exec();
            // Here the empty list is intended: it stands for all channels.
            audit::forgetDigests(c, {});
        }
        // None of these deletes looks anything up in another table, so their order does not carry
        // the meaning it has in deleteDevice().
        r.valuesDeleted = c.exec("DELETE FROM meas;");
        r.devicesDeleted = c.exec("DELETE FROM devices;");
        r.channelsDeleted = c.exec("DELETE FROM channels;");
        t.commit();
    } catch (const std::exception &e) {
        return failure(e);
    }
    if (schedule) {
        try {
            // Clears the whole schedule file, again only after the commit. A write error sets ok
            // to false but keeps the counts.
            schedule->EraseAllSections();
        } catch (const IniWriteError &e) {
            r.ok = false;
            r.error = QString::fromUtf8(e.what());
        }
    }
    return r;
}

DeletionResult DeviceDeletion::deleteMeasurements(const QList<qint64> &channelRowids, const MeasurementRange &range)
{
    DeletionResult r;
    try {
        db::Connection &c = m_db.connection();
        db::Transaction t(c);
        std::string sql = "DELETE FROM meas WHERE \"pid\"=:pid";
        // Both ends belong to the range. The placeholders exist only in this case, so the bindings
        // in the loop below depend on the same condition.
        if (!range.all)
            sql += "\nAND date>=:data1 AND date<=:data2";
        db::Statement q(c, sql);
        alarms::AlarmStore store(c);
        const QString reason = tr("usunięto pomiary");
        const QDateTime now = QDateTime::currentDateTime();
        // On the record with the values themselves, which the history keeps; the kept digests
        // lose exactly the values that go.
        const QString from = range.all ? QString() : range.from;
        const QString to = range.all ? QString() : range.to;
        audit::ChannelDigests gone;
        qint64 values = 0;
        QStringList channels;
        for (qint64 pid : channelRowids) {
            const audit::ChannelDigest d = audit::digestOfRange(c, pid, from, to);
            // Negated, so that adding it takes the values off: a range that holds 4 values of a
            // channel gives a count of -4.
            gone[pid] = {-d.count, 0 - d.sum};
            values += d.count;
            channels << QString::number(pid);
        }
        // One entry covers the whole call. Channels 3 and 7 with 4 and 6 values in the range give
        // "channels 3, 7" and "values=10". The digests above were taken first because this total
        // comes from them.
        const audit::Entry entry = audit::AuditLog(c).append(
            {QStringLiteral("measurements.delete"), QStringLiteral("channels ") + channels.join(QStringLiteral(", ")),
             (range.all ? QStringLiteral("range=all") : QStringLiteral("from=%1\nto=%2").arg(from, to))
                 + QStringLiteral("\nvalues=%1").arg(values),
             std::nullopt, m_reason});
        audit::addToDigests(c, gone);
        db::Statement keep(c, "INSERT INTO audit_history (pid, date, event, value, entry) SELECT pid, date, event, "
                              "value, :entry FROM meas WHERE pid=:pid"
                                  + std::string(range.all ? "" : " AND date>=:data1 AND date<=:data2"));
        // For each channel the copy runs before the delete, as it reads the same rows. Both
        // statements are reused, so each is reset before its next round of bindings.
        for (qint64 pid : channelRowids) {
            keep.reset();
            keep.bind(":entry", entry.seq);
            keep.bind(":pid", int64_t(pid));
            if (!range.all) {
                keep.bind(":data1", Database::utf8(range.from));
                keep.bind(":data2", Database::utf8(range.to));
            }
            keep.exec();
            q.bind(":pid", int64_t(pid));
            if (!range.all) {
                q.bind(":data1", Database::utf8(range.from));
                q.bind(":data2", Database::utf8(range.to));
            }
            r.valuesDeleted += q.exec();
            q.reset();
            // Told after the values are gone, unlike in the device deletions. Empty bounds stand
            // for the whole channel, as they do for digestOfRange().
            r.alarmsEnded += int(store
                                     .measurementsDeleted(pid, range.all ? QString() : range.from,
                                                          range.all ? QString() : range.to, reason, now)
                                     .size());
        }
        t.commit();
    } catch (const std::exception &e) {
        return failure(e);
    }
    return r;
}

QList<qint64> DeviceDeletion::reportChannels()
{
    // Only channels whose Report column is 1, in rowid order.
    return rowids(m_db.connection(), "SELECT rowid FROM channels WHERE Report=1 ORDER BY rowid");
}

QList<qint64> DeviceDeletion::allChannels()
{
    return rowids(m_db.connection(), "SELECT rowid FROM channels ORDER BY rowid");
}

// Tasks are found by the logger's name, not its id. deleteDevice() handles the IniWriteError this
// may raise; another caller has to do so itself.
void removeScheduleTask(TinifilePlus &schedule, const QString &deviceName)
{
    lan::ScheduleTable::removeTask(schedule, deviceName);
}

} // namespace admin
