#pragma once
#include <QList>
#include <QString>

// One default channel of a device type described with "channelnames".
struct DeviceChannelName
{
    QString name;
    QString unit;
    bool hasUnit = false;
};

// A device type element of "devices.xml", as read: the attribute "type" (one or several types),
// "number" (the channel count, kept as written: it is read as an integer where it is needed),
// "namesfile" (the names file the logger keeps), the children of "channelnames", and the text of
// "interface"/"Ethernet" (the network family: exactly "UDP" is the UDP family, any other text TCP).
struct DeviceDescription
{
    QString type;
    QString number;
    bool hasNamesFile = false;
    QString namesFile;
    bool hasChannelNames = false;
    QList<DeviceChannelName> channelNames;
    bool hasEthernet = false;
    QString ethernet;

    // The channel count; false when "number" is not an integer.
    bool channelCount(int &count) const
    {
        bool ok = false;
        const int n = number.trimmed().toInt(&ok);
        if (ok)
            count = n;
        return ok;
    }
    bool ethernetIsUdp() const { return ethernet == QLatin1String("UDP"); }
};
