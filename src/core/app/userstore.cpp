#include "core/app/userstore.h"

#include "core/admin/restrictioncodec.h"

#include <QSettings>

static QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvan"),
                     QStringLiteral("Kelvara"));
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

void UserStore::setValue(const QString &name, const QVariant &value)
{
    QSettings s = store();
    s.setValue(name, value);
    s.sync();
}

QString UserStore::location()
{
    return store().fileName();
}

void UserStore::prepareAtStartup(const QString &programFolder, const QString &localDataFolder)
{
    QSettings s = store();
    const int nothingRestricted = RestrictionCodec::encode(QStringLiteral("0"));
    if (!s.contains(QStringLiteral("sap")))
        s.setValue(QStringLiteral("sap"), QString());
    if (!s.contains(QStringLiteral("sec")))
        s.setValue(QStringLiteral("sec"), nothingRestricted);
    s.setValue(QStringLiteral("apppath"), programFolder);
    s.setValue(QStringLiteral("datapath"), localDataFolder + QStringLiteral("/Varnek/CFG/"));
    s.sync();
}
