#include "core/db/database.h"

#include "core/app/formats.h"
#include "core/app/msg.h"
#include "core/db/databaseerror.h"
#include "core/db/databasemessages.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace {

// The table statements, character for character as every database of the program has them
// (sqlite_master keeps the text, and other tools compare it).
const char *const CreateDevices = "CREATE TABLE IF NOT EXISTS \"devices\" (\"deviceID\" INTEGER NOT NULL  DEFAULT (0) ,"
                                  "\"type\" VARCHAR DEFAULT (null) ,\"name\" VARCHAR)";

const char *const CreateChannels = "CREATE TABLE IF NOT EXISTS `channels` (\n"
                                   "`rowid` INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,\n"
                                   "`devid` INTEGER NOT NULL DEFAULT 0,\n"
                                   "`channel` INTEGER NOT NULL DEFAULT 1 ,\n"
                                   "`munit` VARCHAR,\n"
                                   "`report` INTEGER NOT NULL DEFAULT 0 ,\n"
                                   "`color` INTEGER NOT NULL  DEFAULT 255 ,\n"
                                   "`name` VARCHAR);";

const char *const CreateMeas = "CREATE TABLE IF NOT EXISTS `meas` (\n"
                               "`pid` INTEGER NOT NULL,\n"
                               "`date` DATETIME NOT NULL,\n"
                               "`event` INTEGER,\n"
                               "`value` DOUBLE,\n"
                               "PRIMARY KEY (`pid`,`date`))";

const char *const Pragmas[] = {
    "PRAGMA encoding = \"UTF-8\"",
    "PRAGMA synchronous=OFF",
    "PRAGMA count_changes=OFF",
    "PRAGMA temp_store=2",
};

// The statements write string literals in double quotes; make the connection accept them
// even when the library was built with SQLITE_DQS=0.
void allowDoubleQuotedLiterals(SQLite::Database &db)
{
    sqlite3 *h = db.getHandle();
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
}

QString errorText(const std::exception &e)
{
    QString text = QString::fromUtf8(e.what());
    if (text.contains(QLatin1String("None of the dynamic libraries can be found: sqlite3.dll")))
        text = QStringLiteral(" Brak biblioteki sqlite3.dll      ");
    if (text.isEmpty())
        text = Msg::tr("Błąd sqlite");
    return text;
}

} // namespace

Database::Database() = default;
Database::~Database() = default;

namespace {

std::unique_ptr<SQLite::Database> connectTo(const QString &path, int flags, int busyTimeoutMs)
{
    auto db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), flags, busyTimeoutMs);
    allowDoubleQuotedLiterals(*db);
    return db;
}

// Removes a database file that this opening created and could not complete, with the
// journal SQLite may have left beside it.
void removeCreatedFile(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

std::unique_ptr<SQLite::Database> Database::openConnection(const QString &path, bool readOnly, int busyTimeoutMs)
{
    return connectTo(path, readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE, busyTimeoutMs);
}

void Database::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_db)
        m_db->setBusyTimeout(ms);
}

bool Database::OpenBase(const QString &path, DatabaseMessages *messages)
{
    auto show = [&](const QString &text) {
        if (messages)
            messages->showMessage(text);
    };
    // A file that is there but cannot be opened: "Brak bazy", unless another program holds it
    // (then it is there, only busy) or it is damaged (then the user is told how to check it).
    auto brakBazy = [&](const std::exception &e) {
        close();
        const int code = db::sqliteCodeOf(e);
        const db::DatabaseFault fault = db::faultOf(code);
        if (code >= 0 && fault == db::DatabaseFault::Busy)
            show(db::errorMessage(code, Msg::tr("otwarcie bazy danych"), QString::fromUtf8(e.what())));
        else if (code >= 0 && fault == db::DatabaseFault::Damaged && (code & 0xff) != SQLITE_NOTADB)
            show(Msg::tr("Brak bazy") + QLatin1Char('\n')
                 + db::errorMessage(code, Msg::tr("otwarcie bazy danych"), QString::fromUtf8(e.what())));
        else
            show(Msg::tr("Brak bazy"));
        return false;
    };
    // A new file that cannot be made complete is not left behind, and the message says why.
    auto creationFailed = [&](const QString &reason) {
        close();
        removeCreatedFile(path);
        show(Msg::tr("Brak pliku bazy danych") + QStringLiteral(": ") + path + QStringLiteral(". ")
             + Msg::tr("Nie można utworzyć nowego pliku:") + QLatin1Char(' ') + reason);
        return false;
    };

    m_path = path;
    close();
    m_params = {QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + path,
                QStringLiteral("LockingMode=Normal")};

    // A missing file is created with its tables; its folder is not created.
    const bool create = !QFileInfo::exists(path);
    if (create) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QFileInfo(folder).isDir())
            return creationFailed(Msg::tr("folder nie istnieje") + QStringLiteral(": ") + folder);
    }

    // Connection, settings and the device table. SQLite reads the file lazily, so a file that
    // is not a database fails here, not when it is opened.
    try {
        m_db = connectTo(path, SQLite::OPEN_READWRITE | (create ? SQLite::OPEN_CREATE : 0), m_busyTimeoutMs);
        for (const char *p : Pragmas)
            m_db->exec(p);
        m_db->exec(CreateDevices);
    } catch (const std::exception &e) {
        return create ? creationFailed(errorText(e)) : brakBazy(e);
    }

    // The channel and measurement tables and the channel queries. On an existing file their
    // failure is shown with its own text and opening goes on; a new file without them is
    // no database at all.
    try {
        m_db->exec(CreateChannels);
        m_db->exec(CreateMeas);
        SQLite::Statement table(*m_db, "SELECT * FROM channels");
        table.executeStep();
        SQLite::Statement report(*m_db, utf8(reportChannelsSql()));
        report.executeStep();
    } catch (const std::exception &e) {
        if (create)
            return creationFailed(errorText(e));
        if (messages)
            messages->showError(Msg::tr("Błąd"),
                                db::sqliteCodeOf(e) >= 0 && db::faultOf(db::sqliteCodeOf(e)) != db::DatabaseFault::Other
                                    ? db::errorText(e, Msg::tr("otwarcie bazy danych"))
                                    : errorText(e));
    }
    if (create)
        show(Msg::tr("Brak pliku bazy danych") + QStringLiteral(": ") + path + QStringLiteral(". ")
             + Msg::tr("Został utworzony nowy pusty plik."));

    // The program's decimal mark is the front end's to settle (Formats::applyDatabaseRule):
    // opening a database changes no program-wide state, so two connections can open side by side.
    return true;
}

void Database::close()
{
    m_db.reset();
}

SQLite::Database &Database::connection()
{
    if (!m_db)
        throw SQLite::Exception(std::string("Database not open"));
    return *m_db;
}

void Database::exec(const QString &sql)
{
    connection().exec(utf8(sql));
}

QVariant Database::queryValue(const QString &sql)
{
    SQLite::Statement q(connection(), utf8(sql));
    if (!q.executeStep())
        return {};
    return value(q.getColumn(0));
}

qint64 Database::lastInsertRowid()
{
    return connection().getLastInsertRowid();
}

QString Database::text(const SQLite::Column &column)
{
    if (column.isNull())
        return {};
    return QString::fromUtf8(column.getText(), column.getBytes());
}

QVariant Database::value(const SQLite::Column &column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(column.getInt64());
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(column.getBlob()), column.getBytes());
    default:
        return {};
    }
}

void Database::bindValue(SQLite::Statement &statement, const char *name, const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        statement.bind(name);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        statement.bind(name, static_cast<int64_t>(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bind(name, value.toDouble());
        break;
    case QMetaType::QDateTime:
        statement.bind(name, utf8(Formats::formatDateTime(value.toDateTime())));
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        statement.bind(name, b.constData(), int(b.size()));
        break;
    }
    default:
        statement.bind(name, utf8(value.toString()));
    }
}
