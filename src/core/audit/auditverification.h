#pragma once
#include "core/db/sqlconnection.h"

#include <QCoreApplication>
#include <QString>

namespace audit {

// Recomputes the audit log's chain: every entry's hash over its text, every entry pointing at the
// one before it, the numbers without a gap, and (when given) a head printed earlier still in the
// chain; then every channel's values against the digest the program kept of them. The first
// disagreement is named; an edit made outside the program (an entry changed, added or taken
// away, a chain computed again from scratch, a stored value changed, added or deleted) cannot
// agree.
class AuditVerification
{
    Q_DECLARE_TR_FUNCTIONS(AuditVerification)
public:
    // The shortest head accepted: eight hexadecimal digits tell 4 billion chains apart.
    static constexpr int MinHeadDigits = 8;

    struct Result
    {
        bool agrees = false;
        qint64 entries = 0;
        qint64 failedEntry = 0;   // the first entry that does not agree (0: none, or the head)
        qint64 failedChannel = 0; // the first channel whose values do not agree with its digest
        QString head;             // the last entry's hash (empty: no entry)
        QString message;          // what was found, for people
    };

    // head: a hash printed earlier, whole or its first MinHeadDigits or more digits; empty for no
    // such check. Throws db::SqlError.
    static Result run(db::Connection &c, const QString &head = QString());
    // Whether a text can be a head at all.
    static bool isHead(const QString &text);

private:
    // "12 (urządzenie 1001, kanał nr 2)"
    static QString channelName(db::Connection &c, qint64 pid);
};

} // namespace audit
