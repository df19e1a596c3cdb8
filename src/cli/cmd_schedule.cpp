// kelvara-cli schedule: the scheduled download without windows, as a service. It reads the same
// schedule and configuration as the download window and prints the same log lines.
#include "cli/clicommand.h"
#include "cli/clidatabase.h"
#include "cli/clilanoptions.h"
#include "core/alarms/alarmservice.h"
#include "core/app/appcontext.h"
#include "core/app/datafolderlock.h"
#include "core/app/formats.h"
#include "core/app/servicelog.h"
#include "core/db/database.h"
#include "core/lan/scheduler.h"
#include "core/lan/schedulerimport.h"
#include "platform/stopsignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>

#include <memory>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleCommand)
};
} // namespace

namespace {

// A service that ends without being told to ends with TaskFailed, which its unit restarts;
// Usage is kept for wrong use, which starting again does not mend.
enum Exit { Ok = 0, TaskFailed = 1, Usage = 2 };

app::Syntax scheduleSyntax()
{
    app::Syntax s;
    s.options = {
        {QStringLiteral("once"),
         QStringLiteral("Run one pass and exit (0 when every ticked task ended without a failure).")},
        {QStringLiteral("register"), QStringLiteral("Register an unknown logger with the proposed names.")},
        cli::localPortOption(),
        databaseOption(),
        cli::replyTimeoutOption(),
    };
    return s;
}

int runSchedule(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Runs the ticked download tasks of timetable.ini at the configured interval."));
    app::addOptions(p, scheduleSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli schedule"));
    int exitCode = 0;
    if (!options.parse(args, exitCode))
        return exitCode;
    if (!p.positionalArguments().isEmpty())
        return options.usageError(Texts::tr("nieoczekiwany argument ") + p.positionalArguments().first());

    AppContext &ctx = AppContext::instance();
    app::JobContext context{ctx.folders, ctx.config.get(), nullptr};
    lan::SchedulerSettings settings = lan::SchedulerSettings::fromConfig(context);
    settings.service = true;
    if (const int rc = cli::applyLanOptions(p, options, settings); rc >= 0)
        return rc;

    // Errors and warnings on standard error, the rest on standard output; the journal gets each
    // line's priority instead of our time stamp.
    app::ServiceLog log = app::ServiceLog::forProcess(
        [](const QString &text) { return lan::Scheduler::stamped(QDateTime::currentDateTime(), text); });
    // The window on the same data folder writes the same settings and schedule: said, not refused
    // (the window may well be the one that set the service up).
    app::DataFolderLock dataFolder;
    if (!dataFolder.take(ctx.folders.dataFolder))
        log.write(app::LogLevel::Warning,
                  Texts::tr("Folder danych %1 jest już używany przez %2; oba programy zapisują "
                            "w nim ustawienia i harmonogram.")
                      .arg(QDir::toNativeSeparators(ctx.folders.dataFolder), dataFolder.holder()));
    const lan::ScheduleTable table(ctx.folders.dataFolder);
    if (table.taskNames().isEmpty()) {
        log.write(app::LogLevel::Error, Texts::tr("Dodaj zadania pobierania w oknie ") + QLatin1Char('"')
                                            + Texts::tr("Pobierz przez LAN") + QLatin1Char('"'));
        return Usage;
    }
    if (table.tickedCount() == 0) {
        log.write(app::LogLevel::Error, Texts::tr("Zaznacz w harmonogramie zadania do pobierania"));
        return Usage;
    }

    // The scheduler opens the database at the first pass and again whenever it has been lost, so
    // that a database held by another program, or a server not up yet or restarted, costs the
    // imports of a pass (the files wait in the archive) and never the service.
    const QString dbPath = p.isSet(QStringLiteral("db")) ? p.value(QStringLiteral("db")) : ctx.databaseFile();
    Database db;
    context.db = &db;
    settings.database = dbPath;
    // The log shows numbers as the other commands and the download window do.
    Formats::useLanguageDecimalMark();
    settings.decimalMark = Formats::decimalMark();

    lan::Scheduler scheduler(context, settings);
    // Progress lines only replace each other in a window; in a log the following ones would be
    // noise, so a file's first progress line (its size) is kept and the rest dropped. Each comes
    // as progress() just before its logged().
    QString progressLine;
    QObject::connect(&scheduler, &lan::Scheduler::progress, [&](const QString &text) { progressLine = text; });
    QObject::connect(&scheduler, &lan::Scheduler::logged,
                     [&](const QString &text, bool replaceLast, app::LogLevel level) {
                         const bool isProgress = !progressLine.isNull() && text == progressLine;
                         progressLine = QString();
                         if (!isProgress || !replaceLast)
                             log.write(level, text);
                     });
    // What the window shows in a message box stops a task: an error.
    QObject::connect(&scheduler, &lan::Scheduler::message,
                     [&](const QString &text) { log.write(app::LogLevel::Error, text); });
    scheduler.setImportStep(
        lan::ScheduledImport(context, p.isSet(QStringLiteral("register")), ctx.helpLanguage(),
                             [&](const QString &text, app::LogLevel level) { log.write(level, text); }));
    if (settings.runReport) {
        scheduler.setReportStep([dbPath] {
            if (const CliCommand *report = CliCommand::find(QStringLiteral("report")))
                report->run({QStringLiteral("--db"), dbPath});
        });
    }

    // Alarms after every pass; their lines come through the scheduler's log.
    alarms::AlarmService alarms(context, settings.decimalMark);
    alarms.attach(scheduler);

    bool anyFailure = false;
    QObject::connect(&scheduler, &lan::Scheduler::passFinished,
                     [&](const lan::Scheduler::PassResult &r) { anyFailure = anyFailure || r.failed(); });

    QEventLoop loop;
    QObject::connect(&scheduler, &lan::Scheduler::ended, &loop, &QEventLoop::quit);

    // SIGINT and SIGTERM end the service as the stop button ends the window.
    bool signalled = false;
    auto stopSignals = std::make_unique<StopSignals>();
    QObject::connect(stopSignals.get(), &StopSignals::received, [&] {
        signalled = true;
        scheduler.stop();
    });

    const bool once = p.isSet(QStringLiteral("once"));
    scheduler.start(once);
    loop.exec();
    stopSignals.reset();
    // A second service on one database is a mistake of the set-up: no restart mends it.
    if (scheduler.refusedAsSecond())
        return Usage;
    if (!once) // a signal is the normal end of the service; any other end is a fault
        return signalled ? Ok : TaskFailed;
    return anyFailure ? TaskFailed : Ok;
}

CliCommand::Registrar reg{
    "schedule", "schedule [--once] [--register] [--local-port N] [--db FILE] [--reply-timeout MS]",
    "Runs the scheduled download of timetable.ini without windows, until stopped", runSchedule, scheduleSyntax()};

} // namespace
