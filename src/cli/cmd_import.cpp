// kelvara-cli import and verify: the import and the verification of logger files, without windows.
#include "cli/clicommand.h"
#include "cli/clidatabase.h"
#include "cli/cliimport.h"
#include "cli/climessages.h"
#include "cli/clirestriction.h"
#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/fileverifier.h"
#include "core/logfile/importjob.h"
#include "core/logfile/registrationdefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {
// Takes logger files from the command line and either stores them in the database or only checks
// them. Both commands share the parsing of options and file names, and both open the optional
// check report before the real work and commit it afterwards, so an unusable report path stops
// them early. The import combines stored settings with the given options, runs one job over all
// files and prints one line for each. The verification handles a single file, opens no database
// and passes its findings on line by line as they arise.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportCommand)
};
} // namespace

namespace {

using cli::CliImportPrompts;
using cli::jobContext;
using cli::terminalText;

// One line per file: its name and its result.
void printResult(const logfile::FileResult &r)
{
    // A summary of several lines is folded into one to keep one line per file: "a", a line break
    // and "b" come out as "a; b".
    cliOut() << TextUtils::escapedForTerminal(QFileInfo(r.path).fileName()) << ": "
             << terminalText(QString(r.summary).replace('\n', "; ")) << "\n";
    cliOut().flush();
}

// Parses a command's options; the files it names, or nothing with rc set (help shown, usage error).
std::optional<QStringList> parseFiles(QCommandLineParser &p, const QString &command, const QStringList &args, int &rc)
{
    // This object lives only during the call, but the parsed values stay in the caller's p, which
    // is where the callers read --report and the rest.
    app::CommandOptions options(p, command);
    if (!options.parse(args, rc))
        return std::nullopt;
    const QStringList files = p.positionalArguments();
    if (files.isEmpty()) {
        // The usage error is given here, so callers can rely on at least one file whenever a list
        // is returned.
        rc = options.usageError(Texts::tr("nie podano pliku"));
        return std::nullopt;
    }
    return files;
}

app::Options importOptions()
{
    return {
        databaseOption(),
        {QStringLiteral("crc"), QStringLiteral("Verify every record's checksum.")},
        {QStringLiteral("skip-bad"), QStringLiteral("Take no more values from a file once an error was found in it.")},
        {QStringLiteral("register"), QStringLiteral("Register loggers the database does not know.")},
        app::Option::file(QStringLiteral("report"), QStringLiteral("Write the check report to this file."),
                          QStringLiteral("file")),
    };
}

app::Options verifyOptions()
{
    return {app::Option::file(QStringLiteral("report"), QStringLiteral("Write the check report to this file."),
                              QStringLiteral("file"))};
}

// Declares the operands as files; import and verify differ only in the options passed in.
app::Syntax filesSyntax(const app::Options &options)
{
    app::Syntax s;
    s.options = options;
    s.operand.value = app::Option::Value::File;
    return s;
}

// The order matters: restriction, report path and database are settled before the job starts, so a
// refusal at any of these steps leaves no file partly imported.
int runImport(const QStringList &args)
{
    AppContext &ctx = AppContext::instance();
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Imports logger files into the database; one line per file with its result.\n"
                       "Exit status: 0 when every record of every file was stored, 1 when any "
                       "was not, 2 when nothing could be started."));
    app::addOptions(p, importOptions());
    p.addPositionalArgument(QStringLiteral("files"), QStringLiteral("The measurement files."),
                            QStringLiteral("FILE..."));
    int rc = 0;
    const std::optional<QStringList> parsed = parseFiles(p, QStringLiteral("kelvara-cli import"), args, rc);
    if (!parsed)
        return rc;
    const QStringList files = *parsed;
    if (refusedByRestriction(admin::Restriction::ImportFile))
        return 1;
    // A database named by --db takes precedence over the configured one.
    const QString dbPath = p.isSet("db") ? p.value("db") : ctx.databaseFile();
    const QString reportPath = p.value("report");

    // The report is checked before anything is imported: a path that is the database or one of
    // the files to import is refused.
    logfile::CheckReport report;
    // Captures the report by reference and reads its error only when called, so the same lambda
    // serves both a failed open and a failed commit.
    const auto reportFailed = [&] {
        cliErr() << terminalText(Texts::tr("Błąd tworzenia raportu importu") + QStringLiteral(": ") + report.error())
                 << "\n";
    };
    // Skipped without --report. The database path and the files are passed along so that the
    // report cannot overwrite any of them.
    if (!reportPath.isEmpty() && !report.open(reportPath, dbPath, files)) {
        reportFailed();
        return 2;
    }

    CliDatabaseMessages messages;
    Database db;
    // Opening can succeed and still have reported errors through messages; either one stops the
    // import.
    if (!db.OpenBase(dbPath, &messages) || messages.errors)
        return 2;
    Formats::useLanguageDecimalMark(); // the result lines write numbers as the desktop does

    // The stored choices, then what the command line adds to them; the check report is written
    // only where --report names it.
    ImportOptions importOptions = ImportOptions::fromConfig(ctx.config.get());
    // The option can only switch the check on: a stored "on" stays in force when --crc is missing.
    // The same holds for --skip-bad below.
    importOptions.crcCheck = importOptions.crcCheck || p.isSet("crc");
    importOptions.noImport = importOptions.noImport || p.isSet("skip-bad");
    // Here the stored choice is overridden in both directions, unlike the two options above.
    importOptions.saveLog = !reportPath.isEmpty();
    if (!reportPath.isEmpty())
        importOptions.reportFileName = QDir::toNativeSeparators(QFileInfo(reportPath).absoluteFilePath());
    // Stands in for the questions a window would ask; whether unknown loggers are registered is
    // decided beforehand by --register.
    CliImportPrompts prompts;
    prompts.registerUnknown = p.isSet("register");
    logfile::ImportJob job(jobContext(db), prompts, importOptions);
    // Has to be set before run so that the job has the report while it goes through the files.
    job.setReport(&report);
    const logfile::RunResult result = job.run(files);
    // The lines appear after the whole run, not while the files are being read.
    for (const logfile::FileResult &r : result.files)
        printResult(r);
    bool reportWritten = true;
    // A failed commit does not end the command: the remaining messages are still printed and only
    // the exit status changes.
    if (!reportPath.isEmpty() && !report.commit()) {
        reportFailed();
        reportWritten = false;
    }
    if (!result.error.isEmpty())
        cliErr() << terminalText(result.error) << "\n";
    if (!result.complete())
        cliErr() << Texts::tr(
                        "Zapisano %1 wartości; nie zapisano %2 rekordów; nie wszystkie pliki zaimportowano w całości")
                        .arg(result.valuesStored())
                        .arg(result.recordsNotStored())
                 << "\n";
    // Needs both: every record stored and, if a report was asked for, the report written.
    return result.complete() && reportWritten ? 0 : 1;
}

// The configured database is not opened; its path serves only to check the report path.
int runVerify(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Checks every record's format and checksum without importing.\n"
                       "Exit status: 0 for a correct file, 1 when errors were found or the file could not be "
                       "read (as for import), 2 on wrong use or when the report could not be written."));
    app::addOptions(p, verifyOptions());
    p.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The measurement file."), QStringLiteral("FILE"));
    int rc = 0;
    const std::optional<QStringList> parsed = parseFiles(p, QStringLiteral("kelvara-cli verify"), args, rc);
    if (!parsed)
        return rc;
    const QStringList files = *parsed;
    // More than one file is wrong use, and the message names the second one. The parser p is
    // reused, so the usage error refers to the same options.
    if (files.size() > 1)
        return app::CommandOptions(p, QStringLiteral("kelvara-cli verify"))
            .usageError(Texts::tr("nieoczekiwany argument ") + files.at(1));
    const QString file = files.first();
    const QString reportPath = p.value("report");

    logfile::CheckReport report;
    if (!reportPath.isEmpty()) {
        if (!report.open(reportPath, AppContext::instance().databaseFile(), {file})) {
            cliErr() << terminalText(report.error()) << "\n";
            return 2;
        }
        report.addHeader(QFileInfo(file).fileName());
    }
    // The callback gets the lines during the check and sends each to the terminal and to the
    // report, so both show the same findings in the same order.
    const VerificationResult r = FileVerifier::verify(file, [&](const QString &line) {
        cliOut() << line << "\n";
        report.add(line);
    });
    // A file that is missing or cannot be read is a failed run, as import counts it; not wrong use.
    if (!r.readable) {
        // Leaves before the commit below, so a report that was opened is not committed for a file
        // that could not be read.
        cliErr() << terminalText(r.error) << "\n";
        return 1;
    }
    cliOut() << (r.hasErrors() ? FileVerifier::errorMessage(r) : Texts::tr("Plik poprawny")) << "\n";
    // A report that cannot be written wins over the result of the check: the status is 2 even when
    // the file has errors, which would otherwise give 1.
    if (!reportPath.isEmpty() && !report.commit()) {
        cliErr() << terminalText(report.error()) << "\n";
        return 2;
    }
    return r.hasErrors() ? 1 : 0;
}

// Registers runImport with the options it also gives to its parser, wrapped so that the operands
// count as files.
CliCommand::Registrar importCommand{"import",
                                    "import [--db FILE] [--crc] [--skip-bad] [--register] [--report FILE] FILE...",
                                    "Imports logger files into the database; one line per file with its result.",
                                    runImport, filesSyntax(importOptions())};
// A second registrar in the same file: import and verify are separate commands, each with its own
// options.
CliCommand::Registrar verifyCommand{"verify", "verify [--report FILE] FILE",
                                    "Checks every record's format and checksum without importing.", runVerify,
                                    filesSyntax(verifyOptions())};

} // namespace
