#include "core/db/databasecopy.h"

#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmstore.h"
#include "core/audit/auditlog.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/databasemessages.h"
#include "core/db/pgconnection.h"
#include "core/db/schema.h"

#include <QFileInfo>
#include <QHash>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace db {

namespace {

// Collects what opening says, to give it as the reason of a failed copy.
class Collected : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override { lines << text; }
    void showError(const QString &, const QString &text) override { lines << text; }
    QStringList lines;
};

// A reason to stop that is the copy's own, not the database's.
struct Refused
{
    QString why;
};

// The number of rows and an order-independent digest of their values: the sum of a hash of
// each row, twice with independent seeds. A lost, added or changed row changes it.
struct Digest
{
    qint64 rows = 0;
    quint64 a = 0;
    quint64 b = 0;
    void add(const QByteArray &row)
    {
        ++rows;
        a += quint64(qHashBits(row.constData(), size_t(row.size()), 0x9e3779b97f4a7c15ULL));
        b += quint64(qHashBits(row.constData(), size_t(row.size()), 0x2545f4914f6cdd1dULL));
    }
    bool operator==(const Digest &) const = default;
};

// One value in one form for both engines: its kind and its value, so that 5 and 5.0, or an
// empty text and NULL, differ.
void appendValue(QByteArray &out, const Column &c)
{
    const auto raw = [&out](const void *p, size_t n) { out.append(static_cast<const char *>(p), qsizetype(n)); };
    switch (c.getType()) {
    case ColumnType::Null:
        out += '\0';
        break;
    case ColumnType::Integer: {
        const std::int64_t v = c.getInt64();
        out += '\1';
        raw(&v, sizeof v);
        break;
    }
    case ColumnType::Float: {
        double v = c.getDouble();
        if (v == 0)
            v = 0; // -0 and 0: the engines need not keep the sign of a zero
        if (std::isnan(v))
            v = std::numeric_limits<double>::quiet_NaN();
        out += '\2';
        raw(&v, sizeof v);
        break;
    }
    case ColumnType::Text:
    case ColumnType::Blob: {
        const int n = c.getBytes();
        out += c.getType() == ColumnType::Text ? '\3' : '\4';
        raw(&n, sizeof n);
        raw(c.getType() == ColumnType::Text ? static_cast<const void *>(c.getText()) : c.getBlob(), size_t(n));
        break;
    }
    }
}

QByteArray rowKey(const Statement &q, int columns)
{
    QByteArray row;
    for (int i = 0; i < columns; ++i)
        appendValue(row, q.getColumn(i));
    return row;
}

// Reads a statement's rows one by one. A server hands a statement's whole result at once, so
// there the rows come through a cursor, a batch at a time, in a read transaction of their own.
class RowReader
{
public:
    RowReader(Connection &c, const std::string &select)
    {
        if (c.engine() == Engine::PostgreSQL) {
            m_transaction.emplace(c);
            c.exec("DECLARE kelvara_copy_rows NO SCROLL CURSOR FOR " + select);
            m_q.emplace(c, "FETCH 20000 FROM kelvara_copy_rows");
        } else {
            m_q.emplace(c, select);
        }
    }
    bool next()
    {
        for (;;) {
            if (m_q->executeStep()) {
                ++m_batch;
                return true;
            }
            if (!m_transaction || m_batch == 0)
                return false;
            m_q->reset(); // the cursor's next batch
            m_batch = 0;
        }
    }
    const Statement &row() const { return *m_q; }

private:
    std::optional<Transaction> m_transaction; // read only: rolled back at the end
    std::optional<Statement> m_q;
    qint64 m_batch = 0;
};

// Writes rows into one table of the target, a batch per transaction.
class RowWriter
{
public:
    virtual ~RowWriter() = default;
    virtual void add(const Statement &row) = 0;
    virtual void commit() = 0;
};

class FileRows : public RowWriter
{
public:
    FileRows(Connection &c, const std::string &insert) : m_c(c), m_insert(c, insert) {}
    void add(const Statement &row) override
    {
        if (!m_transaction)
            m_transaction.emplace(m_c);
        m_insert.reset();
        for (int i = 0; i < row.getColumnCount(); ++i) {
            const Column v = row.getColumn(i);
            switch (v.getType()) {
            case ColumnType::Null:
                m_insert.bind(i + 1);
                break;
            case ColumnType::Integer:
                m_insert.bind(i + 1, v.getInt64());
                break;
            case ColumnType::Float:
                m_insert.bind(i + 1, v.getDouble());
                break;
            case ColumnType::Text:
                m_insert.bind(i + 1, v.getString());
                break;
            case ColumnType::Blob:
                m_insert.bind(i + 1, v.getBlob(), v.getBytes());
                break;
            }
        }
        m_insert.exec();
    }
    void commit() override
    {
        if (m_transaction)
            m_transaction->commit();
        m_transaction.reset();
    }

private:
    Connection &m_c;
    Statement m_insert;
    std::optional<Transaction> m_transaction;
};

// The server takes a batch through COPY, not a statement per row.
class ServerRows : public RowWriter
{
public:
    ServerRows(PgConnection &c, std::string copy) : m_c(c), m_copy(std::move(copy)) {}
    void add(const Statement &row) override
    {
        for (int i = 0; i < row.getColumnCount(); ++i) {
            if (i)
                m_rows += '\t';
            append(row.getColumn(i));
        }
        m_rows += '\n';
    }
    void commit() override
    {
        if (m_rows.isEmpty())
            return;
        Transaction t(m_c);
        bool sent = false;
        m_c.copyIn(m_copy, [&] {
            if (sent)
                return QByteArray();
            sent = true;
            return m_rows;
        });
        t.commit();
        m_rows.clear();
    }

private:
    // COPY's text format: \N for NULL; a backslash, tab and line break escaped.
    void append(const Column &v)
    {
        switch (v.getType()) {
        case ColumnType::Null:
            m_rows += "\\N";
            break;
        case ColumnType::Integer:
            m_rows += QByteArray::number(qint64(v.getInt64()));
            break;
        case ColumnType::Float: {
            const double d = v.getDouble();
            if (std::isnan(d)) {
                m_rows += "NaN";
            } else if (std::isinf(d)) {
                m_rows += d > 0 ? "Infinity" : "-Infinity";
            } else {
                char buf[64];
                const auto r = std::to_chars(buf, buf + sizeof buf, d);
                m_rows.append(buf, int(r.ptr - buf));
            }
            break;
        }
        case ColumnType::Text: {
            const char *t = v.getText();
            const int n = v.getBytes();
            for (int i = 0; i < n; ++i) {
                switch (t[i]) {
                case '\\':
                    m_rows += "\\\\";
                    break;
                case '\t':
                    m_rows += "\\t";
                    break;
                case '\n':
                    m_rows += "\\n";
                    break;
                case '\r':
                    m_rows += "\\r";
                    break;
                default:
                    m_rows += t[i];
                }
            }
            break;
        }
        case ColumnType::Blob: {
            const QByteArray bytes(static_cast<const char *>(v.getBlob()), v.getBytes());
            m_rows += "\\\\x" + bytes.toHex();
            break;
        }
        }
    }

    PgConnection &m_c;
    std::string m_copy;
    QByteArray m_rows;
};

// A table's columns by name, in the table's order.
QStringList columnsOf(Connection &c, const QString &table)
{
    Statement q(c, QStringLiteral("SELECT * FROM `%1` WHERE 1=0").arg(table));
    q.executeStep();
    QStringList names;
    for (int i = 0; i < q.getColumnCount(); ++i) {
        const QString name = QString::fromStdString(q.getColumnName(i));
        if (name.contains(QLatin1Char('`')) || name.contains(QLatin1Char('"')))
            throw Refused{DatabaseCopy::tr("Nazwa kolumny %1.%2, której kopia nie umie zapisać").arg(table, name)};
        names << name;
    }
    return names;
}

QString quotedList(const QStringList &names, QChar quote)
{
    QStringList q;
    for (const QString &n : names)
        q << quote + n + quote;
    return q.join(QStringLiteral(", "));
}

qint64 rowCount(Connection &c, const QString &table)
{
    return c.execAndGet(QStringLiteral("SELECT count(*) FROM `%1`").arg(table).toStdString()).getInt64();
}

// Every row of one table: the source's columns by name into the target's columns of the same
// names. Returns the digest of what was read from the source.
Digest copyTable(Connection &s, Connection &t, const QString &table, const QStringList &sourceColumns,
                 const QStringList &targetColumns, const DatabaseCopy::Options &options, qint64 &done)
{
    std::unique_ptr<RowWriter> writer;
    if (auto *server = dynamic_cast<PgConnection *>(&t))
        writer = std::make_unique<ServerRows>(
            *server,
            QStringLiteral("COPY \"%1\" (%2) FROM STDIN").arg(table, quotedList(targetColumns, u'"')).toStdString());
    else
        writer = std::make_unique<FileRows>(
            t, QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                   .arg(table, quotedList(targetColumns, u'`'),
                        QStringList(targetColumns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                   .toStdString());
    Digest digest;
    RowReader rows(s, QStringLiteral("SELECT %1 FROM `%2`").arg(quotedList(sourceColumns, u'`'), table).toStdString());
    qint64 pending = 0;
    const int batch = std::max(1, options.batchRows);
    while (rows.next()) {
        digest.add(rowKey(rows.row(), int(sourceColumns.size())));
        writer->add(rows.row());
        ++done;
        if (++pending >= batch) {
            writer->commit();
            pending = 0;
            if (options.progress)
                options.progress(done);
        }
    }
    writer->commit();
    if (options.progress)
        options.progress(done);

    // The server's keys that count on their own (identities) go on after the copied rows.
    if (t.engine() == Engine::PostgreSQL) {
        for (const QString &column : targetColumns) {
            Statement seq(t, "SELECT pg_get_serial_sequence(:table, :column)");
            seq.bind(":table", table);
            seq.bind(":column", column);
            if (seq.executeStep() && !seq.getColumn(0).isNull())
                t.execAndGet(QStringLiteral("SELECT setval('%1', (SELECT max(`%2`) FROM `%3`))")
                                 .arg(seq.getColumn(0).text(), column, table)
                                 .toStdString());
        }
    }
    return digest;
}

Digest digestOf(Connection &c, const QString &table, const QStringList &columns)
{
    Digest digest;
    RowReader rows(c, QStringLiteral("SELECT %1 FROM `%2`").arg(quotedList(columns, u'`'), table).toStdString());
    while (rows.next())
        digest.add(rowKey(rows.row(), int(columns.size())));
    return digest;
}

// A target that an earlier copy left unfinished, emptied (only then) for a new copy.
void emptyUnfinished(const QString &to)
{
    if (!Database::isServer(to) && !QFileInfo::exists(to))
        return;
    const std::unique_ptr<Connection> c = Database::openConnection(to, false);
    const QStringList present = Database::tableNames(*c);
    if (!present.contains(QLatin1String(Database::IncompleteCopyTable), Qt::CaseInsensitive))
        return;
    Transaction t(*c);
    // The audit tables refuse a deletion; an unfinished copy's are dropped whole, and made again
    // empty by the next copy.
    const QStringList audit = schema::names(schema::Part::Audit);
    for (const QString &table : Database::programTables())
        if (present.contains(table, Qt::CaseInsensitive))
            c->exec(audit.contains(table) ? QStringLiteral("DROP TABLE `%1`").arg(table)
                                          : QStringLiteral("DELETE FROM `%1`").arg(table));
    c->exec(std::string("DROP TABLE ") + Database::IncompleteCopyTable);
    t.commit();
}

} // namespace

qint64 DatabaseCopy::Result::rows(const QString &table) const
{
    for (const Table &t : tables)
        if (t.name == table)
            return t.rows;
    return 0;
}

DatabaseCopy::Result DatabaseCopy::run(const QString &from, const QString &to, const Options &options)
{
    Result r;
    if (Database::displayLocation(from) == Database::displayLocation(to)) {
        r.error = tr("Źródło i cel kopii to ta sama baza danych");
        return r;
    }
    if (!Database::isServer(from) && !QFileInfo::exists(from)) {
        r.error = tr("Brak pliku bazy danych") + QStringLiteral(": ") + Database::displayLocation(from);
        return r;
    }
    Database source;
    Database target;
    Collected opening;
    try {
        if (options.restart)
            emptyUnfinished(to);
        if (!source.OpenBase(from, &opening) || !target.OpenBase(to, &opening)) {
            r.error = opening.lines.join(QLatin1Char('\n'));
            return r;
        }
        Connection &s = source.connection();
        Connection &t = target.connection();
        const LongStatements readWhole(s), writeWhole(t); // every table, whole

        // Nothing of the source stays behind: a table this version does not know would.
        const QStringList &tables = Database::programTables();
        const QStringList inSource = Database::tableNames(s);
        for (const QString &name : inSource)
            if (!tables.contains(name, Qt::CaseInsensitive)
                && name.compare(QLatin1String(schema::VersionTable), Qt::CaseInsensitive) != 0)
                throw Refused{tr("Źródło zawiera tabelę %1, której ta wersja programu nie zna; kopia by jej nie "
                                 "przeniosła")
                                  .arg(name)};

        // The target's tables, made as the program makes them in use.
        alarms::AlarmStore(t).ensureTables();
        alarms::Outbox(t).ensureTables();
        audit::AuditLog(t).ensureTables();
        const QStringList inTarget = Database::tableNames(t);
        for (const QString &name : tables) {
            if (!inTarget.contains(name, Qt::CaseInsensitive))
                throw Refused{tr("W bazie docelowej nie powstała tabela %1").arg(name)};
            if (rowCount(t, name) > 0)
                throw Refused{tr("Baza docelowa nie jest pusta: %1").arg(Database::displayLocation(to))};
        }

        // From the first row on, the target says it is unfinished, until it has been verified.
        {
            Transaction tx(t);
            t.exec(std::string("CREATE TABLE ") + Database::IncompleteCopyTable + " (source text NOT NULL)");
            Statement mark(t,
                           std::string("INSERT INTO ") + Database::IncompleteCopyTable + " (source) VALUES (:source)");
            mark.bind(":source", Database::displayLocation(from));
            mark.exec();
            tx.commit();
        }

        struct Copied
        {
            QString table;
            QStringList sourceColumns, targetColumns;
            Digest digest;
        };
        QList<Copied> copied;
        qint64 done = 0;
        for (const QString &table : tables) {
            if (!inSource.contains(table, Qt::CaseInsensitive))
                continue; // an alarm table not used yet in the source
            Copied c{table, columnsOf(s, table), {}, {}};
            const QStringList targetHas = columnsOf(t, table);
            for (const QString &column : std::as_const(c.sourceColumns)) {
                const auto found = std::find_if(targetHas.begin(), targetHas.end(), [&](const QString &n) {
                    return n.compare(column, Qt::CaseInsensitive) == 0;
                });
                if (found == targetHas.end())
                    throw Refused{tr("Baza docelowa nie ma kolumny %1.%2").arg(table, column)};
                c.targetColumns << *found;
            }
            c.digest = copyTable(s, t, table, c.sourceColumns, c.targetColumns, options, done);
            copied << c;
        }

        // Verified, not assumed: the target read back holds the rows read from the source.
        for (const Copied &c : std::as_const(copied)) {
            const Digest back = digestOf(t, c.table, c.targetColumns);
            if (back.rows != c.digest.rows) {
                r.error = tr("Kopia niezgodna ze źródłem: tabela %1, wierszy w źródle: %2, w kopii: %3")
                              .arg(c.table)
                              .arg(c.digest.rows)
                              .arg(back.rows);
                return r;
            }
            if (!(back == c.digest)) {
                r.error = tr("Kopia niezgodna ze źródłem: inne wartości w tabeli %1").arg(c.table);
                return r;
            }
            r.tables.append({c.table, c.digest.rows});
        }
        {
            // The copy counts as finished with its entry: the source's trail, copied above, goes
            // on in the target with where it came from.
            Transaction tx(t);
            t.exec(std::string("DROP TABLE ") + Database::IncompleteCopyTable);
            audit::AuditLog(t).append({QStringLiteral("database.copy"), QStringLiteral("database"), std::nullopt,
                                       QStringLiteral("from=") + Database::displayLocation(from), std::nullopt});
            tx.commit();
        }
        r.ok = true;
        // The source changed nothing, so its entry has a transaction of its own, written after the
        // copy is whole; a source this role may not write to keeps no entry.
        try {
            Transaction tx(s);
            audit::AuditLog(s).append({QStringLiteral("database.copy"), QStringLiteral("database"), std::nullopt,
                                       QStringLiteral("to=") + Database::displayLocation(to), std::nullopt});
            tx.commit();
        } catch (const std::exception &) {
        }
    } catch (const Refused &e) {
        r.error = e.why;
    } catch (const std::exception &e) {
        r.error = db::errorText(e, tr("kopiowanie bazy danych"));
    }
    return r;
}

} // namespace db
