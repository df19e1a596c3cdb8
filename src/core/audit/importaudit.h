#pragma once
#include "core/audit/auditlog.h"
#include "core/db/measurementwriter.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace audit {

// What one import of a file puts on the record, in the transactions of the batches it writes.
//
// The import's entry ("import": the file's name and SHA-256, the logger, the values stored, the
// records rejected, the values changed and the range of times) goes with the last batch, so that
// a file of one batch, the usual file, writes one entry. Every stored value a batch replaced with
// a different one keeps its old value in the history, tied to the entry of its batch's
// transaction: an earlier batch that replaced values has an entry of its own ("import.batch"),
// so that no replaced value is ever committed without its trace, even when the import is killed
// before its end.
class ImportAudit
{
public:
    struct Totals
    {
        qint64 stored = 0;   // values written (a time repeated in the file counts once)
        qint64 rejected = 0; // records not stored
    };

    ImportAudit(const QString &path, qint64 deviceId, AuditLog::Clock clock = {}, Actor actor = Actor::current());

    // For the import's measurement writer.
    db::MeasurementWriter::BatchHook hook();
    // The batch the writer commits now was committed.
    void batchCommitted();
    // The next batch is the import's last: its transaction carries the import's entry with these
    // totals.
    void lastBatch(const Totals &totals);
    // After the import: when values were committed but no last batch carried the entry (its
    // batch had no rows, or it failed, or the import was refused after earlier batches), the
    // entry is written on its own, with what was committed. Throws db::SqlError.
    void finish(db::Connection &c, const Totals &committed);

private:
    struct Range
    {
        QByteArray first, last;
        qint64 changed = 0;
        void add(const Range &other);
    };
    Change importChange(const Totals &totals, const Range &range) const;
    void write(db::Connection &c, const db::MeasurementWriter::Batch &batch);

    QString m_fileName;
    QString m_sha256;
    qint64 m_deviceId;
    AuditLog::Clock m_clock;
    Actor m_actor;
    int m_batch = 0;   // committed batches
    Range m_committed; // of the committed batches
    Range m_pending;   // of the batch being committed
    bool m_pendingIsLast = false;
    bool m_entryCommitted = false;
    std::optional<Totals> m_last;
};

} // namespace audit
