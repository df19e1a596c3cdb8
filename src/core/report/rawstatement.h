#pragma once
#include "core/db/sqlconnection.h"

#include <QCoreApplication>
#include <QString>

// A statement for the loops that fetch hundreds of thousands of rows into memory, on either
// engine: an error is a db::DatabaseError naming the reading (a damaged or busy database is
// never taken for a channel without values).
class RawStatement
{
    Q_DECLARE_TR_FUNCTIONS(RawStatement)

public:
    RawStatement(db::Connection &db, const QString &sql);

    void bind(const char *name, qint64 value);
    void bind(const char *name, const QString &value);
    // True while a row is available.
    bool step();
    db::Column column(int index) const { return m_q->getColumn(index); }

private:
    std::unique_ptr<db::Statement> m_q;
};
