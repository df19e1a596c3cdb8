#include "cli/clicommand.h"
#include "cli/cliimport.h"
#include "core/app/startup.h"
#include "core/app/textutils.h"
#include "core/db/databaseerror.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

static void printHelp(QTextStream &out)
{
    out << "Usage: kelvara-cli [--data-dir DIR] [--lang pl|en] COMMAND [OPTIONS]\n"
           "       kelvara-cli --version | --help\n\n"
           "Global options:\n"
           "  --data-dir DIR   use DIR as the data folder (its Kelvara.ini is the configuration file)\n"
           "  --lang pl|en     the language of messages for this run\n\n";
    out << "Commands:\n";
    CliCommand::printList(out);
}

// Drawing text (the report's pictures and PDF) needs the fonts of a GUI application; every other
// command starts without one. Without a display the offscreen platform serves.
static bool drawsPictures(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char *opt : {"--png", "--wmf", "--pdf"})
            if (std::strncmp(argv[i], opt, std::strlen(opt)) == 0
                && (argv[i][std::strlen(opt)] == '\0' || argv[i][std::strlen(opt)] == '='))
                return true;
    return false;
}

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> application;
    if (drawsPictures(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    QCoreApplication::setOrganizationName(QStringLiteral("Korvan"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));

    QStringList args = app.arguments().mid(1);
    StartupOptions options = Startup::defaultOptions();
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--version")) {
            cliOut() << "kelvara-cli " << TextUtils::versionText(3) << Qt::endl;
            return 0;
        }
        if (opt == QLatin1String("--help")) {
            printHelp(cliOut());
            return 0;
        }
        if ((opt == QLatin1String("--data-dir") || opt == QLatin1String("--lang")) && !args.isEmpty()) {
            (opt == QLatin1String("--data-dir") ? options.dataDirOverride : options.langOverride) = args.takeFirst();
            continue;
        }
        cliErr() << "kelvara-cli: unknown or incomplete option " << opt << "\n";
        printHelp(cliErr());
        return 2;
    }
    if (!options.langOverride.isEmpty() && options.langOverride != QLatin1String("pl")
        && options.langOverride != QLatin1String("en")) {
        cliErr() << "kelvara-cli: --lang takes pl or en\n";
        return 2;
    }
    if (args.isEmpty()) {
        printHelp(cliErr());
        return 2;
    }
    const CliCommand *cmd = CliCommand::find(args.first());
    if (!cmd) {
        cliErr() << "kelvara-cli: unknown command " << args.first() << "\n";
        printHelp(cliErr());
        return 2;
    }
    Startup::run(options);
    int rc = 1;
    try {
        rc = cmd->run(args.mid(1));
    } catch (const std::exception &e) {
        // What a command leaves unhandled ends it here, with its message and status 1, never with
        // an abort: a database that is damaged or held by another program is named as such.
        QString operation = QStringLiteral("kelvara-cli ") + args.first();
        if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-')))
            operation += QLatin1Char(' ') + args.at(1);
        cliErr() << cli::terminalText(db::errorText(e, operation)) << "\n";
        rc = 1;
    }
    cliOut().flush();
    cliErr().flush();
    return rc;
}
