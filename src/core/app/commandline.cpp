#include "core/app/commandline.h"

#include <algorithm>
#include <cstdio>

namespace app {

static QList<Command> &registry()
{
    static QList<Command> commands;
    return commands;
}

Command::Registrar::Registrar(const char *name, const char *usage, const char *summary, Run run)
{
    registry().append(
        Command{QString::fromUtf8(name), QString::fromUtf8(usage), QString::fromUtf8(summary), std::move(run)});
}

const QList<Command> &Command::all()
{
    return registry();
}

const Command *Command::find(const QString &name)
{
    for (const Command &c : registry())
        if (c.name == name)
            return &c;
    return nullptr;
}

void Command::printList(QTextStream &out)
{
    QList<Command> commands = registry();
    std::sort(commands.begin(), commands.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    if (commands.isEmpty())
        out << "  (none)\n";
    for (const Command &c : commands)
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    out.flush();
}

QTextStream &standardOut()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &standardErr()
{
    static QTextStream s(stderr);
    return s;
}

bool CommandOptions::parse(const QStringList &args, int &exitCode)
{
    m_parser.addHelpOption();
    if (!m_parser.parse(QStringList{m_command} + args)) {
        exitCode = usageError(m_parser.errorText());
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        standardOut() << m_parser.helpText();
        standardOut().flush();
        exitCode = 0;
        return false;
    }
    return true;
}

int CommandOptions::usageError(const QString &why) const
{
    standardErr() << m_command << ": " << why << "\n" << m_parser.helpText();
    standardErr().flush();
    return 2;
}

qint64 CommandOptions::number(const char *name)
{
    bool good = false;
    const qint64 v = m_parser.value(QString::fromLatin1(name)).toLongLong(&good);
    if (!good) {
        standardErr() << m_command << ": --" << name << " is not a number\n";
        ok = false;
    }
    return v;
}

} // namespace app
