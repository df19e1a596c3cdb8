#include "core/db/databaseerror.h"

#include "core/db/sqlconnection.h"

#include <QUrl>

#include <algorithm>
#include <cctype>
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
        return DatabaseError::tr(
                   "Baza danych jest zajęta przez inny program; operacja „%1” nie doczekała się dostępu i została "
                   "przerwana.")
            .arg(operation);
    case DatabaseFault::Damaged:
        return DatabaseError::tr("Błąd bazy danych podczas operacji „%1”: %2").arg(operation, detail)
               + QLatin1Char('\n')
               + DatabaseError::tr("Baza danych jest uszkodzona. Sprawdź ją poleceniem: kelvara-cli db check");
    case DatabaseFault::Other:
        break;
    }
    return DatabaseError::tr("Błąd bazy danych podczas operacji „%1”: %2").arg(operation, detail);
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

bool isConstraintViolation(const std::exception &e)
{
    const int code = sqliteCodeOf(e);
    return code >= 0 && (code & 0xff) == SQLITE_CONSTRAINT;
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

namespace {

// The password as the location writes it, read as libpq reads a URI: the user part ends at the
// first '@' before the first '/', and the password is what follows its first ':'. A password with
// an unencoded '@' is also taken up to the last '@', since the rest of it then reads as the host.
QStringList typedPasswords(const QString &location)
{
    QStringList found;
    const qsizetype scheme = location.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return found;
    const qsizetype start = scheme + 3;
    qsizetype end = location.indexOf(QLatin1Char('/'), start);
    if (end < 0)
        end = location.size();
    const QString authority = location.mid(start, end - start);
    const qsizetype firstAt = authority.indexOf(QLatin1Char('@'));
    const qsizetype colon = authority.indexOf(QLatin1Char(':'));
    if (firstAt > 0 && colon >= 0 && colon < firstAt) {
        found << authority.mid(colon + 1, firstAt - colon - 1);
        const qsizetype lastAt = authority.lastIndexOf(QLatin1Char('@'));
        if (lastAt != firstAt)
            found << authority.mid(colon + 1, lastAt - colon - 1);
    }
    const qsizetype query = location.indexOf(QLatin1Char('?'), start);
    if (query >= 0) {
        const QString params = location.mid(query + 1);
        for (const QString &item : params.split(QLatin1Char('&')))
            if (item.startsWith(QLatin1String("password=")))
                found << item.mid(int(qstrlen("password=")));
    }
    return found;
}

// Percent-decoding as libpq does it: only "%" and two hex digits make a byte; anything else
// (libpq refuses it, and QByteArray would read it as digits anyway) stays as typed.
QString percentDecoded(const QString &typed)
{
    const QByteArray in = typed.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size() && isxdigit(static_cast<unsigned char>(in[i + 1]))
            && isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            out += char(QByteArray(in.constData() + i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return QString::fromUtf8(out);
}

} // namespace

QString withoutPassword(const QString &text, const QString &location)
{
    QStringList forms;
    for (const QString &typed : typedPasswords(location)) {
        const QString decoded = percentDecoded(typed);
        forms << typed << decoded << QString::fromLatin1(QUrl::toPercentEncoding(decoded))
              << QString::fromLatin1(QUrl::toPercentEncoding(typed));
    }
    forms.removeAll(QString());
    // The longest first: a shorter form inside a longer one must not leave the rest of it.
    std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString out = text;
    for (const QString &form : forms)
        out.replace(form, QStringLiteral("***"));
    return out;
}

std::string withoutPassword(const std::string &text, const QString &location)
{
    return withoutPassword(QString::fromStdString(text), location).toStdString();
}

} // namespace db
