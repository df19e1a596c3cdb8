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
    QDateTime from, to;
    switch (settings.effectiveRangeMode()) {
    case ReportSettings::FromTo:
        from = settings.from;
        to = settings.to;
        break;
    case ReportSettings::LastN:
        from = now.addSecs(-settings.lastWindowSeconds());
        to = now;
        break;
    case ReportSettings::All:
        break;
    }
    QList<alarms::Alarm> alarms = alarms::AlarmStore(connection).list(alarms::AlarmStore::Filter::All, from);
    alarms.removeIf(
        [&](const alarms::Alarm &a) { return (from.isValid() && a.raised < from) || (to.isValid() && a.raised > to); });
    std::reverse(alarms.begin(), alarms.end());
    return alarms;
}

} // namespace report
