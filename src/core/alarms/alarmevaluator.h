#pragma once
#include "core/alarms/alarm.h"
#include "core/alarms/alarmsettings.h"
#include "core/db/sqlconnection.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace alarms {

class Outbox;

// What a pass of the scheduled download did, as the alarms judge it.
struct PassReport
{
    struct File
    {
        qint64 deviceId = -1; // -1: the file named no logger
        bool lowBattery = false;
        bool imported = false;
    };
    struct Task
    {
        QString name;
        bool counted = true; // false: stopped by the user; neither an answer nor a failure
        bool passed = false; // the logger answered and every file it gave passed
        QString reason;      // why not
        QList<File> files;   // in the order they were imported
    };
    QList<Task> tasks;
    QList<File> otherFiles; // imports of earlier passes' files tried again
    QDateTime end;          // the end of the pass: when alarms are raised and cleared
};

// The judgement after a pass. The values are read from the database: for each channel with
// limits, every value newer than the newest one the previous passes saw, in time order, so an
// excursion is followed across passes however the files split it; and every value an import
// wrote since the last evaluation with an older time (a logger whose clock went back, a value
// replaced), each such span judged from the last value inside before it until the values are
// back inside after it. Between passes the state lives in the alarm tables (alarmstore.h), so a
// restarted service goes on where it stopped. Evaluations on one database take turns.
//
// - Limit: a channel's values outside its limits (below lower, above upper; a value on a limit
//   is inside) for at least the delay, from the first value outside to the latest one, raise one
//   alarm with the start and the extreme value; the first value back inside clears it (its time
//   is the end). A shorter excursion raises nothing. An excursion that crosses from one side to
//   the other ends on the first side and begins on the second.
// - Silent: a task that failed in `silentPasses` passes in a row (no answer, a refusal, a file
//   that did not pass) raises one alarm with the last reason; its next pass that passes clears it.
// - Battery: the last file of a pass from a logger decides: a low-battery flag raises, a file
//   without it clears.
// - Stale: a channel with limits whose newest value is older than `staleMinutes` at the end of
//   the pass raises one alarm (its start is that value's time); a newer value clears it.
//
// An alarm is raised once and stays open until cleared; nothing is raised twice meanwhile, nor
// again when values it covered are judged again. An excursion judged again that ended long ago
// raises its alarm and clears it in the same pass. An open alarm of a channel whose limits were
// removed is cleared at the next pass.
class AlarmEvaluator
{
public:
    AlarmEvaluator(db::Connection &connection, const AlarmSettings &settings);

    // Judges the pass, writes the alarm log, the state and (with an outbox) the message about
    // the changes in one transaction, and returns the changes in the order they happened. Throws
    // db::SqlError; nothing is written then, and the next evaluation judges the same values.
    QList<Change> evaluate(const PassReport &pass, Outbox *outbox = nullptr);

private:
    db::Connection &m_c;
    AlarmSettings m_settings;
};

} // namespace alarms
