/*
 * Prepares and steps a database statement, rethrowing standard exceptions from either as a
 * DatabaseError about reading measurements; parameters are bound between the two.
 */
#include "core/report/rawstatement.h"

#include "core/db/databaseerror.h"

namespace {
template <typename Call> auto reading(const Call &call)
{
    try {
        return call();
    } catch (const std::exception &e) {
        throw db::DatabaseError::from(e, RawStatement::tr("odczyt pomiarów z bazy danych"));
    }
}
} // namespace

RawStatement::RawStatement(db::Connection &db, const QString &sql)
{
    reading([&] {
        m_q = std::make_unique<db::Statement>(db, sql);
        return 0;
    });
}

void RawStatement::bind(const char *name, qint64 value)
{
    // qint64 is long long, while std::int64_t is plain long on some platforms; the cast settles
    // the argument's type.
    m_q->bind(name, static_cast<std::int64_t>(value));
}

void RawStatement::bind(const char *name, const QString &value)
{
    m_q->bind(name, value);
}

bool RawStatement::step()
{
    return reading([&] { return m_q->executeStep(); });
}
