#pragma once
#include <QString>

#include <optional>

class TinifilePlus;

namespace audit {

// Whether a person who deletes or changes records must say why, and what counts as a reason.
// Every front end asks this rule rather than the setting, so the window's dialogs and the
// command line's --reason refuse the same things.
struct ReasonRule
{
    // On unless the site turned "AuditReasonRequired" off; on when there is no configuration.
    static bool required(const TinifilePlus *config);
    // The reason as its entry keeps it: the text without surrounding blanks, or none when
    // nothing is left of it.
    static std::optional<QString> kept(const QString &text);
};

} // namespace audit
