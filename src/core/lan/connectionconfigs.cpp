/*
 * Stores logger addresses and ports by name in an INI file, and reads and writes plain text
 * histories and reply lines.
 */
#include "core/lan/connectionconfigs.h"

#include "core/app/outputfile.h"
#include "core/app/textcodec.h"

#include <QFile>

namespace lan {

namespace {
const QString kIp = QStringLiteral("IP");
const QString kPort = QStringLiteral("Port");
} // namespace

// The file name is appended directly, so the folder must already end with a separator.
ConnectionConfigs::ConnectionConfigs(const QString &dataFolder) : m_ini(dataFolder + QStringLiteral("cfglan.ini"))
{}

ConnectionConfig ConnectionConfigs::read(const QString &name) const
{
    return {m_ini.readString(name, kIp, defaultIp()), m_ini.readString(name, kPort, defaultPort())};
}

void ConnectionConfigs::write(const QString &name, const ConnectionConfig &config)
{
    m_ini.writeString(name, kIp, config.ip);
    m_ini.writeString(name, kPort, config.port);
}

void ConnectionConfigs::remove(const QString &name)
{
    m_ini.eraseSection(name);
}

QStringList readHistory(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return TextCodec::decodeLines(f.readAll());
}

bool writeHistory(const QString &path, const QStringList &entries)
{
    QByteArray bytes;
    for (const QString &e : entries)
        bytes += e.toUtf8() + "\r\n";
    return app::OutputFile::writeAll(path, bytes, QString(), nullptr);
}

QStringList textLines(const QString &text)
{
    QString t = text;
    // CR LF goes first: replacing lone CR before it would turn one line end into two. For "a", CR
    // LF, "b", CR the split gives "a", "b" and an empty piece, which is removed below. Empty text
    // likewise gives no lines.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace lan
