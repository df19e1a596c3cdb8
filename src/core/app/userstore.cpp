/*
 * Keeps the per-user settings in the platform's native QSettings store. Each operation opens its
 * own QSettings object, so none is held between calls. Writes first check that the store is
 * readable, then go through writeAll, which handles the file's permissions and reports the result.
 * The start-up step adds two missing keys and refreshes the stored folders.
 */
#include "core/app/userstore.h"

#include "core/app/restrictioncodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvan"),
                     QStringLiteral("Kelvara"));
}

// The store holds the password digest: nobody but its owner reads it. A new file is created
// owner-only before the settings write it (the write replaces the file and keeps its
// permissions); a file left readable by an earlier version is narrowed.
void keepOwnerOnly(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QFile f(path);
        // NewOnly fails if the file has appeared since the check, so contents written meanwhile
        // are not truncated.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            f.close();
        return;
    }
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                | QFileDevice::ExeOther;
    if (info.isFile() && (QFile::permissions(path) & others))
        QFile::setPermissions(path, kOwnerOnly);
}

bool writeAll(QSettings &s, const std::function<void()> &write)
{
    keepOwnerOnly(s.fileName());
    write();
    // setValue only changes the settings in memory; sync writes them out, so the status and the
    // second permission pass refer to the stored result.
    s.sync();
    keepOwnerOnly(s.fileName());
    return s.status() == QSettings::NoError;
}

} // namespace

bool UserStore::readable(QString *problem)
{
    const QSettings s = store();
    const QFileInfo info(s.fileName());
    // A store that does not exist yet counts as readable, so a first write can create it.
    const bool ok = s.status() == QSettings::NoError && (!info.exists() || (info.isFile() && info.isReadable()));
    if (!ok && problem)
        *problem = tr("Nie można odczytać ustawień użytkownika: %1").arg(QDir::toNativeSeparators(s.fileName()));
    return ok;
}

QString UserStore::writeFailure()
{
    return tr("Nie można zapisać ustawień użytkownika: %1").arg(QDir::toNativeSeparators(location()));
}

bool UserStore::exists()
{
    return !store().allKeys().isEmpty();
}

bool UserStore::contains(const QString &name)
{
    return store().contains(name);
}

QVariant UserStore::value(const QString &name, const QVariant &def)
{
    return store().value(name, def);
}

bool UserStore::setValue(const QString &name, const QVariant &value)
{
    // A store that cannot be read is not written, so its contents are not replaced without having
    // been seen.
    if (!readable())
        return false;
    QSettings s = store();
    return writeAll(s, [&] { s.setValue(name, value); });
}

QString UserStore::location()
{
    return store().fileName();
}

void UserStore::prepareAtStartup(const QString &programFolder, const QString &localDataFolder)
{
    if (!readable())
        return;
    QSettings s = store();
    const int nothingRestricted = RestrictionCodec::encode(QStringLiteral("0"));
    writeAll(s, [&] {
        // These two are set only when absent, so existing values survive each start; the two paths
        // below are rewritten every time and follow a moved installation.
        if (!s.contains(QStringLiteral("sap")))
            s.setValue(QStringLiteral("sap"), QString());
        if (!s.contains(QStringLiteral("sec")))
            s.setValue(QStringLiteral("sec"), nothingRestricted);
        s.setValue(QStringLiteral("apppath"), programFolder);
        s.setValue(QStringLiteral("datapath"), localDataFolder + QStringLiteral("/Varnek/CFG/"));
    });
}
