#pragma once
#include <QCoreApplication>
#include <QString>
#include <QVariant>

// The per-user store (organisation "Korvan", application "Kelvara"): "apppath", "datapath",
// the encoded restriction mask "sec" and the password digest "sap". The file is kept readable
// and writable by its owner only.
class UserStore
{
    Q_DECLARE_TR_FUNCTIONS(UserStore)

public:
    static bool exists();
    static bool contains(const QString &name);
    static QVariant value(const QString &name, const QVariant &def = QVariant());
    // False when the value could not be written (the store cannot be read or written).
    static bool setValue(const QString &name, const QVariant &value);
    // Where the store lives, for messages and documentation.
    static QString location();
    // Whether the store can be read now. A store that is there but cannot be read (another
    // user's file, a folder in its place, a broken file) is not an empty store: problem then
    // says why, for the user.
    static bool readable(QString *problem = nullptr);
    // The message for a value that could not be written.
    static QString writeFailure();

    // What start-up writes: "sec" (nothing restricted) and "sap" (empty) when missing,
    // "apppath" and "datapath" every time. Nothing is written to a store that cannot be read.
    static void prepareAtStartup(const QString &programFolder, const QString &localDataFolder);
};
