// kelvara-cli alarms: the alarm log of the scheduled download, its acknowledgement and the
// settings the evaluation after a pass uses; "alarms mail" sets where alarm e-mail goes.
#include "cli/clidatabase.h"
#include "cli/cmd_alarmsmail.h"
#include "core/alarms/alarmsettings.h"
#include "core/alarms/alarmstore.h"
#include "core/alarms/alarmtext.h"
#include "core/app/formats.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/report/rangeoptions.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// Lists the alarm log, acknowledges one alarm, or shows and changes the two alarm settings,
// depending on the first positional argument. runAlarms hands "mail" and what follows it to
// runAlarmsMail before its own parser sees them; for the rest it parses once and refuses options
// that belong to another action. The settings action ends there and works on the configuration
// alone, while the list and ack go on to open the database. A database error in either of those is
// caught in one place and becomes exit status 1.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AlarmsCommand)
};
} // namespace

namespace {

// Unscoped, so that the functions below can return these names directly as the int exit status
// that the help text of runAlarms promises.
enum Exit { Ok = 0, Failed = 1, Usage = 2 };

// An empty result still prints the header and returns Ok, so a caller has to look at the lines,
// not at the status, to learn whether there are alarms.
int list(Database &db, alarms::AlarmStore::Filter filter, const QDateTime &since)
{
    alarms::AlarmStore store(db.connection());
    const QList<alarms::Alarm> alarms = store.list(filter, since);
    // runAlarms switches the decimal mark to the language's before it calls this; the mark read
    // here depends on that order.
    const QChar mark = Formats::decimalMark();
    cliOut() << "ID\traised\tcleared\tkind\talarm\tacknowledged\n";
    for (const alarms::Alarm &a : alarms) {
        QString ack;
        // An alarm not acknowledged yet has an invalid time here and leaves its column empty; the
        // tab before it is still written, so each line keeps six columns.
        if (a.acknowledged.isValid())
            ack = Formats::dateTime(a.acknowledged) + QLatin1Char(' ') + a.acknowledgedBy;
        QString cleared = Formats::dateTime(a.cleared);
        if (!a.clearReason.isEmpty())
            cleared += QStringLiteral(" (") + a.clearReason + QLatin1Char(')');
        // Texts that can carry stored characters go through escapedForTerminal, so that a control
        // character or a tab in them is handled there and not sent raw.
        cliOut() << a.id << '\t' << Formats::dateTime(a.raised) << '\t' << TextUtils::escapedForTerminal(cleared)
                 << '\t' << alarms::AlarmText::kindName(a.kind) << '\t'
                 << TextUtils::escapedForTerminal(alarms::AlarmText::describe(a, mark)) << '\t'
                 << TextUtils::escapedForTerminal(ack) << '\n';
    }
    cliOut().flush();
    return Ok;
}

// Looks the alarm up before changing it, so that an unknown number and an alarm acknowledged
// earlier get different messages. Both return Failed.
int acknowledge(Database &db, qint64 id)
{
    alarms::AlarmStore store(db.connection());
    const std::optional<alarms::Alarm> a = store.find(id);
    if (!a) {
        cliErr() << Texts::tr("Brak alarmu o numerze %1").arg(id) << '\n';
        return Failed;
    }
    // The store's answer decides, not the copy read above, which may be out of date if another
    // process acknowledged the alarm in between.
    if (!store.acknowledge(id, alarms::AlarmStore::currentUser(), QDateTime::currentDateTime())) {
        cliErr() << Texts::tr("Alarm %1 został już potwierdzony").arg(id) << '\n';
        return Failed;
    }
    cliOut() << Texts::tr("Potwierdzono alarm %1").arg(id) << '\n';
    return Ok;
}

// Works on a local copy of the settings and stores it only after both options have passed their
// checks. With a good --silent-passes and a --stale-minutes out of range, the first value is
// already in s, but the return comes before s.store and the configuration stays as it was.
int settings(QCommandLineParser &p, app::CommandOptions &options)
{
    TinifilePlus *config = AppContext::instance().config.get();
    alarms::AlarmSettings s = alarms::AlarmSettings::fromConfig(config);
    const bool change = p.isSet(QStringLiteral("silent-passes")) || p.isSet(QStringLiteral("stale-minutes"));
    if (p.isSet(QStringLiteral("silent-passes"))) {
        // The number's validity is told through options.ok, so that must be tested before n means
        // anything.
        const qint64 n = options.number("silent-passes");
        if (!options.ok || n < Keys::AlarmSilentPasses.min || n > Keys::AlarmSilentPasses.max)
            return options.usageError(Texts::tr("--silent-passes przyjmuje od %1 do %2")
                                          .arg(Keys::AlarmSilentPasses.min)
                                          .arg(Keys::AlarmSilentPasses.max));
        // The range is checked on the 64-bit value before it is narrowed: 4294967299 cast to a
        // 32-bit int first would pass as 3.
        s.silentPasses = int(n);
    }
    if (p.isSet(QStringLiteral("stale-minutes"))) {
        const qint64 m = options.number("stale-minutes");
        if (!options.ok || m < Keys::AlarmStaleMinutes.min || m > Keys::AlarmStaleMinutes.max)
            return options.usageError(Texts::tr("--stale-minutes przyjmuje od 0 (wyłączone) do %1")
                                          .arg(alarms::AlarmSettings::MaxStaleMinutes));
        s.staleMinutes = int(m);
    }
    if (change) {
        // Only a change needs the configuration file, since s.store writes through a reference and
        // a null pointer must not be dereferenced.
        if (!config) {
            cliErr() << Texts::tr("Brak pliku konfiguracji") << '\n';
            return Failed;
        }
        // The try block in runAlarms does not surround this call, so a failed write has to be
        // caught here to end with a message and status 1.
        try {
            s.store(*config);
        } catch (const std::exception &e) {
            cliErr() << Texts::tr("Błąd zapisu konfiguracji") << ": " << QString::fromUtf8(e.what()) << '\n';
            return Failed;
        }
    }
    // Printed from s, so after a change these are the values just stored, and without options the
    // current ones.
    cliOut() << "silent-passes\t" << s.silentPasses << '\n' << "stale-minutes\t" << s.staleMinutes << '\n';
    return Ok;
}

// The one description of the options: runAlarms builds its parser from it and the registrar passes
// it on, so an option added here reaches both.
app::Syntax alarmsSyntax()
{
    app::Syntax s;
    s.options = {
        {QStringLiteral("open"), QStringLiteral("list: only the alarms not cleared yet.")},
        {QStringLiteral("since"),
         QStringLiteral("list: only alarms raised from then on, \"%1\".").arg(Formats::commandTimeSyntax()),
         QStringLiteral("time")},
        databaseOption(),
        {QStringLiteral("silent-passes"),
         QStringLiteral("settings: failed passes in a row before a logger's alarm (default 3)."), QStringLiteral("N")},
        {QStringLiteral("stale-minutes"),
         QStringLiteral("settings: minutes without a new value before a channel's alarm (0: off, the default)."),
         QStringLiteral("M")},
    };
    // ack and settings carry no options of their own because runAlarms reads theirs with the
    // shared parser. mail brings its list, since it parses separately.
    s.subCommands = {{QStringLiteral("ack"), {}, {}},
                     {QStringLiteral("settings"), {}, {}},
                     {QStringLiteral("mail"), {}, alarmsMailOptions()}};
    return s;
}

// Checks run from the cheapest on: the form of the arguments first, the database last, so wrong
// use is told without opening a file.
int runAlarms(const QStringList &args)
{
    // value(0) gives an empty string for an empty list, so a call without arguments falls through
    // to the list.
    if (args.value(0) == QLatin1String("mail"))
        return runAlarmsMail(args.mid(1));
    // "ack -1" would read as an option: an alarm's ID is told as such.
    if (args.value(0) == QLatin1String("ack")) {
        // Needs a digit right after the dash: "-1" matches, while "--db" does not and is left to
        // the parser.
        static const QRegularExpression negative(QStringLiteral("^-[0-9]"));
        for (const QString &a : args.mid(1))
            if (negative.match(a).hasMatch()) {
                // An empty parser is enough here, as the object is built only to report the usage
                // error under the command's name.
                QCommandLineParser none;
                return app::CommandOptions(none, QStringLiteral("kelvara-cli alarms"))
                    .usageError(Texts::tr("ack przyjmuje numer alarmu, liczbę dodatnią, a nie ") + a);
            }
    }
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Lists the alarms of the scheduled download (newest first), acknowledges one, or shows and\n"
                       "sets when a silent logger or a channel without new values raises an alarm.\n"
                       "\"alarms mail --help\" tells where alarm e-mail goes.\n"
                       "Exit status: 0 on success, 1 when refused or failed, 2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"),
                            QStringLiteral("nothing: the list; ack followed by an alarm's ID; settings; mail"),
                            QStringLiteral("[ack ID|settings|mail ...]"));
    app::addOptions(p, alarmsSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli alarms"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    // The action is taken off the front, so pos then holds just its arguments: "ack 7" leaves the
    // single entry "7".
    QStringList pos = p.positionalArguments();
    const QString action = pos.isEmpty() ? QString() : pos.takeFirst();
    const bool listOptions = p.isSet(QStringLiteral("open")) || p.isSet(QStringLiteral("since"));
    const bool settingOptions = p.isSet(QStringLiteral("silent-passes")) || p.isSet(QStringLiteral("stale-minutes"));
    // The shared parser accepts every option with every action. Without these checks an option
    // given to the wrong action would be ignored in silence.
    if (action != QLatin1String("settings") && settingOptions)
        return options.usageError(Texts::tr("--silent-passes i --stale-minutes należą do settings"));
    if (!action.isEmpty() && listOptions)
        return options.usageError(Texts::tr("--open i --since należą do listy"));
    if (action == QLatin1String("settings")) {
        // --db parses here too, but settings never opens a database, so it is refused.
        if (!pos.isEmpty() || p.isSet(QStringLiteral("db")))
            return options.usageError(Texts::tr("settings przyjmuje tylko --silent-passes i --stale-minutes"));
        return settings(p, options);
    }
    qint64 id = 0;
    QDateTime since;
    if (action == QLatin1String("ack")) {
        bool ok = false;
        // The conversion runs before the count is checked, which is harmless as its result is
        // looked at later: "ack" alone gets the message about one number, "ack 0" the one about a
        // positive number.
        id = pos.value(0).toLongLong(&ok);
        if (pos.size() != 1)
            return options.usageError(Texts::tr("ack przyjmuje jeden numer alarmu"));
        if (!ok || id <= 0)
            return options.usageError(Texts::tr("ack przyjmuje numer alarmu, liczbę dodatnią, a nie ") + pos.value(0));
    } else if (action.isEmpty()) {
        // readTimeOption returns the text of the problem, and an empty text means success.
        if (const QString why = report::readTimeOption(p, QStringLiteral("since"), report::TimeEnd::Start, &since);
            !why.isEmpty())
            return options.usageError(why);
    } else {
        return options.usageError(Texts::tr("oczekiwano niczego, ack, settings albo mail, a nie ") + action);
    }
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    Formats::useLanguageDecimalMark();
    try {
        if (action == QLatin1String("ack"))
            return acknowledge(db, id);
        return list(
            db, p.isSet(QStringLiteral("open")) ? alarms::AlarmStore::Filter::Open : alarms::AlarmStore::Filter::All,
            since);
    } catch (const db::SqlError &e) {
        cliErr() << Texts::tr("Błąd bazy danych") << ": " << QString::fromUtf8(e.what()) << '\n';
        return Failed;
    }
}

// A namespace-scope object, so alarmsSyntax(), and through it alarmsMailOptions(), runs during
// static initialization. Code added to them cannot count on a QCoreApplication or a loaded
// configuration.
CliCommand::Registrar reg{
    "alarms",
    "alarms [--open] [--since T] [--db FILE] | alarms ack ID [--db FILE] | alarms settings [--silent-passes N] "
    "[--stale-minutes M] | alarms mail ...",
    "Lists the alarms of the scheduled download, acknowledges one, sets the alarm settings and the alarm e-mail",
    runAlarms, alarmsSyntax()};

} // namespace
