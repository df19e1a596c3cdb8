#include "core/audit/auditverification.h"

#include "core/audit/auditlog.h"

#include <QRegularExpression>

namespace audit {

bool AuditVerification::isHead(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{%1,64}$").arg(MinHeadDigits));
    return hex.match(text).hasMatch();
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
    r.agrees = true;
    r.message = tr("Dziennik zmian jest zgodny: wpisów %1, ostatni skrót %2")
                    .arg(r.entries)
                    .arg(r.head.isEmpty() ? tr("(brak)") : r.head);
    return r;
}

} // namespace audit
