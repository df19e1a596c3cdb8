// kelvara-cli device: lists the stored loggers, edits their names, units and colours and their
// channels' alarm limits, and deletes them with their channels and values.
#include "cli/clidatabase.h"
#include "cli/clireason.h"
#include "cli/clirestriction.h"
#include "core/admin/devicedeletion.h"
#include "core/admin/deviceedit.h"
#include "core/alarms/alarmstore.h"
#include "core/alarms/limitscheck.h"
#include "core/app/formats.h"
#include "core/app/textutils.h"
#include "core/logfile/registrationdefaults.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace {
// Parses and validates one of four actions on stored loggers, and opens the database only once the
// whole command line has been accepted. The action's operands and options are gathered into a
// request structure or an ID list, which is then passed to the function that does the work. In the
// requests an empty optional means "not given", so stored values survive unless the user named a
// replacement. Editing and setting limits both load the stored state, lay the given fields over it
// and write the result back. Actions that change data also carry the reason read from the command
// line.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(DeviceCommand)
};
} // namespace

namespace {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

// Prints tab-separated rows under a fixed header that is not translated, so the column titles are
// the same in every language.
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

// Deletes either everything in one operation or the given IDs one by one. With all set, ids is not
// looked at and a failure ends the call; with single IDs a failure is noted and the next ID is
// still tried.
int remove(Database &db, const QList<qint64> &ids, bool all, const std::optional<QString> &reason)
{
    AppContext &ctx = AppContext::instance();
    // Has to come before the deletions, since both kinds are given ctx.schedule.
    ctx.openSchedule();
    admin::DeviceDeletion ops(db);
    // Set once on the shared object, so one reason covers every ID of this run.
    ops.setReason(reason);
    if (all) {
        const admin::DeletionResult r = ops.deleteAllDevices(ctx.schedule.get());
        if (!r.ok) {
            cliErr() << Texts::tr("Błąd usuwania") << ' ' << r.error << '\n';
            return Failed;
        }
        cliOut() << Texts::tr("Usunięto urządzeń: %1, kanałów: %2, pomiarów: %3")
                        .arg(r.devicesDeleted)
                        .arg(r.channelsDeleted)
                        .arg(r.valuesDeleted)
                 << '\n';
        if (r.alarmsEnded > 0)
            cliOut() << Texts::tr("Zakończone alarmy: %1").arg(r.alarmsEnded) << '\n';
        return Ok;
    }
    // Moves to Failed at the first problem and is not set back: with IDs 4 and 7, where 4 does not
    // exist, device 7 is still deleted but the exit status is 1.
    int rc = Ok;
    for (qint64 id : ids) {
        // Asked for each ID just before its deletion, not for the whole list in advance. The list
        // may hold duplicates, so a repeated ID is looked up again after its first turn.
        if (!ops.deviceExists(id)) {
            cliErr() << Texts::tr("Brak urządzenia o numerze ID = %1").arg(id) << '\n';
            rc = Failed;
            continue;
        }
        const admin::DeletionResult r = ops.deleteDevice(id, ctx.schedule.get());
        if (!r.ok) {
            cliErr() << Texts::tr("Błąd usuwania") << ' ' << r.error << '\n';
            rc = Failed;
            continue;
        }
        cliOut() << Texts::tr("Usunięto urządzenie ID=%1: kanałów %2, pomiarów %3")
                        .arg(id)
                        .arg(r.channelsDeleted)
                        .arg(r.valuesDeleted)
                 << '\n';
        if (r.alarmsEnded > 0)
            cliOut() << Texts::tr("Zakończone alarmy: %1").arg(r.alarmsEnded) << '\n';
    }
    return rc;
}

// What "device edit" is asked to change; a field not given keeps its stored value.
struct EditRequest
{
    qint64 id = 0;
    // An optional keeps "not given" apart from an empty text: --name with an empty value still
    // counts as a new name and is passed on to be saved.
    std::optional<QString> name;
    int channel = 0; // position in the device's channel list, from 1; 0: none
    std::optional<QString> channelName;
    std::optional<QString> unit;
    std::optional<int> color;
};

// Loads the device with its channels, overwrites the fields that were given and saves the whole
// record in one call.
int edit(Database &db, const EditRequest &req, const std::optional<QString> &reason)
{
    admin::DeviceEdit ops(db);
    ops.setReason(reason);
    QString error;
    std::optional<admin::DeviceFields> device = ops.load(req.id, &error);
    // Two cases end here: an empty error text means that no device has this ID, any other text is
    // the reason why loading failed.
    if (!device) {
        cliErr() << (error.isEmpty() ? Texts::tr("Brak urządzenia o numerze ID = %1").arg(req.id) : error) << '\n';
        return Failed;
    }
    if (req.name)
        device->name = *req.name;
    // Channel 0 means that only the device's own name is to change.
    if (req.channel > 0) {
        // The upper bound can be tested only now that the channel list is loaded. Leaving here
        // also drops a new device name, because nothing has been saved yet.
        if (req.channel > device->channels.size()) {
            cliErr() << Texts::tr("Brak kanału %1 urządzenia o numerze ID = %2").arg(req.channel).arg(req.id) << '\n';
            return Failed;
        }
        // Must be a reference: the assignments below have to land in the record that is saved.
        // Place 1 of the command line is index 0 of the list.
        admin::ChannelFields &c = device->channels[req.channel - 1];
        // Falls back to the loaded value, so a field that was not given is written back unchanged.
        c.name = req.channelName.value_or(c.name);
        c.unit = req.unit.value_or(c.unit);
        c.color = req.color.value_or(c.color);
    }
    error = ops.save(*device);
    if (!error.isEmpty()) {
        cliErr() << Texts::tr("Błąd") << ": " << error << '\n';
        return Failed;
    }
    cliOut() << Texts::tr("Zapisano dane urządzenia ID=%1").arg(req.id) << '\n';
    return Ok;
}

// What "device limits" is asked to change; a side not given keeps its stored limit.
struct LimitsRequest
{
    qint64 id = 0;
    int channel = 0;                                   // position in the device's channel list, from 1
    // Two levels with three states: outer empty is "not given", outer set with an empty inner is
    // "none", and both set is a number. "--lower none" therefore removes a stored limit, while
    // leaving out --lower keeps it.
    std::optional<std::optional<double>> lower, upper; // set to nothing: no limit on that side
    std::optional<int> delay;
    // Tests only the outer level, so "--lower none" counts as a change, and so does a delay of 0.
    bool change() const { return lower || upper || delay; }
};

// A missing limit is shown as "-", which cannot be confused with a limit of 0.
QString limitText(const std::optional<double> &v)
{
    return v ? Formats::formatGeneral(*v) : QStringLiteral("-");
}

// Shows a channel's limits and, when the request holds a change, first stores the new ones.
// Without a change nothing is written.
int limits(Database &db, const LimitsRequest &req, const std::optional<QString> &reason)
{
    admin::DeviceEdit edit(db);
    QString error;
    const std::optional<admin::DeviceFields> device = edit.load(req.id, &error);
    if (!device) {
        cliErr() << (error.isEmpty() ? Texts::tr("Brak urządzenia o numerze ID = %1").arg(req.id) : error) << '\n';
        return Failed;
    }
    // Only the upper bound is tested; the caller must pass a channel of at least 1, as runDevice
    // does, or the index below would be negative.
    if (req.channel > device->channels.size()) {
        cliErr() << Texts::tr("Brak kanału %1 urządzenia o numerze ID = %2").arg(req.channel).arg(req.id) << '\n';
        return Failed;
    }
    // Limits are kept under the channel's row ID, not under its place in the list, so the place is
    // translated here.
    const qint64 pid = device->channels.at(req.channel - 1).rowid;
    alarms::AlarmStore store(db.connection());
    try {
        // Starts from the stored limits so that the rule below judges the final combination. With
        // 10 and 30 stored, "--lower 40" is judged as the pair 40 and 30, not as 40 alone.
        alarms::ChannelLimits l = store.limits(pid);
        if (req.change()) {
            // The dereference removes just the outer level; an empty inner value is copied too and
            // clears the limit.
            if (req.lower)
                l.lower = *req.lower;
            if (req.upper)
                l.upper = *req.upper;
            if (req.delay)
                l.delayMinutes = *req.delay;
            // The same rule as the device edit dialog's.
            if (const QString why = alarms::limitsError(l); !why.isEmpty()) {
                cliErr() << why << '\n';
                return Failed;
            }
            // Reached only after the combined limits passed the rule, so a refused change leaves
            // the stored ones as they were.
            store.setLimits(l, reason);
            cliOut() << Texts::tr("Zapisano limity kanału %1 urządzenia ID=%2").arg(req.channel).arg(req.id) << '\n';
        }
        // Prints the values held in l, which after a change are the ones just passed to the store;
        // they are not read again.
        cliOut() << "lower\t" << limitText(l.lower) << "\nupper\t" << limitText(l.upper) << "\ndelay\t"
                 << l.delayMinutes << '\n';
    } catch (const db::SqlError &e) {
        cliErr() << Texts::tr("Błąd") << ": " << QString::fromUtf8(e.what()) << '\n';
        return Failed;
    }
    return Ok;
}

// "--lower X": a number (a comma or a point), or "none" for no limit on that side.
bool parseLimit(const QString &text, std::optional<std::optional<double>> &out)
{
    // Blanks around the word are ignored but its case is not: "None" goes on to the number parser.
    if (text.trimmed() == QLatin1String("none")) {
        // Sets the outer optional to an empty inner one. Assigning std::nullopt instead would
        // empty the outer level, and the side would look as if it had not been given.
        out = std::optional<double>();
        return true;
    }
    bool ok = false;
    const double v = Formats::parseNumber(text, &ok);
    // Infinities and NaN are refused even if the parser takes them, since a limit has to be a
    // number that values can be compared with.
    if (!ok || !std::isfinite(v))
        return false;
    out = std::optional<double>(v);
    return true;
}

// One option list serves all four actions, so the parser alone cannot tell that --unit does not
// belong to delete; runDevice sorts that out.
app::Syntax deviceSyntax()
{
    app::Syntax s;
    s.options = {
        databaseOption(),
        {QStringLiteral("all"), QStringLiteral("delete: every device and the whole download schedule.")},
        {QStringLiteral("name"), QStringLiteral("edit: the device's new name."), QStringLiteral("text")},
        {QStringLiteral("channel"),
         QStringLiteral("edit: the channel to change, by its place in the list (1 = first)."), QStringLiteral("N")},
        {QStringLiteral("channel-name"), QStringLiteral("edit: the channel's new name."), QStringLiteral("text")},
        {QStringLiteral("unit"), QStringLiteral("edit: the channel's new unit."), QStringLiteral("text")},
        {QStringLiteral("color"), QStringLiteral("edit: the channel's colour, $BBGGRR or a decimal number."),
         QStringLiteral("colour")},
        {QStringLiteral("lower"), QStringLiteral("limits: the lower alarm limit, or none."), QStringLiteral("X")},
        {QStringLiteral("upper"), QStringLiteral("limits: the upper alarm limit, or none."), QStringLiteral("Y")},
        {QStringLiteral("delay"),
         QStringLiteral("limits: minutes a value must stay outside before an alarm (default 0)."),
         QStringLiteral("MIN")},
        CliReason::option(),
    };
    // The operands are device IDs and channel places: nothing to offer.
    s.subCommands = {{QStringLiteral("list"), {}, {}},
                     {QStringLiteral("edit"), {}, {}},
                     {QStringLiteral("limits"), {}, {}},
                     {QStringLiteral("delete"), {}, {}}};
    return s;
}

// Validates in stages: options against the action, then operands and values, then the reason and
// the restriction. Only after that is the database opened and one action called.
int runDevice(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Lists the stored loggers, renames a logger and its channels, shows and sets a channel's\n"
                       "alarm limits, or deletes loggers with their channels and values.\n"
                       "Exit status: 0 on success, 1 when refused or failed, 2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"),
                            QStringLiteral("list; edit followed by one device ID; limits followed by a device ID and "
                                           "a channel's place (1 = first); delete followed by device IDs"),
                            QStringLiteral("list|edit ID|limits ID CHANNEL|delete [ID...]"));
    app::addOptions(p, deviceSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli device"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    QStringList pos = p.positionalArguments();
    // Takes the action off the list, so that pos holds only operands from here on. The test for an
    // empty list is needed because takeFirst must not be called on one.
    const QString action = pos.isEmpty() ? QString() : pos.takeFirst();
    QList<qint64> ids;
    EditRequest req;
    const bool editOptions = p.isSet(QStringLiteral("name")) || p.isSet(QStringLiteral("channel"))
                             || p.isSet(QStringLiteral("channel-name")) || p.isSet(QStringLiteral("unit"))
                             || p.isSet(QStringLiteral("color"));
    // Options of another action are refused and not silently ignored, so a mistyped action does
    // not run without what the user asked for.
    if (action != QLatin1String("edit") && editOptions)
        return options.usageError(Texts::tr("--name, --channel, --channel-name, --unit i --color należą do edit"));
    LimitsRequest limitsReq;
    const bool limitOptions =
        p.isSet(QStringLiteral("lower")) || p.isSet(QStringLiteral("upper")) || p.isSet(QStringLiteral("delay"));
    if (action != QLatin1String("limits") && limitOptions)
        return options.usageError(Texts::tr("--lower, --upper i --delay należą do limits"));
    std::optional<QString> reason;
    // Reading a channel's limits changes nothing: only setting them asks for a reason.
    const bool changes = action == QLatin1String("edit") || action == QLatin1String("delete")
                         || (action == QLatin1String("limits") && limitOptions);
    if (!changes && p.isSet(QStringLiteral("reason")))
        return options.usageError(
            Texts::tr("--reason należy do edit, delete i limits z --lower, --upper albo --delay"));
    if (action == QLatin1String("list")) {
        if (!pos.isEmpty() || p.isSet(QStringLiteral("all")))
            return options.usageError(Texts::tr("list nie przyjmuje numerów urządzeń"));
    } else if (action == QLatin1String("edit")) {
        bool ok = false;
        // A missing operand gives an empty string, which does not convert, so ok is false in that
        // case as well.
        req.id = pos.value(0).toLongLong(&ok);
        if (pos.size() != 1 || !ok || p.isSet(QStringLiteral("all")))
            return options.usageError(Texts::tr("edit przyjmuje jeden numer urządzenia"));
        if (p.isSet(QStringLiteral("name")))
            req.name = p.value(QStringLiteral("name"));
        const bool channelFields = p.isSet(QStringLiteral("channel-name")) || p.isSet(QStringLiteral("unit"))
                                   || p.isSet(QStringLiteral("color"));
        // Acts as an exclusive or: it refuses --channel 2 with nothing to change in it, and also
        // --unit given without saying which channel.
        if (p.isSet(QStringLiteral("channel")) != channelFields)
            return options.usageError(Texts::tr("--channel N wymaga --channel-name, --unit albo --color"));
        // At this point --channel and its fields are known to appear together, so testing the
        // fields is enough to refuse an edit that changes nothing.
        if (!req.name && !channelFields)
            return options.usageError(Texts::tr("edit wymaga --name albo --channel N z tym, co zmienić"));
        if (channelFields) {
            // The range from 1 to 1000 makes the conversion to int lossless; whether the device
            // really has that many channels is found out in edit.
            const qint64 n = options.number("channel");
            if (!options.ok || n < 1 || n > 1000)
                return options.usageError(Texts::tr("--channel przyjmuje miejsce kanału, od 1"));
            req.channel = int(n);
            if (p.isSet(QStringLiteral("channel-name")))
                req.channelName = p.value(QStringLiteral("channel-name"));
            if (p.isSet(QStringLiteral("unit")))
                req.unit = p.value(QStringLiteral("unit"));
            if (p.isSet(QStringLiteral("color"))) {
                // The fallback of -1 lies outside the colour range, so unreadable text is caught
                // by the same test as a number that is too large. The upper bound 0xFFFFFF is the
                // 16777215 of the message.
                const int c = RegistrationDefaults::parseColorText(p.value(QStringLiteral("color")), -1);
                if (c < 0 || c > 0xFFFFFF)
                    return options.usageError(Texts::tr("--color przyjmuje $BBGGRR albo liczbę od 0 do 16777215"));
                req.color = c;
            }
        }
        // Comes last, when the rest of the edit command has been accepted; on a false result rc
        // holds the status to return.
        if (!CliReason::read(p, options, &reason, &rc))
            return rc;
    } else if (action == QLatin1String("limits")) {
        bool idOk = false, channelOk = false;
        limitsReq.id = pos.value(0).toLongLong(&idOk);
        limitsReq.channel = pos.value(1).toInt(&channelOk);
        // Both conversions must succeed and the place must be at least 1, which limits relies on
        // when it computes the index.
        if (pos.size() != 2 || !idOk || !channelOk || limitsReq.channel < 1 || p.isSet(QStringLiteral("all")))
            return options.usageError(Texts::tr("limits przyjmuje numer urządzenia i miejsce kanału (1 = pierwszy)"));
        if (p.isSet(QStringLiteral("lower")) && !parseLimit(p.value(QStringLiteral("lower")), limitsReq.lower))
            return options.usageError(Texts::tr("--lower przyjmuje liczbę albo none"));
        if (p.isSet(QStringLiteral("upper")) && !parseLimit(p.value(QStringLiteral("upper")), limitsReq.upper))
            return options.usageError(Texts::tr("--upper przyjmuje liczbę albo none"));
        if (p.isSet(QStringLiteral("delay"))) {
            // The bound of 10080 minutes is 7 days of 24 hours of 60 minutes.
            const qint64 d = options.number("delay");
            if (!options.ok || d < 0 || d > 10080)
                return options.usageError(Texts::tr("--delay przyjmuje minuty od 0 do 10080 (tydzień)"));
            limitsReq.delay = int(d);
        }
        // Merely showing the limits skips the reason, which then stays empty.
        if (limitOptions && !CliReason::read(p, options, &reason, &rc))
            return rc;
    } else if (action == QLatin1String("delete")) {
        const bool all = p.isSet(QStringLiteral("all"));
        // The two sides are equal in exactly the wrong cases: --all together with IDs makes both
        // true, and neither of them makes both false.
        if (all == !pos.isEmpty())
            return options.usageError(Texts::tr("delete przyjmuje numery urządzeń albo --all"));
        for (const QString &s : pos) {
            bool ok = false;
            // The number is appended before ok is tested; on a failure the command ends and the
            // list is not used.
            ids.append(s.toLongLong(&ok));
            if (!ok)
                return options.usageError(Texts::tr("to nie jest numer urządzenia: ") + s);
        }
        if (!CliReason::read(p, options, &reason, &rc))
            return rc;
        if (refusedByRestriction(admin::Restriction::DeleteData))
            return Failed;
    } else {
        return options.usageError(Texts::tr("oczekiwano list, edit, limits albo delete"));
    }
    // From here on the command line is known to be good, so wrong use has been reported without
    // opening the database.
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    if (action == QLatin1String("list"))
        return list(db);
    if (action == QLatin1String("edit"))
        return edit(db, req, reason);
    if (action == QLatin1String("limits")) {
        // Chosen after --lower and --upper were parsed, so it affects how limitText writes the
        // numbers, not how they were read.
        Formats::useLanguageDecimalMark();
        return limits(db, limitsReq, reason);
    }
    // Only delete is left, because an unknown action has already ended in a usage error.
    return remove(db, ids, p.isSet(QStringLiteral("all")), reason);
}

// Hands the registrar the same deviceSyntax that runDevice gives to its parser.
CliCommand::Registrar reg{
    "device",
    "device list|edit ID [--name T] [--channel N --channel-name T --unit T --color C] --reason T|limits ID CHANNEL "
    "[--lower X] [--upper Y] [--delay MIN] [--reason T]|delete ID...|delete --all --reason T [--db FILE]",
    "Lists stored loggers; renames a logger and its channels; sets a channel's alarm limits; deletes loggers with "
    "their channels and values",
    runDevice, deviceSyntax()};

} // namespace
