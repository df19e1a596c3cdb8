#pragma once
#include "core/app/appfolders.h"
#include "core/app/tinifileplus.h"

#include <QString>

#include <memory>

// How a logger's channel names are fetched.
enum class DeviceTransport { None = 0, Udp = 1, Tcp = 2 };

// The program-wide state that the windows, the command line and the engines share:
// the folders, the main configuration object on "Kelvara.ini", the schedule configuration
// object on "timetable.ini", the language, DeviceTransport and the current device type.
class AppContext
{
public:
    static AppContext &instance();

    AppFolders folders;
    std::unique_ptr<TinifilePlus> config;    // "Kelvara.ini"
    std::unique_ptr<TinifilePlus> schedule;  // "timetable.ini", created at the first activation
    QString language = QStringLiteral("en"); // the catalogue in use ("Lang")
    DeviceTransport deviceTransport = DeviceTransport::None;
    QString currentDeviceType = QStringLiteral("n/d");

    // "pl" when the language is "pl", else "en".
    QString helpLanguage() const { return language == QLatin1String("pl") ? language : QStringLiteral("en"); }
    QString databaseFolder() const { return folders.databaseFolder(*config); }
    QString databaseFile() const { return folders.databaseFile(*config); }
    // Folders built from the data folder, as files of the data folder are named.
    QString dataFile(const QString &name) const { return folders.dataFolder + name; }

    // Sets the folders and opens the configuration objects on them.
    void setFolders(const AppFolders &f);
    void openSchedule();

private:
    AppContext() = default;
};
