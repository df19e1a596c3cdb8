#include "cli/clicommand.h"
#include "cli/cliimport.h"
#include "core/app/startup.h"
#include "core/db/databaseerror.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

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

    app::ProgramOptions programOptions(
        QStringLiteral("kelvara-cli"),
        QStringLiteral("Kelvara without windows: imports and verifies logger files, runs reports, downloads "
                       "from loggers on the network and runs the scheduled download."),
        app::ProgramOptions::DataOptions | app::ProgramOptions::Commands);
    int exitCode = 0;
    if (!programOptions.parse(app.arguments().mid(1), exitCode))
        return exitCode;
    const QStringList args = programOptions.command();
    const CliCommand *cmd = CliCommand::find(args.first());
    if (!cmd) {
        return programOptions.unknownCommand();
    }
    StartupOptions options = Startup::defaultOptions();
    options.dataDirOverride = programOptions.dataDir();
    options.langOverride = programOptions.language();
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
