/*
 * Reads whether a reason is required, with the setting's default when no configuration exists, and
 * trims reasons so that blanks alone count as none.
 */
#include "core/audit/reasonrule.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

namespace audit {

bool ReasonRule::required(const TinifilePlus *config)
{
    return config ? config->read(Keys::AuditReasonRequired) : Keys::AuditReasonRequired.def;
}

std::optional<QString> ReasonRule::kept(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace audit
