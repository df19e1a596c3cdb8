// kelvara-cli lan: lists, copies, deletes and names a logger's files over the network with the
// same protocol engine as the LAN download window.
#include "cli/clicommand.h"
#include "cli/cliimport.h"
#include "cli/clilanoptions.h"
#include "cli/clirestriction.h"
#include "core/app/appcontext.h"
#include "core/app/jobcontext.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/connectionconfigs.h"
#include "core/lan/downloadjob.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/protocolengine.h"
#include "core/lan/tcpnamesrequest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <optional>

namespace {
// Each run performs one action against one logger. runLan checks the command line, lays the
// options over the configuration's settings, builds a Session and passes it to listCommand,
// copyCommand or namesCommand, then closes the engine. For list and names the network signals
// report an exit code to the session's Waiter, which keeps the event loop running until one
// arrives. Copying hands the engine to a DownloadJob and waits in a loop of its own for the job's
// result. Results go to standard output, notices and errors to standard error, and text that came
// from a logger is escaped before it is printed.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(LanCommand)
};
} // namespace

namespace {

using lan::ProtocolEngine;

// Refused doubles as the general failure code, while NoAnswer lets a script tell a silent logger
// from one that answered with a refusal.
enum Exit { Ok = 0, Refused = 1, Usage = 2, NoAnswer = 3 };

// The logger's password comes from --password; there is nobody to ask again.
class OptionPasswordPrompt : public lan::PasswordPrompt
{
public:
    explicit OptionPasswordPrompt(const QString &pin) : m_pin(pin) {}
    // Answers the engine from the one password given at start, so a single submit is made for each
    // call. False means that no accepted password exists: either none was given, and nothing is
    // submitted, or the check rejected it.
    bool askLoggerPassword(lan::LoggerPasswordCheck &check) override
    {
        if (m_pin.isEmpty()) {
            cliErr() << Texts::tr("Urządzenie wymaga hasła: podaj je opcją --password") << Qt::endl;
            return false;
        }
        if (check.submit(m_pin))
            return true;
        wrong = true;
        cliErr() << Texts::tr("Błędne hasło") << Qt::endl;
        // The message is already flushed by Qt::endl, so the user reads the reason before this
        // wait begins.
        check.waitPenalty();
        return false;
    }
    bool wrong = false;

private:
    QString m_pin;
};

// Runs the event loop until a result sets the exit code. A result that came before the wait
// (emitted while the operation was being started) ends the wait at once.
class Waiter
{
public:
    void done(int code)
    {
        // The first result wins. If a refusal for "Nofiles" reports 0 and a general failure then
        // reports 1, the code stays 0.
        if (m_code < 0)
            m_code = code;
        // QEventLoop::quit does nothing while the loop is not running, so an early result is
        // remembered in m_code and not by the loop.
        m_loop.quit();
    }
    int wait()
    {
        // A code of 0 or more means the result is already there. Entering the loop then could
        // block for good, since its quit has been spent.
        if (m_code < 0)
            m_loop.exec();
        const int code = m_code;
        // Back to "no result", so that the next wait does not return this operation's code.
        m_code = -1;
        return code;
    }

private:
    QEventLoop m_loop;
    // -1 stands for no result yet; it cannot clash with the Exit values, which start at 0.
    int m_code = -1;
};

QString shown(const QString &name)
{
    return TextUtils::escapedForTerminal(name);
}

void printLines(const QString &text)
{
    // Control characters a logger sent are shown escaped, never passed to the terminal.
    for (const QString &line : lan::textLines(text))
        cliOut() << shown(line) << '\n';
    cliOut().flush();
}

// What the actions share: the engine, the prompt it asks, and the waiter its signals end. The
// engine is given the prompt's address and the connections capture this, so a session has to stay
// where it was built; runLan keeps it on its stack for the whole run.
struct Session
{
    ProtocolEngine engine;
    OptionPasswordPrompt prompt;
    Waiter waiter;
    QString ip;
    QString port;
    // copyCommand turns this off, because the download job collects the messages itself and they
    // would otherwise appear twice.
    bool printMessages = true;

    explicit Session(const QString &pin) : prompt(pin)
    {
        engine.setPasswordPrompt(&prompt);
        QObject::connect(&engine, &ProtocolEngine::notice, [this](const lan::EngineNotice &what) { tell(what); });
        // Silence and general failure are connected once for the session's life. The actions add
        // only the signals that are their own, and rely on these two to end a wait that brings no
        // answer.
        QObject::connect(&engine, &ProtocolEngine::noReply, [this] { waiter.done(NoAnswer); });
        QObject::connect(&engine, &ProtocolEngine::operationFailed, [this] { waiter.done(Refused); });
    }

    void tell(const lan::EngineNotice &what)
    {
        if (printMessages)
            cliErr() << what.text() << Qt::endl;
    }

    // The logger the options name; none (told) when they name none.
    std::optional<lan::LoggerTarget> target()
    {
        const lan::ParsedTarget parsed = lan::parseTarget(ip, port);
        if (parsed.ok())
            return parsed.target;
        // A bad address takes the same way out as the engine's notices, so the caller has only to
        // return its exit code.
        tell(lan::EngineNotice::of(parsed.error));
        return std::nullopt;
    }
};

// Connects the list signals first and starts the request after, since a result may be emitted
// while the request is being started. The waiter turns whichever signal comes first into the exit
// code, and the table is printed only after the wait is over.
int listCommand(Session &s)
{
    auto a = QObject::connect(&s.engine, &ProtocolEngine::listReady, [&] { s.waiter.done(Ok); });
    auto b = QObject::connect(&s.engine, &ProtocolEngine::listRefused, [&](ProtocolEngine::Refusal why) {
        // "Nofiles" is an answer, not a refusal: the message was printed.
        s.waiter.done(why == ProtocolEngine::Refusal::NoFiles ? Ok : Refused);
    });
    auto c = QObject::connect(&s.engine, &ProtocolEngine::listAbandoned, [&] { s.waiter.done(Refused); });
    const std::optional<lan::LoggerTarget> target = s.target();
    // Without a usable target, or when the engine does not accept the request, there is nothing to
    // wait for and the result is Refused at once.
    const int rc = target && s.engine.listRequest(*target) ? s.waiter.wait() : Refused;
    // The connections belong to this one request; cut here, a later list signal cannot leave a
    // code behind in the waiter.
    QObject::disconnect(a);
    QObject::disconnect(b);
    QObject::disconnect(c);
    // An Ok with an empty listing, as after "Nofiles", ends here with neither rows nor totals
    // printed.
    if (rc != Ok || s.engine.state() != ProtocolEngine::State::Idle || s.engine.listing().files.isEmpty())
        return rc;
    const lan::FileListing &l = s.engine.listing();
    for (const lan::tDeviceFile &f : l.files)
        if (!f.name.isEmpty())
            cliOut() << shown(f.name) << '\t' << f.size << '\n';
    // The totals are the listing's own figures, not a recount of the rows above, from which
    // nameless entries are left out.
    cliOut() << Texts::tr("Ilość plików") << ": " << l.count << '\t' << Texts::tr("Całkowity rozmiar plików") << ": "
             << l.total << Qt::endl;
    return Ok;
}

// Maps the job's outcome to the command's exit code. An empty logger counts as success, as it does
// in listCommand. A partial copy counts as Refused even though some files may have arrived, so a
// script must read the printed rows to learn which.
int exitCodeOf(lan::DownloadJob::Outcome outcome)
{
    using O = lan::DownloadJob::Outcome;
    switch (outcome) {
    case O::Done:
    case O::NoFiles:
        return Ok;
    case O::NoReply:
        return NoAnswer;
    case O::NothingChosen:
        return Usage;
    case O::Partial:
    case O::BadArchive:
    case O::Failed:
    case O::Refused:
    case O::PasswordNotGiven:
    case O::ListTooLong:
    case O::TooMuchData:
    case O::WriteFailed:
    case O::TimedOut:
    case O::Stopped:
        break;
    }
    // The failing outcomes break out of the switch to this line. They are listed by name, without
    // a default, so a compiler that warns about unhandled enumerators can point out a new one.
    return Refused;
}

// Turns the options into a DownloadRequest, lets a DownloadJob drive the session's engine, and
// prints the gathered result after the job has finished. The session's waiter is not waited on
// here.
int copyCommand(Session &s, const QCommandLineParser &p, const lan::LanSettings &settings)
{
    const bool import = p.isSet(QStringLiteral("import"));
    AppContext &ctx = AppContext::instance();
    // The job's own context carries no database; only the import step below gets one.
    app::JobContext context{ctx.folders, ctx.config.get(), nullptr};
    lan::DownloadRequest request;
    request.address = s.ip;
    request.portText = s.port;
    request.archiveFolder = p.value(QStringLiteral("archive"));
    // An archive option given with an empty value also falls back to the configured folder.
    if (request.archiveFolder.isEmpty())
        request.archiveFolder = settings.storageFolder;
    QDir().mkpath(request.archiveFolder);
    if (p.isSet(QStringLiteral("files"))) {
        request.allFiles = false;
        // Empty parts are dropped, so "a.csv,,b.csv" names two files. The names are used as typed,
        // without trimming spaces around the commas.
        request.files = p.value(QStringLiteral("files")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    request.acknowledged = p.isSet(QStringLiteral("ack"));
    request.deleteAfter = p.isSet(QStringLiteral("delete"));
    // Every copied file is imported with the options of the configuration, read once here.
    std::unique_ptr<Database> db;
    cli::CliImportPrompts prompts;
    prompts.registerUnknown = p.isSet(QStringLiteral("register"));
    // The database, the prompts and this step are declared outside the branch and before the job.
    // Locals are destroyed in reverse order, so they are still alive when the job goes.
    std::unique_ptr<lan::DownloadImportStep> importStep;
    if (import) {
        db = cli::openImportDatabase(p.value(QStringLiteral("db")));
        // A copy, so that setting the database here leaves the job's context without one.
        app::JobContext importContext = context;
        importContext.db = db.get(); // none: every file fails with "Brak bazy"
        importStep = std::make_unique<lan::DownloadImportStep>(importContext, prompts,
                                                               ImportOptions::fromConfig(ctx.config.get()));
        request.import = importStep->step();
    }

    // The job gathers every message of the run; they are printed once, in order.
    s.printMessages = false;
    lan::DownloadJob job(s.engine, context);
    job.setLimits(settings.limits);
    // The job's result alone ends the wait: the engine's own signals (a silence) come before the
    // job has said what they mean.
    lan::DownloadJob::Result result;
    // The job may finish inside start, when the loop is not yet running and its quit is lost. The
    // flag records that case, and the loop is entered only when it is still false.
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &lan::DownloadJob::priorityChangeFailed,
                     [] { cliErr() << Texts::tr("Błąd zmiany priorytetu") << Qt::endl; });
    QObject::connect(&job, &lan::DownloadJob::finished, [&](const lan::DownloadJob::Result &r) {
        result = r;
        finished = true;
        loop.quit();
    });
    job.start(request);
    if (!finished)
        loop.exec();

    using FS = lan::DownloadJob::FileStatus;
    for (const QString &m : std::as_const(result.messages))
        cliErr() << m << '\n';
    cliErr().flush();
    for (const lan::DownloadJob::FileResult &f : std::as_const(result.files)) {
        // Rows are printed for files that were written, including those whose import failed; the
        // other statuses get no row.
        if (f.status != FS::Written && f.status != FS::Imported && f.status != FS::ImportFailed)
            continue;
        cliOut() << shown(f.name) << '\t' << f.arrivedBytes << '\t' << shown(QDir::toNativeSeparators(f.path)) << '\n';
        // A summary of several lines is folded into one, "a\nb" becoming "a; b", so it takes a
        // single output line.
        if (!f.importSummary.isEmpty())
            cliOut() << cli::terminalText(f.importSummary).replace(QLatin1Char('\n'), QStringLiteral("; ")) << '\n';
    }
    cliOut().flush();
    return exitCodeOf(result.outcome);
}

// Asks for the names in one of two ways. By default the session's engine sends the request, and
// its failure signals, connected in Session, can end the wait. With tcp a separate TcpNamesRequest
// does the work and needs a connection for each of its endings.
int namesCommand(Session &s, bool tcp)
{
    if (!tcp) {
        auto a = QObject::connect(&s.engine, &ProtocolEngine::namesReceived, [&](const QString &text) {
            printLines(text);
            s.waiter.done(Ok);
        });
        const std::optional<lan::LoggerTarget> target = s.target();
        const int rc = target && s.engine.namesRequest(*target) ? s.waiter.wait() : Refused;
        QObject::disconnect(a);
        return rc;
    }
    const std::optional<lan::LoggerTarget> target = s.target();
    if (!target)
        return Refused;
    lan::TcpNamesRequest request;
    // The request does not go through the engine, so the timings set from the options are handed
    // over here.
    request.setTimings(s.engine.timings());
    QObject::connect(&request, &lan::TcpNamesRequest::namesReceived, [&](const QString &text) {
        printLines(text);
        s.waiter.done(Ok);
    });
    QObject::connect(&request, &lan::TcpNamesRequest::gaveUp, [&] { s.waiter.done(Refused); });
    QObject::connect(&request, &lan::TcpNamesRequest::noAnswer, [&] { s.waiter.done(NoAnswer); });
    // A failed connection gives the same exit code as silence, but with its own message printed
    // first.
    QObject::connect(&request, &lan::TcpNamesRequest::connectFailed, [&](const QString &message) {
        cliErr() << message << Qt::endl;
        s.waiter.done(NoAnswer);
    });
    // Started after the connections are made; a result emitted during start is kept by the waiter.
    request.start(target->host, target->port);
    return s.waiter.wait();
}

// The one description of the options, used by the parser in runLan and by the registrar below. The
// registrar evaluates it during static initialization, normally before main, so nothing here may
// depend on the application object or the loaded configuration.
app::Syntax lanSyntax()
{
    using app::Option;
    app::Syntax s;
    s.options = {
        {QStringLiteral("ip"), QStringLiteral("The logger's IPv4 address or name."), QStringLiteral("addr")},
        cli::loggerPortOption(),
        cli::localPortOption(),
        {QStringLiteral("password"), QStringLiteral("The logger's four-digit password."), QStringLiteral("pin")},
        cli::replyTimeoutOption(),
        {QStringLiteral("deadline"),
         QStringLiteral("copy: time allowed for each network step in ms, on top of the listed "
                        "bytes at 10 kB/s, at most 30 minutes (default 60000)."),
         QStringLiteral("ms")},
        {QStringLiteral("ack"), QStringLiteral("copy: acknowledge every datagram (per-file loggers).")},
        Option::folder(QStringLiteral("archive"),
                       QStringLiteral("copy: the archive folder (default [Konfiguracja] csvfolder)."),
                       QStringLiteral("dir")),
        {QStringLiteral("files"), QStringLiteral("copy: only these files (per-file loggers)."),
         QStringLiteral("name,...")},
        {QStringLiteral("import"), QStringLiteral("copy: import every copied file into the database.")},
        Option::file(QStringLiteral("db"),
                     QStringLiteral("copy --import: the database file or server (postgresql://...)."),
                     QStringLiteral("file")),
        {QStringLiteral("register"), QStringLiteral("copy --import: register unknown loggers.")},
        {QStringLiteral("delete"),
         QStringLiteral("copy: delete on the logger each file that arrived whole in the archive, imported or "
                        "not (a file not imported is reported). A bulk logger is emptied only when every "
                        "listed file arrived whole.")},
        {QStringLiteral("tcp"), QStringLiteral("names: ask over TCP (per-file loggers).")},
    };
    s.subCommands = {
        {QStringLiteral("list"), {}, {}}, {QStringLiteral("copy"), {}, {}}, {QStringLiteral("names"), {}, {}}};
    return s;
}

// Checks go from cheap to costly: the form of the command line, then the configuration and its
// overrides, then the restrictions. The session, and with it the network, comes last, so a wrong
// call sends nothing.
int runLan(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Lists, copies, deletes and names a logger's files over the network."));
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("list, copy or names"));
    app::addOptions(p, lanSyntax().options);
    app::CommandOptions options(p, QStringLiteral("kelvara-cli lan"));
    int exitCode = 0;
    // A false return means the run is over, with the code to return already stored in exitCode.
    if (!options.parse(args, exitCode))
        return exitCode;
    const QStringList pos = p.positionalArguments();
    const QString action = pos.value(0);
    if (pos.size() != 1
        || (action != QLatin1String("list") && action != QLatin1String("copy") && action != QLatin1String("names")))
        return options.usageError(Texts::tr("oczekiwano jednej czynności: list, copy albo names"));
    // An address made only of spaces counts as missing.
    if (!p.isSet(QStringLiteral("ip")) || p.value(QStringLiteral("ip")).trimmed().isEmpty()) {
        cliErr() << Texts::tr("Podaj IP urządzenia") << Qt::endl;
        return Usage;
    }
    quint16 port = 0;
    // The helper returns an exit code of 0 or more when the command must end, and a negative
    // number when it may go on.
    if (const int rc = cli::readLoggerPort(p, options, &port); rc >= 0)
        return rc;
    if ((p.isSet(QStringLiteral("db")) || p.isSet(QStringLiteral("register"))) && !p.isSet(QStringLiteral("import")))
        return options.usageError(Texts::tr("--db i --register wymagają --import"));
    // A value such as "," holds no name. It is refused here, or copyCommand would request a chosen
    // set with nothing in it.
    if (p.isSet(QStringLiteral("files"))
        && p.value(QStringLiteral("files")).split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty())
        return options.usageError(Texts::tr("--files nie wskazuje żadnego pliku"));

    AppContext &ctx = AppContext::instance();
    // The configuration supplies the starting values, and the options given are laid over them
    // below, so this order matters.
    lan::LanSettings settings = lan::LanSettings::fromConfig(ctx.config.get(), ctx.folders);
    if (const int rc = cli::applyLanOptions(p, options, settings); rc >= 0)
        return rc;
    if (p.isSet(QStringLiteral("deadline"))) {
        // Whether the text was a number shows in options.ok after this read; zero and negative
        // values are refused as well. The limits reach only copyCommand, so the option has no
        // effect on list or names.
        settings.limits.baseMs = options.number("deadline");
        if (!options.ok || settings.limits.baseMs < 1)
            return options.usageError(Texts::tr("--deadline przyjmuje milisekundy"));
    }

    // The restrictions concern copying alone. The right to delete is asked about only with
    // --delete, and only when downloading itself was not refused.
    if (action == QLatin1String("copy")
        && (refusedByRestriction(admin::Restriction::LanDownload)
            || (p.isSet(QStringLiteral("delete")) && refusedByRestriction(admin::Restriction::DeleteData))))
        return Refused;

    Session s(p.value(QStringLiteral("password")));
    s.ip = p.value(QStringLiteral("ip"));
    s.port = QString::number(port);
    s.engine.setLocalPort(settings.localPort);
    s.engine.setTimings(settings.timings);

    int rc = Ok;
    if (action == QLatin1String("list"))
        rc = listCommand(s);
    else if (action == QLatin1String("copy"))
        rc = copyCommand(s, p, settings);
    else
        rc = namesCommand(s, p.isSet(QStringLiteral("tcp")));
    // All three actions come back here with their code, so the engine is closed whether they
    // succeeded or failed.
    s.engine.close();
    return rc;
}

CliCommand::Registrar reg{"lan",
                          "lan list|copy|names --ip ADDR [--port N] [--local-port N] [--password PIN] [--ack] "
                          "[--archive DIR] [--files NAME,...] [--import [--db FILE] [--register]] [--delete] [--tcp]",
                          "Lists, copies, deletes and names a logger's files over the network", runLan, lanSyntax()};

} // namespace
