#pragma once
#include "core/app/startup.h"
#include "support/testenv.h"

namespace TestEnv {
// Start-up options of a test that runs the program's start-up on a data folder of its own:
// the build's program folder (devices.xml, translations) and Polish texts.
inline StartupOptions startupIn(const QString &dataFolder)
{
    StartupOptions o = Startup::defaultOptions();
    o.programFolder = binDir();
    o.dataDirOverride = dataFolder;
    o.langOverride = QStringLiteral("pl");
    return o;
}
} // namespace TestEnv
