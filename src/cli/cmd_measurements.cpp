// kelvara-cli measurements delete: deletes the values of chosen channels, all or in a time range.
#include "cli/clidatabase.h"
#include "cli/clirestriction.h"
#include "cli/clitime.h"
#include "core/admin/devicedeletion.h"
#include "core/app/formats.h"
#include "core/app/msg.h"
#include "core/report/reportsettings.h"

#include <QDateTime>

#include <optional>

namespace {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

std::optional<int> lastUnit(const QString &text)
{
    static const struct
    {
        const char *name;
        int unit;
    } units[] = {{"minutes", ReportSettings::Minutes},
                 {"hours", ReportSettings::Hours},
                 {"days", ReportSettings::Days},
                 {"months", ReportSettings::Months}};
    for (const auto &u : units)
        if (text == QLatin1String(u.name))
            return u.unit;
    return std::nullopt;
}

int runMeasurements(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Deletes the measurements of chosen channels: all of them, between two times, or of the last span.\n"
        "The deletion is one transaction: all of it happens or none.\n"
        "Exit status: 0 on success, 1 when refused or failed, 2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("delete"));
    p.addOptions({
        databaseOption(),
        {QStringLiteral("channels"), QStringLiteral("ticked (ticked for reports), all, or channel rowids ROWID,..."),
         QStringLiteral("which")},
        {QStringLiteral("all"), QStringLiteral("Every measurement of the channels.")},
        {QStringLiteral("from"), QStringLiteral("Start, \"yyyy-MM-dd[ HH:mm[:ss]]\" (with --to)."),
         QStringLiteral("time")},
        {QStringLiteral("to"), QStringLiteral("End, included (with --from)."), QStringLiteral("time")},
        {QStringLiteral("last"),
         QStringLiteral("The span that ends now: N followed by minutes, hours, days or months (30 days)."),
         QStringLiteral("N")},
        {QStringLiteral("now"), QStringLiteral("--last: the time taken as now (default: the clock)."),
         QStringLiteral("time")},
    });
    app::CommandOptions options(p, QStringLiteral("kelvara-cli measurements"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    QStringList pos = p.positionalArguments();
    if (pos.isEmpty() || pos.takeFirst() != QLatin1String("delete"))
        return options.usageError(QStringLiteral("expected delete"));
    if (!p.isSet(QStringLiteral("channels")))
        return options.usageError(QStringLiteral("--channels is required"));

    const bool all = p.isSet(QStringLiteral("all"));
    const bool between = p.isSet(QStringLiteral("from")) || p.isSet(QStringLiteral("to"));
    const bool last = p.isSet(QStringLiteral("last"));
    if (int(all) + int(between) + int(last) != 1)
        return options.usageError(QStringLiteral("choose one range: --all, --from/--to or --last N unit"));

    ReportSettings range;
    if (all) {
        range.rangeMode = ReportSettings::All;
        if (!pos.isEmpty())
            return options.usageError(QStringLiteral("unexpected argument ") + pos.first());
    } else if (between) {
        const std::optional<QDateTime> from = parseWhen(p.value(QStringLiteral("from")));
        const std::optional<QDateTime> to = parseWhen(p.value(QStringLiteral("to")));
        if (!from || !to)
            return options.usageError(QStringLiteral("--from and --to take \"yyyy-MM-dd[ HH:mm[:ss]]\""));
        if (*from > *to)
            return options.usageError(QStringLiteral("--from is after --to"));
        if (!pos.isEmpty())
            return options.usageError(QStringLiteral("unexpected argument ") + pos.first());
        range.rangeMode = ReportSettings::FromTo;
        range.from = *from;
        range.to = *to;
    } else {
        const qint64 n = options.number("last");
        const std::optional<int> unit = lastUnit(pos.value(0));
        if (!options.ok || n < 1 || !unit || pos.size() != 1)
            return options.usageError(
                QStringLiteral("--last takes N (1 or more) followed by minutes, hours, days or months"));
        range.rangeMode = ReportSettings::LastN;
        range.lastValue = int(qMin<qint64>(n, 1000000));
        range.lastUnit = *unit;
    }

    QDateTime now = QDateTime::currentDateTime();
    if (p.isSet(QStringLiteral("now"))) {
        const std::optional<QDateTime> given = parseWhen(p.value(QStringLiteral("now")));
        if (!given)
            return options.usageError(QStringLiteral("--now takes \"yyyy-MM-dd[ HH:mm[:ss]]\""));
        now = *given;
    }

    const QString which = p.value(QStringLiteral("channels"));
    QList<qint64> explicitRowids;
    if (which != QLatin1String("ticked") && which != QLatin1String("all")) {
        for (const QString &s : which.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            explicitRowids.append(s.trimmed().toLongLong(&ok));
            if (!ok)
                return options.usageError(QStringLiteral("--channels takes ticked, all or ROWID,..."));
        }
        if (explicitRowids.isEmpty())
            return options.usageError(QStringLiteral("--channels names no channel"));
    }

    if (refusedByRestriction(admin::Restriction::DeleteData))
        return Failed;
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    admin::DeviceDeletion ops(db);
    QList<qint64> channels;
    try {
        channels = which == QLatin1String("ticked") ? ops.reportChannels()
                   : which == QLatin1String("all")  ? ops.allChannels()
                                                    : explicitRowids;
    } catch (const std::exception &e) {
        cliErr() << Msg::tr("Błąd usuwania") << ' ' << e.what() << '\n';
        return Failed;
    }
    if (channels.isEmpty()) {
        cliErr() << Msg::tr("Wybierz punkty do raportu") << '\n';
        return Failed;
    }
    const admin::MeasurementRange r = admin::MeasurementRange::fromReportSettings(range, now);
    const admin::DeletionResult result = ops.deleteMeasurements(channels, r);
    if (!result.ok) {
        cliErr() << Msg::tr("Błąd usuwania") << ' ' << result.error << '\n';
        return Failed;
    }
    cliOut() << Msg::tr("Usunięto pomiarów: %1").arg(result.valuesDeleted) << '\n';
    if (result.alarmsEnded > 0)
        cliOut() << Msg::tr("Zakończone alarmy: %1").arg(result.alarmsEnded) << '\n';
    return Ok;
}

CliCommand::Registrar reg{"measurements",
                          "measurements delete --channels ticked|all|ROWID,... (--all | --from T --to T | --last N "
                          "unit [--now T]) [--db FILE]",
                          "Deletes the measurements of chosen channels", runMeasurements};

} // namespace
