// kelvara-cli audit: the audit trail of every change to the records, and its verification.
#include "cli/clidatabase.h"
#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/app/textutils.h"
#include "core/audit/auditlog.h"
#include "core/audit/auditverification.h"
#include "core/report/rangeoptions.h"

#include <QCoreApplication>

#include <tuple>

namespace {
// Lists the entries of the audit trail, shows the earlier values of one channel, or verifies the
// chain of entries. runAudit reads all options with one parser, refuses those of another action,
// and turns the rest into a filter, a channel with a time range, or a head to look for. Only then
// does it open the database and pass it to list, history or AuditVerification::run. Database
// errors are caught in runAudit, so the functions it calls let them through.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AuditCommand)
};

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

// A missing value and an empty one look the same in the output: both give an empty field.
QString optional(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

// One field of a CSV line: quoted when it holds a separator, a quote or a line break.
QString csvField(const QString &v)
{
    // A value without any of these characters is written as it is. Otherwise it is quoted and its
    // own quotes are doubled: a "b", c becomes "a ""b"", c". A new separator would have to be
    // added to this test.
    if (!v.contains(QLatin1Char(',')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\n'))
        && !v.contains(QLatin1Char('\r')))
        return v;
    // replace() changes the string it is called on, so it works on a copy of the const argument.
    return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Writes the same ten columns either to a CSV file or, tab-separated, to the terminal. An empty
// csv selects the terminal.
int list(Database &db, const audit::AuditLog::Filter &filter, const QString &csv)
{
    // All entries are read before anything is written, so a database error here leaves neither a
    // partial file nor a lone header.
    const QList<audit::Entry> entries = audit::AuditLog(db.connection()).entries(filter);
    const QStringList header{"seq",    "time",   "offset",    "user",      "workstation",
                             "action", "object", "old value", "new value", "reason"};
    // Used by both outputs. The order must match the header above, as nothing else ties a value to
    // its column name.
    auto fields = [](const audit::Entry &e) {
        return QStringList{QString::number(e.seq),
                           e.atUtc,
                           e.utcOffset,
                           e.actor.user,
                           e.actor.workstation,
                           e.change.action,
                           e.change.object,
                           optional(e.change.oldValue),
                           optional(e.change.newValue),
                           optional(e.change.reason)};
    };
    // The file gets the values as stored, with CSV quoting only; escaping for a terminal would
    // alter the record.
    if (!csv.isEmpty()) {
        QString text = header.join(QLatin1Char(',')) + QLatin1Char('\n');
        for (const audit::Entry &e : entries) {
            QStringList row;
            for (const QString &f : fields(e))
                row << csvField(f);
            text += row.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
        QString error;
        // The text is built completely and written in one call. A failure is told with the error
        // it returns, and the status is 1.
        if (!app::OutputFile::writeAll(csv, text.toUtf8(), db.connection().description(), &error)) {
            cliErr() << error << '\n';
            return Failed;
        }
        return Ok;
    }
    cliOut() << header.join(QLatin1Char('\t')) << '\n';
    for (const audit::Entry &e : entries) {
        QStringList row;
        for (const QString &f : fields(e))
            row << TextUtils::escapedForTerminal(f);
        cliOut() << row.join(QLatin1Char('\t')) << '\n';
    }
    cliOut().flush();
    return Ok;
}

// Empty from and to mean that no time range was asked for; runAudit sets either both or neither.
int history(Database &db, qint64 pid, const QString &from, const QString &to)
{
    // Written before the query in the loop below runs, so a channel without earlier values shows
    // just this header and still returns Ok.
    cliOut() << "time\tevent\tvalue\tentry\taction\tchanged\tuser\treason\n";
    // The event and the value are optional. A missing one leaves its column empty, which keeps it
    // apart from a real 0, printed as "0".
    for (const audit::AuditLog::EarlierValue &v : audit::AuditLog(db.connection()).history(pid, from, to))
        cliOut() << v.date << '\t' << (v.event ? QString::number(*v.event) : QString()) << '\t'
                 << (v.value ? Formats::formatGeneral(*v.value) : QString()) << '\t' << v.entry << '\t' << v.action
                 << '\t' << v.atUtc << '\t' << TextUtils::escapedForTerminal(v.user) << '\t'
                 << TextUtils::escapedForTerminal(v.reason) << '\n';
    cliOut().flush();
    return Ok;
}

// Feeds both the parser in runAudit and the registrar below. The first word of most help texts
// names the action an option belongs to; runAudit enforces that, so a new option needs a check
// there as well.
app::Syntax auditSyntax()
{
    app::Syntax s;
    // The accepted time formats come from Formats, so that the help of the four time options stays
    // alike.
    const QString time = QStringLiteral("\"%1\"").arg(Formats::commandTimeSyntax());
    s.options = {
        databaseOption(),
        {QStringLiteral("since"), QStringLiteral("list: only entries written from then on (local time), %1.").arg(time),
         QStringLiteral("time")},
        {QStringLiteral("until"), QStringLiteral("list: only entries written until then (local time), %1.").arg(time),
         QStringLiteral("time")},
        {QStringLiteral("device"), QStringLiteral("list: only entries about the logger and its channels."),
         QStringLiteral("ID")},
        {QStringLiteral("action"),
         QStringLiteral("list: only entries of the action (import, measurements.delete, ...)."),
         QStringLiteral("action")},
        app::Option::file(QStringLiteral("csv"), QStringLiteral("list: write the entries to the CSV file instead."),
                          QStringLiteral("file")),
        {QStringLiteral("from"), QStringLiteral("history: the earliest value time, %1.").arg(time),
         QStringLiteral("time")},
        {QStringLiteral("to"), QStringLiteral("history: the latest value time, %1.").arg(time), QStringLiteral("time")},
        {QStringLiteral("head"),
         QStringLiteral("verify: a hash printed earlier (its first %1 or more digits) that the chain must still hold.")
             .arg(audit::AuditVerification::MinHeadDigits),
         QStringLiteral("hash")},
    };
    // Neither action has options of its own here, because a single parser reads them all.
    s.subCommands = {{QStringLiteral("verify"), {}, {}}, {QStringLiteral("history"), {}, {}}};
    return s;
}

// Works in two parts: the list and history share the first block, with its database and error
// handling, and whatever is left must be exactly "verify". All arguments are checked before a
// database is opened.
int runAudit(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Without an action: the entries of the audit trail, oldest first.\n"
                       "history CHANNEL: the earlier values of the channel (by rowid) that a change replaced or "
                       "deleted, each with its entry.\n"
                       "verify: recomputes the audit trail's chain of entries and says whether every entry agrees "
                       "with its hash and with the one before it, whether the head given with --head is in it, and "
                       "whether every channel's values agree with the digest the program kept of them.\n"
                       "Exit status: 0 when it agrees, 1 when an entry, the head or a channel does not (named) or it "
                       "failed, "
                       "2 on wrong use."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("nothing: the list; history CHANNEL; verify"),
                            QStringLiteral("[history CHANNEL|verify]"));
    app::addOptions(p, auditSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli audit"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    // value(0) gives an empty string when there are no positional arguments, and that empty action
    // stands for the list.
    const QStringList pos = p.positionalArguments();
    const QString action = pos.value(0);
    // True as soon as one of the named options is set, which lets each check below cover a whole
    // group.
    auto given = [&p](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (p.isSet(QLatin1String(n)))
                return true;
        return false;
    };
    // The parser accepts every option with every action, so these three checks stop one from being
    // ignored without a word, such as --csv given to history.
    if (action != QLatin1String("verify") && given({"head"}))
        return options.usageError(Texts::tr("--head należy do verify"));
    if (!action.isEmpty() && given({"since", "until", "device", "action", "csv"}))
        return options.usageError(Texts::tr("--since, --until, --device, --action i --csv należą do listy"));
    if (action != QLatin1String("history") && given({"from", "to"}))
        return options.usageError(Texts::tr("--from i --to należą do history"));
    if (action.isEmpty() || action == QLatin1String("history")) {
        audit::AuditLog::Filter filter;
        qint64 pid = 0;
        QString from, to;
        if (action.isEmpty()) {
            if (pos.size() > 1)
                return options.usageError(Texts::tr("nieoczekiwany argument ") + pos.value(1));
            // Each row holds an option, the end of the range it stands for and the field to fill.
            // The first option with a problem ends the command with its text.
            for (const auto &[name, end, out] : {std::tuple{"since", report::TimeEnd::Start, &filter.since},
                                                 std::tuple{"until", report::TimeEnd::End, &filter.until}})
                if (const QString why = report::readTimeOption(p, QLatin1String(name), end, out); !why.isEmpty())
                    return options.usageError(why);
            // filter.device is touched only when the option was given; otherwise it keeps the
            // filter's own default.
            if (p.isSet(QStringLiteral("device"))) {
                filter.device = options.number("device");
                if (!options.ok)
                    return options.usageError(Texts::tr("--device przyjmuje numer urządzenia"));
            }
            // This is the option --action, not the positional action above. It is an empty string
            // when the option was not given.
            filter.action = p.value(QStringLiteral("action"));
        } else {
            bool ok = false;
            // With no channel given, value(1) is empty and the conversion fails, so the test below
            // catches a missing, a surplus and a non-numeric argument alike.
            pid = pos.value(1).toLongLong(&ok);
            if (pos.size() != 2 || !ok)
                return options.usageError(Texts::tr("history przyjmuje jeden kanał (jego rowid)"));
            // The two tests differ when just one option is set. This rule is what lets the code
            // below look at start alone and then use end too.
            if (p.isSet(QStringLiteral("from")) != p.isSet(QStringLiteral("to")))
                return options.usageError(Texts::tr("--from i --to podaje się razem"));
            QDateTime start, end;
            for (const auto &[name, which, out] :
                 {std::tuple{"from", report::TimeEnd::Start, &start}, std::tuple{"to", report::TimeEnd::End, &end}})
                if (const QString why = report::readTimeOption(p, QLatin1String(name), which, out); !why.isEmpty())
                    return options.usageError(why);
            // Without a range both strings stay empty, which history receives as no limit asked
            // for.
            if (start.isValid()) {
                from = Formats::formatDateTime(start);
                to = Formats::formatDateTime(end);
            }
        }
        Database db;
        if (!openExistingDatabase(db, chosenDatabase(p)))
            return Failed;
        try {
            // The CSV path goes to the list only; history has already refused the option.
            return action.isEmpty() ? list(db, filter, p.value(QStringLiteral("csv"))) : history(db, pid, from, to);
        } catch (const db::SqlError &e) {
            cliErr() << Texts::tr("Błąd bazy danych") << ": " << QString::fromUtf8(e.what()) << '\n';
            return Failed;
        }
    }
    // Compares the whole list, so an unknown word and a surplus argument, as in "verify x", are
    // both refused, and the message repeats all the words.
    if (pos != QStringList{QStringLiteral("verify")})
        return options.usageError(Texts::tr("oczekiwano niczego, history albo verify, a nie ")
                                  + pos.join(QLatin1Char(' ')));
    // Asking isSet as well lets a missing --head through, while one given with an empty value
    // still has to pass isHead.
    const QString head = p.value(QStringLiteral("head"));
    if (p.isSet(QStringLiteral("head")) && !audit::AuditVerification::isHead(head))
        return options.usageError(Texts::tr("--head przyjmuje skrót wpisu: od %1 do 64 cyfr szesnastkowych")
                                      .arg(audit::AuditVerification::MinHeadDigits));
    Database db;
    if (!openExistingDatabase(db, chosenDatabase(p)))
        return Failed;
    try {
        // The result goes to standard output when everything agrees and to standard error when it
        // does not. A disagreement and a database error both return 1, so only the message tells
        // them apart.
        const audit::AuditVerification::Result r = audit::AuditVerification::run(db.connection(), head);
        (r.agrees ? cliOut() : cliErr()) << r.message << '\n';
        return r.agrees ? Ok : Failed;
    } catch (const db::SqlError &e) {
        cliErr() << Texts::tr("Błąd bazy danych") << ": " << QString::fromUtf8(e.what()) << '\n';
        return Failed;
    }
}

// Constructed during static initialization, which also runs auditSyntax(); what that function
// calls must work before main has set up the application.
CliCommand::Registrar reg{"audit",
                          "audit [--since T] [--until T] [--device ID] [--action A] [--csv FILE] [--db FILE] | audit "
                          "history CHANNEL [--from T --to T] [--db FILE] | audit verify [--db FILE] [--head HASH]",
                          "Lists and verifies the audit trail of the changes to the records, and a channel's earlier "
                          "values",
                          runAudit, auditSyntax()};

} // namespace
