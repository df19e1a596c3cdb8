/*
 * Works out where the program finds its own files and where it keeps the user's data. The steps
 * build on each other: the program folder leads to start.ini, that to the product folder, that to
 * a first data folder and the configuration file, whose own data path then has the last word. The
 * database paths are asked for later, from the open configuration, with the resolved data folder
 * as their default. Folders normally end in "/", so that file names can be appended directly; the
 * archive folder does not.
 */
#include "core/app/appfolders.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

#include <QDir>
#include <QFileInfo>

// "C:\Varnek" becomes "C:/Varnek/". An empty text stays empty, since a lone "/" would mean the
// root folder.
QString FolderResolver::withSeparator(const QString &folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString FolderResolver::documentsDataFolder(const QString &documentsFolder)
{
    return withSeparator(documentsFolder) + QStringLiteral("Varnek/LOG/");
}

QString AppFolders::databaseFolder(const TinifilePlus &config) const
{
    return FolderResolver::withSeparator(config.readString(Keys::BasePath, dataFolder));
}

// A database file set in the configuration is taken as it stands, whatever the database folder;
// the folder matters only for the default name.
QString AppFolders::databaseFile(const TinifilePlus &config) const
{
    return config.readString(Keys::BaseFile, databaseFolder(config) + QStringLiteral("kelvara.sqlite"));
}

// The install paths come from the build; these defaults are those of a /usr installation.
#ifndef KELVARA_INSTALL_DATA_REL
#define KELVARA_INSTALL_DATA_REL "../share/kelvara"
#endif
#ifndef KELVARA_INSTALL_DOC_REL
#define KELVARA_INSTALL_DOC_REL "../share/doc/kelvara"
#endif
#ifndef KELVARA_INSTALL_CONFIG_DIR
#define KELVARA_INSTALL_CONFIG_DIR "/etc/kelvara"
#endif

// The data and manual paths are taken relative to the program file's folder: "/usr/bin" with
// "../share/kelvara" gives "/usr/share/kelvara/". The separator is added after cleanPath(), which
// strips a trailing one.
InstallLayout InstallLayout::of(const QString &programFileFolder)
{
    const QDir bin(programFileFolder);
    InstallLayout l;
    l.dataFolder =
        FolderResolver::withSeparator(QDir::cleanPath(bin.filePath(QStringLiteral(KELVARA_INSTALL_DATA_REL))));
    l.manualFolder =
        FolderResolver::withSeparator(QDir::cleanPath(bin.filePath(QStringLiteral(KELVARA_INSTALL_DOC_REL))));
    l.configFolder = FolderResolver::withSeparator(QStringLiteral(KELVARA_INSTALL_CONFIG_DIR));
    return l;
}

QString FolderResolver::programFolder(const QString &programFileFolder)
{
    return programFolder(programFileFolder, InstallLayout::of(programFileFolder));
}

// The presence of devices.xml decides. A copy beside the program wins over the installed one, and
// with neither the program's own folder is returned.
QString FolderResolver::programFolder(const QString &programFileFolder, const InstallLayout &installed)
{
    const QString beside = withSeparator(programFileFolder);
    const QString devicesXml = QStringLiteral("devices.xml");
    if (!QFileInfo::exists(beside + devicesXml) && QFileInfo::exists(installed.dataFolder + devicesXml))
        return installed.dataFolder;
    return beside;
}

AppFolders FolderResolver::resolve(const QString &programFileFolder, const QString &documentsFolder,
                                   const QString &dataFolderOverride)
{
    return resolve(programFileFolder, documentsFolder, dataFolderOverride, InstallLayout::of(programFileFolder));
}

// More than a lookup: it may create the data folder and write a first Kelvara.ini.
AppFolders FolderResolver::resolve(const QString &programFileFolder, const QString &documentsFolder,
                                   const QString &dataFolderOverride, const InstallLayout &installed)
{
    AppFolders f;
    f.programFolder = programFolder(programFileFolder, installed);
    f.manualFolder = f.programFolder;
    QString startIni = f.programFolder + QStringLiteral("start.ini");
    // Both sides went through withSeparator(), so they differ only when programFolder() chose the
    // installed data folder.
    const bool isInstalled = f.programFolder != withSeparator(programFileFolder);
    if (isInstalled) {
        f.manualFolder = installed.manualFolder;
        // A start.ini in the installed data folder goes before the one in the configuration
        // folder.
        if (!QFileInfo::exists(startIni))
            startIni = installed.configFolder + QStringLiteral("start.ini");
    }

    const TinifilePlus start(startIni);
    f.productFolder =
        withSeparator(start.readString(QStringLiteral("options"), QStringLiteral("VarnekFolder"), f.programFolder));
    f.dataFolder = f.productFolder + QStringLiteral("LOG/");
    f.archiveFolder = f.productFolder + QStringLiteral("LOG/archiwum");
    f.deviceCfgFolder = f.productFolder + QStringLiteral("devicecfg/");
    // The installed data folder is shared and read-only: downloads go to the user's data folder.
    const bool archiveInDataFolder = isInstalled && f.productFolder == installed.dataFolder;

    // An override settles everything here: a relative path is made absolute, and a data path
    // inside that folder's Kelvara.ini is not consulted.
    if (!dataFolderOverride.isEmpty()) {
        f.dataFolder = withSeparator(QDir(dataFolderOverride).absolutePath());
        QDir().mkpath(f.dataFolder);
        f.configFile = f.dataFolder + QStringLiteral("Kelvara.ini");
        if (archiveInDataFolder)
            f.archiveFolder = f.dataFolder + QStringLiteral("archiwum");
        return f;
    }

    // The file beside the program comes first, then the data folder. An existing data folder is
    // enough even without the file, which is then expected there.
    if (QFileInfo::exists(f.programFolder + QStringLiteral("Kelvara.ini"))) {
        f.configFile = f.programFolder + QStringLiteral("Kelvara.ini");
    } else if (QFileInfo::exists(f.dataFolder + QStringLiteral("Kelvara.ini")) || QFileInfo(f.dataFolder).isDir()) {
        f.configFile = f.dataFolder + QStringLiteral("Kelvara.ini");
    } else {
        // Nothing installed yet: the data lives in the user's documents, and the configuration
        // file with it, so that it can be written at once.
        const QString docsData = documentsDataFolder(documentsFolder);
        QDir().mkpath(docsData);
        f.configFile = docsData + QStringLiteral("Kelvara.ini");
        TinifilePlus cfg(f.configFile);
        try {
            // The read below takes the data folder from this file, so this entry is what moves it
            // to the documents.
            cfg.write(Keys::DataPath, docsData);
        } catch (const IniWriteError &) {
            // Reading falls back to defaults; the program still starts.
        }
    }

    const TinifilePlus cfg(f.configFile);
    f.dataFolder = withSeparator(cfg.readString(Keys::DataPath, f.dataFolder));
    // Repeated after the data folder is final: a data path of "/srv/logs" gives
    // "/srv/logs/archiwum". Otherwise the archive stays under the product folder, wherever the
    // data path leads.
    if (archiveInDataFolder)
        f.archiveFolder = f.dataFolder + QStringLiteral("archiwum");
    return f;
}
