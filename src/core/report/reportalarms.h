#pragma once
#include "core/alarms/alarm.h"
#include "core/db/sqlconnection.h"

#include <QList>

struct ReportSettings;

namespace report {

// The alarms a report's PDF lists: those raised within the report's period (from its range, the
// last N units before now, or all of the log), oldest first as a report reads. None when the
// database holds no alarm log (it is not made for a report). Throws db::SqlError, also when the
// log is there but the role may not read it: a report does not pass that for a period without
// alarms.
QList<alarms::Alarm> periodAlarms(db::Connection &connection, const ReportSettings &settings, const QDateTime &now);

// True when the database holds the alarm log, whether or not the role may read it.
bool hasAlarmLog(db::Connection &connection);

} // namespace report
