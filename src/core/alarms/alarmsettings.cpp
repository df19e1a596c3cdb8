/*
 * Carries the two alarm settings between the configuration file and AlarmSettings; a null config
 * leaves the defaults from the settings keys, and store() writes both values back unchanged.
 */
#include "core/alarms/alarmsettings.h"

#include "core/app/tinifileplus.h"

#include <QtGlobal>

namespace alarms {

AlarmSettings AlarmSettings::fromConfig(const TinifilePlus *config)
{
    AlarmSettings s;
    if (config) {
        s.silentPasses = config->read(Keys::AlarmSilentPasses);
        s.staleMinutes = config->read(Keys::AlarmStaleMinutes);
    }
    return s;
}

void AlarmSettings::store(TinifilePlus &config) const
{
    config.write(Keys::AlarmSilentPasses, silentPasses);
    config.write(Keys::AlarmStaleMinutes, staleMinutes);
}

} // namespace alarms
