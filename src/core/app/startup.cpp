/*
 * Fills the shared AppContext at start-up and offers helpers that read the unit list and the
 * template folders. The list and template helpers work from their arguments alone, but helpFile
 * reads the context, so run must come before it.
 */
#include "core/app/startup.h"

#include "core/app/appcontext.h"
#include "core/app/textcodec.h"
#include "core/app/translation.h"
#include "core/app/userstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Startup {

StartupOptions defaultOptions()
{
    StartupOptions o;
    o.programFolder = QCoreApplication::applicationDirPath();
    o.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    o.localDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return o;
}

void run(const StartupOptions &options)
{
    AppContext &ctx = AppContext::instance();
    // Folders come first: the user store and the translation below both take the resolved program
    // folder from the context.
    ctx.setFolders(FolderResolver::resolve(options.programFolder, options.documentsFolder, options.dataDirOverride));
    ctx.deviceTransport = DeviceTransport::None;
    UserStore::prepareAtStartup(ctx.folders.programFolder, options.localDataFolder);

    ctx.language = options.langOverride.isEmpty() ? ctx.config->read(Keys::Lang) : options.langOverride;
    Translation::select(ctx.language, ctx.folders.programFolder);
}

QStringList unitList(const QString &dataFolder, bool *ok)
{
    // Joined without a separator, so dataFolder must already end in one.
    QFile f(dataFolder + QStringLiteral("desc.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    *ok = true;
    return TextCodec::decodeLines(f.readAll());
}

QStringList templateNames(const QString &folder)
{
    QStringList names;
    // Assumes a three-letter extension: report.txt gives report, but page.html gives page with a
    // trailing point.
    for (const QString &n : QDir(folder).entryList(QDir::Files, QDir::Name))
        names << n.left(n.size() - 4);
    return names;
}

QStringList ensureTemplates(const QString &folder, const QString &defaultText, const QString &defaultFile)
{
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    // Any file at all, whatever its type, keeps the default from being written, so existing
    // templates are left untouched.
    if (QDir(folder).entryList(QDir::Files).isEmpty()) {
        QFile f(folder + defaultFile);
        if (f.open(QIODevice::WriteOnly))
            f.write((defaultText + QStringLiteral("\r\n")).toUtf8()); // CR LF like every template
    }
    // Listed from disk again, so a default that could not be created simply does not appear.
    return templateNames(folder);
}

QString helpFile()
{
    const AppContext &ctx = AppContext::instance();
    return ctx.folders.manualFolder + QStringLiteral("manual_kelvara_") + ctx.helpLanguage() + QStringLiteral(".pdf");
}

} // namespace Startup
