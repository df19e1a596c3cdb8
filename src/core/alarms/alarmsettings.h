#pragma once
#include "core/alarms/alarm.h"
#include "core/app/settingskeys.h"

class TinifilePlus;

namespace alarms {

// How the evaluation after a pass judges a silent logger and a channel without new values; the
// same for the window and kelvara-cli, kept in Kelvara.ini.
struct AlarmSettings
{
    int silentPasses =
        Keys::AlarmSilentPasses.def; // passes in a row in which a task failed before its logger's alarm (1 or more)
    int staleMinutes =
        Keys::AlarmStaleMinutes.def; // a watched channel's newest value older than this raises an alarm; 0: never

    static constexpr int MaxSilentPasses = Keys::AlarmSilentPasses.max;
    static constexpr int MaxStaleMinutes = Keys::AlarmStaleMinutes.max;

    // The defaults and bounds are those of the settings keys; a value out of range counts as its
    // nearest bound.
    static AlarmSettings fromConfig(const TinifilePlus *config);
    void store(TinifilePlus &config) const; // throws as every configuration write does
};

} // namespace alarms
