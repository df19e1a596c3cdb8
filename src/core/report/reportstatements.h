#pragma once
#include "core/db/sqlconnection.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

struct ReportSettings;

// One statement of a report with the date-time parameters it needs bound by name.
struct BuiltStatement
{
    QString sql;
    QList<std::pair<QString, QString>> textParams; // ":data1"/":data2" and their date texts
};

// Builds the report's SQL texts line by line, exactly as the program has always written them:
// the per-channel series statement (raw or grouped values), the statistics statement over the
// raw values, and the pieces both share. Lines are joined by line breaks.
class ReportStatements
{
public:
    // The key expression of the grouping period ("doba", "godzina", "minuta"): strftime in the
    // file, the same text on the server.
    static QString groupExpression(int aggregationTime, db::Engine engine);
    // Date written into a statement: the database's date, and its time unless that is midnight.
    static QString statementDate(const QDateTime &dt);
    // Date bound to :data1/:data2; compares in time order with the stored date texts.
    static QString boundDate(const QDateTime &dt);

    // The range line (empty for all measurements) and the parameters it needs.
    static BuiltStatement rangeLine(const ReportSettings &s, const QDateTime &now);
    // Series statement with :pid; columns date, d, value, pid.
    static BuiltStatement series(const ReportSettings &s, const QDateTime &now, db::Engine engine);
    // Statistics statement with :rowid; columns pid, minvalue, maxvalue, avgvalue, sumvalue.
    static BuiltStatement statistics(const ReportSettings &s, const QDateTime &now, db::Engine engine);
};
