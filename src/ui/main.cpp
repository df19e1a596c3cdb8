#include "core/app/startup.h"
#include "ui/carbonstyle.h"
#include "ui/tfmain.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvan"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvara"));

    StartupOptions options = Startup::defaultOptions();
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if ((opt == QLatin1String("--data-dir") || opt == QLatin1String("--lang")) && !args.isEmpty()) {
            (opt == QLatin1String("--data-dir") ? options.dataDirOverride : options.langOverride) = args.takeFirst();
        } else {
            std::fprintf(stderr, "Usage: kelvara [--data-dir DIR] [--lang pl|en]\n");
            return 2;
        }
    }

    applyCarbonStyle(app);
    Startup::run(options);
    TfMain main; // placed on the screen by its start-up
    main.show();
    return app.exec();
}
