#include "core/db/measurementwriter.h"

#include "core/db/pgconnection.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace db {

namespace {

// Each channel's earliest and latest time of a batch, for the batch hook.
class Spans
{
public:
    void add(std::int64_t pid, const QByteArray &date)
    {
        auto span = m_spans.find(pid);
        if (span == m_spans.end()) {
            m_spans.insert(pid, {pid, date, date});
            return;
        }
        if (date < span->first)
            span->first = date;
        else if (date > span->last)
            span->last = date;
    }
    // Whether the channel had a time before that did not come before this one.
    bool grows(std::int64_t pid, const QByteArray &date) const
    {
        const auto span = m_spans.constFind(pid);
        return span == m_spans.cend() || date > span->last;
    }
    QList<MeasurementWriter::Span> list() const { return m_spans.values(); }
    int size() const { return int(m_spans.size()); }
    void clear() { m_spans.clear(); }
    auto begin() const { return m_spans.cbegin(); }
    auto end() const { return m_spans.cend(); }

private:
    QHash<std::int64_t, MeasurementWriter::Span> m_spans;
};

class FileWriter : public MeasurementWriter
{
public:
    explicit FileWriter(Connection &c)
        : m_c(c), m_insert(c, "INSERT OR REPLACE INTO meas (pid,date,event,value) VALUES(:pid, :date, :event, :value)")
    {}
    void begin() override { m_transaction.emplace(m_c); }
    void add(std::int64_t pid, const QByteArray &date, int event, double value) override
    {
        m_insert.reset();
        m_insert.bind(1, pid);
        m_insert.bind(2, std::string(date.constData(), size_t(date.size()))); // text: dates compare as text
        m_insert.bind(3, event);
        m_insert.bind(4, value);
        m_insert.exec();
        if (m_hook)
            m_spans.add(pid, date);
    }
    void commit() override
    {
        if (m_transaction) {
            if (m_hook && m_spans.size())
                m_hook(m_c, m_spans.list());
            m_transaction->commit();
        }
        m_transaction.reset();
        m_spans.clear();
    }
    void rollback() override
    {
        m_transaction.reset();
        m_spans.clear();
    }

private:
    Connection &m_c;
    Statement m_insert;
    std::optional<Transaction> m_transaction;
    Spans m_spans;
};

class ServerWriter : public MeasurementWriter
{
public:
    explicit ServerWriter(PgConnection &c) : m_c(c) {}
    void begin() override { rollback(); }
    void add(std::int64_t pid, const QByteArray &date, int event, double value) override
    {
        // A logger's records come in time order, so a batch rarely holds a channel and time
        // twice. Only when a channel's time does not grow can it, and only then does the merge
        // need to sort the batch to keep the last value of each.
        if (!m_maybeRepeated && !m_spans.grows(pid, date))
            m_maybeRepeated = true;
        m_spans.add(pid, date);
        ++m_count;
        // COPY's text format: tab-separated, \N for NULL. The staging table numbers the rows in
        // their order, so that the merge can keep the batch's last value of a channel and time,
        // as INSERT OR REPLACE does.
        char buf[64];
        m_rows += QByteArray::number(qint64(pid));
        m_rows += '\t';
        m_rows += date;
        m_rows += '\t';
        m_rows += QByteArray::number(event);
        m_rows += '\t';
        if (std::isnan(value)) {
            m_rows += "NaN";
        } else if (std::isinf(value)) {
            m_rows += value > 0 ? "Infinity" : "-Infinity";
        } else {
            const auto r = std::to_chars(buf, buf + sizeof buf, value);
            m_rows.append(buf, int(r.ptr - buf));
        }
        m_rows += '\n';
    }
    void commit() override
    {
        if (m_count == 0)
            return;
        // Most batches bring new times only: then the rows go straight into the table, which
        // halves the server's work. Should another workstation store one of those channel
        // times meanwhile, the key refuses the batch and it takes the merge instead.
        if (!m_maybeRepeated && !storedInSpans()) {
            try {
                Transaction t(m_c);
                copyRows("COPY meas (pid, date, event, value) FROM STDIN");
                if (m_hook)
                    m_hook(m_c, m_spans.list());
                t.commit();
                rollback();
                return;
            } catch (const SqlError &e) {
                if (e.sqlState() != "23505") // unique_violation
                    throw;
            }
        }
        Transaction t(m_c);
        // The staging table lives as long as the session; the notice that it is there already
        // would reach the user's console once a batch.
        m_c.exec(
            "SET LOCAL client_min_messages = warning; "
            "CREATE TEMP TABLE IF NOT EXISTS kelvara_staging (seq bigint GENERATED ALWAYS AS IDENTITY, pid bigint, "
            "date text COLLATE \"C\", event integer, value double precision) ON COMMIT DELETE ROWS");
        copyRows("COPY kelvara_staging (pid, date, event, value) FROM STDIN");
        // Without a repeated channel and time the rows go in as they are: sorting the batch costs
        // the server more than the rest of the merge.
        m_c.exec(
            m_maybeRepeated
                ? "INSERT INTO meas (pid, date, event, value) SELECT DISTINCT ON (pid, date) pid, date, event, value "
                  "FROM kelvara_staging ORDER BY pid, date, seq DESC "
                  "ON CONFLICT (pid, date) DO UPDATE SET event = EXCLUDED.event, value = EXCLUDED.value"
                : "INSERT INTO meas (pid, date, event, value) SELECT pid, date, event, value FROM kelvara_staging "
                  "ON CONFLICT (pid, date) DO UPDATE SET event = EXCLUDED.event, value = EXCLUDED.value");
        if (m_hook)
            m_hook(m_c, m_spans.list());
        t.commit();
        rollback();
    }
    void rollback() override
    {
        m_rows.clear();
        m_count = 0;
        m_spans.clear();
        m_maybeRepeated = false;
    }

private:
    void copyRows(const std::string &copyStatement)
    {
        bool sent = false;
        m_c.copyIn(copyStatement, [&] {
            if (sent)
                return QByteArray();
            sent = true;
            return m_rows;
        });
    }

    // Whether the table holds a value of a batch channel within the times the batch brings for
    // it (one look into the key per channel).
    bool storedInSpans()
    {
        std::string sql = "SELECT 1 FROM meas WHERE ";
        for (int i = 0; i < m_spans.size(); ++i)
            sql += (i ? " OR " : "") + std::string("(pid=? AND date>=? AND date<=?)");
        sql += " LIMIT 1";
        Statement q(m_c, sql);
        int n = 0;
        for (const MeasurementWriter::Span &span : m_spans) {
            q.bind(++n, span.pid);
            q.bind(++n, std::string(span.first.constData(), size_t(span.first.size())));
            q.bind(++n, std::string(span.last.constData(), size_t(span.last.size())));
        }
        return q.executeStep();
    }

    PgConnection &m_c;
    QByteArray m_rows;
    qint64 m_count = 0;
    Spans m_spans; // each channel's earliest and latest time in the batch
    bool m_maybeRepeated = false;
};

} // namespace

std::unique_ptr<MeasurementWriter> MeasurementWriter::create(Connection &connection)
{
    if (auto *server = dynamic_cast<PgConnection *>(&connection))
        return std::make_unique<ServerWriter>(*server);
    return std::make_unique<FileWriter>(connection);
}

} // namespace db
