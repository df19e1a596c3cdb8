#pragma once
#include "core/alarms/alarm.h"

#include <QChar>
#include <QString>

namespace alarms {

// The one text of an alarm, for the log of a pass, kelvara-cli, the e-mail and the window: the
// logger, the channel, the limit crossed, the extreme value and the start (and the end once
// cleared), in the program's language, its date form and the given decimal mark.
namespace AlarmText {

// The kind, as a column of a list shows it ("przekroczenie limitu", "brak odpowiedzi", ...).
QString kindName(Kind kind);
// The logger as people know it: its name and its ID ("Chłodnia 2 (ID 1001)").
QString deviceText(const Alarm &alarm);
// What the alarm is about, without saying whether it was raised or cleared.
QString describe(const Alarm &alarm, QChar decimalMark);
// One line of a change: "Alarm: ..." when raised, "Koniec alarmu: ..." when cleared.
QString changeLine(const Change &change, QChar decimalMark);

} // namespace AlarmText

} // namespace alarms
