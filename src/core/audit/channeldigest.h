#pragma once
#include "core/db/sqlconnection.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <optional>

namespace audit {

// An order-independent digest of a channel's stored values: their count, and the sum (modulo
// 2^64) of a 64-bit hash of each value's time text, event and value. A value added adds its
// hash, a value taken away subtracts it, so the program keeps every channel's digest up to date
// in the transaction of each write, and a recount from the table agrees unless the table was
// changed by something else.
//
// The hash of a value: FNV-1a over the time text's bytes, then the event (an integer, or a mark
// for none) and the value's IEEE-754 bits (-0 as 0, every NaN as one, a mark for none or for a
// text) each folded in with SplitMix64's finalizer.
struct ChannelDigest
{
    qint64 count = 0;
    quint64 sum = 0;

    static quint64 hash(const char *date, int dateBytes, std::optional<qint64> event, std::optional<double> value,
                        bool text = false);
    static quint64 hash(const QByteArray &date, std::optional<qint64> event, std::optional<double> value)
    {
        return hash(date.constData(), int(date.size()), event, value);
    }
    void add(quint64 h)
    {
        ++count;
        sum += h;
    }
    void remove(quint64 h)
    {
        --count;
        sum -= h;
    }
    bool operator==(const ChannelDigest &o) const { return count == o.count && sum == o.sum; }
};

// Digests by channel key, in key order.
using ChannelDigests = std::map<std::int64_t, ChannelDigest>;

// The digests the program keeps (audit_digest), of every channel or of one.
ChannelDigests storedDigests(db::Connection &c);
// The digests of the values the table holds now, counted from it (in the file, by one aggregate
// inside SQLite; on the server, row by row).
ChannelDigests countedDigests(db::Connection &c);
// Adds changes to the kept digests, inside the caller's transaction. On the server one session at
// a time does so, until its transaction ends.
void addToDigests(db::Connection &c, const ChannelDigests &changes);
// The kept digests of channels whose values all went; every channel's when pids is empty.
void forgetDigests(db::Connection &c, const QList<qint64> &pids);
// A channel's digest of the values in a range of times (both ends included; empty: all), before
// they are deleted.
ChannelDigest digestOfRange(db::Connection &c, qint64 pid, const QString &from, const QString &to);

} // namespace audit
