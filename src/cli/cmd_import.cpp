// kelvara-cli import and verify: the import and the verification of logger files, without windows.
#include "cli/clicommand.h"
#include "cli/climessages.h"
#include "cli/lanimport.h"
#include "core/app/appcontext.h"
#include "core/app/msg.h"
#include "core/db/database.h"
#include "core/logfile/fileverifier.h"
#include "core/logfile/importer.h"
#include "core/logfile/registrationdefaults.h"

#include <QFileInfo>

namespace {

class CliImportPrompts : public ImportPrompts
{
public:
    bool registerUnknown = false;
    QString devicesXml;

    bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) override
    {
        if (!registerUnknown) {
            cliErr() << Msg::tr("Urządzenie %1 o numerze ID = %2 nie jest zarejestrowane; użyj --register, aby je zarejestrować.")
                            .arg(deviceType)
                            .arg(id)
                     << "\n";
            return false;
        }
        const AppContext &ctx = AppContext::instance();
        QStringList messages;
        reg = RegistrationDefaults::propose(deviceType, channelCount, ctx.folders.productFolder + "devices.xml",
                                            ctx.folders.deviceCfgFolder + "translation.txt", ctx.helpLanguage(),
                                            &messages);
        for (const QString &m : messages)
            warn(m);
        return true;
    }
    bool askMismatchContinue(const QString &message) override
    {
        warn(message.trimmed());
        return true; // nobody to ask: skip the file and go on with the next one
    }
    void warn(const QString &text) override
    {
        cliErr() << text << "\n";
        cliErr().flush();
    }
};

int usageError(const QString &text)
{
    cliErr() << "kelvara-cli: " << text << "\n";
    return 2;
}

int runImport(const QStringList &args)
{
    AppContext &ctx = AppContext::instance();
    QString dbPath, reportPath;
    bool crc = ctx.config->readBool(Keys::CRCCheck, false);
    bool skipBad = ctx.config->readBool(Keys::NoImport, false);
    CliImportPrompts prompts;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == "--db" && i + 1 < args.size())
            dbPath = args[++i];
        else if (a == "--report" && i + 1 < args.size())
            reportPath = args[++i];
        else if (a == "--crc")
            crc = true;
        else if (a == "--skip-bad")
            skipBad = true;
        else if (a == "--register")
            prompts.registerUnknown = true;
        else if (a.startsWith("--"))
            return usageError("import: unknown option " + a);
        else
            files << a;
    }
    if (files.isEmpty())
        return usageError("import: no file given");
    if (dbPath.isEmpty())
        dbPath = ctx.databaseFile();

    CliDatabaseMessages messages;
    Database db;
    if (!db.OpenBase(dbPath, &messages) || messages.errors)
        return 2;

    ImportOptions options;
    options.crcCheck = crc;
    options.noImport = skipBad;
    options.saveLog = !reportPath.isEmpty();
    options.devicesXml = ctx.folders.programFolder + "devices.xml";
    Importer importer(db, prompts, options);

    QStringList report;
    bool allImported = true;
    QString last;
    for (const QString &file : files) {
        report << FileVerifier::reportHeader(QFileInfo(file).absoluteFilePath());
        if (last != Importer::resultStopped()) {
            ImportCounters counters;
            try {
                last = importer.importFile(file, report, counters);
            } catch (const std::exception &e) {
                prompts.warn(QString::fromUtf8(e.what()));
                last = Importer::resultCancelled();
            }
        }
        if (last == Importer::resultCancelled() || last == Importer::resultStopped())
            allImported = false;
        cliOut() << QFileInfo(file).fileName() << ": " << QString(last).replace('\n', "; ") << "\n";
        cliOut().flush();
    }
    if (!reportPath.isEmpty() && !FileVerifier::writeReport(reportPath, report)) {
        cliErr() << Msg::tr("Błąd zapisu pliku") << " " << reportPath << "\n";
        return 1;
    }
    return allImported ? 0 : 1;
}

int runVerify(const QStringList &args)
{
    QString reportPath, file;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--report" && i + 1 < args.size())
            reportPath = args[++i];
        else if (args[i].startsWith("--") || !file.isEmpty())
            return usageError("verify: unexpected argument " + args[i]);
        else
            file = args[i];
    }
    if (file.isEmpty())
        return usageError("verify: no file given");
    const VerificationResult r = FileVerifier::verify(file);
    if (!r.readable) {
        cliErr() << Msg::tr("Nie można odczytać pliku") << " " << file << "\n";
        return 2;
    }
    for (const QString &line : r.problems)
        cliOut() << line << "\n";
    cliOut() << (r.hasErrors() ? FileVerifier::errorMessage(r) : Msg::tr("Plik poprawny")) << "\n";
    if (!reportPath.isEmpty()
        && !FileVerifier::writeReport(reportPath, FileVerifier::reportHeader(QFileInfo(file).fileName()) + r.problems)) {
        cliErr() << Msg::tr("Błąd zapisu pliku") << " " << reportPath << "\n";
        return 2;
    }
    return r.hasErrors() ? 1 : 0;
}

// "kelvara-cli lan copy --import" hands every copied file to the same import.
bool importCopiedFile(const LanImportRequest &request, QString &summary)
{
    static std::unique_ptr<Database> db;
    static QString openPath;
    AppContext &ctx = AppContext::instance();
    const QString path = request.database.isEmpty() ? ctx.databaseFile() : request.database;
    if (!db || openPath != path) {
        CliDatabaseMessages messages;
        db = std::make_unique<Database>();
        if (!db->OpenBase(path, &messages) || messages.errors) {
            db.reset();
            summary = Msg::tr("Brak bazy");
            return false;
        }
        openPath = path;
    }
    CliImportPrompts prompts;
    prompts.registerUnknown = request.registerNew;
    ImportOptions options;
    options.crcCheck = ctx.config->readBool(Keys::CRCCheck, false);
    options.noImport = ctx.config->readBool(Keys::NoImport, false);
    options.devicesXml = ctx.folders.programFolder + "devices.xml";
    Importer importer(*db, prompts, options);
    QStringList report;
    ImportCounters counters;
    try {
        summary = importer.importFile(request.file, report, counters);
    } catch (const std::exception &e) {
        summary = QString::fromUtf8(e.what());
        return false;
    }
    summary.replace('\n', "; ");
    return summary != Importer::resultCancelled() && summary != Importer::resultStopped();
}

struct LanImportWiring
{
    LanImportWiring() { lanImportHook() = importCopiedFile; }
} lanImportWiring;

CliCommand::Registrar importCommand{
    "import", "import [--db FILE] [--crc] [--skip-bad] [--register] [--report FILE] FILE...",
    "Imports logger files into the database; one line per file with its result.", runImport};
CliCommand::Registrar verifyCommand{"verify", "verify [--report FILE] FILE",
                                    "Checks every record's format and checksum without importing.", runVerify};

} // namespace
