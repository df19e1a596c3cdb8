#include "ui/windowposition.h"

#include "core/app/tinifileplus.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

void SavePosition(TinifilePlus &ini, QWidget *window, bool sizeable)
{
    const QString section = window->objectName();
    if (window->isMaximized()) {
        ini.writeString(section, QStringLiteral("State"), QStringLiteral("Max"));
        return;
    }
    ini.writeString(section, QStringLiteral("State"), QStringLiteral("Normal"));
    const QRect g = window->geometry();
    ini.writeInteger(section, QStringLiteral("Top"), g.top());
    ini.writeInteger(section, QStringLiteral("Left"), g.left());
    if (sizeable) {
        ini.writeInteger(section, QStringLiteral("Height"), g.height());
        ini.writeInteger(section, QStringLiteral("Width"), g.width());
    }
}

static int centred(int screen, int size)
{
    return int(std::lround((screen - size) / 2.0));
}

StoredPlacement placementFor(const TinifilePlus &ini, const QString &section, QSize screen, QSize designed,
                             int defaultWidth, int defaultHeight, bool sizeable)
{
    StoredPlacement p;
    if (ini.readString(section, QStringLiteral("State"), QStringLiteral("Normal")) != QLatin1String("Normal")) {
        p.maximised = true;
        return p;
    }
    QSize size = designed;
    if (sizeable)
        size = QSize(ini.readInteger(section, QStringLiteral("Width"), defaultWidth),
                     ini.readInteger(section, QStringLiteral("Height"), defaultHeight));
    int top = ini.readInteger(section, QStringLiteral("Top"), centred(screen.height(), size.height()));
    int left = ini.readInteger(section, QStringLiteral("Left"), centred(screen.width(), size.width()));
    if (left > screen.width())
        left = centred(screen.width(), size.width());
    if (top > screen.height())
        top = centred(screen.height(), size.height());
    p.geometry = QRect(std::max(left, 0), std::max(top, 0), size.width(), size.height());
    return p;
}

void ReadPositionFix(const TinifilePlus &ini, QWidget *window, int defaultWidth, int defaultHeight, bool sizeable)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1920, 1080);
    const StoredPlacement p = placementFor(ini, window->objectName(), screenSize, window->size(), defaultWidth,
                                           defaultHeight, sizeable);
    if (p.maximised) {
        window->showMaximized();
        return;
    }
    window->showNormal();
    window->setGeometry(p.geometry);
}
