/*
 * Records what an import changes in the audit log, from inside the measurement writer's batches.
 * The hook calls write(), which gathers the batch's time range and change count in m_pending,
 * appends an entry when one is due and stores the replaced values under that entry's sequence
 * number. batchCommitted() then moves m_pending into m_committed, so a failed batch leaves the
 * committed totals alone. lastBatch() has to come before the last batch is written; finish() steps
 * in when no committed batch carried the import's entry.
 */
#include "core/audit/importaudit.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace audit {

namespace {

// Rows of the history per insert: one statement carries many values without passing the
// server's limit of parameters.
constexpr int HistoryRowsPerStatement = 200;

QString fileSha256(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that cannot be opened or read gives an empty text, which leaves the sha256 line of
    // the import's entry empty.
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString text(const QByteArray &date)
{
    return QString::fromLatin1(date);
}

void insertHistory(db::Connection &c, const std::vector<db::MeasurementWriter::Replaced> &rows, qint64 entry)
{
    auto statement = [&c](size_t n) {
        std::string sql = "INSERT INTO audit_history (pid, date, event, value, entry) VALUES ";
        for (size_t i = 0; i < n; ++i)
            sql += i ? ",(?,?,?,?,?)" : "(?,?,?,?,?)";
        return std::make_unique<db::Statement>(c, sql);
    };
    std::unique_ptr<db::Statement> full;
    // Full blocks share one prepared statement, the remainder gets one of its own size: 450 rows
    // run as 200, 200 and 50, and no rows run nothing.
    for (size_t at = 0; at < rows.size(); at += HistoryRowsPerStatement) {
        const size_t n = std::min(rows.size() - at, size_t(HistoryRowsPerStatement));
        std::unique_ptr<db::Statement> part;
        db::Statement *q = nullptr;
        if (n == size_t(HistoryRowsPerStatement)) {
            if (!full)
                full = statement(n);
            q = full.get();
            q->reset();
        } else {
            part = statement(n);
            q = part.get();
        }
        int p = 0;
        for (size_t i = at; i < at + n; ++i) {
            const db::MeasurementWriter::Replaced &r = rows[i];
            q->bind(++p, r.pid);
            q->bind(++p, std::string(r.date.constData(), size_t(r.date.size())));
            if (r.event)
                q->bind(++p, *r.event);
            else
                q->bind(++p);
            if (r.value)
                q->bind(++p, *r.value);
            else
                q->bind(++p);
            q->bind(++p, entry);
        }
        q->exec();
    }
}

} // namespace

void ImportAudit::Range::add(const Range &other)
{
    // An empty text sorts before every date, so an empty first is skipped or it would win as the
    // earliest; an empty last can never be the greater one and needs no check.
    if (!other.first.isEmpty() && (first.isEmpty() || other.first < first))
        first = other.first;
    if (other.last > last)
        last = other.last;
    changed += other.changed;
}

ImportAudit::ImportAudit(const QString &path, qint64 deviceId, AuditLog::Clock clock, Actor actor)
    : m_fileName(QFileInfo(path).fileName()), m_sha256(fileSha256(path)), m_deviceId(deviceId),
      m_clock(std::move(clock)), m_actor(std::move(actor))
{}

db::MeasurementWriter::BatchHook ImportAudit::hook()
{
    // The hook captures this, so the object must stay alive and in place as long as the writer may
    // call it.
    return [this](db::Connection &c, const db::MeasurementWriter::Batch &batch) { write(c, batch); };
}

void ImportAudit::write(db::Connection &c, const db::MeasurementWriter::Batch &batch)
{
    // A batch tried again after a failure comes here again: what it adds replaces what it added.
    m_pending = {};
    m_pending.changed = qint64(batch.replaced.size());
    for (const db::MeasurementWriter::Span &span : batch.spans)
        m_pending.add({span.first, span.last, 0});
    m_pendingIsLast = m_last.has_value();
    if (!m_pendingIsLast && batch.replaced.empty())
        return; // values added only: the import's entry tells them
    // A copy, because the import's entry must include this batch while m_committed may not change
    // before the commit: 3 changed values committed and 2 pending give changed_values=5.
    Range range = m_committed;
    range.add(m_pending);
    Change change;
    if (m_pendingIsLast) {
        change = importChange(*m_last, range);
    } else {
        // m_batch counts committed batches, so after two of them this one is batch=3; the count
        // and times are this batch's alone.
        change = {QStringLiteral("import.batch"), QStringLiteral("logger %1").arg(m_deviceId), std::nullopt,
                  QStringLiteral("file=%1\nbatch=%2\nchanged_values=%3\nfrom=%4\nto=%5")
                      .arg(m_fileName)
                      .arg(m_batch + 1)
                      .arg(m_pending.changed)
                      .arg(text(m_pending.first), text(m_pending.last)),
                  std::nullopt};
    }
    const Entry entry = AuditLog(c, m_clock, m_actor).append(change);
    insertHistory(c, batch.replaced, entry.seq);
}

void ImportAudit::batchCommitted()
{
    ++m_batch;
    // write() noted whether this batch carried the import's entry; only its commit makes that
    // count, and finish() then writes no second one.
    m_entryCommitted = m_entryCommitted || m_pendingIsLast;
    m_committed.add(m_pending);
    m_pending = {};
}

void ImportAudit::lastBatch(const Totals &totals)
{
    m_last = totals;
}

void ImportAudit::finish(db::Connection &c, const Totals &committed)
{
    if (m_entryCommitted || (committed.stored == 0 && m_committed.changed == 0))
        return;
    db::Transaction t(c);
    AuditLog(c, m_clock, m_actor).append(importChange(committed, m_committed));
    t.commit();
}

Change ImportAudit::importChange(const Totals &totals, const Range &range) const
{
    return {QStringLiteral("import"), QStringLiteral("logger %1").arg(m_deviceId), std::nullopt,
            QStringLiteral("file=%1\nsha256=%2\nstored_values=%3\nrejected_records=%4\nchanged_values=%5\nfrom=%6\n"
                           "to=%7")
                .arg(m_fileName, m_sha256)
                .arg(totals.stored)
                .arg(totals.rejected)
                .arg(range.changed)
                .arg(text(range.first), text(range.last)),
            std::nullopt};
}

} // namespace audit
