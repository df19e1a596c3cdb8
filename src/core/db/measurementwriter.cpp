#include "core/db/measurementwriter.h"

#include "core/audit/auditlog.h"
#include "core/audit/channeldigest.h"
#include "core/db/pgconnection.h"
#include "core/db/schema.h"
#include "core/db/sqldialect.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sqlite3.h>
#include <unordered_set>

namespace db {

bool MeasurementWriter::Stored::operator==(const Stored &o) const
{
    if (foreign || o.foreign || event != o.event || value.has_value() != o.value.has_value())
        return false;
    // The server holds NaN, and finds it equal to NaN as it sorts.
    return !value || *value == *o.value || (std::isnan(*value) && std::isnan(*o.value));
}

qint64 MeasurementWriter::Ledger::key(const QByteArray &date)
{
    qint64 k = 0;
    for (char ch : date)
        if (ch >= '0' && ch <= '9')
            k = k * 10 + (ch - '0');
    return k;
}

namespace {

constexpr qint64 StateBits = 2;
constexpr qint64 StateMask = (1 << StateBits) - 1;

// Orders a channel's words by their time alone.
struct ByTime
{
    bool operator()(qint64 word, qint64 when) const { return (word >> StateBits) < when; }
};

} // namespace

std::optional<MeasurementWriter::State> MeasurementWriter::Ledger::find(std::int64_t pid, qint64 when) const
{
    const auto it = m_times.find(pid);
    if (it == m_times.end() || it->second.empty())
        return std::nullopt;
    const std::vector<qint64> &v = it->second;
    if ((v.back() >> StateBits) < when)
        return std::nullopt; // the usual case: a later time than any before
    const auto at = std::lower_bound(v.begin(), v.end(), when, ByTime());
    if (at == v.end() || (*at >> StateBits) != when)
        return std::nullopt;
    return State(*at & StateMask);
}

void MeasurementWriter::Ledger::set(std::int64_t pid, qint64 when, State state)
{
    std::vector<qint64> &v = m_times[pid];
    const qint64 word = (when << StateBits) | qint64(state);
    if (v.empty() || (v.back() >> StateBits) < when) {
        v.push_back(word);
        return;
    }
    const auto at = std::lower_bound(v.begin(), v.end(), when, ByTime());
    if (at != v.end() && (*at >> StateBits) == when)
        *at = word;
    else
        v.insert(at, word);
}

void MeasurementWriter::settle(std::int64_t pid, qint64 when, std::optional<State> before, State now, const Stored &old,
                               const Stored &written)
{
    State state = now;
    if (before == State::Added) {
        state = State::Added; // whatever came after, the table had nothing there before
    } else if (before == State::Changed) {
        // The table holds a value of this writer there; what counts is what it held before.
        auto &times = m_before[pid];
        const auto first = times.find(when);
        state = first != times.end() && first->second == written ? State::Unchanged : State::Changed;
        if (state == State::Unchanged)
            times.erase(first);
    } else if (now == State::Changed) {
        // Unchanged or not written before: the table held that value before the writer's first batch.
        m_before[pid][when] = old;
    }
    auto count = [this](State s) -> qint64 & {
        return s == State::Added ? m_pending.added : s == State::Unchanged ? m_pending.unchanged : m_pending.changed;
    };
    if (before)
        --count(*before);
    ++count(state);
    m_ledger.set(pid, when, state);
}

void MeasurementWriter::commitCounts()
{
    m_counts.added += m_pending.added;
    m_counts.unchanged += m_pending.unchanged;
    m_counts.changed += m_pending.changed;
    m_pending = {};
}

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
    // A stored value's hash, as the digests take it: a text no row of ours holds hashes as one.
    static quint64 storedHash(const QByteArray &date, const Stored &s)
    {
        return audit::ChannelDigest::hash(date.constData(), int(date.size()), s.event, s.value, s.foreign);
    }

public:
    // A row the table holds already is passed over by the insert, looked at, and updated only
    // when it differs: the table ends as INSERT OR REPLACE leaves it, and a first import costs
    // no more than it did.
    explicit FileWriter(Connection &c)
        : m_c(c), m_insert(c, "INSERT OR IGNORE INTO meas (pid,date,event,value) VALUES(?, ?, ?, ?)"),
          m_lookup(c, "SELECT event, value FROM meas WHERE pid=? AND date=?"),
          m_update(c, "UPDATE meas SET event=?, value=? WHERE pid=? AND date=?")
    {}
    void begin() override
    {
        m_transaction.emplace(m_c);
        m_hooksRan = false;
    }
    bool add(std::int64_t pid, const QByteArray &date, int event, double value) override
    {
        const qint64 when = Ledger::key(date);
        const std::optional<State> before = m_ledger.find(pid, when);
        const std::string dateText(date.constData(), size_t(date.size())); // text: dates compare as text
        Stored now;
        now.event = event;
        if (!std::isnan(value)) // the file stores NULL for NaN
            now.value = value;
        Stored old;
        State state = State::Added;
        m_insert.reset();
        m_insert.bind(1, pid);
        m_insert.bind(2, dateText);
        m_insert.bind(3, event);
        m_insert.bind(4, value);
        if (m_insert.exec() == 0) {
            m_lookup.reset();
            m_lookup.bind(1, pid);
            m_lookup.bind(2, dateText);
            if (!m_lookup.executeStep())
                throw SqlError(SQLITE_CONSTRAINT, "a measurement row was neither stored nor found");
            old = stored(m_lookup);
            m_lookup.reset();
            state = State::Unchanged;
            if (!(old == now)) {
                m_update.reset();
                m_update.bind(1, event);
                m_update.bind(2, value);
                m_update.bind(3, pid);
                m_update.bind(4, dateText);
                m_update.exec();
                state = State::Changed;
                if (hooked())
                    m_replaced.push_back({pid, date, old.event, old.value});
            }
        }
        if (state != State::Unchanged) {
            audit::ChannelDigest &digest = m_digests[pid];
            digest.add(audit::ChannelDigest::hash(date, now.event, now.value));
            if (state == State::Changed)
                digest.remove(storedHash(date, old));
        }
        settle(pid, when, before, state, old, now);
        if (hooked())
            m_spans.add(pid, date);
        return before.has_value();
    }
    void commit() override
    {
        if (m_transaction) {
            // A commit tried again after a busy failure is the same transaction: what the hooks
            // wrote is in it already.
            if (!m_hooksRan) {
                audit::addToDigests(m_c, m_digests);
                if (m_spans.size())
                    runHooks(m_c, {m_spans.list(), m_replaced});
                m_hooksRan = true;
            }
            m_transaction->commit();
            commitCounts();
        }
        m_transaction.reset();
        clearBatch();
    }
    void rollback() override
    {
        m_transaction.reset();
        clearBatch();
        dropCounts();
    }

private:
    static Stored stored(const Statement &row)
    {
        Stored s;
        const Column event = row.getColumn(0);
        const Column value = row.getColumn(1);
        if (event.getType() == ColumnType::Integer)
            s.event = event.getInt64();
        else if (!event.isNull())
            s.foreign = true;
        if (value.getType() == ColumnType::Integer || value.getType() == ColumnType::Float)
            s.value = value.getDouble();
        else if (!value.isNull())
            s.foreign = true;
        return s;
    }

    void clearBatch()
    {
        m_spans.clear();
        m_replaced.clear();
        m_digests.clear();
    }

    Connection &m_c;
    Statement m_insert, m_lookup, m_update;
    audit::ChannelDigests m_digests; // what the batch changes in the kept digests
    std::optional<Transaction> m_transaction;
    bool m_hooksRan = false;
    Spans m_spans;
    std::vector<Replaced> m_replaced;
};

class ServerWriter : public MeasurementWriter
{
public:
    explicit ServerWriter(PgConnection &c) : m_c(c) {}
    void begin() override { clearBatch(); }
    bool add(std::int64_t pid, const QByteArray &date, int event, double value) override
    {
        // The channels and times the batch brings first are taken for added until the merge
        // says which it found stored: a first import finds none, and costs nothing more.
        const qint64 when = Ledger::key(date);
        const std::optional<State> before = m_ledger.find(pid, when);
        if (!before) {
            m_ledger.set(pid, when, State::Added);
            m_firstTimes.push_back({pid, when});
        }
        // A logger's records come in time order, so a batch rarely holds a channel and time
        // twice. Only when a channel's time does not grow can it, and only then does the merge
        // need to sort the batch to keep the last value of each.
        if (!m_maybeRepeated && !m_spans.grows(pid, date))
            m_maybeRepeated = true;
        m_spans.add(pid, date);
        ++m_count;
        // Taken for added to the digest too; a value the batch brought before for the same channel
        // and time is superseded by this one, and one the table held is taken away by the merge.
        const quint64 h = audit::ChannelDigest::hash(date, qint64(event), value);
        audit::ChannelDigest &digest = m_digests[pid];
        const auto [earlier, first] = m_batchHashes.try_emplace({pid, when}, h);
        if (!first) {
            digest.remove(earlier->second);
            earlier->second = h;
        }
        digest.add(h);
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
        return before.has_value();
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
                audit::addToDigests(m_c, m_digests);
                runHooks(m_c, {m_spans.list(), {}});
                t.commit();
                settleBatch({}); // none of the batch's channels and times was stored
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
        // the server more than the rest of the merge. A stored row that holds the value already
        // is left as it is. The rows the batch found stored come back with what they held, as the
        // statement's snapshot saw them, for the counts; a first import finds none.
        Statement merge(m_c, std::string("WITH s AS (")
                                 + (m_maybeRepeated ? "SELECT DISTINCT ON (pid, date) pid, date, event, value "
                                                      "FROM kelvara_staging ORDER BY pid, date, seq DESC"
                                                    : "SELECT pid, date, event, value FROM kelvara_staging")
                                 + "), old AS (SELECT m.pid, m.date, m.event, m.value FROM meas m "
                                   "JOIN s ON m.pid = s.pid AND m.date = s.date), "
                                   "up AS (INSERT INTO meas (pid, date, event, value) SELECT pid, date, event, value "
                                   "FROM s ON CONFLICT (pid, date) DO UPDATE SET event = EXCLUDED.event, "
                                   "value = EXCLUDED.value WHERE (meas.event, meas.value) IS DISTINCT FROM "
                                   "(EXCLUDED.event, EXCLUDED.value)) "
                                   "SELECT o.pid, o.date, o.event, o.value, s.event, s.value FROM old o "
                                   "JOIN s ON o.pid = s.pid AND o.date = s.date");
        std::vector<Met> met;
        std::vector<Replaced> replaced;
        audit::ChannelDigests digests = m_digests; // the batch may be tried again: its own stay as they are
        while (merge.executeStep()) {
            const Column dateColumn = merge.getColumn(1);
            const QByteArray date(dateColumn.getText(), dateColumn.getBytes());
            met.push_back({merge.getColumn(0).getInt64(), Ledger::key(date), stored(merge, 2), stored(merge, 4)});
            const Met &m = met.back();
            digests[m.pid].remove(audit::ChannelDigest::hash(date, m.old.event, m.old.value));
            if (hooked() && !(m.old == m.now))
                replaced.push_back({m.pid, date, m.old.event, m.old.value});
        }
        audit::addToDigests(m_c, digests);
        runHooks(m_c, {m_spans.list(), std::move(replaced)});
        t.commit();
        settleBatch(met);
    }
    void rollback() override
    {
        clearBatch();
        dropCounts();
    }

private:
    // A stored row the batch met: what it held, and what the batch wrote there.
    struct Met
    {
        std::int64_t pid;
        qint64 when;
        Stored old, now;
    };
    static Stored stored(const Statement &row, int column)
    {
        Stored s;
        if (!row.getColumn(column).isNull())
            s.event = row.getColumn(column).getInt64();
        if (!row.getColumn(column + 1).isNull())
            s.value = row.getColumn(column + 1).getDouble();
        return s;
    }

    // The counts of a committed batch: the rows it met stored, and every other channel and time
    // it brought first, which it added.
    void settleBatch(const std::vector<Met> &met)
    {
        std::unordered_set<std::pair<std::int64_t, qint64>, PairHash> first;
        if (!met.empty())
            first.insert(m_firstTimes.begin(), m_firstTimes.end());
        qint64 added = qint64(m_firstTimes.size());
        for (const Met &m : met) {
            std::optional<State> before;
            if (first.count({m.pid, m.when}))
                --added; // brought first by this batch: it meets the table as the batch found it
            else
                before = m_ledger.find(m.pid, m.when);
            settle(m.pid, m.when, before, m.old == m.now ? State::Unchanged : State::Changed, m.old, m.now);
        }
        addedInBatch(added);
        commitCounts();
        clearBatch();
    }
    struct PairHash
    {
        size_t operator()(const std::pair<std::int64_t, qint64> &p) const
        {
            return std::hash<std::int64_t>()(p.first) * 31 + std::hash<qint64>()(p.second);
        }
    };
    void clearBatch()
    {
        m_rows.clear();
        m_count = 0;
        m_spans.clear();
        m_maybeRepeated = false;
        m_firstTimes.clear();
        m_digests.clear();
        m_batchHashes.clear();
    }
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
    std::vector<std::pair<std::int64_t, qint64>> m_firstTimes; // the batch's channels and times new to the writer
    audit::ChannelDigests m_digests; // what the batch adds to the kept digests, taking every value for new
    std::unordered_map<std::pair<std::int64_t, qint64>, quint64, PairHash> m_batchHashes; // each value's hash
};

} // namespace

std::unique_ptr<MeasurementWriter> MeasurementWriter::create(Connection &connection)
{
    // Every write keeps the channels' digests, which a database from before them gets first:
    // made and filled in one transaction, so that a kill leaves them whole or not there at all.
    const QStringList auditTables = schema::names(schema::Part::Audit);
    if (dialect::tablesPresent(connection, auditTables) < auditTables.size()) {
        Transaction t(connection);
        audit::AuditLog(connection).ensureTables();
        t.commit();
    }
    if (auto *server = dynamic_cast<PgConnection *>(&connection))
        return std::make_unique<ServerWriter>(*server);
    return std::make_unique<FileWriter>(connection);
}

} // namespace db
