#include "core/admin/passworddigest.h"

#include "core/app/textutils.h"
#include "core/app/userstore.h"

namespace admin {

namespace {
const QString kSap = QStringLiteral("sap");
constexpr int kRounds = 5;
} // namespace

QString PasswordDigest::HashPass(const QString &password)
{
    QString t = password;
    for (int i = 0; i < kRounds; ++i)
        t = TextUtils::md5Text(QStringLiteral("z8") + t + QStringLiteral("~k"));
    return t;
}

PasswordDigest::Check PasswordDigest::CheckPass(const QString &password)
{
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
    return digest == HashPass(password) ? Check::Accepted : Check::Rejected;
}

bool PasswordDigest::hasPassword()
{
    return !UserStore::value(kSap).toString().isEmpty();
}

void PasswordDigest::SavePass(const QString &password)
{
    UserStore::setValue(kSap, HashPass(password));
}

} // namespace admin
