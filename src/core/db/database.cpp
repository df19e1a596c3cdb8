#include "core/db/database.h"

#include "core/app/formats.h"
#include "core/db/databaseerror.h"
#include "core/db/databasemessages.h"
#include "core/db/pgconnection.h"
#include "core/db/schema.h"
#include "core/db/sqldialect.h"
#include "core/db/sqliteconnection.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <sqlite3.h>

namespace {

const char *const Pragmas[] = {
    "PRAGMA encoding = \"UTF-8\"",
    "PRAGMA synchronous=OFF",
    "PRAGMA count_changes=OFF",
    "PRAGMA temp_store=2",
};

QString errorText(const std::exception &e)
{
    QString text = QString::fromUtf8(e.what());
    if (text.contains(QLatin1String("None of the dynamic libraries can be found: sqlite3.dll")))
        text = QStringLiteral(" Brak biblioteki sqlite3.dll      ");
    if (text.isEmpty())
        text = Database::tr("Błąd sqlite");
    return text;
}

} // namespace

Database::Database() = default;
Database::~Database() = default;

namespace {

std::unique_ptr<db::Connection> connectTo(const QString &path, int flags, int busyTimeoutMs)
{
    return std::make_unique<db::SqliteConnection>(path, flags, busyTimeoutMs);
}

// Removes a database file that this opening created and could not complete, with the
// journal SQLite may have left beside it.
void removeCreatedFile(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

std::unique_ptr<db::Connection> Database::openConnection(const QString &path, bool readOnly, int busyTimeoutMs)
{
    if (isServer(path))
        return std::make_unique<db::PgConnection>(path, readOnly, busyTimeoutMs);
    return connectTo(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, busyTimeoutMs);
}

bool Database::isServer(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString Database::folderRefusal(const QString &location)
{
    if (isServer(location) || !QFileInfo(location).isDir())
        return QString();
    return tr("Brak bazy") + QStringLiteral(": ") + location + QLatin1Char(' ')
           + tr("jest folderem, a nie plikiem bazy danych");
}

QString Database::displayLocation(const QString &location)
{
    // A server location mistyped ("postgresq://u:pw@...") is taken for a file: its name too is
    // shown without the password.
    if (!isServer(location))
        return db::withoutPassword(location, location);
    QUrl url(location);
    url.setPassword(QString());
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("password"))) {
        query.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(query);
    }
    // QUrl reads a malformed password ("s3cr%t") its own way; whatever of it is left goes too.
    return db::withoutPassword(url.toString(), location);
}

QString Database::testConnection(const QString &location)
{
    try {
        db::PgConnection c(location, true, 1000);
        db::Statement q(c, "SELECT version()");
        q.executeStep();
        return QString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

void Database::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (m_db)
        m_db->setBusyTimeout(ms);
}

const QStringList &Database::programTables()
{
    static const QStringList tables = db::schema::names();
    return tables;
}

QStringList Database::tableNames(db::Connection &c)
{
    QStringList names;
    db::Statement q(c, db::dialect::tableNamesQuery(c.engine()));
    while (q.executeStep())
        names << q.getColumn(0).text();
    return names;
}

QString Database::refusal(db::Connection &c)
{
    const QStringList tables = tableNames(c);
    if (tables.contains(QLatin1String(IncompleteCopyTable), Qt::CaseInsensitive)) {
        QString source;
        db::Statement q(c, std::string("SELECT source FROM ") + IncompleteCopyTable);
        if (q.executeStep())
            source = q.getColumn(0).text();
        if (source.isEmpty())
            source = QStringLiteral("...");
        return tr("Baza danych %1 jest niepełną kopią bazy %2: kopiowanie nie zostało ukończone, więc brak w niej "
                  "części danych. Skopiuj ją od nowa poleceniem: kelvara-cli db copy --from %2 --to %1 --restart "
                  "(opróżnia tę niepełną kopię), albo usuń tę bazę danych.")
            .arg(displayLocation(c.description()), source);
    }
    if (tables.contains(QLatin1String(db::schema::VersionTable), Qt::CaseInsensitive)) {
        const qint64 found =
            c.execAndGet(std::string("SELECT max(version) FROM ") + db::schema::VersionTable).getInt64();
        if (found > db::schema::Version)
            return tr("Baza danych na serwerze %1 pochodzi z nowszej wersji programu (schemat %2); ta wersja "
                      "obsługuje schemat %3.")
                .arg(displayLocation(c.description()))
                .arg(found)
                .arg(db::schema::Version);
    }
    return QString();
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
            show(db::errorMessage(code, tr("otwarcie bazy danych"), QString::fromUtf8(e.what())));
        else if (code >= 0 && fault == db::DatabaseFault::Damaged && (code & 0xff) != SQLITE_NOTADB)
            show(tr("Brak bazy") + QLatin1Char('\n')
                 + db::errorMessage(code, tr("otwarcie bazy danych"), QString::fromUtf8(e.what())));
        else if (const QString why = folderRefusal(path); !why.isEmpty())
            show(why);
        else
            show(tr("Brak bazy"));
        return false;
    };
    // A new file that cannot be made complete is not left behind, and the message says why.
    auto creationFailed = [&](const QString &reason) {
        close();
        removeCreatedFile(path);
        show(tr("Brak pliku bazy danych") + QStringLiteral(": ") + path + QStringLiteral(". ")
             + tr("Nie można utworzyć nowego pliku:") + QLatin1Char(' ') + reason);
        return false;
    };

    m_path = path;
    close();
    if (isServer(path))
        return openServer(path, messages);
    m_params = {QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + path,
                QStringLiteral("LockingMode=Normal")};

    // A missing file is created with its tables; its folder is not created.
    const bool create = !QFileInfo::exists(path);
    if (create) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QFileInfo(folder).isDir())
            return creationFailed(tr("folder nie istnieje") + QStringLiteral(": ") + folder);
    }

    const std::vector<std::string> measurementTables =
        db::schema::create(db::Engine::SQLite, db::schema::Part::Measurements);
    // Connection, settings and the device table. SQLite reads the file lazily, so a file that
    // is not a database fails here, not when it is opened.
    try {
        m_db = connectTo(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), m_busyTimeoutMs);
        for (const char *p : Pragmas)
            m_db->exec(p);
        m_db->exec(measurementTables.front());
    } catch (const std::exception &e) {
        return create ? creationFailed(errorText(e)) : brakBazy(e);
    }

    // The channel and measurement tables and the channel queries. On an existing file their
    // failure is shown with its own text and opening goes on; a new file without them is
    // no database at all.
    try {
        for (size_t i = 1; i < measurementTables.size(); ++i)
            m_db->exec(measurementTables[i]);
        // A new database has every table; an older one gets the alarm tables on their first use.
        if (create)
            for (const db::schema::Part part :
                 {db::schema::Part::Alarms, db::schema::Part::Mail, db::schema::Part::Audit})
                for (const std::string &statement : db::schema::create(db::Engine::SQLite, part))
                    m_db->exec(statement);
        db::Statement table(*m_db, "SELECT * FROM channels");
        table.executeStep();
        db::Statement report(*m_db, utf8(reportChannelsSql()));
        report.executeStep();
    } catch (const std::exception &e) {
        if (create)
            return creationFailed(errorText(e));
        if (messages)
            messages->showError(tr("Błąd"),
                                db::sqliteCodeOf(e) >= 0 && db::faultOf(db::sqliteCodeOf(e)) != db::DatabaseFault::Other
                                    ? db::errorText(e, tr("otwarcie bazy danych"))
                                    : errorText(e));
    }
    if (create)
        show(tr("Brak pliku bazy danych") + QStringLiteral(": ") + path + QStringLiteral(". ")
             + tr("Został utworzony nowy pusty plik."));
    try {
        if (const QString why = refusal(*m_db); !why.isEmpty()) {
            show(why);
            close();
            return false;
        }
    } catch (const std::exception &e) {
        return brakBazy(e);
    }

    // The program's decimal mark is the front end's to settle (Formats::useLanguageDecimalMark):
    // opening a database changes no program-wide state, so two connections can open side by side.
    return true;
}

bool Database::openServer(const QString &location, DatabaseMessages *messages)
{
    m_params = {QStringLiteral("DriverID=PG"), QStringLiteral("Database=") + displayLocation(location)};
    try {
        m_db = std::make_unique<db::PgConnection>(location, false, m_busyTimeoutMs);
    } catch (const std::exception &e) {
        const QString why = QString::fromUtf8(e.what());
        QString text = tr("Nie można połączyć się z serwerem bazy danych %1: %2").arg(displayLocation(location), why);
        // libpq's words for a password the location does not carry, or a wrong one.
        if (why.contains(QLatin1String("no password supplied"))
            || why.contains(QLatin1String("password authentication failed")))
            text += QLatin1Char('\n')
                    + tr("Serwer wymaga hasła. Zapisz je w pliku ~/.pgpass (wiersz "
                         "host:port:baza:użytkownik:hasło, prawa 0600) albo wpisz je w oknie „Wczytaj bazę” i "
                         "sprawdź przyciskiem „Testuj połączenie”.");
        if (messages)
            messages->showMessage(text);
        close();
        return false;
    }
    // The administrator creates the database and its roles; the tables are the program's own,
    // made on the first connection to an empty database. One workstation makes them while any
    // other that connects at the same moment waits for the lock and then finds them.
    try {
        db::Connection &c = *m_db;
        db::Statement present(c, std::string("SELECT to_regclass('") + db::schema::VersionTable + "') IS NOT NULL");
        present.executeStep();
        if (present.getColumn(0).getText() != std::string("t")) {
            db::Transaction t(c);
            c.exec("SELECT pg_advisory_xact_lock(7316021)");
            for (const db::schema::Part part : {db::schema::Part::Measurements, db::schema::Part::Alarms,
                                                db::schema::Part::Mail, db::schema::Part::Audit})
                for (const std::string &statement : db::schema::create(db::Engine::PostgreSQL, part))
                    c.exec(statement);
            c.exec(db::schema::createVersionTable());
            db::Statement version(c, std::string("SELECT count(*) FROM ") + db::schema::VersionTable);
            version.executeStep();
            if (version.getColumn(0).getInt64() == 0)
                c.exec(std::string("INSERT INTO ") + db::schema::VersionTable + " (version) VALUES ("
                       + std::to_string(db::schema::Version) + ")");
            t.commit();
        }
        if (const QString why = refusal(c); !why.isEmpty()) {
            if (messages)
                messages->showMessage(why);
            close();
            return false;
        }
        db::Statement table(c, "SELECT * FROM channels");
        table.executeStep();
    } catch (const std::exception &e) {
        if (messages)
            messages->showError(tr("Błąd"), db::errorText(e, tr("otwarcie bazy danych")));
        close();
        return false;
    }
    return true;
}

bool Database::stillConnected()
{
    if (!m_db)
        return false;
    if (engine() != db::Engine::PostgreSQL)
        return true;
    try {
        queryValue(QStringLiteral("SELECT 1"));
        return true;
    } catch (const db::SqlError &e) {
        // A server that only makes the statement wait has not lost the session.
        return db::faultOf(e.code()) == db::DatabaseFault::Busy;
    }
}

QString Database::notOpenText()
{
    return tr("Baza danych nie jest otwarta: nie udało się jej otworzyć. Wybierz bazę danych (Wczytaj bazę, "
              "w wierszu poleceń --db) albo usuń przyczynę podaną przy otwieraniu.");
}

void Database::close()
{
    m_db.reset();
}

db::Connection &Database::connection()
{
    if (!m_db)
        throw db::SqlError(SQLITE_MISUSE, notOpenText().toStdString());
    return *m_db;
}

void Database::exec(const QString &sql)
{
    connection().exec(utf8(sql));
}

QVariant Database::queryValue(const QString &sql)
{
    db::Statement q(connection(), utf8(sql));
    if (!q.executeStep())
        return {};
    return value(q.getColumn(0));
}

QVariant Database::value(const db::Column &column)
{
    switch (column.getType()) {
    case db::ColumnType::Integer:
        return QVariant::fromValue<qint64>(column.getInt64());
    case db::ColumnType::Float:
        return column.getDouble();
    case db::ColumnType::Text:
        return text(column);
    case db::ColumnType::Blob:
        return QByteArray(static_cast<const char *>(column.getBlob()), column.getBytes());
    default:
        return {};
    }
}

void Database::bindValue(db::Statement &statement, const char *name, const QVariant &value)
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
        statement.bind(name, static_cast<const void *>(b.constData()), int(b.size()));
        break;
    }
    default:
        statement.bind(name, utf8(value.toString()));
    }
}
