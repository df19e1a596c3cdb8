/*
 * Gives command-line programs one way to register commands, read options and report wrong use.
 * Registrars fill a static list that command lookup, the help list and the completion table all
 * read. ProgramOptions parses what stands before the command's name, answers help, version and
 * table requests itself, chooses the language of error messages and leaves the remaining arguments
 * to the command, which reads them through CommandOptions. Messages go through two shared text
 * streams; the one for errors writes to a device that puts the stored program name before lines
 * that lack it. Option values can be read only after a parse.
 */
#include "core/app/commandline.h"

#include "core/app/appfolders.h"
#include "core/app/settingskeys.h"
#include "core/app/textutils.h"
#include "core/app/translation.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cstdio>

namespace {
// Gives the functions and classes below one shared translation context, "CommandLine", for their
// tr() calls.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

namespace app {

// Registrars run during static initialisation, in no fixed order between source files. A static
// inside the function is built on first use, so the list exists whichever registrar comes first.
static QList<Command> &registry()
{
    static QList<Command> commands;
    return commands;
}

Option::Option(const QString &name, const QString &description) : option(name, description)
{}
Option::Option(const QStringList &names, const QString &description) : option(names, description)
{}
Option::Option(const QString &name, const QString &description, const QString &valueName, const QString &defaultValue)
    : option(name, description, valueName, defaultValue), value(Value::Text)
{}
Option::Option(const QStringList &names, const QString &description, const QString &valueName,
               const QString &defaultValue)
    : option(names, description, valueName, defaultValue), value(Value::Text)
{}

// Qt treats an option without a value name as a flag, so an empty name means Value::None here too.
Option::Option(const QCommandLineOption &o) : option(o), value(o.valueName().isEmpty() ? Value::None : Value::Text)
{}

Option Option::file(const QString &name, const QString &description, const QString &valueName)
{
    // The constructor with a value name sets Value::Text; the next line narrows it to a file.
    Option o(name, description, valueName);
    o.value = Value::File;
    return o;
}

Option Option::folder(const QString &name, const QString &description, const QString &valueName)
{
    Option o(name, description, valueName);
    o.value = Value::Folder;
    return o;
}

Option Option::choice(const QString &name, const QStringList &words, const QString &description,
                      const QString &defaultValue, const QString &valueName)
{
    // Without a value name, the words pl and en show up in the help as "pl|en".
    Option o(name, description, valueName.isEmpty() ? words.join(QLatin1Char('|')) : valueName, defaultValue);
    o.value = Value::Choice;
    o.words = words;
    return o;
}

void addOptions(QCommandLineParser &parser, const Options &options)
{
    for (const Option &o : options)
        parser.addOption(o.option);
}

// Any of an option's names matches, short or long. The words are replaced along with the kind, so
// leaving them out clears the old ones; a name that is not in the list changes nothing.
void setValue(Options &options, const QString &name, Option::Value value, const QStringList &words)
{
    for (Option &o : options)
        if (o.option.names().contains(name)) {
            o.value = value;
            o.words = words;
        }
}

// Duplicate names are not checked: both entries stay in the list, and find() returns the earlier
// one.
Command::Registrar::Registrar(const char *name, const char *usage, const char *summary, Run run, Syntax syntax)
{
    registry().append(Command{QString::fromUtf8(name), QString::fromUtf8(usage), QString::fromUtf8(summary),
                              std::move(run), std::move(syntax)});
}

const QList<Command> &Command::all()
{
    return registry();
}

// The pointer leads into the registry's own list, so it holds only as long as nothing more is
// registered. An unknown name gives null.
const Command *Command::find(const QString &name)
{
    for (const Command &c : registry())
        if (c.name == name)
            return &c;
    return nullptr;
}

void Command::printList(QTextStream &out)
{
    // Sorting works on a copy: the registry keeps its order, and pointers handed out by find()
    // still lead to the same commands.
    QList<Command> commands = registry();
    std::sort(commands.begin(), commands.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    if (commands.isEmpty())
        out << "  (none)\n";
    for (const Command &c : commands)
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    out.flush();
}

namespace {

QString kindName(Option::Value v)
{
    switch (v) {
    case Option::Value::None:
        return QStringLiteral("none");
    case Option::Value::Text:
        return QStringLiteral("text");
    case Option::Value::File:
        return QStringLiteral("file");
    case Option::Value::Folder:
        return QStringLiteral("folder");
    case Option::Value::Choice:
        break;
    }
    return QStringLiteral("choice");
}

// Only a choice carries words: pl and en give "choice", a tab, then "pl en". The other kinds give
// the bare kind name.
QString kindAndWords(Option::Value v, const QStringList &words)
{
    QString text = kindName(v);
    if (v == Option::Value::Choice)
        text += QLatin1Char('\t') + words.join(QLatin1Char(' '));
    return text;
}

// Every command and sub-command that reads options answers --help too (CommandOptions adds it).
void printOptions(QTextStream &out, const QString &context, const Options &options, bool withHelp)
{
    // Collects the names written, so that --help is added at the end only when the command does
    // not list it itself.
    QStringList seen;
    for (const Option &o : options)
        for (const QString &name : o.option.names())
            if (name.size() > 1 && !(o.option.flags() & QCommandLineOption::HiddenFromHelp)) {
                out << "option\t" << context << "\t--" << name << '\t' << kindAndWords(o.value, o.words) << '\n';
                seen << name;
            }
    if (withHelp && !seen.contains(QStringLiteral("help")))
        out << "option\t" << context << "\t--help\tnone\n";
}

} // namespace

void Command::printTable(QTextStream &out, const Options &programOptions)
{
    // The program's own list already holds help, so no extra line is asked for.
    printOptions(out, QStringLiteral("-"), programOptions, false);
    for (const Command &c : registry()) {
        out << "command\t" << c.name << '\n';
        printOptions(out, c.name, c.syntax.options, true);
        out << "operand\t" << c.name << '\t' << kindAndWords(c.syntax.operand.value, c.syntax.operand.words) << '\n';
        for (const Syntax::SubCommand &sub : c.syntax.subCommands) {
            out << "sub\t" << c.name << '\t' << sub.name << '\t' << kindAndWords(sub.operand.value, sub.operand.words)
                << '\n';
            // Without options of its own a sub-command gets just its "sub" line. With them, the
            // context joins both names, as in "alarms/mail".
            if (sub.options)
                printOptions(out, c.name + QLatin1Char('/') + sub.name, *sub.options, true);
        }
    }
    out.flush();
}

// The stream buffers, so text shows up at the latest at exit; callers that need it sooner flush.
QTextStream &standardOut()
{
    static QTextStream s(stdout);
    return s;
}

namespace {

// Empty until setProgramName() is called; until then lines on standard error get no name in front.
QString &programNameStore()
{
    static QString name;
    return name;
}

// Standard error, line by line: each line gets the program's name in front unless it names the
// program already or carries a journal priority. A line is written once it is whole (the stream
// always ends its messages with a line break); what is left at exit is written then.
class NamedLinesDevice : public QIODevice
{
public:
    // Unbuffered, so that QIODevice passes bytes straight to writeData(); m_line is the one place
    // where an unfinished line waits.
    NamedLinesDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~NamedLinesDevice() override
    {
        if (!m_line.isEmpty())
            writeLine(m_line);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A flush may come in the middle of a line, so the bytes are gathered until a line break,
    // which stays part of the line. The full size is reported even while the tail is held back,
    // since every byte has been taken.
    qint64 writeData(const char *data, qint64 size) override
    {
        for (qint64 i = 0; i < size; ++i) {
            m_line += data[i];
            if (data[i] == '\n') {
                writeLine(m_line);
                m_line.clear();
            }
        }
        return size;
    }

private:
    static bool hasPriority(const QByteArray &line)
    {
        return line.size() >= 3 && line.at(0) == '<' && line.at(1) >= '0' && line.at(1) <= '7' && line.at(2) == '>';
    }
    void writeLine(const QByteArray &line)
    {
        const QByteArray name = programNameStore().toUtf8();
        QByteArray out;
        // The character after the name must be a colon or a blank: with the name "kelvara-cli",
        // the line "kelvara-cli import: ..." stays as it is, while "kelvara-client: ..." still
        // gets the prefix. The size test keeps at() inside the line.
        if (!name.isEmpty() && !hasPriority(line)
            && !(line.startsWith(name) && line.size() > name.size()
                 && (line.at(name.size()) == ':' || line.at(name.size()) == ' ')))
            out = name + ": ";
        out += line;
        // Name and line go out in one call, so they reach the stream together.
        std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
        std::fflush(stderr);
    }
    QByteArray m_line;
};

} // namespace

QTextStream &standardErr()
{
    // The device outlives the stream: the stream's last flush at exit still reaches it.
    static NamedLinesDevice device;
    static QTextStream s(&device);
    return s;
}

namespace {

// Qt's messages as lines of standard error, formatted as Qt would (QT_MESSAGE_PATTERN holds).
// After a fatal message Qt ends the program itself.
void qtMessageToStandardError(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    standardErr() << qFormatLogMessage(type, context, message) << '\n';
    // Needed before a fatal message ends the program: an abort runs no static destructors, and the
    // buffered text would be lost.
    standardErr().flush();
}

} // namespace

void setProgramName(const QString &name)
{
    // The name is stored before the handler is installed, so the first Qt message caught already
    // carries it.
    programNameStore() = name;
    qInstallMessageHandler(qtMessageToStandardError);
}

QString programName()
{
    return programNameStore();
}

// "command: why" and where the help is, on standard error; the exit status of a usage error.
static int usageError(const QString &command, const QString &why)
{
    //: %1 is the program and its command, "kelvara-cli import"
    standardErr() << command << ": " << why << "\n" << Texts::tr("Pomoc: \"%1 --help\".").arg(command) << "\n";
    standardErr().flush();
    return 2;
}

QString helpText(const QCommandLineParser &parser, const QString &usageName)
{
    QString text = parser.helpText();
    // Qt puts the usage on the first line, so the search stops there: "Usage: ./kelvara-cli
    // [options]" becomes "Usage: kelvara-cli import [options]".
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    // Qt prints this fixed text when no application object exists, so the same text is looked for.
    const QString started =
        QCoreApplication::instance() ? QCoreApplication::arguments().value(0) : QStringLiteral("<executable_name>");
    // An empty name would match at position 0 and put usageName in front of the whole text, so it
    // counts as not found.
    const qsizetype at = started.isEmpty() ? -1 : text.left(end).indexOf(started);
    if (at >= 0)
        text.replace(at, started.size(), usageName);
    return text;
}

ProgramOptions::ProgramOptions(const QString &program, const QString &description, int features)
    : m_program(program), m_features(features)
{
    setProgramName(program);
    m_parser.setApplicationDescription(description);
    // The list is kept beside the parser because the completion table needs the kind of each
    // value, which QCommandLineParser does not store.
    m_options = {
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this help and exit.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Print the version and exit.")},
    };
    if (features & DataOptions) {
        m_options << Option::folder(QStringLiteral("data-dir"),
                                    QStringLiteral("Use DIR as the data folder instead of the configured one; its "
                                                   "Kelvara.ini is the configuration file."))
                  << Option::choice(QStringLiteral("lang"), {QStringLiteral("pl"), QStringLiteral("en")},
                                    QStringLiteral("The language of this run, pl or en (overrides the stored "
                                                   "\"Lang\"; also the language of the messages about wrong use)."));
    }
    addOptions(m_parser, m_options);
    if (features & Commands) {
        // The shell completion's table, for the build; not a user's option.
        QCommandLineOption table(QStringLiteral("completion-table"), QStringLiteral("The completion table."));
        table.setFlags(QCommandLineOption::HiddenFromHelp);
        // Added to the parser alone and not to m_options, so the table does not list itself.
        m_parser.addOption(table);
    }
    // In "--lang en import --help", --lang is read here, while "import" and "--help" remain
    // positional arguments.
    if (features & Commands) {
        // The command's own options follow its name; they are not this parser's.
        m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        m_parser.addPositionalArgument(
            QStringLiteral("command"),
            QStringLiteral("One of the commands below; \"%1 COMMAND --help\" lists its options.").arg(program),
            QStringLiteral("COMMAND [ARGS...]"));
    }
}

bool ProgramOptions::asksHelpOrVersion(const QStringList &arguments)
{
    // The parser takes the first entry for the program's name, so one is put in front. The result
    // is ignored because wrong options do not matter here. With Commands, a --help after the
    // command's name does not count.
    m_parser.parse(QStringList{m_program} + arguments);
    return m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("version"));
}

bool ProgramOptions::parse(const QStringList &arguments, int &exitCode)
{
    bool parsed = m_parser.parse(QStringList{m_program} + arguments);
    // Help and version answer even beside a wrong option: they are what the user asked for.
    if (m_parser.isSet(QStringLiteral("help"))) {
        standardOut() << helpText();
        standardOut().flush();
        exitCode = 0;
        return false;
    }
    if (m_parser.isSet(QStringLiteral("version"))) {
        standardOut() << m_program << ' ' << TextUtils::versionText(3) << '\n';
        standardOut().flush();
        exitCode = 0;
        return false;
    }
    if ((m_features & Commands) && m_parser.isSet(QStringLiteral("completion-table"))) {
        // printTable() flushes the stream itself.
        Command::printTable(standardOut(), m_options);
        exitCode = 0;
        return false;
    }
    // An absent --lang and a wrong one both count as unknown here and lead to the default
    // language; they are told apart further down, where only the wrong one is an error.
    const bool knownLanguage = language() == QLatin1String("pl") || language() == QLatin1String("en");
    // Wrong use is told in the language the run asks for, else in the program's default one: the
    // stored language is read only once the command runs (it needs the data folder, which wrong
    // use must not create). QCommandLineParser words its errors as it parses, through Qt's own
    // catalogue: once the language is chosen, the arguments are read again for them.
    Translation::select(knownLanguage ? language() : QString::fromUtf8(Keys::Lang.def),
                        FolderResolver::programFolder(QCoreApplication::applicationDirPath()));
    if (!parsed)
        parsed = m_parser.parse(QStringList{m_program} + arguments);
    // The first failing test gives the message. With Commands, "--lang=de" alone reports the
    // missing command, and "--lang=de import" reports the language.
    QString error;
    if (!parsed)
        error = m_parser.errorText();
    else if (!(m_features & Commands) && !m_parser.positionalArguments().isEmpty())
        error = Texts::tr("nieoczekiwany argument %1").arg(m_parser.positionalArguments().first());
    else if ((m_features & Commands) && m_parser.positionalArguments().isEmpty())
        error = Texts::tr("nie podano polecenia");
    else if (!language().isEmpty() && !knownLanguage)
        error = Texts::tr("--lang przyjmuje pl lub en");
    else if ((m_features & DataOptions) && m_parser.isSet(QStringLiteral("data-dir")) && dataDir().isEmpty())
        error = Texts::tr("--data-dir wymaga folderu");
    if (error.isEmpty())
        return true;
    exitCode = usageError(m_program, error);
    return false;
}

// value(0) gives an empty name instead of failing when there is no command.
int ProgramOptions::unknownCommand() const
{
    return usageError(m_program, Texts::tr("nieznane polecenie %1").arg(command().value(0)));
}

QString ProgramOptions::dataDir() const
{
    // The feature is tested first because QCommandLineParser warns when asked for the value of an
    // option it was never given. language() does the same.
    return (m_features & DataOptions) ? m_parser.value(QStringLiteral("data-dir")) : QString();
}

QString ProgramOptions::language() const
{
    return (m_features & DataOptions) ? m_parser.value(QStringLiteral("lang")) : QString();
}

QStringList ProgramOptions::command() const
{
    return (m_features & Commands) ? m_parser.positionalArguments() : QStringList();
}

QString ProgramOptions::helpText() const
{
    // The app:: prefix is needed: inside the class, the plain name finds this member instead.
    QString text = app::helpText(m_parser, m_program);
    if (m_features & Commands) {
        QString list;
        QTextStream out(&list);
        Command::printList(out);
        text += QStringLiteral("\nCommands:\n") + list;
    }
    return text;
}

bool CommandOptions::parse(const QStringList &args, int &exitCode)
{
    // Call this once per parser: Qt refuses a second option with the same name.
    m_parser.addHelpOption();
    // Errors come before help here, unlike in ProgramOptions::parse(): an unknown option beside
    // --help ends with status 2.
    if (!m_parser.parse(QStringList{m_command} + args)) {
        exitCode = usageError(m_parser.errorText());
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        standardOut() << helpText(m_parser, m_command);
        standardOut().flush();
        exitCode = 0;
        return false;
    }
    return true;
}

int CommandOptions::usageError(const QString &why) const
{
    return app::usageError(m_command, why);
}

// Returns 0 for a value that does not parse, such as "12x", an empty text or a number beyond 64
// bits, so check ok before using the result. Nothing sets ok back to true, so one check after
// reading several numbers covers them all.
qint64 CommandOptions::number(const char *name)
{
    bool good = false;
    const qint64 v = m_parser.value(QString::fromLatin1(name)).toLongLong(&good);
    if (!good) {
        standardErr() << m_command << ": " << Texts::tr("--%1 nie jest liczbą").arg(QString::fromLatin1(name)) << "\n";
        ok = false;
    }
    return v;
}

} // namespace app
