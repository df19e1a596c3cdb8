#pragma once
#include "core/db/sqlconnection.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Where the two engines' SQL differs, in one place. The program's statements are written in
// SQLite's dialect (they are the stored files' contract); the server gets them through
// toPostgres(), and the few forms no translation can make (grouping keys, a rounded average, the
// time of a group's row, the column types of the tables, the catalogue) are chosen here by
// engine.
namespace db::dialect {

struct Translated
{
    std::string sql;
    // The name of each numbered parameter ($1 is names[0]); empty for a "?" parameter.
    std::vector<std::string> names;
};

// SQLite's form to the server's: backquoted and double-quoted names of the program's tables and
// columns become the server's plain (lower-case) names, other backquoted names stay names, and a
// double-quoted token that names nothing is a string literal, as SQLite reads it; the schema
// prefix "main." goes; ":name" and "?" parameters become $1, $2 ... numbered as SQLite numbers
// them.
Translated toPostgres(const std::string &sql);

// The key that groups a report's rows by period (ReportSettings::Period): the same
// text on both engines ("2024-01-31", "2024-01-31 13", "2024-01-31 13:05").
QString groupKey(Engine engine, int period);
// The average of a column (as the statement spells it) rounded to digits: a double, the same
// figure on both engines.
QString roundedAverage(Engine engine, int digits, const QString &column = QStringLiteral("`value`"));
// The select item of the time a grouped row shows for the aggregation (ReportSettings::Aggregation):
// SQLite takes it from the row of the minimum or maximum, and from the group's first row for an
// average; the server is told to do the same.
QString groupTime(Engine engine, int aggregation);
// What a statement that reads a whole table appends to keep the file's order on the server:
// SQLite scans a table in its key's order (`key`, e.g. "channels.rowid"), a server in whatever
// order its pages hold the rows, which changes when a row is updated. Empty for the file, whose
// statements stay as written.
QString scanOrder(Engine engine, const char *key);
// The select item of the channel key in a statement that aggregates one channel's values.
QString groupedPid(Engine engine);
// A column that a grouped statement selects without grouping by it, where the rows of a group
// hold one value of it or none: SQLite takes a bare column from the group's rows, the server
// takes only an aggregate, and the largest of one value is that value.
QString ungroupedColumn(Engine engine, const QString &column);
// What follows a subquery in FROM that nothing refers to by name: the server requires every
// derived table to have an alias (" AS alias"), SQLite needs none and the file's statement stays
// as it was written (empty).
QString derivedTableAlias(Engine engine, const QString &alias);

// A lock that lasts until the transaction ends, which every connection asking for the same key
// waits for: on the server an advisory lock, since its BEGIN takes none; nothing on the file
// (empty), whose BEGIN IMMEDIATE already lets one writer in at a time.
std::string transactionLock(Engine engine, std::int64_t key);
// Whether a table has a column, for a table of ours that gained one after it was first made; the
// same answer whether or not the role may read the table (the server's current schema).
bool hasColumn(Connection &c, const std::string &table, const std::string &column);

// The column types of the program's own tables where the engines spell them differently: the
// key that numbers a table's rows (the file's rowid alias, the server's identity), a 64-bit
// integer and a double.
QString idColumn(Engine engine);
QString bigintType(Engine engine);
QString doubleType(Engine engine);

// How many of the tables are in the database (the server's current schema). A table counts
// whether or not the role may read it: a statement on a table it may not read then fails with
// the server's reason, instead of the table passing for one that is not there.
int tablesPresent(Connection &c, const QStringList &tables);
bool hasTable(Connection &c, const QString &table);

// The statement that lists the names of the tables in the database (the server's current schema;
// none of the file's own "sqlite_" tables), one row each.
const char *tableNamesQuery(Engine engine);
// The server session's lock of the one scheduled download of a database: one row, 1 when this
// session holds it now (again or for the first time), 0 when another session does.
const char *tryScheduleLock();

} // namespace db::dialect
