/*
 * Checks the log first and the measurements after it, and stops at the first disagreement. run
 * walks the entries in order, carrying the previous hash along, then looks for the head it was
 * given, and last compares the digests kept in audit_digest with a fresh count of the stored
 * values. The result starts as not agreeing, and agrees is set only once every check has passed.
 */
#include "core/audit/auditverification.h"

#include "core/audit/auditlog.h"
#include "core/audit/channeldigest.h"
#include "core/db/sqldialect.h"

#include <QRegularExpression>

namespace audit {

// Accepts upper and lower case, since run lowers the head before comparing. Seven digits are
// refused, eight to 64 accepted.
bool AuditVerification::isHead(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{%1,64}$").arg(MinHeadDigits));
    return hex.match(text).hasMatch();
}

QString AuditVerification::channelName(db::Connection &c, qint64 pid)
{
    db::Statement q(c, "SELECT c.devid, c.channel, d.name FROM channels c LEFT JOIN devices d ON d.deviceID = c.devid "
                       "WHERE c.rowid = :pid");
    q.bind(":pid", pid);
    if (!q.executeStep())
        return QString::number(pid);
    return tr("%1 (urządzenie %2, kanał nr %3)").arg(pid).arg(q.getColumn(0).getInt64()).arg(q.getColumn(1).getInt64());
}

AuditVerification::Result AuditVerification::run(db::Connection &c, const QString &head)
{
    Result r;
    const QList<Entry> entries = AuditLog(c).entries();
    r.entries = entries.size();
    QString previous(64, QLatin1Char('0'));
    const QString wanted = head.toLower();
    bool headFound = false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        QString fault;
        // The number is tested first, so a gap is reported as a gap and not as a wrong hash: with
        // entries 1, 2 and 4, entry 4 fails and 3 is named as missing.
        if (e.seq != i + 1)
            fault = tr("przed nim brakuje wpisu %1").arg(i + 1);
        else if (e.previousHash != previous)
            fault = tr("nie wskazuje skrótu wpisu %1").arg(i);
        else if (e.computedHash() != e.hash)
            fault = tr("jego skrót nie odpowiada jego treści");
        if (!fault.isEmpty()) {
            r.failedEntry = e.seq;
            r.message = tr("Wpis %1 dziennika zmian się nie zgadza: %2").arg(e.seq).arg(fault);
            return r;
        }
        // Any entry may match, not just the last, so a head printed at entry 40 is still found
        // when the log has grown to 60.
        headFound = headFound || (!wanted.isEmpty() && e.hash.startsWith(wanted));
        previous = e.hash;
    }
    r.head = entries.isEmpty() ? QString() : entries.last().hash;
    if (!wanted.isEmpty() && !headFound) {
        r.message = tr("W dzienniku zmian nie ma wpisu o skrócie %1: dziennik przepisano albo pochodzi on z innej "
                       "bazy danych")
                        .arg(wanted);
        return r;
    }
    // Every channel's values against the digest the program kept of them: a value changed, added
    // or taken away by anything else makes them differ. A database the trail never reached has
    // no digests to compare.
    if (db::dialect::hasTable(c, QStringLiteral("audit_digest"))) {
        const ChannelDigests kept = storedDigests(c);
        const ChannelDigests counted = countedDigests(c);
        std::optional<std::int64_t> differs;
        for (const auto &[pid, digest] : counted) {
            const auto it = kept.find(pid);
            const ChannelDigest none;
            if (!((it == kept.end() ? none : it->second) == digest)) {
                differs = pid;
                break;
            }
        }
        // Finds channels that have a kept digest but no values left. A kept digest of zero agrees
        // with having no values. Both maps run in key order, so the lowest channel is named: if 7
        // differs above and 5 is found here, 5 is reported.
        for (const auto &[pid, digest] : kept)
            if (!(digest == ChannelDigest()) && !counted.count(pid) && (!differs || pid < *differs)) {
                differs = pid;
                break;
            }
        if (differs) {
            r.failedChannel = *differs;
            r.message = tr("Wartości kanału %1 nie zgadzają się z tym, co zapisał program: zmieniono je poza nim")
                            .arg(channelName(c, *differs));
            return r;
        }
    }
    r.agrees = true;
    r.message = tr("Dziennik zmian jest zgodny: wpisów %1, ostatni skrót %2")
                    .arg(r.entries)
                    .arg(r.head.isEmpty() ? tr("(brak)") : r.head);
    return r;
}

} // namespace audit
