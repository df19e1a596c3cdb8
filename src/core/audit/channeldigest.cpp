/*
 * Reduces each stored value to a 64-bit hash and keeps, for each channel, the count and the sum of
 * those hashes. countedDigests works them out from the table, and addToDigests applies differences
 * to the kept ones. The recount has two paths, one inside SQLite and one row by row, and both must
 * read a row the same way, or equal data would give different digests. Kept digests depend on this
 * arithmetic, so changing it makes them disagree.
 */
#include "core/audit/channeldigest.h"

#include "core/db/sqldialect.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace audit {

namespace {

// The server's lock of the kept digests.
constexpr std::int64_t DigestLockKey = 7316023;

// Marks folded in where there is no number to hash. NoValue and TextValue are themselves NaN bit
// patterns, and bitsOf turns each NaN into CanonicalNaN, so no stored number can produce either
// mark.
constexpr quint64 NoEvent = 0x9e3779b97f4a7c15ULL;
constexpr quint64 NoValue = 0x7ff8deadbeef0001ULL;
constexpr quint64 TextValue = 0x7ff8deadbeef0002ULL;
constexpr quint64 CanonicalNaN = 0x7ff8000000000000ULL;

// Each step can be undone, so two different inputs cannot give the same output.
quint64 finalize(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

quint64 bitsOf(double v)
{
    if (std::isnan(v))
        return CanonicalNaN;
    if (v == 0)
        v = 0; // -0 and 0 are one value
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The stored value of a row as the digest reads it: columns event and value at `column`.
quint64 rowHash(const db::Statement &q, int dateColumn)
{
    const db::Column date = q.getColumn(dateColumn);
    const db::Column event = q.getColumn(dateColumn + 1);
    const db::Column value = q.getColumn(dateColumn + 2);
    std::optional<qint64> e;
    if (event.getType() == db::ColumnType::Integer)
        e = event.getInt64();
    std::optional<double> v;
    bool text = false;
    // An integer is read as a double, so 5 and 5.0 give the same hash.
    if (value.getType() == db::ColumnType::Integer || value.getType() == db::ColumnType::Float)
        v = value.getDouble();
    else
        text = !value.isNull();
    return ChannelDigest::hash(date.getText(), date.getBytes(), e, v, text);
}

// The recount inside the file's engine: one aggregate over the whole table reads each row's
// columns as SQLite's own values, so no row crosses into the program's column types (and their
// per-call locking of the connection). Its result is a blob of (pid, count, sum) triples.
struct Run
{
    std::int64_t pid;
    qint64 count;
    quint64 sum;
};

// last points into the map, which is sound because a std::map does not move its elements when
// others are inserted.
struct Counting
{
    ChannelDigests digests;
    std::int64_t lastPid = 0;
    ChannelDigest *last = nullptr; // rows of one channel usually come together
};

// Called by SQLite once per row. The aggregate context is plain memory, zeroed at first and
// released without a destructor, so it holds only a pointer to a Counting, which digestFinal
// deletes.
void digestStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto **acc = static_cast<Counting **>(sqlite3_aggregate_context(ctx, sizeof(Counting *)));
    if (!acc)
        return sqlite3_result_error_nomem(ctx);
    if (!*acc)
        *acc = new Counting;
    Counting &k = **acc;
    const std::int64_t pid = sqlite3_value_int64(argv[0]);
    if (!k.last || pid != k.lastPid) {
        k.last = &k.digests[pid];
        k.lastPid = pid;
    }
    // As rowHash reads them: the time as text, an event only when it is an integer, a value when
    // it is a number, and a mark for any other value that is not null.
    const char *date = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    // Asked after the text, because the conversion to text can change the length.
    const int dateBytes = date ? sqlite3_value_bytes(argv[1]) : 0;
    std::optional<qint64> e;
    if (sqlite3_value_type(argv[2]) == SQLITE_INTEGER)
        e = sqlite3_value_int64(argv[2]);
    std::optional<double> v;
    bool text = false;
    switch (sqlite3_value_type(argv[3])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        v = sqlite3_value_double(argv[3]);
        break;
    case SQLITE_NULL:
        break;
    default:
        text = true;
    }
    k.last->add(ChannelDigest::hash(date ? date : "", dateBytes, e, v, text));
}

void digestFinal(sqlite3_context *ctx)
{
    // Size 0 allocates nothing, so a table without rows gives null here and an empty blob as the
    // result.
    auto **acc = static_cast<Counting **>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !*acc)
        return sqlite3_result_zeroblob(ctx, 0);
    std::vector<Run> runs;
    runs.reserve((*acc)->digests.size());
    for (const auto &[pid, d] : (*acc)->digests)
        runs.push_back({pid, d.count, d.sum});
    delete *acc;
    *acc = nullptr;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since runs is gone when this returns.
    sqlite3_result_blob64(ctx, runs.data(), sqlite3_uint64(runs.size() * sizeof(Run)), SQLITE_TRANSIENT);
}

constexpr const char *DigestFunction = "kelvara_channel_digests";

ChannelDigests countedInFile(sqlite3 *h)
{
    // Registered again on every call: cheap, and it needs no note of which connections have it.
    if (sqlite3_create_function_v2(h, DigestFunction, 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                   nullptr, nullptr, digestStep, digestFinal, nullptr)
        != SQLITE_OK)
        throw db::SqlError(sqlite3_extended_errcode(h), sqlite3_errmsg(h));
    sqlite3_stmt *q = nullptr;
    const std::string sql = std::string("SELECT ") + DigestFunction + "(pid, date, event, value) FROM meas";
    int rc = sqlite3_prepare_v2(h, sql.c_str(), -1, &q, nullptr);
    ChannelDigests out;
    if (rc == SQLITE_OK && (rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto *runs = static_cast<const char *>(sqlite3_column_blob(q, 0));
        const std::size_t n = std::size_t(sqlite3_column_bytes(q, 0)) / sizeof(Run);
        for (std::size_t i = 0; i < n; ++i) {
            Run run;
            std::memcpy(&run, runs + i * sizeof run, sizeof run); // a blob need not be aligned
            out[run.pid] = {run.count, run.sum};
        }
        // The blob is valid only until this step, so the runs are copied out first. One aggregate
        // gives one row, and the step after it must report the end.
        rc = sqlite3_step(q);
    }
    if (rc != SQLITE_DONE) {
        // The error is taken before the statement is finalized, while the connection still
        // describes this failure.
        const db::SqlError error(sqlite3_extended_errcode(h), sqlite3_errmsg(h));
        sqlite3_finalize(q);
        throw error;
    }
    sqlite3_finalize(q);
    return out;
}

} // namespace

quint64 ChannelDigest::hash(const char *date, int dateBytes, std::optional<qint64> event, std::optional<double> value,
                            bool text)
{
    quint64 h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < dateBytes; ++i) {
        // char may be signed; without the cast a byte above 127 would be sign-extended and alter
        // the upper bits too.
        h ^= quint8(date[i]);
        h *= 0x100000001b3ULL;
    }
    // Mixing between the event and the value makes their order count; with a plain XOR of both,
    // swapping their bits would give the same hash.
    h = finalize(h ^ (event ? quint64(*event) : NoEvent));
    return finalize(h ^ (text ? TextValue : value ? bitsOf(*value) : NoValue));
}

ChannelDigests storedDigests(db::Connection &c)
{
    ChannelDigests out;
    if (!db::dialect::hasTable(c, QStringLiteral("audit_digest")))
        return out;
    db::Statement q(c, "SELECT pid, value_count, digest FROM audit_digest");
    while (q.executeStep())
        out[q.getColumn(0).getInt64()] = {q.getColumn(1).getInt64(), quint64(q.getColumn(2).getInt64())};
    return out;
}

ChannelDigests countedDigests(db::Connection &c)
{
    if (sqlite3 *h = c.sqliteHandle())
        return countedInFile(h);
    ChannelDigests out;
    db::Statement q(c, "SELECT pid, date, event, value FROM meas");
    std::int64_t lastPid = 0;
    ChannelDigest *d = nullptr;
    while (q.executeStep()) {
        const std::int64_t pid = q.getColumn(0).getInt64();
        // lastPid starts at 0, which could be a real key, so the null pointer is what marks the
        // first row.
        if (!d || pid != lastPid) {
            d = &out[pid];
            lastPid = pid;
        }
        d->add(rowHash(q, 1));
    }
    return out;
}

void addToDigests(db::Connection &c, const ChannelDigests &changes)
{
    if (changes.empty())
        return;
    // Taken before the kept digests are read: two sessions that both read a count of 10 and add
    // one would both write 11.
    if (const std::string lock = db::dialect::transactionLock(c.engine(), DigestLockKey); !lock.empty())
        c.exec(lock);
    db::Statement read(c, "SELECT value_count, digest FROM audit_digest WHERE pid = ?");
    db::Statement write(c, "INSERT INTO audit_digest (pid, value_count, digest) VALUES (?, ?, ?) ON CONFLICT (pid) "
                           "DO UPDATE SET value_count = excluded.value_count, digest = excluded.digest");
    for (const auto &[pid, change] : changes) {
        // Both must be zero to skip. Replacing a value leaves the count at 0 but changes the sum,
        // and that has to be written.
        if (change.count == 0 && change.sum == 0)
            continue;
        ChannelDigest d;
        read.reset();
        read.bind(1, pid);
        if (read.executeStep())
            d = {read.getColumn(0).getInt64(), quint64(read.getColumn(1).getInt64())};
        read.reset();
        d.count += change.count;
        d.sum += change.sum; // modulo 2^64
        write.reset();
        write.bind(1, pid);
        write.bind(2, d.count);
        // The column is read as a signed integer, so the sum is stored by its bits: 2^64 - 1 is
        // written as -1, and the cast back on reading restores it.
        write.bind(3, qint64(d.sum));
        write.exec();
    }
}

void forgetDigests(db::Connection &c, const QList<qint64> &pids)
{
    // An empty list clears every channel, so a caller with nothing to forget must not call this.
    if (pids.isEmpty()) {
        c.exec("DELETE FROM audit_digest");
        return;
    }
    db::Statement q(c, "DELETE FROM audit_digest WHERE pid = ?");
    for (const qint64 pid : pids) {
        q.reset();
        q.bind(1, pid);
        q.exec();
    }
}

// The result counts the values as present. addToDigests only adds, so taking the range off needs
// both parts negated: a count of 3 goes in as -3, a sum s as 2^64 - s.
ChannelDigest digestOfRange(db::Connection &c, qint64 pid, const QString &from, const QString &to)
{
    std::string sql = "SELECT date, event, value FROM meas WHERE pid = :pid";
    if (!from.isEmpty())
        sql += " AND date >= :from AND date <= :to";
    db::Statement q(c, sql);
    q.bind(":pid", pid);
    if (!from.isEmpty()) {
        q.bind(":from", from);
        q.bind(":to", to);
    }
    ChannelDigest d;
    while (q.executeStep())
        d.add(rowHash(q, 0));
    return d;
}

} // namespace audit
