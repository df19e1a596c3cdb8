#include "cli/cliimport.h"
#include "cli/clicommand.h"
#include "cli/climessages.h"
#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/msg.h"
#include "core/app/settingskeys.h"
#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/logfile/importjob.h"
#include "core/logfile/registrationdefaults.h"

namespace cli {

QString terminalText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = TextUtils::escapedForTerminal(l);
    return lines.join(QLatin1Char('\n'));
}

bool CliImportPrompts::askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg)
{
    if (!registerUnknown) {
        warn(Msg::tr("Urządzenie %1 o numerze ID = %2 nie jest zarejestrowane; użyj --register, aby je zarejestrować.")
                 .arg(deviceType)
                 .arg(id));
        return false;
    }
    const AppContext &ctx = AppContext::instance();
    QStringList messages;
    reg = RegistrationDefaults::propose(deviceType, channelCount, ctx.folders.productFolder + "devices.xml",
                                        ctx.folders.deviceCfgFolder + "translation.txt", ctx.helpLanguage(), &messages);
    for (const QString &m : messages)
        warn(m);
    warn(Msg::tr("Rejestracja urządzenia %1 o numerze ID = %2").arg(deviceType).arg(id));
    return true;
}

bool CliImportPrompts::askMismatchContinue(const QString &message)
{
    warn(message.trimmed());
    return true; // nobody to ask: skip the file and go on with the next one
}

void CliImportPrompts::warn(const QString &text)
{
    cliErr() << terminalText(text) << "\n";
    cliErr().flush();
}

app::JobContext jobContext(Database &db)
{
    AppContext &ctx = AppContext::instance();
    return app::JobContext{ctx.folders, ctx.config.get(), &db};
}

lan::ImportStep downloadImportStep(const QString &databasePath, bool registerUnknown)
{
    struct State
    {
        std::unique_ptr<Database> db;
        bool failed = false;
    };
    auto state = std::make_shared<State>();
    return [state, databasePath, registerUnknown](const QString &file) {
        using Outcome = lan::ImportStepResult::Outcome;
        AppContext &ctx = AppContext::instance();
        if (!state->db && !state->failed) {
            const QString path = databasePath.isEmpty() ? ctx.databaseFile() : databasePath;
            CliDatabaseMessages messages;
            state->db = std::make_unique<Database>();
            if (!state->db->OpenBase(path, &messages) || messages.errors) {
                state->db.reset();
                state->failed = true;
            } else {
                Formats::applyDatabaseRule();
            }
        }
        if (!state->db)
            return lan::ImportStepResult{Outcome::Failed, Msg::tr("Brak bazy")};
        CliImportPrompts prompts;
        prompts.registerUnknown = registerUnknown;
        ImportOptions options;
        options.crcCheck = ctx.config->readBool(Keys::CRCCheck, false);
        options.noImport = ctx.config->readBool(Keys::NoImport, false);
        logfile::ImportJob job(jobContext(*state->db), prompts, options);
        const logfile::RunResult result = job.run({file});
        QString summary = terminalText(result.error.isEmpty() ? result.files.value(0).summary : result.error);
        summary.replace(QLatin1Char('\n'), QStringLiteral("; "));
        // A file read to its end counts as imported even when some of its records could not be
        // stored: they never will be, and the file itself stays in the archive. An error of the
        // run (an unreadable "devices.xml") ends the imports of this download.
        if (!result.error.isEmpty())
            return lan::ImportStepResult{Outcome::Cancelled, summary};
        const logfile::FileOutcome outcome = result.files.value(0).outcome;
        const bool imported =
            outcome == logfile::FileOutcome::Imported || outcome == logfile::FileOutcome::ImportedWithSkips;
        return lan::ImportStepResult{imported ? Outcome::Imported : Outcome::Failed, summary};
    };
}

} // namespace cli
