#pragma once
#include "core/app/commandline.h"
#include "core/lan/lansettings.h"

namespace cli {

// The options of the commands that talk to loggers, read here once for all of them.
inline app::Option loggerPortOption()
{
    return {QStringLiteral("port"), QStringLiteral("The logger's port, 1-65535 (default 80)."), QStringLiteral("n"),
            QStringLiteral("80")};
}
inline app::Option localPortOption()
{
    return {QStringLiteral("local-port"),
            QStringLiteral("Local UDP port, 0-65535 (0: any free one; default [LAN] LocalPort, 80)."),
            QStringLiteral("n")};
}
inline app::Option replyTimeoutOption()
{
    return {QStringLiteral("reply-timeout"), QStringLiteral("Reply wait in ms (default 5000)."), QStringLiteral("ms")};
}

// A port option's number within [low, 65535]; a usage error (status in *rc) otherwise. A port
// out of range is wrong use, told at once: it would otherwise end in a wait for a reply that
// cannot come.
inline bool portNumber(const QCommandLineParser &p, app::CommandOptions &options, const char *name, int low,
                       quint16 *port, int *rc)
{
    bool ok = false;
    const qint64 n = p.value(QString::fromLatin1(name)).trimmed().toLongLong(&ok);
    if (ok && n >= low && n <= 65535) {
        *port = quint16(n);
        return true;
    }
    //: %1 is the option (--port), %2 the lowest port it takes
    *rc = options.usageError(CommandLineTexts::tr("%1 przyjmuje numer portu od %2 do 65535")
                                 .arg(QLatin1String("--") + QLatin1String(name))
                                 .arg(low));
    return false;
}

// The logger's port, --port (1..65535). Returns -1 when the command goes on, else its exit status.
inline int readLoggerPort(const QCommandLineParser &p, app::CommandOptions &options, quint16 *port)
{
    int rc = -1;
    return portNumber(p, options, "port", 1, port, &rc) ? -1 : rc;
}

// --local-port (0..65535) and --reply-timeout (milliseconds, every wait scaled from it), over the
// stored LAN settings. Returns -1 when the command goes on, else its exit status after a usage error.
inline int applyLanOptions(const QCommandLineParser &p, app::CommandOptions &options, lan::LanSettings &settings)
{
    int rc = -1;
    if (p.isSet(QStringLiteral("local-port")) && !portNumber(p, options, "local-port", 0, &settings.localPort, &rc))
        return rc;
    if (p.isSet(QStringLiteral("reply-timeout"))) {
        const qint64 ms = options.number("reply-timeout");
        if (!options.ok || ms < 10 || ms > 3600000)
            return options.usageError(CommandLineTexts::tr("--reply-timeout przyjmuje milisekundy, od 10 do 3600000"));
        settings.scaleToReplyMs(int(ms));
    }
    return -1;
}

} // namespace cli
