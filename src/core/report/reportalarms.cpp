#include "core/report/reportalarms.h"

#include "core/alarms/alarmstore.h"
#include "core/db/sqldialect.h"
#include "core/report/reportsettings.h"

#include <algorithm>

namespace report {

bool hasAlarmLog(db::Connection &connection)
{
    return db::dialect::hasTable(connection, QStringLiteral("alarm_log"));
}

QList<alarms::Alarm> periodAlarms(db::Connection &connection, const ReportSettings &settings, const QDateTime &now)
{
    if (!hasAlarmLog(connection))
        return {};
    // Stored times are whole seconds, and the measurements' statements write the ends without
    // their milliseconds: an end part-way through a second takes that whole second here too.
    const auto wholeSecond = [](const QDateTime &t) { return t.isValid() ? t.addMSecs(-t.time().msec()) : t; };
    const TimeRange range = settings.rangeAt(now);
    const QDateTime from = wholeSecond(range.from);
    const QDateTime to = wholeSecond(range.to);
    QList<alarms::Alarm> alarms = alarms::AlarmStore(connection).list(alarms::AlarmStore::Filter::All, from);
    alarms.removeIf(
        [&](const alarms::Alarm &a) { return (from.isValid() && a.raised < from) || (to.isValid() && a.raised > to); });
    std::reverse(alarms.begin(), alarms.end());
    return alarms;
}

} // namespace report
