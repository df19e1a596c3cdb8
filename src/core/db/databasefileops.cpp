#include "core/db/databasefileops.h"

#include "core/app/outputfile.h"
#include "core/audit/auditlog.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/pgconnection.h"
#include "core/db/sqlconnection.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <sqlite3.h>

namespace db {

namespace {

// How often a backup that finds the source locked by a writer tries again; each try already
// waits the connection's busy timeout.
constexpr int kBusyRetries = 3;

QString sqliteError(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// True while another connection (a backup running now) holds the file: it cannot be locked
// at once for writing.
bool heldByAnother(const QString &path)
{
    sqlite3 *h = nullptr;
    bool held = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE; ROLLBACK;", nullptr, nullptr, nullptr);
        held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    }
    sqlite3_close(h);
    return held;
}

// A backup that was killed leaves its unfinished copy (".<name>.XXXXXX", as large as the
// database) beside the target, and perhaps that copy's journal. The next backup to the same
// target removes them, except a copy that a backup running now still writes.
void removeStaleCopies(const QString &target, const QString &ownCopy)
{
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".");
    const QString random = QStringLiteral("??????"); // QTemporaryFile's six characters
    const QStringList names = folder.entryList({prefix + random}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString copy = folder.filePath(name);
        if (copy == ownCopy || heldByAnother(copy))
            continue;
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
    }
    // A journal whose copy is gone has nothing left to restore.
    for (const QString &name :
         folder.entryList({prefix + random + QStringLiteral("-journal")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString journal = folder.filePath(name);
        if (!QFileInfo::exists(journal.chopped(int(qstrlen("-journal")))))
            QFile::remove(journal);
    }
}

// A server database is saved by the server's own tool, in its custom format (pg_restore reads
// it back). The password of a location typed in this session goes to the tool through its
// environment, not its command line, where every user of the machine could read it.
QString serverBackup(const QString &location, const QString &file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (tool.isEmpty())
        return DatabaseFileOps::tr("Kopię bazy danych na serwerze wykonuje program pg_dump, którego nie znaleziono; "
                                   "zainstaluj pakiet postgresql-client albo poproś administratora serwera o kopię.");
    QUrl url(location);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QUrlQuery query(url);
    QString password = url.password();
    if (query.hasQueryItem(QStringLiteral("password"))) {
        password = query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
        query.removeAllQueryItems(QStringLiteral("password"));
        url.setQuery(query);
    }
    url.setPassword(QString());
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.start(tool, {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                      QStringLiteral("--dbname=") + url.toString()});
    if (!dump.waitForFinished(-1) || dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString why = QString::fromUtf8(dump.readAllStandardError()).trimmed();
        return DatabaseFileOps::tr("pg_dump nie wykonał kopii")
               + (why.isEmpty() ? QString() : QStringLiteral(": ") + withoutPassword(why, location));
    }
    return QString();
}

} // namespace

namespace {

// The entry of an operation that changes no record (a backup, a compaction): in a transaction of
// its own, after the operation succeeded.
void appendOwnEntry(db::Connection &c, const QString &action, const std::optional<QString> &newValue)
{
    db::Transaction t(c);
    audit::AuditLog(c).append({action, QStringLiteral("database"), std::nullopt, newValue, std::nullopt});
    t.commit();
}

} // namespace

QString DatabaseFileOps::backup(db::Connection &source, const QString &sourcePath, const QString &target)
{
    app::OutputFile out(target);
    if (!out.open(sourcePath))
        return out.error();
    const QString temporary = static_cast<QFileDevice *>(out.device())->fileName();
    removeStaleCopies(target, temporary);
    QString error;
    if (!source.sqliteHandle()) {
        error = serverBackup(sourcePath, temporary);
    } else {
        sqlite3 *dest = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &dest, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK) {
            error = sqliteError(dest);
            sqlite3_close(dest);
            return error;
        }
        // The copy needs no journal: it is a new file that replaces the target only when it is
        // complete, so a backup killed half-way leaves no journal behind.
        sqlite3_exec(dest, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup *b = sqlite3_backup_init(dest, "main", source.sqliteHandle(), "main");
        if (!b) {
            error = sqliteError(dest);
        } else {
            // All pages in one step: the copy is read under one shared lock, so it is one state
            // of the source; a writer meanwhile waits for its busy timeout.
            int rc = SQLITE_OK;
            for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                QThread::msleep(100);
            }
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
            if (sqlite3_backup_finish(b) != SQLITE_OK && error.isEmpty())
                error = sqliteError(dest);
        }
        if (sqlite3_close(dest) != SQLITE_OK && error.isEmpty())
            error = tr("Nie można zamknąć kopii bazy danych");
    }
    if (!error.isEmpty())
        return error; // the temporary copy goes with out; the target is untouched
    if (!out.commit())
        return out.error();
    // A database this role may only read is still backed up; it keeps no entry of it.
    try {
        appendOwnEntry(source, QStringLiteral("database.backup"),
                       QStringLiteral("to=") + Database::displayLocation(target));
    } catch (const std::exception &) {
    }
    return QString();
}

QString DatabaseFileOps::compact(const QString &path)
{
    try {
        std::unique_ptr<db::Connection> c = Database::openConnection(path, false);
        const LongStatements whole(*c);
        auto *server = dynamic_cast<PgConnection *>(c.get());
        // VACUUM cannot run inside a transaction: the entry follows it in one of its own.
        if (!server) {
            c->exec("VACUUM");
            appendOwnEntry(*c, QStringLiteral("database.compact"), std::nullopt);
            return QString();
        }
        // The program's tables by name: a plain VACUUM also visits the server's shared catalogues,
        // which only a superuser may vacuum. A table the role may not vacuum is skipped with a
        // warning, not an error: the compaction was then not done.
        db::Statement tables(*c, "SELECT string_agg(quote_ident(tablename), ', ' ORDER BY tablename) FROM pg_tables "
                                 "WHERE schemaname = current_schema()");
        if (!tables.executeStep() || tables.getColumn(0).isNull())
            return QString();
        // As the server names them: no translation of the file's dialect.
        server->run("VACUUM " + tables.getColumn(0).getString(), {}, {});
        QStringList skipped;
        for (const std::string &w : server->warnings())
            skipped << QString::fromStdString(w);
        if (!skipped.isEmpty())
            return tr("Baza danych nie została skompaktowana: %1").arg(skipped.join(QStringLiteral("; ")));
        appendOwnEntry(*c, QStringLiteral("database.compact"), std::nullopt);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QStringList DatabaseFileOps::check(db::Connection &c)
{
    const LongStatements whole(c); // every check reads whole tables
    QStringList problems;
    // The file's pages are the program's to check; a server checks its own storage.
    if (c.engine() == Engine::SQLite) {
        db::Statement q(c, "PRAGMA integrity_check");
        while (q.executeStep()) {
            const QString line = QString::fromUtf8(q.getColumn(0).getText());
            if (line != QLatin1String("ok"))
                problems << QStringLiteral("integrity_check: ") + line;
        }
    }
    {
        db::Statement q(c, "SELECT devid, count(*), count(DISTINCT channel), min(channel), max(channel)"
                           " FROM channels GROUP BY devid ORDER BY devid");
        while (q.executeStep()) {
            const qint64 count = q.getColumn(1).getInt64();
            if (q.getColumn(2).getInt64() != count || q.getColumn(3).getInt64() != 1
                || q.getColumn(4).getInt64() != count)
                problems << tr("Urządzenie ID=%1: liczba wierszy kanałów (%2) nie odpowiada numerom kanałów %3..%4")
                                .arg(q.getColumn(0).getInt64())
                                .arg(count)
                                .arg(q.getColumn(3).getInt64())
                                .arg(q.getColumn(4).getInt64());
        }
    }
    {
        db::Statement q(c, "SELECT deviceID FROM devices WHERE deviceID NOT IN (SELECT devid FROM channels)"
                           " ORDER BY deviceID");
        while (q.executeStep())
            problems << tr("Urządzenie ID=%1 nie ma kanałów").arg(q.getColumn(0).getInt64());
    }
    {
        db::Statement q(c, "SELECT count(*) FROM channels WHERE devid NOT IN (SELECT deviceID FROM devices)");
        if (q.executeStep() && q.getColumn(0).getInt64() > 0)
            problems << tr("Kanały bez urządzenia: %1").arg(q.getColumn(0).getInt64());
    }
    {
        db::Statement q(c, "SELECT count(*) FROM meas WHERE pid NOT IN (SELECT rowid FROM channels)");
        if (q.executeStep() && q.getColumn(0).getInt64() > 0)
            problems << tr("Pomiary bez kanału: %1").arg(q.getColumn(0).getInt64());
    }
    return problems;
}

} // namespace db
