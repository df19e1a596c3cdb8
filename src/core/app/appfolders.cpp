#include "core/app/appfolders.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

#include <QDir>
#include <QFileInfo>

QString FolderResolver::withSeparator(const QString &folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString AppFolders::databaseFolder(const TinifilePlus &config) const
{
    return FolderResolver::withSeparator(config.readString(Keys::BasePath, dataFolder));
}

QString AppFolders::databaseFile(const TinifilePlus &config) const
{
    return config.readString(Keys::BaseFile, databaseFolder(config) + QStringLiteral("kelvara.sqlite"));
}

AppFolders FolderResolver::resolve(const QString &programFolder, const QString &documentsFolder,
                                   const QString &dataFolderOverride)
{
    AppFolders f;
    f.programFolder = withSeparator(programFolder);

    const TinifilePlus start(f.programFolder + QStringLiteral("start.ini"));
    f.productFolder = withSeparator(start.readString(QStringLiteral("options"), QStringLiteral("VarnekFolder"),
                                                     f.programFolder));
    f.dataFolder = f.productFolder + QStringLiteral("LOG/");
    f.archiveFolder = f.productFolder + QStringLiteral("LOG/archiwum");
    f.deviceCfgFolder = f.productFolder + QStringLiteral("devicecfg/");

    if (!dataFolderOverride.isEmpty()) {
        f.dataFolder = withSeparator(QDir(dataFolderOverride).absolutePath());
        QDir().mkpath(f.dataFolder);
        f.configFile = f.dataFolder + QStringLiteral("Kelvara.ini");
        return f;
    }

    if (QFileInfo::exists(f.programFolder + QStringLiteral("Kelvara.ini"))) {
        f.configFile = f.programFolder + QStringLiteral("Kelvara.ini");
    } else if (QFileInfo::exists(f.dataFolder + QStringLiteral("Kelvara.ini"))
               || QFileInfo(f.dataFolder).isDir()) {
        f.configFile = f.dataFolder + QStringLiteral("Kelvara.ini");
    } else {
        // Nothing installed yet: the data lives in the user's documents, and the configuration
        // file with it, so that it can be written at once.
        const QString docsData = withSeparator(documentsFolder) + QStringLiteral("Varnek/LOG/");
        QDir().mkpath(docsData);
        f.configFile = docsData + QStringLiteral("Kelvara.ini");
        TinifilePlus cfg(f.configFile);
        try {
            cfg.writeString(Keys::DataPath, docsData);
        } catch (const IniWriteError &) {
            // Reading falls back to defaults; the program still starts.
        }
    }

    const TinifilePlus cfg(f.configFile);
    f.dataFolder = withSeparator(cfg.readString(Keys::DataPath, f.dataFolder));
    return f;
}
