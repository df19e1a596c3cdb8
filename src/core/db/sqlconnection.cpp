/*
 * Puts one statement interface over both engines by forwarding to the backend that the
 * connection's prepare() returns, turning names into indexes on the way and throwing SqlError for
 * a name that matches nothing.
 */
#include "core/db/sqlconnection.h"

#include <sqlite3.h>
#include <strings.h>

namespace db {

Statement::Statement(Connection &connection, const std::string &sql) : m_b(connection.prepare(sql))
{}

Statement::~Statement() = default;

int Statement::getIndex(const char *name) const
{
    const int i = m_b->parameterIndex(name);
    if (i <= 0)
        throw SqlError(SQLITE_RANGE, std::string("no parameter ") + name);
    return i;
}

void Statement::bind(int index, const QString &text)
{
    const QByteArray u = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" passes 2.
    m_b->bindText(index, u.constData(), int(u.size()));
}

Column Statement::getColumn(const char *name) const
{
    const int n = m_b->columnCount();
    // When two columns share a name, the leftmost one wins.
    for (int i = 0; i < n; ++i)
        if (strcasecmp(m_b->columnName(i).c_str(), name) == 0)
            return Column(*m_b, i);
    throw SqlError(SQLITE_RANGE, std::string("no column ") + name);
}

Value Connection::execAndGet(const std::string &sql)
{
    Statement q(*this, sql);
    if (!q.executeStep())
        throw SqlError(SQLITE_DONE, "no row: " + sql);
    const Column c = q.getColumn(0);
    // The value is copied because c reads through q's backend, which is destroyed on return; a
    // NULL keeps the zero and empty-text defaults.
    Value v;
    v.type = c.getType();
    if (!c.isNull()) {
        v.i = c.getInt64();
        v.d = c.getDouble();
        v.text = c.getString();
    }
    return v;
}

} // namespace db
