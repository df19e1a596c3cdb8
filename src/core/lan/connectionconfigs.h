#pragma once
#include "core/app/appcontext.h"
#include "core/app/tinifileplus.h"

#include <QString>
#include <QStringList>

namespace lan {

// A logger's address and port as a named connection configuration keeps them.
struct ConnectionConfig
{
    QString ip;
    QString port;
};

// The named connection configurations of "cfglan.ini" in the data folder: one section per
// name, keys "IP" and "Port". Written through at every change; the LAN download window, the
// channel-names window and the scheduled download share the file.
class ConnectionConfigs
{
public:
    explicit ConnectionConfigs(const QString &dataFolder);

    static QString defaultIp() { return QStringLiteral("192.168.0.1"); }
    static QString defaultPort() { return QStringLiteral("80"); }

    QStringList names() const { return m_ini.readSections(); }
    // A missing key reads as the default address or port.
    ConnectionConfig read(const QString &name) const;
    void write(const QString &name, const ConnectionConfig &config); // throws IniWriteError
    void remove(const QString &name);                                // throws IniWriteError

private:
    TinifilePlus m_ini;
};

// An address or port history ("ip.txt", "udp.txt"): one entry per line, in the order added.
// A missing or unreadable file is an empty history.
QStringList readHistory(const QString &path);
// Rewrites the whole history with CR LF line ends; false when it could not be written.
bool writeHistory(const QString &path, const QStringList &entries);

// The lines of a logger's text reply already decoded: lines end at CR, LF or CR LF, a final
// line break makes no empty last line.
QStringList textLines(const QString &text);

} // namespace lan
