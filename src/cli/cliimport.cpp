/*
 * Lets an import run from the command line with nobody at the keyboard. Questions the import would
 * ask are answered by fixed rules, and every message passes through warn(), which escapes it and
 * writes it to standard error. The helpers below open the target database and bundle it with the
 * program's folders and configuration for the job.
 */
#include "cli/cliimport.h"

#include "cli/clicommand.h"
#include "cli/climessages.h"
#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/logfile/registrationdefaults.h"

#include <QCoreApplication>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportCommand)
};
} // namespace

namespace cli {

// Splitting comes first so that the text's own line breaks stay breaks while each line is escaped
// separately.
QString terminalText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = TextUtils::escapedForTerminal(l);
    return lines.join(QLatin1Char('\n'));
}

// A refusal returns false and leaves reg untouched. Otherwise reg is replaced by the proposal,
// which is given the colours reg held on entry.
bool CliImportPrompts::askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg)
{
    if (!registerUnknown) {
        warn(
            Texts::tr("Urządzenie %1 o numerze ID = %2 nie jest zarejestrowane; użyj --register, aby je zarejestrować.")
                .arg(deviceType)
                .arg(id));
        return false;
    }
    const AppContext &ctx = AppContext::instance();
    QStringList messages;
    reg = RegistrationDefaults::propose(deviceType, channelCount, ctx.folders.productFolder + "devices.xml",
                                        ctx.folders.deviceCfgFolder + "translation.txt", ctx.helpLanguage(), &messages,
                                        reg.colors());
    for (const QString &m : messages)
        warn(m);
    warn(Texts::tr("Rejestracja urządzenia %1 o numerze ID = %2").arg(deviceType).arg(id));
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
    // Flushed at once so that a message is not held in the stream's buffer while a long import
    // goes on.
    cliErr().flush();
}

// The context holds plain pointers to the configuration and db, so both must outlive it.
app::JobContext jobContext(Database &db)
{
    AppContext &ctx = AppContext::instance();
    return app::JobContext{ctx.folders, ctx.config.get(), &db};
}

// Null also covers a database that opened but reported errors. The decimal mark is switched only
// after success.
std::unique_ptr<Database> openImportDatabase(const QString &databasePath)
{
    const QString path = databasePath.isEmpty() ? AppContext::instance().databaseFile() : databasePath;
    CliDatabaseMessages messages;
    auto db = std::make_unique<Database>();
    if (!db->OpenBase(path, &messages) || messages.errors)
        return nullptr;
    Formats::useLanguageDecimalMark();
    return db;
}

} // namespace cli
