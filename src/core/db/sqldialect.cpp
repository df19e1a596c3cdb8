#include "core/db/sqldialect.h"

#include "core/report/reportsettings.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace db::dialect {

namespace {

// The program's own tables and columns: written quoted in SQLite's statements, plain on the
// server (which folds plain names to lower case).
const std::set<std::string> &knownNames()
{
    static const std::set<std::string> names{"devices", "channels", "meas",    "deviceid", "type",   "name",
                                             "rowid",   "devid",    "channel", "munit",    "report", "color",
                                             "pid",     "date",     "event",   "value",    "main"};
    return names;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (static_cast<unsigned char>(c) & 0x80);
}

std::string quoted(const std::string &text, char quote)
{
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

// The text between a quote at sql[i] and its closing quote (a doubled quote is one character);
// i ends after the closing quote.
std::string readQuoted(const std::string &sql, size_t &i)
{
    const char q = sql[i++];
    std::string text;
    while (i < sql.size()) {
        if (sql[i] == q) {
            if (i + 1 < sql.size() && sql[i + 1] == q) {
                text += q;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        text += sql[i++];
    }
    return text;
}

} // namespace

Translated toPostgres(const std::string &sql)
{
    Translated t;
    std::string &out = t.sql;
    out.reserve(sql.size() + 16);
    std::string lastWord; // the last plain word, to know a name after AS
    size_t i = 0;
    auto name = [&](const std::string &n, bool fromBackquote) {
        const std::string l = lower(n);
        if (knownNames().count(l))
            return l;
        // A name after AS or COLLATE, or any backquoted name, is a name; SQLite reads a double-quoted token
        // that names nothing as a string literal.
        if (fromBackquote || lastWord == "as" || lastWord == "collate")
            return quoted(n, '"');
        return quoted(n, '\'');
    };
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'') {
            const size_t start = i;
            readQuoted(sql, i);
            out.append(sql, start, i - start);
            lastWord.clear();
        } else if (c == '`' || c == '"') {
            std::string n = name(readQuoted(sql, i), c == '`');
            // "main"."channels": the schema prefix SQLite knows goes.
            if (n == "main" && i < sql.size() && sql[i] == '.') {
                ++i;
                continue;
            }
            out += n;
            lastWord.clear();
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string::npos ? sql.size() : end;
            out.append(sql, i, stop - i);
            i = stop;
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < sql.size() && isWordChar(sql[i + 1])
                   && !(i > 0 && sql[i - 1] == ':')) {
            size_t end = i + 1;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            const std::string param = sql.substr(i, end - i);
            auto found = std::find(t.names.begin(), t.names.end(), param);
            size_t index = size_t(found - t.names.begin());
            if (found == t.names.end()) {
                t.names.push_back(param);
                index = t.names.size() - 1;
            }
            out += '$' + std::to_string(index + 1);
            i = end;
        } else if (c == '?') {
            t.names.emplace_back();
            out += '$' + std::to_string(t.names.size());
            ++i;
        } else if (isWordChar(c)) {
            size_t end = i;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            std::string word = sql.substr(i, end - i);
            i = end;
            if (lower(word) == "main" && i < sql.size() && sql[i] == '.') {
                ++i;
                continue;
            }
            out += word;
            lastWord = lower(word);
        } else {
            out += c;
            if (!std::isspace(static_cast<unsigned char>(c)))
                lastWord.clear();
            ++i;
        }
    }
    return t;
}

QString groupKey(Engine engine, int period)
{
    if (engine == Engine::PostgreSQL) {
        // The stored times are "yyyy-MM-dd HH:mm:ss" texts: the key is their beginning.
        switch (period) {
        case ReportSettings::Hour:
            return QStringLiteral("substr(date,1,13)");
        case ReportSettings::Minute:
            return QStringLiteral("substr(date,1,16)");
        default:
            return QStringLiteral("substr(date,1,10)");
        }
    }
    switch (period) {
    case ReportSettings::Hour:
        return QStringLiteral("strftime(\"%Y-%m-%d %H\",date)");
    case ReportSettings::Minute:
        return QStringLiteral("strftime(\"%Y-%m-%d %H:%M\",date)");
    default:
        return QStringLiteral("strftime(\"%Y-%m-%d\",date)");
    }
}

QString roundedAverage(Engine engine, int digits, const QString &column)
{
    const QString d = QString::number(digits);
    if (engine == Engine::SQLite)
        return QStringLiteral("ROUND(AVG(") + column + QStringLiteral("),") + d + QLatin1Char(')');
    // The server rounds as SQLite's ROUND does, so that a report's averages are the same figures
    // on both engines: to no decimals, floor(|x| + 0.5) in double arithmetic; else the printed
    // form of |x| + 0.5e-digits (+ |x| * 3e-16 unless the number is large) cut after `digits`
    // decimals and after 16 significant digits. |x| is taken exactly: its 53-bit mantissa as an
    // integer over a power of two (the server's own float-to-numeric cast keeps 15 digits only).
    const QString a = QStringLiteral("avg(") + column + QLatin1Char(')');
    if (digits <= 0)
        return QStringLiteral("(sign(%1) * floor(abs(%1) + 0.5))").arg(a);
    const QString e = QStringLiteral("floor(log(2::numeric, abs(%1)::numeric))").arg(a);
    const QString x =
        QStringLiteral(
            "((abs(%1) * 2::float8 ^ (60 - %2)::float8)::bigint::numeric(80,40) / power(2::numeric, 60 - %2))")
            .arg(a, e);
    const QString t =
        QStringLiteral("(%1 + 0.5e-%2 + CASE WHEN %2 + trunc(%3 / 3) < 15 THEN %1 * 3e-16 ELSE 0 END)").arg(x, d, e);
    return QStringLiteral("(CASE WHEN %1 = 0 THEN 0::float8 ELSE (sign(%1) * trunc(%2, least(%3, 15 - "
                          "floor(log(%2))::int)))::float8 END)")
        .arg(a, t, d);
}

QString groupTime(Engine engine, int aggregation)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("`date`");
    switch (aggregation) {
    case ReportSettings::Minimum:
        return QStringLiteral("(array_agg(date ORDER BY value ASC NULLS LAST, date))[1] as `date`");
    case ReportSettings::Maximum:
        return QStringLiteral("(array_agg(date ORDER BY value DESC NULLS LAST, date))[1] as `date`");
    default:
        return QStringLiteral("min(date) as `date`");
    }
}

QString scanOrder(Engine engine, const char *key)
{
    return engine == Engine::PostgreSQL ? QStringLiteral(" ORDER BY ") + QLatin1String(key) : QString();
}

QString groupedPid(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("min(pid) as `pid`") : QStringLiteral("`pid`");
}

QString ungroupedColumn(Engine engine, const QString &column)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("max(") + column + QLatin1Char(')') : column;
}

QString derivedTableAlias(Engine engine, const QString &alias)
{
    return engine == Engine::PostgreSQL ? QStringLiteral(" AS ") + alias : QString();
}

const char *tableNamesQuery(Engine engine)
{
    return engine == Engine::PostgreSQL
               ? "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename"
               : "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                 "ORDER BY name";
}

const char *tryScheduleLock()
{
    return "SELECT CASE WHEN pg_try_advisory_lock(7316022) THEN 1 ELSE 0 END";
}

std::string transactionLock(Engine engine, std::int64_t key)
{
    return engine == Engine::PostgreSQL ? "SELECT pg_advisory_xact_lock(" + std::to_string(key) + ")" : std::string();
}

bool hasColumn(Connection &c, const std::string &table, const std::string &column)
{
    // The catalogue, unlike information_schema.columns, lists a column whatever the role's rights
    // on its table.
    Statement q(c, c.engine() == Engine::PostgreSQL
                       ? "SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                         "AND c.relname = :t AND a.attname = :col AND a.attnum > 0 AND NOT a.attisdropped"
                       : "SELECT count(*) FROM pragma_table_info(:t) WHERE name = :col");
    q.bind(":t", table);
    q.bind(":col", column);
    return q.executeStep() && q.getColumn(0).getInt64() > 0;
}

QString idColumn(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                        : QStringLiteral("id INTEGER PRIMARY KEY");
}

QString bigintType(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("bigint") : QStringLiteral("INTEGER");
}

QString doubleType(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("double precision") : QStringLiteral("DOUBLE");
}

int tablesPresent(Connection &c, const QStringList &tables)
{
    QStringList quoted;
    for (QString t : tables)
        quoted << QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    // pg_tables, unlike information_schema.tables, lists a table whatever the role's rights on it.
    const QString sql =
        c.engine() == Engine::PostgreSQL
            ? QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND tablename IN (%1)")
            : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (%1)");
    return int(c.execAndGet(sql.arg(quoted.join(QStringLiteral(", "))).toStdString()).getInt64());
}

bool hasTable(Connection &c, const QString &table)
{
    return tablesPresent(c, {table}) > 0;
}

} // namespace db::dialect
