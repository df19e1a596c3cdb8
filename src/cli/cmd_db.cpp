// kelvara-cli db: a consistent backup of the database, its compaction and its check.
#include "cli/clidatabase.h"
#include "cli/clirestriction.h"
#include "core/app/textutils.h"
#include "core/db/databasecopy.h"
#include "core/db/databasefileops.h"
#include "core/db/sqlconnection.h"

#include <QCoreApplication>

namespace {
// Runs four actions on the measurement database, with the action and its operands checked in runDb
// before anything is touched. The copy action leaves early: it works on the two locations given by
// options and does not open the database chosen for the others. Backup, compact and check first
// open an existing database and then hand the work to the file operations, which report back in
// text: an empty error or an empty problem list means success. Failures turn into exit status 1
// and wrong use into a usage error.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DbCommand)
};
} // namespace

namespace {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

// Called for the registrar and again on each run for the parser, so the registered syntax and the
// accepted options cannot drift apart.
app::Syntax dbSyntax()
{
    using app::Option;
    app::Syntax s;
    s.options = {
        databaseOption(),
        // A location names a file as often as a server: files are offered.
        Option::file(QStringLiteral("from"), QStringLiteral("copy: the database copied (a file or postgresql://...)."),
                     QStringLiteral("location")),
        Option::file(QStringLiteral("to"),
                     QStringLiteral("copy: the empty database it goes to (a new file or postgresql://...)."),
                     QStringLiteral("location")),
        {QStringLiteral("restart"),
         QStringLiteral("copy: empty the target first when it is a copy that was not finished (never a complete "
                        "database).")},
    };
    // Only backup declares a value for its operand, a file; the other actions take none.
    s.subCommands = {{QStringLiteral("backup"), {Option::Value::File, {}}, {}},
                     {QStringLiteral("compact"), {}, {}},
                     {QStringLiteral("check"), {}, {}},
                     {QStringLiteral("copy"), {}, {}}};
    return s;
}

int runDb(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("backup FILE: a consistent copy of the database, also while it is written (on a server: "
                       "pg_dump's custom format).\n"
                       "compact: VACUUM.\n"
                       "check: SQLite's integrity check and the relations of the tables.\n"
                       "copy --from A --to B: the whole database (measurements, alarm limits, alarm log, unsent "
                       "alarm mail) from a file to a server or back, into an empty target, verified row by row; "
                       "--restart empties a target that an interrupted copy left unfinished.\n"
                       "Exit status: 0 on success, 1 when refused, failed or a fault was found, "
                       "2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("backup FILE, compact, check or copy"),
                            QStringLiteral("backup FILE|compact|check|copy"));
    app::addOptions(p, dbSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli db"));
    int rc = 0;
    // A false result does not have to mean an error: rc already holds the status to leave with.
    if (!options.parse(args, rc))
        return rc;
    const QStringList pos = p.positionalArguments();
    // Without arguments value(0) gives an empty string, which matches no action and ends in the
    // usage error below.
    const QString action = pos.value(0);
    // The count includes the action itself: "backup FILE" makes 2 and "check" makes 1, so "backup"
    // alone and "check x" are both refused.
    const int expected = action == QLatin1String("backup") ? 2 : 1;
    if ((action != QLatin1String("backup") && action != QLatin1String("compact") && action != QLatin1String("check")
         && action != QLatin1String("copy"))
        || pos.size() != expected)
        return options.usageError(Texts::tr("oczekiwano backup PLIK, compact, check albo copy"));
    if (action == QLatin1String("copy")) {
        if (!p.isSet(QStringLiteral("from")) || !p.isSet(QStringLiteral("to")))
            return options.usageError(Texts::tr("copy wymaga --from i --to"));
        // Tested after the usage checks, so a wrong command line is reported as such even where
        // the restriction would refuse the copy.
        if (refusedByRestriction(admin::Restriction::DatabaseFile))
            return Failed;
        db::DatabaseCopy::Options copyOptions;
        copyOptions.restart = p.isSet(QStringLiteral("restart"));
        const db::DatabaseCopy::Result r =
            db::DatabaseCopy::run(p.value(QStringLiteral("from")), p.value(QStringLiteral("to")), copyOptions);
        if (!r.ok) {
            cliErr() << Texts::tr("Błąd kopiowania bazy danych") << ": " << TextUtils::escapedForTerminal(r.error)
                     << '\n';
            return Failed;
        }
        cliOut() << Texts::tr("Skopiowano i sprawdzono. Urządzenia: %1, kanały: %2, pomiary: %3")
                        .arg(r.rows(QStringLiteral("devices")))
                        .arg(r.rows(QStringLiteral("channels")))
                        .arg(r.rows(QStringLiteral("meas")))
                 << '\n';
        // The three main tables have their own line above; every other table is listed by name and
        // row count, as in "x 12, y 0". The list can be empty, and then no second line is printed.
        QStringList others;
        for (const db::DatabaseCopy::Table &t : r.tables)
            if (t.name != QLatin1String("devices") && t.name != QLatin1String("channels")
                && t.name != QLatin1String("meas"))
                others << t.name + QLatin1Char(' ') + QString::number(t.rows);
        if (!others.isEmpty())
            cliOut() << Texts::tr("Pozostałe tabele (wiersze): %1").arg(others.join(QStringLiteral(", "))) << '\n';
        return Ok;
    }
    // The check action passes this test unasked; backup and compact stop here, before the database
    // is opened.
    if (action != QLatin1String("check") && refusedByRestriction(admin::Restriction::DatabaseFile))
        return Failed;

    const QString path = chosenDatabase(p);
    Database db;
    if (!openExistingDatabase(db, path))
        return Failed;
    if (action == QLatin1String("backup")) {
        // The operand at index 1 is the target file; the argument count checked above guarantees
        // that it is there.
        const QString error = db::DatabaseFileOps::backup(db.connection(), path, pos.at(1));
        if (!error.isEmpty()) {
            cliErr() << Texts::tr("Błąd kopii zapasowej") << ": " << TextUtils::escapedForTerminal(error) << '\n';
            return Failed;
        }
        return Ok;
    }
    if (action == QLatin1String("compact")) {
        // Works from the path, not from the connection opened above; a database that cannot be
        // opened has already ended the run.
        const QString error = db::DatabaseFileOps::compact(path);
        if (!error.isEmpty()) {
            cliErr() << Texts::tr("Błąd sqlite") << ": " << error << '\n';
            return Failed;
        }
        return Ok;
    }
    QStringList problems;
    // An exception becomes one more problem line, so a check that could not finish prints its
    // cause and exits with 1 instead of reporting "ok".
    try {
        problems = db::DatabaseFileOps::check(db.connection());
    } catch (const std::exception &e) {
        problems << QString::fromUtf8(e.what());
    }
    // Problems are the result of this action, so they go to the normal output and not to the error
    // stream.
    for (const QString &line : problems)
        cliOut() << TextUtils::escapedForTerminal(line) << '\n';
    if (problems.isEmpty())
        cliOut() << "ok\n";
    return problems.isEmpty() ? Ok : Failed;
}

// A namespace-scope object: its constructor hands over the name, the help texts, the entry
// function and the syntax, with no call from elsewhere in this code.
CliCommand::Registrar reg{"db", "db backup FILE|compact|check [--db FILE] | db copy --from A --to B [--restart]",
                          "Backs up, compacts or checks the measurement database", runDb, dbSyntax()};

} // namespace
