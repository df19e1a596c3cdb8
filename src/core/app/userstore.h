#pragma once
#include <QString>
#include <QVariant>

// The per-user store (organisation "Korvan", application "Kelvara"): "apppath", "datapath",
// the encoded restriction mask "sec" and the password digest "sap".
class UserStore
{
public:
    static bool exists();
    static bool contains(const QString &name);
    static QVariant value(const QString &name, const QVariant &def = QVariant());
    static void setValue(const QString &name, const QVariant &value);
    // Where the store lives, for messages and documentation.
    static QString location();

    // What start-up writes: "sec" (nothing restricted) and "sap" (empty) when missing,
    // "apppath" and "datapath" every time.
    static void prepareAtStartup(const QString &programFolder, const QString &localDataFolder);
};
