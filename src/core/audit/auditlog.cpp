/*
 * Keeps a log of changes in which each entry carries the SHA-256 of its own text, and that text
 * includes the hash of the entry before it. append makes the tables if needed, takes the server's
 * lock, reads the last entry, then fills in, hashes and inserts the new one. entries() rebuilds
 * the same fields from the table, so each must come back exactly as it was hashed. Reading creates
 * no tables.
 */
#include "core/audit/auditlog.h"

#include "core/app/textutils.h"
#include "core/audit/channeldigest.h"
#include "core/db/schema.h"
#include "core/db/sqldialect.h"
#include "platform/useraccount.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QTimeZone>

namespace audit {

namespace {

// The key of the server's lock that lets one session at a time append.
constexpr std::int64_t AppendLockKey = 7316022;

const QString FirstPrevious(64, QLatin1Char('0'));

// The sign comes from seconds and the rest from the absolute value, so the division and the
// remainder stay positive: -12600 gives 210 minutes and so "-03:30", and 0 gives "+00:00".
QString offsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// No value must not be stored as an empty text: canonical() writes the two differently, so a
// mix-up would make the hash recomputed from the table differ from the stored one.
void bindOptional(db::Statement &q, const char *name, const std::optional<QString> &v)
{
    if (v)
        q.bind(name, *v);
    else
        q.bind(name);
}

std::optional<QString> optionalAt(const db::Statement &q, const char *name)
{
    const db::Column c = q.getColumn(name);
    return c.isNull() ? std::nullopt : std::optional<QString>(c.text());
}

} // namespace

Actor Actor::current()
{
    return {UserAccount::name(), QSysInfo::machineHostName(), TextUtils::versionText(4)};
}

// The names, their order and the first line are all hashed, so changing one makes entries already
// stored fail verification. The entry's own hash is left out, since it is computed from this text.
QByteArray Entry::canonical() const
{
    QByteArray out("kelvara-audit 1\n");
    auto field = [&out](const char *name, const std::optional<QString> &value) {
        out += name;
        if (!value) {
            out += " -\n";
            return;
        }
        // The size is taken after the conversion, so it counts bytes and not characters: "import"
        // is written as "6:import", a single "ż" as "2:ż" and an empty text as "0:".
        const QByteArray bytes = value->toUtf8();
        out += ' ' + QByteArray::number(bytes.size()) + ':' + bytes + '\n';
    };
    field("seq", QString::number(seq));
    field("at_utc", atUtc);
    field("utc_offset", utcOffset);
    field("os_user", actor.user);
    field("workstation", actor.workstation);
    field("action", change.action);
    field("object", change.object);
    field("old_value", change.oldValue);
    field("new_value", change.newValue);
    field("reason", change.reason);
    field("program_version", actor.version);
    field("previous_hash", previousHash);
    return out;
}

QString Entry::computedHash() const
{
    return QString::fromLatin1(QCryptographicHash::hash(canonical(), QCryptographicHash::Sha256).toHex());
}

// An empty clock tests false and is replaced by the system's, so append can call m_clock
// unchecked. The connection is held by reference and has to outlive the log.
AuditLog::AuditLog(db::Connection &connection, Clock clock, Actor actor)
    : m_c(connection), m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      m_actor(std::move(actor))
{}

void AuditLog::ensureTables()
{
    if (m_ready)
        return;
    // Made only where missing: a role that may only insert has no right to create anything.
    const QStringList tables = db::schema::names(db::schema::Part::Audit);
    if (db::dialect::tablesPresent(m_c, tables) < tables.size()) {
        // Asked before the tables are made, because afterwards audit_digest exists either way. The
        // recount goes only into a new table: added to digests already kept, it would count the
        // values twice.
        const bool noDigests = !db::dialect::hasTable(m_c, QStringLiteral("audit_digest"));
        for (const std::string &sql : db::schema::create(m_c.engine(), db::schema::Part::Audit))
            m_c.exec(sql);
        // The values stored before the trail began are where the digests start from.
        if (noDigests)
            addToDigests(m_c, countedDigests(m_c));
    }
    m_ready = true;
}

bool AuditLog::tablesExist()
{
    return m_ready || db::dialect::hasTable(m_c, QStringLiteral("audit_log"));
}

Entry AuditLog::append(const Change &change)
{
    ensureTables();
    // The lock comes before the last entry is read. Otherwise two sessions could both read entry
    // 41 and both write an entry 42 pointing at the same hash.
    if (const std::string lock = db::dialect::transactionLock(m_c.engine(), AppendLockKey); !lock.empty())
        m_c.exec(lock);
    Entry e;
    e.previousHash = FirstPrevious;
    e.seq = 1;
    {
        db::Statement head(m_c, "SELECT seq, hash FROM audit_log ORDER BY seq DESC LIMIT 1");
        if (head.executeStep()) {
            e.seq = head.getColumn(0).getInt64() + 1;
            e.previousHash = head.getColumn(1).text();
        }
    }
    // Read once, so that the time and the offset belong to the same moment. The Z below is plain
    // text in the format, so toUTC must come first: 14:30 at "+02:00" is stored as 12:30.
    const QDateTime now = m_clock();
    e.atUtc = now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    e.utcOffset = offsetText(now.offsetFromUtc());
    e.actor = m_actor;
    e.change = change;
    e.hash = e.computedHash();

    db::Statement q(m_c, "INSERT INTO audit_log (seq, at_utc, utc_offset, os_user, workstation, action, object, "
                         "old_value, new_value, reason, program_version, previous_hash, hash) VALUES (:seq, :at, "
                         ":offset, :user, :workstation, :action, :object, :old, :new, :reason, :version, :previous, "
                         ":hash)");
    q.bind(":seq", e.seq);
    q.bind(":at", e.atUtc);
    q.bind(":offset", e.utcOffset);
    q.bind(":user", e.actor.user);
    q.bind(":workstation", e.actor.workstation);
    q.bind(":action", change.action);
    q.bind(":object", change.object);
    bindOptional(q, ":old", change.oldValue);
    bindOptional(q, ":new", change.newValue);
    bindOptional(q, ":reason", change.reason);
    q.bind(":version", e.actor.version);
    q.bind(":previous", e.previousHash);
    q.bind(":hash", e.hash);
    q.exec();
    return e;
}

QList<Entry> AuditLog::entries()
{
    QList<Entry> out;
    if (!tablesExist())
        return out;
    db::Statement q(m_c, "SELECT seq, at_utc, utc_offset, os_user, workstation, action, object, old_value, new_value, "
                         "reason, program_version, previous_hash, hash FROM audit_log ORDER BY seq");
    while (q.executeStep()) {
        Entry e;
        e.seq = q.getColumn("seq").getInt64();
        e.atUtc = q.getColumn("at_utc").text();
        e.utcOffset = q.getColumn("utc_offset").text();
        e.actor = {q.getColumn("os_user").text(), q.getColumn("workstation").text(),
                   q.getColumn("program_version").text()};
        e.change = {q.getColumn("action").text(), q.getColumn("object").text(), optionalAt(q, "old_value"),
                    optionalAt(q, "new_value"), optionalAt(q, "reason")};
        e.previousHash = q.getColumn("previous_hash").text();
        e.hash = q.getColumn("hash").text();
        out << e;
    }
    return out;
}

// Reads the whole log and picks from it in memory. For a logger, objects holds its own name first
// and then its channels' row numbers; about() relies on that order.
QList<Entry> AuditLog::entries(const Filter &filter)
{
    QStringList objects;
    if (filter.device) {
        objects << QStringLiteral("logger %1").arg(*filter.device);
        db::Statement q(m_c, "SELECT rowid FROM channels WHERE devid = :id");
        q.bind(":id", *filter.device);
        while (q.executeStep())
            objects << QString::number(q.getColumn(0).getInt64());
    }
    auto about = [&](const Entry &e) {
        if (!filter.device)
            return true;
        if (e.change.object == objects.first())
            return true;
        static const QString channels = QStringLiteral("channels ");
        if (!e.change.object.startsWith(channels))
            return false;
        // One entry can name several channels: "channels 12, 15" gives 12 and 15, and one match is
        // enough. The search starts at 1 to pass over the logger's name.
        const QStringList named = e.change.object.mid(channels.size()).split(QStringLiteral(", "));
        for (const QString &pid : named)
            if (objects.indexOf(pid, 1) > 0)
                return true;
        return false;
    };
    QList<Entry> out;
    for (const Entry &e : entries()) {
        const QDateTime at = QDateTime::fromString(e.atUtc, Qt::ISODateWithMs);
        if ((filter.since.isValid() && at < filter.since) || (filter.until.isValid() && at > filter.until))
            continue;
        if ((!filter.action.isEmpty() && e.change.action != filter.action) || !about(e))
            continue;
        out << e;
    }
    return out;
}

QList<AuditLog::EarlierValue> AuditLog::history(qint64 pid, const QString &from, const QString &to)
{
    QList<EarlierValue> out;
    if (!tablesExist())
        return out;
    std::string sql = "SELECT h.date, h.event, h.value, h.entry, l.action, l.at_utc, l.os_user, l.reason "
                      "FROM audit_history h JOIN audit_log l ON l.seq = h.entry WHERE h.pid = :pid";
    // An empty from drops both bounds, even when to is given. The binding below repeats this test,
    // since the names exist only when this text is added.
    if (!from.isEmpty())
        sql += " AND h.date >= :from AND h.date <= :to";
    // A value replaced twice has two rows with the same time; the entry number puts them in the
    // order of the changes.
    sql += " ORDER BY h.date, h.entry";
    db::Statement q(m_c, sql);
    q.bind(":pid", pid);
    if (!from.isEmpty()) {
        q.bind(":from", from);
        q.bind(":to", to);
    }
    while (q.executeStep()) {
        EarlierValue v;
        v.date = q.getColumn(0).text();
        if (!q.getColumn(1).isNull())
            v.event = q.getColumn(1).getInt64();
        if (!q.getColumn(2).isNull())
            v.value = q.getColumn(2).getDouble();
        v.entry = q.getColumn(3).getInt64();
        v.action = q.getColumn(4).text();
        v.atUtc = q.getColumn(5).text();
        v.user = q.getColumn(6).text();
        v.reason = q.getColumn(7).text();
        out << v;
    }
    return out;
}

} // namespace audit
