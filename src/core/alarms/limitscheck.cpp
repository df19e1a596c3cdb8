/*
 * Checks a channel's limits before they are stored and returns the first refusal as translated
 * text, or an empty string when they pass.
 */
#include "core/alarms/limitscheck.h"

#include "core/alarms/alarmstexts.h"

#include <QCoreApplication>

#include <cmath>

namespace alarms {

QString limitsError(const ChannelLimits &limits)
{
    if ((limits.lower && !std::isfinite(*limits.lower)) || (limits.upper && !std::isfinite(*limits.upper)))
        return Texts::tr("Limit musi być liczbą");
    // Equal limits are refused too: 5 and 5 fail. One side alone skips this test.
    if (limits.lower && limits.upper && !(*limits.lower < *limits.upper))
        return Texts::tr("Dolny limit musi być mniejszy od górnego");
    if (limits.delayMinutes < 0 || limits.delayMinutes > MaxDelayMinutes)
        return Texts::tr("Zwłoka musi mieścić się w przedziale od 0 do %1 minut").arg(MaxDelayMinutes);
    return QString();
}

} // namespace alarms
