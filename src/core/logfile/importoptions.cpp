/*
 * Copies three configuration keys into fresh ImportOptions; devicesXml stays empty here, which
 * lets ImportJob fill in the context's path.
 */
#include "core/logfile/importoptions.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

ImportOptions ImportOptions::fromConfig(const TinifilePlus *config)
{
    ImportOptions o;
    if (config) {
        o.crcCheck = config->read(Keys::CRCCheck);
        o.noImport = config->read(Keys::NoImport);
        o.saveLog = config->read(Keys::SaveLog);
    }
    return o;
}
