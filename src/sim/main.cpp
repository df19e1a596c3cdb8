#include "sim/simcommand.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The simulator keeps no data folder and speaks only English: it takes no --data-dir or --lang.
    app::ProgramOptions options(
        QStringLiteral("kelvara-sim"),
        QStringLiteral("A data logger simulator and logger-file generator for tests, benchmarks and demos."),
        app::ProgramOptions::Commands);
    int exitCode = 0;
    if (!options.parse(app.arguments().mid(1), exitCode))
        return exitCode;
    const QStringList args = options.command();
    if (const SimCommand *c = SimCommand::find(args.first()))
        return c->run(args.mid(1));
    return options.unknownCommand();
}
