#pragma once
#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace app {

// One option of a command: what its --help shows (a QCommandLineOption) and what the shell
// completion offers for its value. Built like a QCommandLineOption, a value option takes free
// text; file(), folder() and choice() say more.
struct Option
{
    enum class Value { None, Text, File, Folder, Choice };

    Option(const QString &name, const QString &description);
    Option(const QStringList &names, const QString &description);
    Option(const QString &name, const QString &description, const QString &valueName,
           const QString &defaultValue = QString());
    Option(const QStringList &names, const QString &description, const QString &valueName,
           const QString &defaultValue = QString());
    // An option built as a QCommandLineOption: a flag, or one that takes free text.
    Option(const QCommandLineOption &option);
    // A value that names a file or a folder.
    static Option file(const QString &name, const QString &description,
                       const QString &valueName = QStringLiteral("FILE"));
    static Option folder(const QString &name, const QString &description,
                         const QString &valueName = QStringLiteral("DIR"));
    // A value that is one of a few words (and, when valueName says more, possibly something else:
    // "ticked|all|ROWID,..." offers ticked and all). The value's name is the words joined by "|"
    // unless given.
    static Option choice(const QString &name, const QStringList &words, const QString &description,
                         const QString &defaultValue = QString(), const QString &valueName = QString());

    QCommandLineOption option;
    Value value = Value::None;
    QStringList words; // Value::Choice
};
using Options = QList<Option>;

// Adds the options to a parser: the one way a command's parser learns its options.
void addOptions(QCommandLineParser &parser, const Options &options);
// Says what the value of the option called name is, in a list built from plain options.
void setValue(Options &options, const QString &name, Option::Value value, const QStringList &words = {});

// What may follow a command's name, for the shell completion: its sub-commands (each with what
// follows it, and its own options when it reads them itself, as "alarms mail" does), its options
// and what its operands are (files, folders, one of a few words, or nothing to offer).
struct Syntax
{
    struct Operand
    {
        Option::Value value = Option::Value::None;
        QStringList words;
    };
    struct SubCommand
    {
        QString name;
        Operand operand;
        std::optional<Options> options; // set: the sub-command's options, not the command's
    };
    Options options;
    Operand operand;
    QList<SubCommand> subCommands;
};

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
    Syntax syntax;

    struct Registrar
    {
        Registrar(const char *name, const char *usage, const char *summary, Run run, Syntax syntax = {});
    };
    // The commands this program registered (one registry per executable).
    static const QList<Command> &all();
    static const Command *find(const QString &name);
    // "  usage\n      summary\n" for every command, sorted by name.
    static void printList(QTextStream &out);
    // The table the shell completion is made of, one tab-separated line each:
    //   command NAME
    //   sub COMMAND NAME KIND [WORDS]        (a sub-command and what follows it)
    //   operand CONTEXT KIND [WORDS]
    //   option CONTEXT --NAME KIND [WORDS]
    // CONTEXT is "-" for the program's own options, COMMAND, or COMMAND/SUB for a sub-command with
    // options of its own; KIND is none, text, file, folder or choice; WORDS are separated by blanks.
    static void printTable(QTextStream &out, const Options &programOptions);
};

// Standard output and standard error as UTF-8 text streams. Every line on standard error begins
// with the program's name ("kelvara-cli: ..."), unless it already names the program
// ("kelvara-cli import: ...") or is a line for the journal that begins with its priority ("<3>"):
// the journal names the program itself.
QTextStream &standardOut();
QTextStream &standardErr();
// The name standard error's lines begin with; ProgramOptions sets it. From then on Qt's own
// messages (qWarning and the toolkit's warnings) go to standard error through the same stream.
void setProgramName(const QString &name);
QString programName();

// A parser's help text whose usage line names `usageName` ("kelvara-cli import") where Qt puts
// the path the program was started with.
QString helpText(const QCommandLineParser &parser, const QString &usageName);

// The options a program reads before its command: -h/--help, -v/--version and, for the programs
// that keep data, --data-dir=DIR and --lang=pl|en. With commands, everything from the first
// argument that is not an option on belongs to the command, which parses it itself.
//
//   app::ProgramOptions options("kelvara-cli", description, app::ProgramOptions::DataOptions
//                                                             | app::ProgramOptions::Commands);
//   int rc = 0;
//   if (!options.parse(arguments, rc))
//       return rc;              // 0 after --help or --version, 2 after a usage error
class ProgramOptions
{
public:
    enum Feature { DataOptions = 1, Commands = 2 };
    ProgramOptions(const QString &program, const QString &description, int features);
    // The arguments after the program's own path. False when the program ends here: exitCode is
    // 0 after help or version (on standard output), 2 after a usage error (on standard error).
    bool parse(const QStringList &arguments, int &exitCode);
    // True when the arguments ask for help or the version, whatever else they hold.
    bool asksHelpOrVersion(const QStringList &arguments);
    QString dataDir() const;
    QString language() const;
    // The command's name followed by its arguments; empty when no command was given.
    QStringList command() const;
    QString helpText() const;
    // Says that the command given is not one of the program's; returns 2.
    int unknownCommand() const;

private:
    QCommandLineParser m_parser;
    Options m_options;
    QString m_program;
    int m_features;
};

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
    // A usage error: prints "command: why" and where the help is; returns 2.
    int usageError(const QString &why) const;
    // An integer option; a value that is not a number is reported once and clears ok.
    qint64 number(const char *name);
    bool ok = true;

private:
    QCommandLineParser &m_parser;
    QString m_command;
};

} // namespace app
