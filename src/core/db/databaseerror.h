#pragma once
#include <QCoreApplication>
#include <QString>

#include <stdexcept>

namespace db {

// What a failed database statement means for the user.
enum class DatabaseFault {
    Busy,    // another program held the database for longer than the busy timeout
    Damaged, // the file cannot be read as the database it should be
    Other,   // a full disk, a read-only file, no memory: the database itself is fine
};

// A database error that knows which operation met it. what() is the whole message for the user
// (translated): what gave up and why, and for a damaged database the word that it is damaged
// and how to check it, so that every front end that shows what() tells the same truth.
class DatabaseError : public std::runtime_error
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseError)

public:
    DatabaseError(int sqliteCode, const QString &operation, const QString &detail);

    int sqliteCode() const { return m_code; }
    DatabaseFault fault() const;
    QString operation() const { return m_operation; }
    QString message() const { return QString::fromUtf8(what()); }

    // Turns whatever a database call threw into a DatabaseError naming operation; an error that
    // already is one keeps the operation it named first.
    static DatabaseError from(const std::exception &e, const QString &operation);

private:
    int m_code;
    QString m_operation;
};

// The SQLite result code an exception carries (db::SqlError, DatabaseError), or -1 when it
// is no database error.
int sqliteCodeOf(const std::exception &e);
DatabaseFault faultOf(int sqliteCode);
// Whether e is a statement that a constraint of its table refused (a unique or primary key, NOT
// NULL, a check), on either engine: a key that another session wrote first is one.
bool isConstraintViolation(const std::exception &e);

// The message for a database error met during operation; detail is SQLite's own text.
QString errorMessage(int sqliteCode, const QString &operation, const QString &detail);
// The message for whatever e is: a database error in the words above, anything else as it says.
QString errorText(const std::exception &e, const QString &operation);

// text with the password that location carries replaced by "***": the password of the URI's user
// part or its "password" parameter, as typed, percent-decoded and percent-encoded, so that neither
// the engine's own message (libpq quotes a malformed part of the URI) nor a text made from the
// location shows it. Every route that turns a connection or a location into text passes here.
QString withoutPassword(const QString &text, const QString &location);
std::string withoutPassword(const std::string &text, const QString &location);

} // namespace db
