#include "core/app/startup.h"
#include "core/app/textutils.h"
#include "ui/carbonstyle.h"
#include "ui/tfmain.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

static const char usageText[] =
    "Usage: kelvara [--data-dir DIR] [--lang pl|en]\n"
    "  or:  kelvara --version | --help\n"
    "The desktop program of Kelvara: imports and downloads the measurement files of data loggers,\n"
    "keeps their values in one database and turns them into charts, tables, printouts and exports.\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR   use DIR as the data folder (its Kelvara.ini is the configuration file)\n"
    "  --lang pl|en     the language of this run (overrides the stored \"Lang\"; English is the default)\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n";

int main(int argc, char **argv)
{
    // Help and version are answered before the windowing system is touched, so that they work
    // without a display (package builds, man page generation, a remote shell).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kelvara %s\n", qPrintable(TextUtils::versionText(3)));
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvan"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvara"));
    // The desktop entry's name: the desktop shows the menu entry's icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.korvan.kelvara"));

    StartupOptions options = Startup::defaultOptions();
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if ((opt == QLatin1String("--data-dir") || opt == QLatin1String("--lang")) && !args.isEmpty()) {
            (opt == QLatin1String("--data-dir") ? options.dataDirOverride : options.langOverride) = args.takeFirst();
        } else {
            std::fprintf(stderr, "kelvara: unknown or incomplete option %s\n\n%s", qPrintable(opt), usageText);
            return 2;
        }
    }

    applyCarbonStyle(app);
    Startup::run(options);
    TfMain main; // placed on the screen by its start-up
    main.show();
    return app.exec();
}
