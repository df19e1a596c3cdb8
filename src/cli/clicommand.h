#pragma once
#include <QStringList>
#include <QTextStream>
#include <functional>

// A command of kelvara-cli. Each command lives in a file of its own and registers itself:
//
//   static CliCommand::Registrar reg{"import", "import [--db FILE] ... FILE...", "Imports logger files", runImport};
//
// run() receives the arguments after the command's name; start-up (folders, configuration,
// language) has already run. It returns the exit status.
struct CliCommand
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
    static const QList<CliCommand> &all();
    static const CliCommand *find(const QString &name);
};

// Standard output and standard error as UTF-8 text streams.
QTextStream &cliOut();
QTextStream &cliErr();
