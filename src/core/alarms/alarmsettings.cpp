#include "core/alarms/alarmsettings.h"

#include "core/app/tinifileplus.h"

#include <QtGlobal>

namespace alarms {

AlarmSettings AlarmSettings::fromConfig(const TinifilePlus *config)
{
    AlarmSettings s;
    if (config) {
        s.silentPasses = qBound(1, config->read(Keys::AlarmSilentPasses), MaxSilentPasses);
        s.staleMinutes = qBound(0, config->read(Keys::AlarmStaleMinutes), MaxStaleMinutes);
    }
    return s;
}

void AlarmSettings::store(TinifilePlus &config) const
{
    config.write(Keys::AlarmSilentPasses, silentPasses);
    config.write(Keys::AlarmStaleMinutes, staleMinutes);
}

} // namespace alarms
