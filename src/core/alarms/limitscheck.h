#pragma once
#include "core/alarms/alarm.h"

#include <QString>

namespace alarms {

// The longest delay of a channel's limits: a week, in minutes.
constexpr int MaxDelayMinutes = 7 * 24 * 60;

// Why a channel's limits cannot be stored (the lower limit not below the upper one, a delay
// outside 0..MaxDelayMinutes), or an empty text when they can, in the language of the run.
QString limitsError(const ChannelLimits &limits);

} // namespace alarms
