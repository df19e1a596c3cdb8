#include "sim/simcommand.h"
#include "core/app/textutils.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

static QList<SimCommand> &registry()
{
    static QList<SimCommand> commands;
    return commands;
}

SimCommand::Registrar::Registrar(const char *name, const char *usage, const char *summary, Run run)
{
    registry().append(SimCommand{QString::fromUtf8(name), QString::fromUtf8(usage), QString::fromUtf8(summary),
                                 std::move(run)});
}

const QList<SimCommand> &SimCommand::all()
{
    return registry();
}

QTextStream &simOut()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &simErr()
{
    static QTextStream s(stderr);
    return s;
}

bool SimOptions::parse(const QStringList &args, int &exitCode)
{
    m_parser.addHelpOption();
    if (!m_parser.parse(QStringList{QStringLiteral("kelvara-sim ") + QString::fromLatin1(m_command)} + args)) {
        simErr() << m_parser.errorText() << "\n" << m_parser.helpText();
        exitCode = 2;
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        simOut() << m_parser.helpText();
        exitCode = 0;
        return false;
    }
    return true;
}

qint64 SimOptions::number(const char *name)
{
    bool good = false;
    const qint64 v = m_parser.value(QString::fromLatin1(name)).toLongLong(&good);
    if (!good) {
        simErr() << m_command << ": --" << name << " is not a number\n";
        ok = false;
    }
    return v;
}

static void usage(QTextStream &out)
{
    out << "Usage: kelvara-sim COMMAND [OPTIONS]\n"
           "A data logger simulator and logger-file generator for tests, benchmarks and demos.\n\nCommands:\n";
    QList<SimCommand> cmds = SimCommand::all();
    std::sort(cmds.begin(), cmds.end(), [](const SimCommand &a, const SimCommand &b) { return a.name < b.name; });
    if (cmds.isEmpty())
        out << "  (none yet)\n";
    for (const SimCommand &c : cmds)
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    out.flush();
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
    for (const SimCommand &c : SimCommand::all())
        if (c.name == args.first())
            return c.run(args.mid(1));
    simErr() << "kelvara-sim: unknown command " << args.first() << "\n";
    usage(simErr());
    return 2;
}
