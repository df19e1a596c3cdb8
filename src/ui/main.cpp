#include "core/app/appcontext.h"
#include "core/app/commandline.h"
#include "core/app/datafolderlock.h"
#include "core/app/startup.h"
#include "ui/carbonstyle.h"
#include "ui/secondstart.h"
#include "ui/tfmain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    app::ProgramOptions programOptions(
        QStringLiteral("kelvara"),
        QStringLiteral("The desktop program of Kelvara: imports and downloads the measurement files of data "
                       "loggers, keeps their values in one database and turns them into charts, tables, "
                       "printouts and exports."),
        app::ProgramOptions::DataOptions);
    // Help and version are answered before the windowing system is touched, so that they work
    // without a display (package builds, man page generation, a remote shell).
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int exitCode = 0;
    if (programOptions.asksHelpOrVersion(arguments)) {
        programOptions.parse(arguments, exitCode);
        return exitCode;
    }

    // The toolkit takes its own options (-platform, -style ...) out of the arguments; what is
    // left is ours.
    QApplication app(argc, argv);
    if (!programOptions.parse(app.arguments().mid(1), exitCode))
        return exitCode;
    QApplication::setOrganizationName(QStringLiteral("Korvan"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    // No display name: the platform would append it to every title, and the main window's
    // title names the program already.
    // The desktop entry's name: the desktop shows the menu entry's icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.korvan.kelvara"));

    StartupOptions options = Startup::defaultOptions();
    options.dataDirOverride = programOptions.dataDir();
    options.langOverride = programOptions.language();
    applyCarbonStyle(app);
    Startup::run(options);
    app::DataFolderLock dataFolder;
    if (!confirmDataFolder(nullptr, AppContext::instance().folders.dataFolder, dataFolder))
        return 0;
    TfMain main; // placed on the screen by its start-up
    main.show();
    return app.exec();
}
