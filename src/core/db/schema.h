#pragma once
#include "core/db/sqlconnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The program's tables on either engine: which there are, the statements that make them, and
// the version they make together.
namespace db::schema {

// The version of the tables below. It is raised whenever a table or a column of them changes,
// so that an older program refuses a database it would not copy whole. A server database keeps
// it in VersionTable.
constexpr int Version = 1;
constexpr const char *VersionTable = "kelvara_schema";

// The measurement tables are made whenever a database is opened; the others with a new
// database, and in an older one (made before there were alarms, or an audit trail) on their
// first use.
enum class Part { Measurements, Alarms, Mail, Audit };

struct Table
{
    QString name;
    Part part;
};

// Every table of the program, in the order a copy fills them.
const QList<Table> &tables();
// Their names, of every part or of one.
QStringList names();
QStringList names(Part part);

// The statements that make the tables of one part where they are missing, in order. The file's
// measurement tables are made by these statements character for character (SQLite keeps their
// text, and other tools compare it).
std::vector<std::string> create(Engine engine, Part part);
// The statement that makes the server's version table.
std::string createVersionTable();

} // namespace db::schema
