#include "core/app/textutils.h"
#include "sim/simcommand.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

static void usage(QTextStream &out)
{
    out << "Usage: kelvara-sim COMMAND [OPTIONS]\n"
           "A data logger simulator and logger-file generator for tests, benchmarks and demos.\n\n"
           "Options:\n"
           "  --help      print this help and exit (COMMAND --help: the command's options)\n"
           "  --version   print the version and exit\n\n"
           "Commands:\n";
    SimCommand::printList(out);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        usage(args.isEmpty() ? simErr() : simOut());
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        simOut() << "kelvara-sim " << TextUtils::versionText(3) << Qt::endl;
        return 0;
    }
    if (const SimCommand *c = SimCommand::find(args.first()))
        return c->run(args.mid(1));
    simErr() << "kelvara-sim: unknown command " << args.first() << "\n";
    usage(simErr());
    return 2;
}
