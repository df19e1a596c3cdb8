#pragma once
#include "core/db/sqlconnection.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace db {

// Writes measurement rows in batches, each batch one transaction: a value of a channel and
// time replaces the one stored before (one value per channel and time). On the file each row
// is one prepared INSERT OR REPLACE; on the server a batch goes through the bulk path (COPY
// into a staging table, then one merge), not a statement per value.
class MeasurementWriter
{
public:
    static std::unique_ptr<MeasurementWriter> create(Connection &connection);
    virtual ~MeasurementWriter() = default;

    // A channel's earliest and latest time in a batch.
    struct Span
    {
        std::int64_t pid = 0;
        QByteArray first, last;
    };
    // Called inside each batch's transaction just before it commits, with the batch's spans:
    // whoever must know which values an import wrote (the alarms) keeps that in the same
    // transaction, so it is kept exactly when the values are.
    using BatchHook = std::function<void(Connection &connection, const QList<Span> &spans)>;
    void setBatchHook(BatchHook hook) { m_hook = std::move(hook); }

    // Starts a batch.
    virtual void begin() = 0;
    // One row of the batch. date is the database's time text ("yyyy-MM-dd HH:mm:ss"). Throws
    // SqlError when the file refuses the row (the server's refusals come with commit()).
    virtual void add(std::int64_t pid, const QByteArray &date, int event, double value) = 0;
    // Ends the batch: its rows are stored. Throws SqlError; after a busy failure it may be
    // called again, and the batch is still whole.
    virtual void commit() = 0;
    // Drops the batch's rows.
    virtual void rollback() = 0;

protected:
    BatchHook m_hook;
};

} // namespace db
