/*
 * Finds the description of a logger type in an XML file and turns it into a plain structure. Both
 * lookups by path read the whole file and share findInXml(); they differ in how they report
 * trouble. The channel count throws when the file can't be read or parsed, while FindDeviceNode()
 * answers with an empty optional.
 */
#include "core/logfile/devicetypes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

DeviceTypesError::DeviceTypesError(const QString &msg) : std::runtime_error(msg.toStdString()), message(msg)
{}

QString DeviceTypes::deviceTypeFromFileName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // The match is case-sensitive: "TQ450_1.csv" gives "TQ450", "tq450_1.csv" gives "n/d". A name
    // shorter than five characters is returned whole.
    return name.startsWith(QLatin1String("TQ")) ? name.left(5) : noType();
}

// The has... flags keep an absent attribute or element apart from an empty one, since both read as
// an empty string.
static DeviceDescription describe(const QDomElement &e)
{
    DeviceDescription d;
    d.type = e.attribute(QStringLiteral("type"));
    d.number = e.attribute(QStringLiteral("number"));
    d.hasNamesFile = e.hasAttribute(QStringLiteral("namesfile"));
    d.namesFile = e.attribute(QStringLiteral("namesfile"));
    const QDomElement names = e.firstChildElement(QStringLiteral("channelnames"));
    if (!names.isNull()) {
        d.hasChannelNames = true;
        // Every child element counts as a channel, whatever its tag, and document order gives the
        // channel order.
        for (QDomElement c = names.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            DeviceChannelName ch;
            ch.name = c.text();
            ch.hasUnit = c.hasAttribute(QStringLiteral("unit"));
            ch.unit = c.attribute(QStringLiteral("unit"));
            d.channelNames.append(ch);
        }
    }
    // A missing "interface" gives a null element, whose child lookup is null again, so the chain
    // needs no check in between.
    const QDomElement eth =
        e.firstChildElement(QStringLiteral("interface")).firstChildElement(QStringLiteral("Ethernet"));
    if (!eth.isNull()) {
        d.hasEthernet = true;
        d.ethernet = eth.text();
    }
    return d;
}

std::optional<DeviceDescription> DeviceTypes::findInXml(const QByteArray &xml, const QString &deviceType,
                                                        bool *loadFailed)
{
    QDomDocument doc;
    const bool ok = bool(doc.setContent(xml));
    if (loadFailed)
        *loadFailed = !ok;
    if (!ok)
        return std::nullopt;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!e.hasAttribute(QStringLiteral("type")))
            continue;
        // This is a substring test: "TQ450,TQ451" matches "TQ451". An empty deviceType would match
        // the first element that has a "type".
        if (e.attribute(QStringLiteral("type")).contains(deviceType))
            return describe(e);
    }
    return std::nullopt;
}

int DeviceTypes::NumberOfChannels(const QString &devicesXmlPath, const QString &deviceType)
{
    if (deviceType == noType())
        return -2;
    QFile f(devicesXmlPath);
    if (!f.open(QIODevice::ReadOnly))
        throw DeviceTypesError(tr("Nie można odczytać pliku %1").arg(devicesXmlPath));
    bool failed = false;
    const std::optional<DeviceDescription> d = findInXml(f.readAll(), deviceType, &failed);
    // A document that can't be parsed must throw here; without the flag it would look like an
    // unknown type and return -2.
    if (failed)
        throw DeviceTypesError(tr("Błąd w pliku konfiguracyjnym: %1").arg(devicesXmlPath));
    if (!d)
        return -2;
    int count = 0;
    if (!d->channelCount(count))
        throw DeviceTypesError(tr("Nieprawidłowa liczba kanałów typu %1 w pliku %2").arg(deviceType, devicesXmlPath));
    return count;
}

std::optional<DeviceDescription> DeviceTypes::FindDeviceNode(const QString &devicesXmlPath, const QString &deviceType)
{
    QFile f(devicesXmlPath);
    if (!QFileInfo::exists(devicesXmlPath) || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // No flag is passed, so a malformed document gives the same empty result as an unknown type.
    return findInXml(f.readAll(), deviceType);
}
