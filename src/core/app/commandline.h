#pragma once
#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace app {

// A command of a command-line program (kelvara-cli, kelvara-sim). Each command lives in a file
// of its own and registers itself with a static Registrar; run() receives the arguments after
// the command's name and returns the exit status.
struct Command
{
    using Run = std::function<int(const QStringList &args)>;
    QString name;
    QString usage;
    QString summary;
    Run run;

    struct Registrar
    {
        Registrar(const char *name, const char *usage, const char *summary, Run run);
    };
    // The commands this program registered (one registry per executable).
    static const QList<Command> &all();
    static const Command *find(const QString &name);
    // "  usage\n      summary\n" for every command, sorted by name.
    static void printList(QTextStream &out);
};

// Standard output and standard error as UTF-8 text streams.
QTextStream &standardOut();
QTextStream &standardErr();

// The one way a command reads its options: QCommandLineParser with --help, usage errors
// reported with the help text and exit status 2, numeric options checked once.
//
//   QCommandLineParser p;
//   p.addOptions({...});
//   app::CommandOptions options(p, "kelvara-cli import");
//   int rc = 0;
//   if (!options.parse(args, rc))
//       return rc;              // 0 after --help, 2 after a usage error
class CommandOptions
{
public:
    CommandOptions(QCommandLineParser &parser, const QString &commandLine) : m_parser(parser), m_command(commandLine) {}
    // False when the command ends here; exitCode is then 0 (help shown) or 2 (usage error).
    bool parse(const QStringList &args, int &exitCode);
    // A usage error: prints "command: why" and the help text; returns 2.
    int usageError(const QString &why) const;
    // An integer option; a value that is not a number is reported once and clears ok.
    qint64 number(const char *name);
    bool ok = true;

private:
    QCommandLineParser &m_parser;
    QString m_command;
};

} // namespace app
