#pragma once
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <functional>

// A command of kelvara-sim ("generate", "serve"). Each lives in a file of its own and registers
// itself with a static SimCommand::Registrar; run() gets the arguments after the command's name.
struct SimCommand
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
    static const QList<SimCommand> &all();
};

QTextStream &simOut();
QTextStream &simErr();

// The option handling both commands share: parsing (with --help), and numeric options that
// report a value which is not a number once and clear ok.
class SimOptions
{
public:
    SimOptions(QCommandLineParser &parser, const char *command) : m_parser(parser), m_command(command) {}
    // False when the command ends here; exitCode is then 0 (help shown) or 2 (usage error).
    bool parse(const QStringList &args, int &exitCode);
    qint64 number(const char *name);
    bool ok = true;

private:
    QCommandLineParser &m_parser;
    const char *m_command;
};
