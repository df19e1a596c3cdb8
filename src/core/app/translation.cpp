#include "core/app/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translation {

static QTranslator *s_app = nullptr;
static QTranslator *s_qt = nullptr;
static QString s_current;

bool select(const QString &language, const QString &programFolder)
{
    for (QTranslator **t : {&s_app, &s_qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    s_current = language;
    s_qt = new QTranslator;
    if (s_qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(s_qt);
    s_app = new QTranslator;
    const bool ok = s_app->load(QStringLiteral("kelvara_") + language, programFolder + QStringLiteral("translations"));
    if (ok)
        QCoreApplication::installTranslator(s_app);
    // Polish is the sources' language: without its catalogue only the counted texts read "%n"
    // in one form for every number, and the program runs on.
    return ok || language == QLatin1String("pl");
}

QString current()
{
    return s_current;
}

} // namespace Translation
