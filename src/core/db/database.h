#pragma once
#include "core/db/sqlconnection.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DatabaseMessages;

// The measurement database: the tables "devices", "channels" and "meas", in one SQLite file or
// on a PostgreSQL server (a location "postgresql://user@host:port/dbname" instead of a path).
// The main window owns one Database; everything else borrows its connection.
//
// Usage:
//   Database db;
//   db.OpenBase(path, &messages);          // creates the file and the tables when missing
//   db::Statement q(db.connection(), "SELECT * FROM channels WHERE devid=:id");
//   q.bind(":id", 1234);
//   while (q.executeStep()) { QString name = Database::text(q.getColumn("name")); ... }
//
// The file's connection reads a double-quoted token that names no column as a string literal
// (SQLite's "DQS" behaviour is switched on for the connection whatever the library's build
// default), because the report and deletion statements write their literals that way; the
// server's translation keeps that meaning. Errors of statements surface as db::SqlError; every
// user-visible message of OpenBase goes through DatabaseMessages. Single-threaded: use the
// connection on the thread that opened it; a worker that reads in the background opens a
// connection of its own on path().
class Database
{
    Q_DECLARE_TR_FUNCTIONS(Database)

public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens (and creates when missing) the database file. Closes an open connection first.
    // Shows the messages of a missing file, of a failed table creation and "Brak bazy"; a
    // database that another program holds locked, or one that is damaged, is named as such.
    // A missing file whose creation fails (no such folder, a full disk) is not left behind
    // half made; the message says why it could not be created.
    // Returns true when the connection is open afterwards (also when a table could not be
    // created: that error has been shown and opening went on). On "Brak bazy" the connection
    // is closed. No program-wide state changes: the window applies the decimal mark's database rule
    // (Formats::useLanguageDecimalMark) after opening.
    bool OpenBase(const QString &path, DatabaseMessages *messages = nullptr);
    void close();

    bool isOpen() const { return m_db != nullptr; }
    // Whether the open connection still reaches its database. A server's session can end under
    // it (the server restarted, an administrator ended it), which only a statement shows, so on
    // a server this runs a trivial one; a file's connection stays (a busy file is only waited
    // for). False when none is open.
    bool stillConnected();
    // The open connection; throws db::SqlError when none is open.
    // What every operation on a database that could not be opened says, with what to do.
    static QString notOpenText();
    db::Connection &connection();
    db::Engine engine() const { return isServer(m_path) ? db::Engine::PostgreSQL : db::Engine::SQLite; }
    // The file of the open (or last attempted) database, or the server's location.
    QString path() const { return m_path; }

    // True when a location names a PostgreSQL server ("postgresql://..." or "postgres://...")
    // rather than a file.
    static bool isServer(const QString &location);
    // The location for people and logs: a server URI without any password in it.
    static QString displayLocation(const QString &location);
    // The refusal of a database location that is a folder; empty for anything else.
    static QString folderRefusal(const QString &location);
    // Connects to a server location and reads its version: an empty string when it answers,
    // else the reason, for the window's "Test connection" button.
    static QString testConnection(const QString &location);
    // The connection parameters of the last OpenBase, one per line:
    // "DriverID=SQLite", "Database=<path>", "LockingMode=Normal".
    QStringList connectionParameters() const { return m_params; }

    // Runs one or more statements that return no rows. Throws db::SqlError on error.
    void exec(const QString &sql);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant queryValue(const QString &sql);

    // Every table of the program, in the order a copy fills them (db::schema::tables()). The copy
    // refuses a source with a table it does not know rather than leave it behind; columns need
    // nothing here, the copy takes each table's columns by name.
    static const QStringList &programTables();
    // The names of the tables the connection's database holds.
    static QStringList tableNames(db::Connection &c);
    // The table that marks a database as a copy not finished yet: made with the copy's first
    // write, dropped with its last one. Its one row names the source.
    static constexpr const char *IncompleteCopyTable = "kelvara_copy";
    // Why the program must not work on the database the connection has open, for people, or an
    // empty text: a copy that was not finished, or a database of a newer version of the program.
    // Every opening asks this, also a connection opened for reading alone. Throws db::SqlError.
    static QString refusal(db::Connection &c);

    // The report channels query: the channels ticked for reports.
    static QString reportChannelsSql() { return QStringLiteral("SELECT * FROM channels\nWHERE Report=1"); }

    // --- helpers for code that runs its own statements on connection() ---
    // A text column as QString (UTF-8), an empty string for NULL.
    static QString text(const db::Column &column) { return column.text(); }
    // A column as QVariant: qint64, double, QString, QByteArray or a null QVariant.
    static QVariant value(const db::Column &column);
    // Binds a QVariant to a named parameter such as ":id" (null, integers, double, text).
    static void bindValue(db::Statement &statement, const char *name, const QVariant &value);
    // QString to the UTF-8 text the library expects.
    static std::string utf8(const QString &text) { return text.toStdString(); }

    // Opens a second connection on a database file or server (read-only or read-write), with
    // the same connection settings as the main one. For background readers and file operations.
    static std::unique_ptr<db::Connection> openConnection(const QString &path, bool readOnly,
                                                          int busyTimeoutMs = BusyTimeoutMs);

    // Milliseconds a statement waits for a lock another connection holds before it gives up.
    static constexpr int BusyTimeoutMs = 10000;
    // The wait of this connection (and of the next OpenBase); tests shorten it.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }

private:
    bool openServer(const QString &location, DatabaseMessages *messages);

    std::unique_ptr<db::Connection> m_db;
    QString m_path;
    QStringList m_params;
    int m_busyTimeoutMs = BusyTimeoutMs;
};
