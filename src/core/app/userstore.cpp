#include "core/app/userstore.h"

#include "core/admin/restrictioncodec.h"
#include "core/app/msg.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <functional>

namespace {

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvan"), QStringLiteral("Kelvara"));
}

bool writeAll(QSettings &s, const std::function<void()> &write)
{
    write();
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace

bool UserStore::readable(QString *problem)
{
    const QSettings s = store();
    const QFileInfo info(s.fileName());
    const bool ok = s.status() == QSettings::NoError && (!info.exists() || (info.isFile() && info.isReadable()));
    if (!ok && problem)
        *problem = Msg::tr("Nie można odczytać ustawień użytkownika: %1").arg(QDir::toNativeSeparators(s.fileName()));
    return ok;
}

QString UserStore::writeFailure()
{
    return Msg::tr("Nie można zapisać ustawień użytkownika: %1").arg(QDir::toNativeSeparators(location()));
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
        if (!s.contains(QStringLiteral("sap")))
            s.setValue(QStringLiteral("sap"), QString());
        if (!s.contains(QStringLiteral("sec")))
            s.setValue(QStringLiteral("sec"), nothingRestricted);
        s.setValue(QStringLiteral("apppath"), programFolder);
        s.setValue(QStringLiteral("datapath"), localDataFolder + QStringLiteral("/Varnek/CFG/"));
    });
}
