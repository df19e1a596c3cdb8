/*
 * Asks getpwuid() first and treats a null entry, a null name and an empty name alike as no answer.
 */
#include "platform/useraccount.h"

#include <pwd.h>
#include <unistd.h>

namespace UserAccount {

QString name()
{
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QString::number(::geteuid()) : user;
}

} // namespace UserAccount
