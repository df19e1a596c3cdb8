// kelvara-cli device: lists the stored loggers and deletes them with their channels and values.
#include "cli/clidatabase.h"
#include "cli/clirestriction.h"
#include "core/admin/devicedeletion.h"
#include "core/app/msg.h"
#include "core/app/textutils.h"

namespace {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

int list(Database &db)
{
    admin::DeviceDeletion ops(db);
    cliOut() << "ID\ttype\tname\tchannels\tvalues\n";
    for (const admin::DeviceSummary &d : ops.listDevices())
        cliOut() << d.id << '\t' << TextUtils::escapedForTerminal(d.type) << '\t'
                 << TextUtils::escapedForTerminal(d.name) << '\t' << d.channels << '\t' << d.values << '\n';
    cliOut().flush();
    return Ok;
}

int remove(Database &db, const QList<qint64> &ids, bool all)
{
    AppContext &ctx = AppContext::instance();
    ctx.openSchedule();
    admin::DeviceDeletion ops(db);
    if (all) {
        const admin::DeletionResult r = ops.deleteAllDevices(ctx.schedule.get());
        if (!r.ok) {
            cliErr() << Msg::tr("Błąd usuwania") << ' ' << r.error << '\n';
            return Failed;
        }
        cliOut() << Msg::tr("Usunięto urządzeń: %1, kanałów: %2, pomiarów: %3")
                        .arg(r.devicesDeleted)
                        .arg(r.channelsDeleted)
                        .arg(r.valuesDeleted)
                 << '\n';
        return Ok;
    }
    int rc = Ok;
    for (qint64 id : ids) {
        if (!ops.deviceExists(id)) {
            cliErr() << Msg::tr("Brak urządzenia o numerze ID = %1").arg(id) << '\n';
            rc = Failed;
            continue;
        }
        const admin::DeletionResult r = ops.deleteDevice(id, ctx.schedule.get());
        if (!r.ok) {
            cliErr() << Msg::tr("Błąd usuwania") << ' ' << r.error << '\n';
            rc = Failed;
            continue;
        }
        cliOut() << Msg::tr("Usunięto urządzenie ID=%1: kanałów %2, pomiarów %3").arg(id).arg(r.channelsDeleted).arg(r.valuesDeleted)
                 << '\n';
    }
    return rc;
}

int runDevice(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Lists the stored loggers, or deletes loggers with their channels and values.\n"
                                               "Exit status: 0 on success, 1 when refused or failed, 2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("list, or delete followed by device IDs"), QStringLiteral("list|delete [ID...]"));
    p.addOptions({databaseOption(), {QStringLiteral("all"), QStringLiteral("delete: every device and the whole download schedule.")}});
    app::CommandOptions options(p, QStringLiteral("kelvara-cli device"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    QStringList pos = p.positionalArguments();
    const QString action = pos.isEmpty() ? QString() : pos.takeFirst();
    QList<qint64> ids;
    if (action == QLatin1String("list")) {
        if (!pos.isEmpty() || p.isSet(QStringLiteral("all")))
            return options.usageError(QStringLiteral("list takes no device IDs"));
    } else if (action == QLatin1String("delete")) {
        const bool all = p.isSet(QStringLiteral("all"));
        if (all == !pos.isEmpty())
            return options.usageError(QStringLiteral("delete takes device IDs or --all"));
        for (const QString &s : pos) {
            bool ok = false;
            ids.append(s.toLongLong(&ok));
            if (!ok)
                return options.usageError(QStringLiteral("not a device ID: ") + s);
        }
        if (refusedByRestriction(admin::Restriction::DeleteData))
            return Failed;
    } else {
        return options.usageError(QStringLiteral("expected list or delete"));
    }
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    if (action == QLatin1String("list"))
        return list(db);
    return remove(db, ids, p.isSet(QStringLiteral("all")));
}

CliCommand::Registrar reg{"device", "device list|delete ID...|delete --all [--db FILE]",
                          "Lists stored loggers; deletes loggers with their channels and values", runDevice};

} // namespace
