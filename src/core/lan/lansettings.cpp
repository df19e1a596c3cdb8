#include "core/lan/lansettings.h"

#include "core/app/appfolders.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

namespace lan {

LanSettings LanSettings::fromConfig(const TinifilePlus *config, const AppFolders &folders)
{
    LanSettings s;
    s.read(config, folders);
    return s;
}

void LanSettings::read(const TinifilePlus *config, const AppFolders &folders)
{
    localPort = quint16(config ? config->read(Keys::LanLocalPort) : Keys::LanLocalPort.def);
    storageFolder = config ? config->readString(Keys::csvfolder, folders.archiveFolder) : folders.archiveFolder;
}

void LanSettings::scaleToReplyMs(int replyMs)
{
    // forReplyMs() replaces the bounds as a whole, so the job bound is saved first and put back
    // afterwards.
    const qint64 jobMs = limits.jobMs;
    timings = ProtocolTimings::forReplyMs(replyMs);
    limits = DownloadLimits::forReplyMs(replyMs);
    limits.jobMs = jobMs;
}

} // namespace lan
