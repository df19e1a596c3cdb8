#pragma once
#include "core/app/appfolders.h"
#include "core/logfile/devicetypes.h"

#include <QCoreApplication>

// The channel count a generated file of a type gets when none is asked for: what the type's
// description in the program folder's devices.xml says (the importer reads such a file with that
// count; an installed simulator reads the shared data folder's), else fallback.
inline int describedChannels(const QString &deviceType, int fallback)
{
    try {
        const QString programFolder = FolderResolver::programFolder(QCoreApplication::applicationDirPath());
        const int n = DeviceTypes::NumberOfChannels(programFolder + QStringLiteral("devices.xml"), deviceType);
        return n > 0 ? n : fallback;
    } catch (const DeviceTypesError &) {
        return fallback;
    }
}
