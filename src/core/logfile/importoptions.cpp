#include "core/logfile/importoptions.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

ImportOptions ImportOptions::fromConfig(const TinifilePlus *config)
{
    ImportOptions o;
    if (config) {
        o.crcCheck = config->readBool(Keys::CRCCheck, o.crcCheck);
        o.noImport = config->readBool(Keys::NoImport, o.noImport);
        o.saveLog = config->readBool(Keys::SaveLog, o.saveLog);
    }
    return o;
}
