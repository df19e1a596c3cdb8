#include "core/db/databaseerror.h"

#include "core/app/msg.h"
#include "core/db/sqlconnection.h"

#include <sqlite3.h>

namespace db {

DatabaseFault faultOf(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFault::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // SQLite itself found the image malformed, or the file no database: only then is the
        // user told the database is damaged and sent to check it.
        return DatabaseFault::Damaged;
    default:
        // A full disk, a read-only file, no database open, a statement refused: the database
        // may well be intact, and saying otherwise would send the user the wrong way.
        return DatabaseFault::Other;
    }
}

QString errorMessage(int sqliteCode, const QString &operation, const QString &detail)
{
    switch (faultOf(sqliteCode)) {
    case DatabaseFault::Busy:
        return Msg::tr("Baza danych jest zajęta przez inny program; operacja „%1” nie doczekała się dostępu i została "
                       "przerwana.")
            .arg(operation);
    case DatabaseFault::Damaged:
        return Msg::tr("Błąd bazy danych podczas operacji „%1”: %2").arg(operation, detail) + QLatin1Char('\n')
               + Msg::tr("Baza danych jest uszkodzona. Sprawdź ją poleceniem: kelvara-cli db check");
    case DatabaseFault::Other:
        break;
    }
    return Msg::tr("Błąd bazy danych podczas operacji „%1”: %2").arg(operation, detail);
}

DatabaseError::DatabaseError(int sqliteCode, const QString &operation, const QString &detail)
    : std::runtime_error(errorMessage(sqliteCode, operation, detail).toStdString()), m_code(sqliteCode),
      m_operation(operation)
{}

DatabaseFault DatabaseError::fault() const
{
    return faultOf(m_code);
}

int sqliteCodeOf(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const DatabaseError *>(&e))
        return d->sqliteCode();
    if (const auto *s = dynamic_cast<const db::SqlError *>(&e))
        return s->code();
    return -1;
}

DatabaseError DatabaseError::from(const std::exception &e, const QString &operation)
{
    if (const auto *d = dynamic_cast<const DatabaseError *>(&e))
        return *d;
    const int code = sqliteCodeOf(e);
    // An exception of the wrapper without a result code (a statement on a closed connection)
    // is still the database's: it counts as a generic error.
    return DatabaseError(code < 0 ? SQLITE_ERROR : code, operation, QString::fromUtf8(e.what()));
}

QString errorText(const std::exception &e, const QString &operation)
{
    if (const auto *d = dynamic_cast<const DatabaseError *>(&e))
        return d->message();
    const int code = sqliteCodeOf(e);
    if (code < 0)
        return QString::fromUtf8(e.what());
    return errorMessage(code, operation, QString::fromUtf8(e.what()));
}

} // namespace db
