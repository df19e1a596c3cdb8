#pragma once
#include "cli/climessages.h"
#include "core/app/appcontext.h"
#include "core/db/database.h"

#include <QCommandLineParser>
#include <QFileInfo>

// The database a maintenance command works on: --db FILE, or the configured one. Unlike the
// import, these commands never create a database that is not there.
inline app::Option databaseOption()
{
    return app::Option::file(
        QStringLiteral("db"),
        QStringLiteral(
            "The database file or server (postgresql://user@host:port/dbname; default: the configured one)."),
        QStringLiteral("file"));
}

inline QString chosenDatabase(const QCommandLineParser &p)
{
    return p.isSet(QStringLiteral("db")) ? p.value(QStringLiteral("db")) : AppContext::instance().databaseFile();
}

// Opens an existing database; false after printing why.
inline bool openExistingDatabase(Database &db, const QString &path)
{
    if (!Database::isServer(path) && !QFileInfo::exists(path)) {
        cliErr() << CommandLineTexts::tr("Brak pliku bazy danych") << ": " << Database::displayLocation(path) << "\n";
        return false;
    }
    CliDatabaseMessages messages;
    return db.OpenBase(path, &messages) && !messages.errors;
}
