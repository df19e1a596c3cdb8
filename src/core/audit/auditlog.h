#pragma once
#include "core/db/sqlconnection.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace audit {

// Who makes a change: the operating-system user, the workstation (the host name) and the
// program's version.
struct Actor
{
    QString user;
    QString workstation;
    QString version;
    static Actor current();
};

// What a change did, as the caller describes it. A value that does not apply is no value, which
// the entry keeps apart from an empty text. Never a password, a PIN or any other secret.
struct Change
{
    QString action; // a fixed key: "import", "measurements.delete", ...
    QString object; // what it was done to: a logger, a channel, a range, a setting
    std::optional<QString> oldValue;
    std::optional<QString> newValue;
    std::optional<QString> reason;
};

// One entry of the log.
struct Entry
{
    qint64 seq = 0;    // 1, 2, 3 ... without a gap
    QString atUtc;     // "yyyy-MM-ddTHH:mm:ss.zzzZ"
    QString utcOffset; // the workstation's offset at that moment, "+HH:MM" or "-HH:MM"
    Actor actor;
    Change change;
    QString previousHash; // the previous entry's hash; 64 zeros for the first entry
    QString hash;         // lowercase hexadecimal SHA-256 of canonical()

    // The text the hash is taken over. UTF-8, one line per field, in this order: seq, at_utc,
    // utc_offset, os_user, workstation, action, object, old_value, new_value, reason,
    // program_version, previous_hash. The first line is "kelvara-audit 1"; each field's line is
    // "<name> <length>:<bytes>\n", the length being the field's size in bytes, or "<name> -\n"
    // for no value. The length makes every field's end unambiguous whatever it holds (a newline,
    // a colon), so that no two entries share a text.
    QByteArray canonical() const;
    // The hash of canonical(), computed anew.
    QString computedHash() const;
};

// The audit log in the measurement database (the file or the server), beside the program's own
// tables: an entry appended is part of the caller's transaction, so that a change and its entry
// are committed together or not at all. The tables are made on first use. Every call throws
// db::SqlError.
class AuditLog
{
public:
    using Clock = std::function<QDateTime()>;
    // The clock gives the moment with the workstation's offset (the local time); by default the
    // system's.
    explicit AuditLog(db::Connection &connection, Clock clock = {}, Actor actor = Actor::current());

    // Creates the audit tables when missing.
    void ensureTables();
    bool tablesExist();

    // Appends an entry after the last one; the caller's transaction must be open. On the server
    // a second session appending waits for the first one's transaction, so the chain never forks.
    Entry append(const Change &change);

    // Every entry in order (none in a database without an audit trail).
    QList<Entry> entries();

    // The entries in order that were written from since to until (either invalid: no bound),
    // with the action (empty: any) and about the logger (its own entries, and those of the
    // channels it has now).
    struct Filter
    {
        QDateTime since, until;
        std::optional<qint64> device;
        QString action;
    };
    QList<Entry> entries(const Filter &filter);

    // The earlier values of a channel that a change replaced or deleted, by time (from and to the
    // database's time texts, both included; empty: all), each with the entry of that change.
    struct EarlierValue
    {
        QString date;
        std::optional<qint64> event;
        std::optional<double> value;
        qint64 entry = 0;
        QString action, atUtc, user, reason;
    };
    QList<EarlierValue> history(qint64 pid, const QString &from = QString(), const QString &to = QString());

private:
    db::Connection &m_c;
    Clock m_clock;
    Actor m_actor;
    bool m_ready = false;
};

} // namespace audit
