#pragma once
#include <QString>

// The account the program runs under, as people know it.
namespace UserAccount {

// The account database's name for the effective user. $USER comes second only: it may be
// missing (a service) or set to anything. Without either, the user's number.
QString name();

} // namespace UserAccount
