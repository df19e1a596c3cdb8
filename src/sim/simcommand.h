#pragma once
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
