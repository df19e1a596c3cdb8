#pragma once
#include "core/app/settingskeys.h"
#include "core/lan/downloadjob.h"
#include "core/lan/protocoltimings.h"

#include <QString>

class TinifilePlus;
struct AppFolders;

namespace lan {

// What a conversation with a logger takes from the configuration, read in one place for the LAN
// window, the channel-names window, "kelvara-cli lan", the scheduled download and DownloadJob.
struct LanSettings
{
    quint16 localPort = quint16(Keys::LanLocalPort.def);
    QString storageFolder;   // where measurement files are written: "csvfolder", else the archive folder
    ProtocolTimings timings; // not stored: the protocol's own waits
    DownloadLimits limits;   // not stored: the bounds of a download

    // The settings of `config` (none: the defaults), with the folders' archive folder as the
    // storage folder's default. A stored port outside 0..65535 gives the default port.
    static LanSettings fromConfig(const TinifilePlus *config, const AppFolders &folders);
    // Reads the stored settings into this object, leaving the waits and bounds as they are.
    void read(const TinifilePlus *config, const AppFolders &folders);
    // Every wait scaled from one reply time (a shortened --reply-timeout); a bound on the whole
    // job stays.
    void scaleToReplyMs(int replyMs);
};

} // namespace lan
