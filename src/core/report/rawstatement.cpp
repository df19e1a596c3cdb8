#include "core/report/rawstatement.h"

#include "core/app/msg.h"
#include "core/db/databaseerror.h"

#include <SQLiteCpp/Database.h>

namespace {
// The error of the connection's last call, with the operation that met it.
[[noreturn]] void fail(sqlite3 *db, int code)
{
    throw db::DatabaseError(code, Msg::tr("odczyt pomiarów z bazy danych"), QString::fromUtf8(sqlite3_errmsg(db)));
}
} // namespace

RawStatement::RawStatement(SQLite::Database &db, const QString &sql) : m_db(db.getHandle())
{
    const std::string text = sql.toStdString();
    const int rc = sqlite3_prepare_v2(m_db, text.c_str(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt); // a failed prepare leaves no statement; the error stays with the connection
        m_stmt = nullptr;
        fail(m_db, rc);
    }
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_stmt);
}

int RawStatement::index(const char *name) const
{
    const int i = sqlite3_bind_parameter_index(m_stmt, name);
    if (i == 0)
        throw std::runtime_error(std::string("no parameter ") + name);
    return i;
}

void RawStatement::bind(const char *name, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index(name), value);
}

void RawStatement::bind(const char *name, const QString &value)
{
    const QByteArray u = value.toUtf8();
    sqlite3_bind_text(m_stmt, index(name), u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, rc);
}
