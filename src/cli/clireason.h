#pragma once
#include "cli/clicommand.h"
#include "core/app/appcontext.h"
#include "core/audit/reasonrule.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>

// The --reason of a command that deletes or changes records: the text its audit entry keeps.
struct CliReason
{
    Q_DECLARE_TR_FUNCTIONS(CliReason)
public:
    static app::Option option()
    {
        return {QStringLiteral("reason"),
                QStringLiteral("Why, for the audit trail (required unless the setting AuditReasonRequired is off)."),
                QStringLiteral("text")};
    }

    // The reason given, or none; false (the usage error told, its exit status in *rc) when none
    // or an empty one is given where one is needed.
    static bool read(const QCommandLineParser &p, const app::CommandOptions &options, std::optional<QString> *reason,
                     int *rc)
    {
        const QString name = QStringLiteral("reason");
        if (p.isSet(name)) {
            *reason = audit::ReasonRule::kept(p.value(name));
            if (!*reason) {
                *rc = options.usageError(tr("--reason nie może być pusty"));
                return false;
            }
            return true;
        }
        if (audit::ReasonRule::required(AppContext::instance().config.get())) {
            *rc = options.usageError(
                tr("podaj powód: --reason TEKST (powód jest wymagany, dopóki ustawienie AuditReasonRequired jest "
                   "włączone)"));
            return false;
        }
        reason->reset();
        return true;
    }
};
