#pragma once
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

namespace db {

// Copies a whole database, every table of the program (Database::programTables()) with every
// column it has in the source, from one location to another: a SQLite file to a server or back.
// The target must hold no row in any of those tables, so that nothing of it is mixed with the
// copy; a new file is created, and the target's tables are made by the same code that makes them
// in use (Database::OpenBase and the alarm store's and outbox's ensureTables()).
//
// Until the copy has been verified the target carries Database::IncompleteCopyTable, so a copy
// killed half-way leaves a database that every opening refuses as unfinished, naming how to start
// again (Options::restart). Verification: every table's rows, counted and compared value by value
// (an order-independent digest of each row) with what was read from the source.
class DatabaseCopy
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseCopy)

public:
    struct Options
    {
        // Empties a target that is an unfinished copy before copying; a database that is not
        // marked so is never emptied (and is refused when it holds anything).
        bool restart = false;
        // Rows per transaction on the target.
        int batchRows = 50000;
        // The rows copied so far, after each batch. An exception from it ends the copy as a kill
        // would: what was committed stays, marked unfinished.
        std::function<void(qint64)> progress;
    };
    struct Table
    {
        QString name;
        qint64 rows = 0;
    };
    struct Result
    {
        bool ok = false;
        QString error;       // why it failed, for people
        QList<Table> tables; // the tables copied, in their order, with the rows of each
        qint64 rows(const QString &table) const;
    };
    static Result run(const QString &from, const QString &to, const Options &options);
    static Result run(const QString &from, const QString &to) { return run(from, to, Options()); }
};

} // namespace db
