// kelvara-cli measurements delete: deletes the values of chosen channels, all or in a time range.
#include "cli/clidatabase.h"
#include "cli/clireason.h"
#include "cli/clirestriction.h"
#include "core/admin/devicedeletion.h"
#include "core/app/formats.h"
#include "core/report/rangeoptions.h"
#include "core/report/reportsettings.h"

#include <QCoreApplication>
#include <QDateTime>

#include <optional>

namespace {
// Deletes stored values of chosen channels within a range that must be stated. runMeasurements
// first settles the whole command line, then asks for the reason and the restriction, and only
// after that opens the database. The channel choice becomes a list of rowids, the range options
// become a MeasurementRange, and DeviceDeletion carries out the deletion with both and reports how
// much went. Any failed check returns before the deletion starts.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(MeasurementsCommand)
};
} // namespace

namespace {

// Usage is for a command line that cannot be understood; Failed covers a restriction, a database
// that cannot be opened, an empty selection and a failed deletion.
enum Exit { Ok = 0, Failed = 1, Usage = 2 };

// Shared by the parser and the registrar, so help and parsing agree. The range options come from
// the report module, which also supplies the unit words accepted after --last.
app::Syntax measurementsSyntax()
{
    app::Syntax s;
    s.options =
        app::Options{
            databaseOption(),
            app::Option::choice(QStringLiteral("channels"), {QStringLiteral("ticked"), QStringLiteral("all")},
                                QStringLiteral("ticked (ticked for reports), all, or channel rowids "
                                               "ROWID,..."),
                                QString(), QStringLiteral("which")),
            CliReason::option(),
        }
        + report::rangeOptions();
    s.subCommands = {{QStringLiteral("delete"), {app::Option::Value::Choice, report::lastUnitWords()}, {}}};
    return s;
}

int runMeasurements(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Deletes the measurements of chosen channels: all of them, between two times, or of the last span.\n"
        "The deletion is one transaction: all of it happens or none.\n"
        "Exit status: 0 on success, 1 when refused or failed, 2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("delete"));
    p.addPositionalArgument(QStringLiteral("UNIT"), QStringLiteral("The unit of --last."), QStringLiteral("[UNIT]"));
    app::addOptions(p, measurementsSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli measurements"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    QStringList pos = p.positionalArguments();
    // takeFirst also removes the action, which leaves only what follows it for readRange.
    if (pos.isEmpty() || pos.takeFirst() != QLatin1String("delete"))
        return options.usageError(Texts::tr("oczekiwano delete"));
    // There is no default choice of channels here: a deletion must name its channels, whereas the
    // report command falls back to the ticked ones.
    if (!p.isSet(QStringLiteral("channels")))
        return options.usageError(Texts::tr("brak --channels"));

    // The same range, read by the same words and judged by the same rule as the report's; a
    // deletion never falls back to a stored range.
    ReportSettings range;
    // One moment serves both the reading of the options and the final range. readRange gets it by
    // address and may replace it, and the same value is used again when the range is built below.
    QDateTime now = QDateTime::currentDateTime();
    bool rangeGiven = false;
    if (const QString why = report::readRange(p, pos, range, &now, &rangeGiven); !why.isEmpty())
        return options.usageError(why);
    if (!rangeGiven)
        return options.usageError(report::noRangeChosen());
    // readRange works on this list too, so whatever is still in it belongs to no option.
    if (!pos.isEmpty())
        return options.usageError(Texts::tr("nieoczekiwany argument ") + pos.first());

    const QString which = p.value(QStringLiteral("channels"));
    QList<qint64> explicitRowids;
    if (which != QLatin1String("ticked") && which != QLatin1String("all")) {
        // "3, 7" gives 3 and 7, since the parts are trimmed, while "3,x" refuses the whole command
        // and not just the bad part. The database is not open yet, so only the form of the numbers
        // is judged here.
        for (const QString &s : which.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            explicitRowids.append(s.trimmed().toLongLong(&ok));
            if (!ok)
                return options.usageError(Texts::tr("--channels przyjmuje ticked, all albo ROWID,..."));
        }
        if (explicitRowids.isEmpty())
            return options.usageError(Texts::tr("--channels nie wskazuje żadnego kanału"));
    }

    std::optional<QString> reason;
    // On false the exit code is already in rc.
    if (!CliReason::read(p, options, &reason, &rc))
        return rc;
    if (refusedByRestriction(admin::Restriction::DeleteData))
        return Failed;
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    admin::DeviceDeletion ops(db);
    ops.setReason(reason);
    QList<qint64> channels;
    try {
        // The two words are looked up in the database at this point; the parsed rowids are used
        // only when neither word was given.
        channels = which == QLatin1String("ticked") ? ops.reportChannels()
                   : which == QLatin1String("all")  ? ops.allChannels()
                                                    : explicitRowids;
    } catch (const std::exception &e) {
        cliErr() << Texts::tr("Błąd usuwania") << ' ' << e.what() << '\n';
        return Failed;
    }
    // Only ticked or all can come up empty here, because an empty list of rowids was refused
    // earlier.
    if (channels.isEmpty()) {
        cliErr() << Texts::tr("Wybierz punkty do raportu") << '\n';
        return Failed;
    }
    const admin::MeasurementRange r = admin::MeasurementRange::fromReportSettings(range, now);
    const admin::DeletionResult result = ops.deleteMeasurements(channels, r);
    // A failed deletion is reported through the result, whereas the channel lookup above reports
    // by exception.
    if (!result.ok) {
        cliErr() << Texts::tr("Błąd usuwania") << ' ' << result.error << '\n';
        return Failed;
    }
    cliOut() << Texts::tr("Usunięto pomiarów: %1").arg(result.valuesDeleted) << '\n';
    // The line about alarms appears only when some were ended; the count of deleted values is
    // printed even when it is 0.
    if (result.alarmsEnded > 0)
        cliOut() << Texts::tr("Zakończone alarmy: %1").arg(result.alarmsEnded) << '\n';
    return Ok;
}

CliCommand::Registrar reg{"measurements",
                          "measurements delete --channels ticked|all|ROWID,... (--all | --from T --to T | --last N "
                          "minutes|hours|days|months [--now T]) --reason T [--db FILE]",
                          "Deletes the measurements of chosen channels", runMeasurements, measurementsSyntax()};

} // namespace
