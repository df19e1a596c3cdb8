// kelvara-sim serve: a data logger on the local machine that answers the loggers' UDP commands
// and the TCP names request, for tests, benchmarks and demos.
#include "sim/loggersimulator.h"
#include "sim/simcommand.h"
#include "sim/simdefaults.h"
#include "sim/support/loggerfilegenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

namespace {

// Ends the exec call at the bottom of runServe, so that function returns and its locals go out of
// scope, the temporary folder included.
void quitOnSignal(int)
{
    QCoreApplication::quit();
}

// Reads in binary mode, so line ends and non-ASCII bytes arrive as they are on disk. When the file
// does not open, out keeps what it held.
bool readFile(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

// Runs twice, for the parser in runServe and for the Registrar below, so both work from one table.
// runServe looks each option up by its name string, so renaming one here means renaming it there
// too.
app::Options serveOptions()
{
    // Without a value name the option is a flag, read through isSet; with one it takes an
    // argument. The defaults are text and are converted later, in runServe.
    const auto opt = [](const char *name, const char *help, const char *value = nullptr, const char *def = nullptr) {
        return value ? QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                                          QString::fromLatin1(value), QString::fromLatin1(def ? def : ""))
                     : QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help));
    };
    app::Options opts = {
        opt("port", "UDP port, and the TCP port of the names request (default 0: any free port).", "n", "0"),
        opt("family", "bulk (\"FileList\") or perfile (\"FileListTQ450\"); default bulk.", "family", "bulk"),
        opt("folder", "Serve the *.csv files of this folder (never modified).", "dir"),
        opt("generate", "Serve N generated measurement files.", "n", "0"),
        opt("records", "Records of each generated file (default 100).", "n", "100"),
        opt("channels", "Channels of each generated file (default: as devices.xml describes the type, else 2).", "n",
            "2"),
        opt("type", "Device type of the generated files (default TQ151).", "type", "TQ151"),
        opt("id", "Identification number of the first generated file (default 1001).", "n", "1001"),
        opt("password", "The per-file logger's password; \"off\" lists \"vvvv\" (default 8075).", "pin", "8075"),
        opt("state", "ready, busy or usb: the answer to every list, copy and delete.", "state", "ready"),
        opt("refuse-copy", "busy or usb: a copy stops after its first datagram with that refusal.", "state"),
        opt("delete-reply", "Answer every delete with this text.", "text"),
        opt("list-file", "Answer the list request with this file's lines.", "file"),
        opt("preamble", "A line sent before the list header (repeatable).", "line"),
        opt("list-lines", "Lines per list datagram (default: all in one).", "n", "0"),
        opt("chunk", "Bytes per copy datagram (default 1024).", "n", "1024"),
        opt("marker-alone", "Send \"EndOfFile\" in a datagram of its own."),
        opt("burst", "Copy datagrams sent per millisecond (default 16).", "n", "16"),
        opt("drop", "Lose every Nth datagram sent.", "n", "0"),
        opt("duplicate", "Send every Nth datagram twice.", "n", "0"),
        opt("lose-once", "Lose the Nth copy datagram, counted over every copy (once).", "n", "0"),
        opt("repeat-once", "Send the Nth copy datagram, counted over every copy, twice (once).", "n", "0"),
        opt("endless", "list or copy: answer that request without end, until \"CloseSk\".", "what"),
        opt("endless-interval", "Milliseconds between the endless datagrams (default 1).", "ms", "1"),
        opt("endless-lines", "List entries or data lines in each endless datagram (default 50).", "n", "50"),
        opt("delay", "Send every datagram this many ms late.", "ms", "0"),
        opt("ignore-first", "Give no answer to the first N commands.", "n", "0"),
        opt("silent", "Never answer over UDP."),
        opt("mute", "Give no answer to commands beginning with this word (repeatable).", "word"),
        opt("names-file", "The channel names text (bytes as sent).", "file"),
        opt("names-prefix", "The 8 characters before the names in the UDP reply.", "text", "NAMES001"),
        opt("tcp-pieces", "Send the TCP names text in N pieces.", "n", "1"),
        opt("tcp-piece-delay", "Milliseconds between TCP pieces (default 20).", "ms", "20"),
        opt("tcp-stall-after", "Send only this many bytes of the TCP names text.", "n", "-1"),
        opt("tcp-length", "Announce this text length in the TCP reply header.", "n", "-1"),
        opt("tcp-silent", "Accept TCP connections and never answer."),
        opt("log", "Print every command received."),
    };
    // Shared by two options: --state takes all three words, while --refuse-copy gets mid(1), busy
    // and usb, because "ready" would refuse nothing.
    const QStringList states{QStringLiteral("ready"), QStringLiteral("busy"), QStringLiteral("usb")};
    app::setValue(opts, QStringLiteral("family"), app::Option::Value::Choice,
                  {QStringLiteral("bulk"), QStringLiteral("perfile")});
    app::setValue(opts, QStringLiteral("folder"), app::Option::Value::Folder);
    app::setValue(opts, QStringLiteral("state"), app::Option::Value::Choice, states);
    app::setValue(opts, QStringLiteral("refuse-copy"), app::Option::Value::Choice, states.mid(1));
    app::setValue(opts, QStringLiteral("list-file"), app::Option::Value::File);
    app::setValue(opts, QStringLiteral("names-file"), app::Option::Value::File);
    app::setValue(opts, QStringLiteral("endless"), app::Option::Value::Choice,
                  {QStringLiteral("list"), QStringLiteral("copy")});
    return opts;
}

// Checks the options, gathers the files, starts the simulator and stays in the event loop until
// quit. An unreadable input file, a failed generation or a port that cannot be opened returns 1.
int runServe(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Answers as a data logger on 127.0.0.1 until stopped."));
    app::addOptions(p, serveOptions());
    SimOptions options(p, "serve");
    int exitCode = 0;
    if (!options.parse(args, exitCode))
        return exitCode;
    // A reference, not a copy: what the lambdas below do to options shows up in the single check
    // made after all values are read.
    bool &ok = options.ok;
    auto num = [&](const char *name) { return int(options.number(name)); };
    // Unknown text reports the error and clears ok but leaves out as it was, and reading goes on
    // to the shared check.
    auto mode = [&](const QString &text, LoggerSimulator::Mode &out) {
        if (text == QLatin1String("ready"))
            out = LoggerSimulator::Mode::Ready;
        else if (text == QLatin1String("busy"))
            out = LoggerSimulator::Mode::Busy;
        else if (text == QLatin1String("usb"))
            out = LoggerSimulator::Mode::Usb;
        else {
            options.usageError(QStringLiteral("unknown state ") + text);
            ok = false;
        }
    };

    LoggerSimulator::Options o;
    o.port = quint16(num("port"));
    const QString family = p.value(QStringLiteral("family"));
    if (family == QLatin1String("perfile"))
        o.family = LoggerSimulator::Family::PerFile;
    else if (family != QLatin1String("bulk")) {
        return options.usageError(QStringLiteral("--family takes bulk or perfile"));
    }
    // "off" is turned into the line a per-file list carries in place of a password. Other text
    // goes through unchanged, and only the per-file list sends it.
    o.password = p.value(QStringLiteral("password")) == QLatin1String("off") ? QStringLiteral("vvvv")
                                                                             : p.value(QStringLiteral("password"));
    mode(p.value(QStringLiteral("state")), o.mode);
    // The isSet test is needed because this option has no default, and mode would reject the empty
    // text as an unknown state.
    if (p.isSet(QStringLiteral("refuse-copy")))
        mode(p.value(QStringLiteral("refuse-copy")), o.copyRefusal);
    o.deleteReply = p.value(QStringLiteral("delete-reply"));
    if (p.isSet(QStringLiteral("list-file"))) {
        QByteArray bytes;
        if (!readFile(p.value(QStringLiteral("list-file")), bytes)) {
            simErr() << "serve: cannot read " << p.value(QStringLiteral("list-file")) << "\n";
            return 1;
        }
        // Latin-1 maps each byte to one character and sendList maps it back the same way, so bytes
        // above 127 in the file reach the client unchanged.
        o.listText = QString::fromLatin1(bytes);
    }
    o.listPreamble = p.values(QStringLiteral("preamble"));
    o.listLinesPerDatagram = num("list-lines");
    o.chunk = num("chunk");
    o.markerAlone = p.isSet(QStringLiteral("marker-alone"));
    o.burst = num("burst");
    o.dropEvery = num("drop");
    o.duplicateEvery = num("duplicate");
    o.loseOnce = num("lose-once");
    o.repeatOnce = num("repeat-once");
    o.endless = p.value(QStringLiteral("endless"));
    // Empty means off. The simulator only compares this text with the two words, so a misspelt one
    // would otherwise be served as a normal request.
    if (!o.endless.isEmpty() && o.endless != QLatin1String("list") && o.endless != QLatin1String("copy")) {
        return options.usageError(QStringLiteral("--endless takes list or copy"));
    }
    o.endlessIntervalMs = num("endless-interval");
    // At least one line, since with 0 endlessTick would send empty datagrams.
    o.endlessLines = qMax(1, num("endless-lines"));
    o.delayMs = num("delay");
    o.ignoreFirst = num("ignore-first");
    o.silent = p.isSet(QStringLiteral("silent"));
    o.mute = p.values(QStringLiteral("mute"));
    // Set first, so that without --names-file the built-in names stay; a file that is read
    // replaces them whole.
    o.namesText = LoggerSimulator::defaultNames();
    if (p.isSet(QStringLiteral("names-file")) && !readFile(p.value(QStringLiteral("names-file")), o.namesText)) {
        simErr() << "serve: cannot read " << p.value(QStringLiteral("names-file")) << "\n";
        return 1;
    }
    o.namesPrefix = p.value(QStringLiteral("names-prefix")).toLatin1();
    o.tcpPieces = num("tcp-pieces");
    o.tcpPieceDelayMs = num("tcp-piece-delay");
    // For this and the next value -1 means off, because 0 is a real setting: a stall after 0 sends
    // the reply header with no text.
    o.tcpStallAfter = num("tcp-stall-after");
    o.tcpLength = num("tcp-length");
    o.tcpSilent = p.isSet(QStringLiteral("tcp-silent"));
    o.log = p.isSet(QStringLiteral("log"));
    // These four are read before the check below, so a single test covers the numbers of every
    // option and no file is written after a bad one.
    const int generate = num("generate");
    const int records = num("records");
    const int channels = num("channels");
    const int firstId = num("id");
    if (!ok)
        return 2;

    // --folder and --generate can be combined: folder files come first and generated ones follow.
    // This order is also the order of the list reply and of a copy of all files.
    QList<LoggerSimulator::ServedFile> files;
    if (p.isSet(QStringLiteral("folder")))
        files = LoggerSimulator::filesInFolder(p.value(QStringLiteral("folder")));
    // Must outlive the simulator, which opens the files by path at each copy instead of holding
    // their contents. Declared before sim, it is destroyed after it, and the generated files go
    // with it.
    QTemporaryDir generated;
    for (int i = 0; i < generate; ++i) {
        LoggerFileGenerator::Options g;
        g.deviceType = p.value(QStringLiteral("type"));
        // With --id 1001 and --generate 3 the files get ids 1001, 1002 and 1003 and seeds 1, 2 and
        // 3, so no two share an id or a seed.
        g.id = firstId + i;
        // isSet tells a typed 2 from the default 2: a typed count wins, otherwise the device type
        // is looked up with the default passed along.
        g.channels = p.isSet(QStringLiteral("channels")) ? channels : describedChannels(g.deviceType, channels);
        g.records = records;
        g.seed = quint32(i + 1);
        const QString name = LoggerFileGenerator::fileName(g);
        const QString path = generated.filePath(name);
        const LoggerFileGenerator::Result r = LoggerFileGenerator(g).writeFile(path);
        if (!r.ok) {
            simErr() << "serve: " << r.error << "\n";
            return 1;
        }
        files.append({name, path, r.bytes});
    }

    LoggerSimulator sim(o);
    // The files are handed over before start, so the first list request already finds them.
    sim.setFiles(files);
    if (!sim.start()) {
        simErr() << "serve: " << sim.error() << "\n";
        return 1;
    }
    std::signal(SIGTERM, quitOnSignal);
    std::signal(SIGINT, quitOnSignal);
    // Gives the port really bound, which the caller cannot know when it asked for 0. Qt::endl
    // flushes, so a program reading through a pipe gets the line before exec blocks.
    simOut() << "listening 127.0.0.1 " << sim.port() << " files " << files.size() << Qt::endl;
    return QCoreApplication::exec();
}

// A namespace-scope object, so its constructor, and serveOptions with it, runs during static
// initialization, before main and before a QCoreApplication created there exists.
SimCommand::Registrar reg{"serve", "serve [--port N] [--family bulk|perfile] [--folder DIR | --generate N] [--log] ...",
                          "Answers as a data logger on 127.0.0.1 (UDP commands and the TCP names request)", runServe,
                          app::Syntax{serveOptions(), {}, {}}};

} // namespace
