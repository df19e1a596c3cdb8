/*
 * Checks a channel's limits and returns the first problem found, testing numbers, then order, then
 * delay.
 */
#include "core/alarm/limitscheck.h"

#include "core/app/msg.h"

#include <cmath>

namespace alarms {

QString limitsError(const ChannelLimits &limits)
{
    if ((limits.lower && !std::isfinite(*limits.lower)) || (limits.upper && !std::isfinite(*limits.upper)))
        return Msg::tr("Limit musi być liczbą");
    // Equal limits are refused too: 5 and 5 fail, 5 and 5.1 pass. A single limit skips this test.
    if (limits.lower && limits.upper && !(*limits.lower < *limits.upper))
        return Msg::tr("Dolny limit musi być mniejszy od górnego");
    if (limits.delayMinutes < 0 || limits.delayMinutes > MaxDelayMinutes)
        return Msg::tr("Zwłoka musi mieścić się w przedziale od 0 do %1 minut").arg(MaxDelayMinutes);
    return QString();
}

} // namespace alarms
