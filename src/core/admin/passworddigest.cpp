/*
 * Creates, checks and renews the password digest kept in the user store. CheckPass reads it, picks
 * the old or new comparison by its shape, and on a match may hand the typed password to SavePass,
 * which hashes and stores it again. Hashing and the renewal test share one process-wide cost, so a
 * changed cost affects both. Each use of libsodium's hashing or verifying is preceded by its
 * initialisation.
 */
#include "core/admin/passworddigest.h"

#include "core/app/textutils.h"
#include "core/app/userstore.h"
#include "core/audit/auditlog.h"

#include <QRegularExpression>

#include <sodium.h>

namespace admin {

namespace {

const QString kSap = QStringLiteral("sap");

PasswordDigest::Cost &cost()
{
    static PasswordDigest::Cost c = PasswordDigest::standardCost();
    return c;
}

bool ready()
{
    // Idempotent and safe to repeat; below zero only when the library cannot work at all.
    return sodium_init() >= 0;
}

// Exactly 32 digits with capital letters count as the old form. The new encoded form begins with a
// dollar sign, so the two can't be confused.
bool isLegacy(const QString &digest)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    return hex.match(digest).hasMatch();
}

} // namespace

PasswordDigest::Cost PasswordDigest::standardCost()
{
    return Cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

void PasswordDigest::setCost(const Cost &c)
{
    cost() = c;
}

// An empty result means failure, which SavePass relies on to leave the stored digest untouched.
QString PasswordDigest::HashPass(const QString &password)
{
    if (!ready())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), cost().operations,
                          cost().memoryBytes)
        != 0)
        return QString(); // out of memory: no digest rather than a weak one
    return QString::fromLatin1(out);
}

// An empty digest matches no password, not even an empty one.
bool PasswordDigest::matches(const QString &digest, const QString &password)
{
    if (!ready() || digest.isEmpty())
        return false;
    const QByteArray stored = digest.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
           == 0;
}

// Each of the five rounds hashes the previous round's text between two fixed strings. The count,
// the strings and their order must stay as they are, or digests already stored in this form would
// no longer match.
QString PasswordDigest::legacyDigest(const QString &password)
{
    QString t = password;
    for (int i = 0; i < 5; ++i)
        t = TextUtils::md5Text(QStringLiteral("z8") + t + QStringLiteral("~k"));
    return t;
}

PasswordDigest::Check PasswordDigest::CheckPass(const QString &password)
{
    // Asked before anything else, so that an unreadable store is told apart from one that holds no
    // password.
    if (!UserStore::readable())
        return Check::ReadError;
    if (!UserStore::exists() || !UserStore::contains(kSap))
        return Check::Rejected;
    const QVariant stored = UserStore::value(kSap);
    if (!stored.canConvert<QString>())
        return Check::ReadError;
    const QString digest = stored.toString();
    if (digest.isEmpty())
        return Check::Rejected;
    if (isLegacy(digest)) {
        if (digest != legacyDigest(password))
            return Check::Rejected;
        // The old form is taken this once and replaced: the typed text is the best knowledge of
        // the password there is.
        SavePass(password);
        // Accepted even if the new digest could not be stored: the old one then stays and the next
        // check tries again.
        return Check::Accepted;
    }
    if (!matches(digest, password))
        return Check::Rejected;
    // A digest of a lower cost than the program's is renewed while the password is at hand.
    const QByteArray bytes = digest.toLatin1();
    // The library answers 1 whenever the parameters differ, so a digest of a higher cost is
    // rewritten too.
    if (crypto_pwhash_str_needs_rehash(bytes.constData(), cost().operations, cost().memoryBytes) == 1)
        SavePass(password);
    return Check::Accepted;
}

bool PasswordDigest::hasPassword()
{
    return !UserStore::value(kSap).toString().isEmpty();
}

bool PasswordDigest::SavePass(const QString &password, db::Connection *record, const std::optional<QString> &reason)
{
    // Read before the new digest is stored; afterwards it would be true every time and the entry
    // could never say "set".
    const bool had = hasPassword();
    const QString digest = HashPass(password);
    if (digest.isEmpty() || !UserStore::setValue(kSap, digest))
        return false;
    // CheckPass passes no connection, so renewing the digest of an unchanged password leaves no
    // audit entry.
    if (record) {
        try {
            db::Transaction t(*record);
            audit::AuditLog(*record).append({QStringLiteral("password.change"), QStringLiteral("password"),
                                             std::nullopt, had ? QStringLiteral("changed") : QStringLiteral("set"),
                                             reason});
            t.commit();
        } catch (const std::exception &) {
        }
    }
    return true;
}

} // namespace admin
