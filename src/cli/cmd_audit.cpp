// kelvara-cli audit: the audit trail of every change to the records, and its verification.
#include "cli/clidatabase.h"
#include "core/audit/auditverification.h"

#include <QCoreApplication>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AuditCommand)
};

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

app::Syntax auditSyntax()
{
    app::Syntax s;
    s.options = {
        databaseOption(),
        {QStringLiteral("head"),
         QStringLiteral("verify: a hash printed earlier (its first %1 or more digits) that the chain must still hold.")
             .arg(audit::AuditVerification::MinHeadDigits),
         QStringLiteral("hash")},
    };
    s.subCommands = {{QStringLiteral("verify"), {}, {}}};
    return s;
}

int runAudit(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("verify: recomputes the audit trail's chain of entries and says whether every entry agrees "
                       "with its hash and with the one before it, whether the head given with --head is in it, and "
                       "whether every channel's values agree with the digest the program kept of them.\n"
                       "Exit status: 0 when it agrees, 1 when an entry, the head or a channel does not (named) or it "
                       "failed, "
                       "2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("verify"), QStringLiteral("verify"));
    app::addOptions(p, auditSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli audit"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    const QStringList pos = p.positionalArguments();
    if (pos != QStringList{QStringLiteral("verify")})
        return options.usageError(Texts::tr("oczekiwano verify, a nie ") + pos.join(QLatin1Char(' ')));
    const QString head = p.value(QStringLiteral("head"));
    if (p.isSet(QStringLiteral("head")) && !audit::AuditVerification::isHead(head))
        return options.usageError(Texts::tr("--head przyjmuje skrót wpisu: od %1 do 64 cyfr szesnastkowych")
                                      .arg(audit::AuditVerification::MinHeadDigits));
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    try {
        const audit::AuditVerification::Result r = audit::AuditVerification::run(db.connection(), head);
        (r.agrees ? cliOut() : cliErr()) << r.message << '\n';
        return r.agrees ? Ok : Failed;
    } catch (const db::SqlError &e) {
        cliErr() << Texts::tr("Błąd bazy danych") << ": " << QString::fromUtf8(e.what()) << '\n';
        return Failed;
    }
}

CliCommand::Registrar reg{"audit", "audit verify [--db FILE] [--head HASH]",
                          "Verifies the audit trail of the changes to the records", runAudit, auditSyntax()};

} // namespace
