#include "core/report/rawstatement.h"

#include <SQLiteCpp/Database.h>

RawStatement::RawStatement(SQLite::Database &db, const QString &sql) : m_db(db.getHandle())
{
    const std::string text = sql.toStdString();
    if (sqlite3_prepare_v2(m_db, text.c_str(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const std::string msg = sqlite3_errmsg(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw std::runtime_error(msg);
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
    throw std::runtime_error(sqlite3_errmsg(m_db));
}
