/*
 * Creates the shared context at first use; setFolders must run before openSchedule, which builds
 * its path from the data folder.
 */
#include "core/app/appcontext.h"

AppContext &AppContext::instance()
{
    static AppContext ctx;
    return ctx;
}

void AppContext::setFolders(const AppFolders &f)
{
    folders = f;
    config = std::make_unique<TinifilePlus>(f.configFile);
}

void AppContext::openSchedule()
{
    schedule = std::make_unique<TinifilePlus>(folders.dataFolder + QStringLiteral("timetable.ini"));
}
