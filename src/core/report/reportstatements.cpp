/*
 * Assembles the SQL of one channel over the table meas and returns it with its date parameters;
 * nothing is executed here. series and statistics both take their range from rangeLine, so with
 * the same settings and now they cover the same span. Expressions that depend on the engine come
 * from db::dialect. The channel's id is not among textParams: the caller binds it, as :pid for
 * series and as :rowid for statistics.
 */
#include "core/report/reportstatements.h"

#include "core/app/formats.h"
#include "core/db/sqldialect.h"
#include "core/report/reportsettings.h"

static const QChar kQuote = QLatin1Char('"');

QString ReportStatements::groupExpression(int aggregationTime, db::Engine engine)
{
    return db::dialect::groupKey(engine, aggregationTime);
}

QString ReportStatements::statementDate(const QDateTime &dt)
{
    QString text = dt.date().toString(Formats::dateFormat());
    // Only exact midnight is left out; 00:00:01 already adds the time.
    if (dt.time() != QTime(0, 0))
        text += QLatin1Char(' ') + dt.time().toString(Formats::timeFormat());
    return text;
}

QString ReportStatements::boundDate(const QDateTime &dt)
{
    return Formats::formatDateTime(dt);
}

BuiltStatement ReportStatements::rangeLine(const ReportSettings &s, const QDateTime &now)
{
    BuiltStatement b;
    const TimeRange range = s.rangeAt(now);
    // The empty text tells series and statistics to leave the range line out.
    if (range.all)
        return b;
    // A chosen span is written into the text; the moving window of "ostatnich" is bound, so the
    // statement reads alike whenever it is run.
    if (s.effectiveRangeMode() == ReportSettings::FromTo) {
        b.sql = QStringLiteral("AND date>=") + kQuote + statementDate(range.from) + kQuote
                + QStringLiteral(" AND date<=") + kQuote + statementDate(range.to) + kQuote;
    } else {
        // The names in the text must stay equal to those in textParams, which are bound by name.
        b.sql = QStringLiteral("AND date>=:data1 AND date<=:data2  ");
        b.textParams.append({QStringLiteral(":data1"), boundDate(range.from)});
        b.textParams.append({QStringLiteral(":data2"), boundDate(range.to)});
    }
    return b;
}

BuiltStatement ReportStatements::series(const ReportSettings &s, const QDateTime &now, db::Engine engine)
{
    // The same expression serves as column `d` and in GROUP BY, so the key a row shows is the key
    // it was grouped by.
    const QString g = groupExpression(s.aggregationTime, engine);
    const QString p = QString::number(s.precisionDigit());
    const QString date = db::dialect::groupTime(engine, s.aggregation);
    const QString pid = db::dialect::groupedPid(engine);
    QStringList lines;
    // Each branch gives the same four columns in the same order, so a reader of the rows need not
    // know the grouping. An aggregation outside 1..3 takes the raw branch, and grouped() is false
    // for it as well, so no GROUP BY follows. Only the average is rounded; minimum and maximum
    // keep the stored values.
    switch (s.aggregation) {
    case ReportSettings::Average:
        lines << QStringLiteral("SELECT ") + date + QStringLiteral(", ") + g + QStringLiteral(" as `d`,")
                     + db::dialect::roundedAverage(engine, s.precisionDigit()) + QStringLiteral(" as `value`, ") + pid;
        break;
    case ReportSettings::Minimum:
        lines << QStringLiteral("SELECT ") + date + QStringLiteral(", ") + g
                     + QStringLiteral(" as `d`,MIN(`value`) as `value`, ") + pid;
        break;
    case ReportSettings::Maximum:
        lines << QStringLiteral("SELECT ") + date + QStringLiteral(", ") + g
                     + QStringLiteral(" as `d`,MAX(`value`) as `value`, ") + pid;
        break;
    default:
        lines << QStringLiteral("SELECT `date`, `date` as `d`, `value`, `pid`");
        break;
    }
    lines << QStringLiteral("FROM meas") << QStringLiteral("WHERE pid=:pid ");
    // b already carries the parameters. Its range text moves into lines before b.sql is
    // overwritten with the whole statement.
    BuiltStatement b = rangeLine(s, now);
    if (!b.sql.isEmpty())
        lines << b.sql;
    if (s.grouped())
        lines << QStringLiteral("GROUP BY ") + g;
    // The SeriesRows built for this statement must get the same direction, or its ascending()
    // would walk the points backwards.
    lines << (s.sortTable ? QStringLiteral("ORDER BY date DESC") : QStringLiteral("ORDER BY date"));
    b.sql = lines.join(QLatin1Char('\n'));
    return b;
}

// Neither period grouping nor rounding applies here: with raw values 2 and 4 in one hour the
// hourly average series shows 3, yet the maximum is 4. Without GROUP BY one row comes back even
// when nothing matches, its aggregates NULL.
BuiltStatement ReportStatements::statistics(const ReportSettings &s, const QDateTime &now, db::Engine engine)
{
    QStringList lines;
    lines << QStringLiteral("SELECT ") + db::dialect::groupedPid(engine)
                 + QStringLiteral(",MIN(`value`) AS minvalue, MAX(`value`) AS maxvalue, "
                                  "AVG(`value`) AS avgvalue, SUM(`value`) AS sumvalue")
          << QStringLiteral("FROM meas") << QStringLiteral("WHERE pid=:rowid ");
    BuiltStatement b = rangeLine(s, now);
    if (!b.sql.isEmpty())
        lines << b.sql;
    b.sql = lines.join(QLatin1Char('\n'));
    return b;
}
