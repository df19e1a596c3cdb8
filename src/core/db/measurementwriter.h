#pragma once
#include "core/db/sqlconnection.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

// Writes measurement rows in batches, each batch one transaction: a value of a channel and
// time replaces the one stored before (one value per channel and time). On the file each row
// is one prepared insert, which a stored value turns into a look at it and, when it differs, an
// update; on the server a batch goes through the bulk path (COPY into a staging table, then one
// merge), not a statement per value.
//
// It also tells how the channels and times it wrote met the table: each counted once, by the
// last value written for it, against what the table held before the writer's first batch.
class MeasurementWriter
{
public:
    struct Counts
    {
        qint64 added = 0;     // the table had no value for that channel and time
        qint64 unchanged = 0; // it held the same value (and event)
        qint64 changed = 0;   // it held another one, which was replaced
        qint64 total() const { return added + unchanged + changed; }
    };

    static std::unique_ptr<MeasurementWriter> create(Connection &connection);
    virtual ~MeasurementWriter() = default;

    // A channel's earliest and latest time in a batch.
    struct Span
    {
        std::int64_t pid = 0;
        QByteArray first, last;
    };
    // A stored value that a batch replaced with a different one, as the table held it (no value
    // for a NULL, or for a text no row of ours holds).
    struct Replaced
    {
        std::int64_t pid = 0;
        QByteArray date;
        std::optional<qint64> event;
        std::optional<double> value;
    };
    // What a batch wrote: its channels' spans, and the values it replaced.
    struct Batch
    {
        QList<Span> spans;
        std::vector<Replaced> replaced;
    };
    // Called inside each batch's transaction just before it commits, once, in the order they were
    // added: whoever must know what an import wrote (the alarms, the audit trail) keeps that in
    // the same transaction, so it is kept exactly when the values are. A batch without rows calls
    // none.
    using BatchHook = std::function<void(Connection &connection, const Batch &batch)>;
    void addBatchHook(BatchHook hook) { m_hooks.push_back(std::move(hook)); }

    // Starts a batch.
    virtual void begin() = 0;
    // One row of the batch. date is the database's time text ("yyyy-MM-dd HH:mm:ss"). True when
    // this writer wrote a value of that channel and time before (this one replaces it). Throws
    // SqlError when the file refuses the row (the server's refusals come with commit()); after a
    // busy failure it may be called again with the same row.
    virtual bool add(std::int64_t pid, const QByteArray &date, int event, double value) = 0;
    // Ends the batch: its rows are stored. Throws SqlError; after a busy failure it may be
    // called again, and the batch is still whole.
    virtual void commit() = 0;
    // Drops the batch's rows. The writer then takes no more rows: its counts stay those of the
    // batches it committed.
    virtual void rollback() = 0;

    // The committed batches' channels and times.
    Counts counts() const { return m_counts; }

protected:
    // A row as the table holds it; no value for a NULL.
    struct Stored
    {
        std::optional<qint64> event;
        std::optional<double> value;
        bool foreign = false; // a value no row of ours holds (a text): equal to nothing
        bool operator==(const Stored &o) const;
    };
    enum class State : quint8 { Added, Unchanged, Changed };

    // The channels and times written so far, each with its state, per channel in ascending time:
    // a file is written in ascending time almost always, so taking a new one is an append.
    // Eight bytes a channel and time.
    class Ledger
    {
    public:
        // "yyyy-MM-dd HH:mm:ss" as the number yyyyMMddHHmmss.
        static qint64 key(const QByteArray &date);
        // The state of a channel and time, or nothing when it was not written.
        std::optional<State> find(std::int64_t pid, qint64 when) const;
        void set(std::int64_t pid, qint64 when, State state);

    private:
        std::unordered_map<std::int64_t, std::vector<qint64>> m_times; // when << 2 | state
    };

    // A write of a channel and time, now: its state before (nothing when the writer had not
    // written it), what the table held just before it (now is Added when it held nothing) and
    // what it holds after it. Keeps the writer's counts of the batch exact however often a
    // channel and time is written.
    void settle(std::int64_t pid, qint64 when, std::optional<State> before, State now, const Stored &old,
                const Stored &written);
    // Channels and times the open batch added, each written once (settle() is not needed for them).
    void addedInBatch(qint64 n) { m_pending.added += n; }
    void commitCounts();
    void dropCounts() { m_pending = {}; }

    bool hooked() const { return !m_hooks.empty(); }
    void runHooks(Connection &connection, const Batch &batch) const
    {
        for (const BatchHook &hook : m_hooks)
            hook(connection, batch);
    }

    Ledger m_ledger;

private:
    std::vector<BatchHook> m_hooks;
    Counts m_counts;  // of the committed batches
    Counts m_pending; // what the open batch changes in them
    // What the table held before the writer's first batch, for each channel and time it holds
    // something else in now: the changed ones, which a later value may turn back.
    std::unordered_map<std::int64_t, std::unordered_map<qint64, Stored>> m_before;
};

} // namespace db
