#pragma once
#include <QString>

class TinifilePlus;

// The folders every part of the program finds its files in. Folder paths end with a
// separator, except the archive folder.
struct AppFolders
{
    QString programFolder;   // the program's own files: start.ini, devices.xml, rect.png, icons, translations
    QString productFolder;   // "VarnekFolder" of start.ini, default the program folder
    QString dataFolder;      // product folder + "LOG/", or "DataPath"; or --data-dir
    QString archiveFolder;   // product folder + "LOG/archiwum"
    QString deviceCfgFolder; // product folder + "devicecfg/"
    QString configFile;      // the chosen "Kelvara.ini"
    QString manualFolder;    // the manuals "manual_kelvara_*.pdf"

    QString headTemplateFolder() const { return dataFolder + QStringLiteral("template/head/"); }
    QString footTemplateFolder() const { return dataFolder + QStringLiteral("template/footer/"); }

    // "BasePath" (default the data folder) and "BaseFile" (default BasePath + "kelvara.sqlite").
    QString databaseFolder(const TinifilePlus &config) const;
    QString databaseFile(const TinifilePlus &config) const;
};

// Where an installed program keeps what a build tree keeps beside the program file: the shared
// read-only data (devices.xml, devicecfg/, icons, translations), the manuals, and the folder of
// the machine's optional start.ini.
struct InstallLayout
{
    QString dataFolder;
    QString manualFolder;
    QString configFolder;

    // The layout this build installs, seen from the folder of the running program file, so that
    // a tree unpacked elsewhere than its prefix still finds its data.
    static InstallLayout of(const QString &programFileFolder);
};

// Finds the folders at start-up: program folder, start.ini, the main configuration file
// (program folder first, then the data folder; when neither exists and the data folder is
// missing, documents + "Varnek/LOG/" is created and recorded as "DataPath"), then "DataPath".
// With a data folder override, that folder is the data folder and holds "Kelvara.ini".
//
// The program folder is the running program file's folder when devices.xml lies beside it
// (a build tree, an unpacked folder); otherwise, when the installed data folder holds it, the
// installed data folder, and start.ini may also come from the installed configuration folder.
class FolderResolver
{
public:
    static AppFolders resolve(const QString &programFileFolder, const QString &documentsFolder,
                              const QString &dataFolderOverride = QString());
    static AppFolders resolve(const QString &programFileFolder, const QString &documentsFolder,
                              const QString &dataFolderOverride, const InstallLayout &installed);
    // The program folder alone, for programs that need no configuration (the simulator).
    static QString programFolder(const QString &programFileFolder);
    static QString programFolder(const QString &programFileFolder, const InstallLayout &installed);
    // Appends a separator when the last character is not one; turns backslashes into separators.
    static QString withSeparator(const QString &folder);
    // documents + "Varnek/LOG/": the data folder of a machine where nothing is installed yet, and
    // the archive folder the LAN window falls back to when the stored one is missing.
    static QString documentsDataFolder(const QString &documentsFolder);
};
