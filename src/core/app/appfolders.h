#pragma once
#include <QString>

class TinifilePlus;

// The folders every part of the program finds its files in. Folder paths end with a
// separator, except the archive folder.
struct AppFolders
{
    QString programFolder;   // the running program's folder: start.ini, devices.xml, rect.png, help files
    QString productFolder;   // "VarnekFolder" of start.ini, default the program folder
    QString dataFolder;      // product folder + "LOG/", or "DataPath"; or --data-dir
    QString archiveFolder;   // product folder + "LOG/archiwum"
    QString deviceCfgFolder; // product folder + "devicecfg/"
    QString configFile;      // the chosen "Kelvara.ini"

    QString headTemplateFolder() const { return dataFolder + QStringLiteral("template/head/"); }
    QString footTemplateFolder() const { return dataFolder + QStringLiteral("template/footer/"); }

    // "BasePath" (default the data folder) and "BaseFile" (default BasePath + "kelvara.sqlite").
    QString databaseFolder(const TinifilePlus &config) const;
    QString databaseFile(const TinifilePlus &config) const;
};

// Finds the folders at start-up: program folder, start.ini, the main configuration file
// (program folder first, then the data folder; when neither exists and the data folder is
// missing, documents + "Varnek/LOG/" is created and recorded as "DataPath"), then "DataPath".
// With a data folder override, that folder is the data folder and holds "Kelvara.ini".
class FolderResolver
{
public:
    static AppFolders resolve(const QString &programFolder, const QString &documentsFolder,
                              const QString &dataFolderOverride = QString());
    // Appends a separator when the last character is not one; turns backslashes into separators.
    static QString withSeparator(const QString &folder);
};
