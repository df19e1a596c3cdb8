#pragma once
#include "core/alarm/alarm.h"

#include <QString>

// How an alarm reads in a list, a notice and a report line: the kind in words and one line that
// says what happened. Translated through Msg.
namespace alarm {

QString kindName(Kind kind);
// "Górny próg 8 przekroczony: 9,4 od 2026-12-16 01:00:00" and the like, with `mark` as the
// decimal mark of the numbers.
QString lineText(const Alarm &alarm, QChar mark = QLatin1Char(','));
// "yyyy-MM-dd HH:mm:ss", empty for an invalid time.
QString timeText(const QDateTime &time);

} // namespace alarm
