#pragma once
#include "cli/clicommand.h"
#include "core/admin/accessrestrictions.h"

// True (after printing the reason) when the access restriction r, as the per-user store holds
// it now, switches the command off. The window and the command line read the same store, so a
// lock set in one binds the other.
inline bool refusedByRestriction(admin::Restriction r)
{
    const QString why = admin::AccessRestrictions::refusal(r);
    if (why.isEmpty())
        return false;
    cliErr() << why << "\n";
    cliErr().flush();
    return true;
}
