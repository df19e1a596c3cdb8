#pragma once
#include "core/app/commandline.h"
#include "core/lan/lansettings.h"

namespace cli {

// The options of the commands that talk to loggers, over the stored LAN settings:
// --local-port (0..65535) and --reply-timeout (milliseconds, every wait scaled from it).
// Returns -1 when the command goes on, else its exit status after a usage error.
inline int applyLanOptions(const QCommandLineParser &p, app::CommandOptions &options, lan::LanSettings &settings)
{
    if (p.isSet(QStringLiteral("local-port"))) {
        const qint64 port = options.number("local-port");
        if (!options.ok || port < 0 || port > 65535)
            return options.usageError(QStringLiteral("--local-port takes 0..65535"));
        settings.localPort = quint16(port);
    }
    if (p.isSet(QStringLiteral("reply-timeout"))) {
        const qint64 ms = options.number("reply-timeout");
        if (!options.ok || ms < 10 || ms > 3600000)
            return options.usageError(QStringLiteral("--reply-timeout takes milliseconds (10 or more)"));
        settings.scaleToReplyMs(int(ms));
    }
    return -1;
}

} // namespace cli
