#pragma once
#include "core/logfile/devicedescription.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <stdexcept>

// Reading "devices.xml" failed where the caller must hear of it (the import's channel count).
class DeviceTypesError : public std::runtime_error
{
public:
    explicit DeviceTypesError(const QString &message);
    QString message;
};

// The device type descriptions of "devices.xml". A device type is the first five characters of
// a file name that begins with "TQ" (for example TQ450), or "n/d". An element describes a type
// when its "type" attribute contains the type anywhere, so one element may list several types;
// the first such element in document order wins. Elements without "type" are skipped, and the
// elements' own names are not looked at.
class DeviceTypes
{
    Q_DECLARE_TR_FUNCTIONS(DeviceTypes)

public:
    static QString noType() { return QStringLiteral("n/d"); }
    // The device type a measurement file's name tells (the name without folder).
    static QString deviceTypeFromFileName(const QString &fileName);

    // The channel count of a type from the description file at devicesXmlPath: -2 for "n/d"
    // (the file is then not read) or when no element describes the type. A missing or
    // unreadable file, or a "number" that is not an integer, throws DeviceTypesError.
    static int NumberOfChannels(const QString &devicesXmlPath, const QString &deviceType);

    // The element describing the type, or none when the file is missing, unreadable or
    // describes no such type.
    static std::optional<DeviceDescription> FindDeviceNode(const QString &devicesXmlPath, const QString &deviceType);

    // Both of the above on a file's bytes. loadFailed tells an unreadable document apart from
    // one that has no element for the type.
    static std::optional<DeviceDescription> findInXml(const QByteArray &xml, const QString &deviceType,
                                                      bool *loadFailed = nullptr);
};
