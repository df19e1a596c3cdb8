/*
 * Stores window positions in an ini section named after the window and restores them so that they
 * fit the current screen. placementFor() turns the stored values into a placement, fittedToArea()
 * shrinks and shifts a rectangle into the available area less the frame, and RestorePosition()
 * applies the result. The widths, heights and positions are those of the window without its frame,
 * so the frame margins are handled separately.
 */
#include "ui/windowposition.h"

#include "core/app/tinifileplus.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

void SavePosition(TinifilePlus &ini, QWidget *window, bool sizeable)
{
    const QString section = window->objectName();
    if (window->isMaximized()) {
        // Only the state is written, so the position and size saved earlier as normal remain in
        // the section.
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
    // Halves are rounded away from zero: 1080 less 601 is 479, which gives 240. A window larger
    // than the screen gives a negative result, which placementFor() raises to 0.
    return int(std::lround((screen - size) / 2.0));
}

StoredPlacement placementFor(const TinifilePlus &ini, const QString &section, QSize screen, QSize designed,
                             int defaultWidth, int defaultHeight, bool sizeable)
{
    StoredPlacement p;
    // A missing state counts as Normal, and any other text counts as maximised. The geometry is
    // then left unset, so callers must test maximised first.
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
    // A position beyond the screen is replaced by the centred one: on a 1920 wide screen, a stored
    // left of 2500 becomes 560 for an 800 wide window. Negative values become 0 below.
    if (left > screen.width())
        left = centred(screen.width(), size.width());
    if (top > screen.height())
        top = centred(screen.height(), size.height());
    p.geometry = QRect(std::max(left, 0), std::max(top, 0), size.width(), size.height());
    return p;
}

QRect fittedToArea(const QRect &geometry, const QRect &area, const QMargins &frame)
{
    const QRect room = area.marginsRemoved(frame);
    const int w = std::max(1, std::min(geometry.width(), room.width()));
    const int h = std::max(1, std::min(geometry.height(), room.height()));
    // QRect::right() is left + width - 1, hence the + 1. With room from x = 2 to 1917, an 800 wide
    // window at 1500 moves to 1118. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow, when the frame leaves no room.
    const int x = std::clamp(geometry.x(), room.left(), std::max(room.left(), room.right() + 1 - w));
    const int y = std::clamp(geometry.y(), room.top(), std::max(room.top(), room.bottom() + 1 - h));
    return QRect(x, y, w, h);
}

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // The fixed size is used only when there is no screen at all.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (window->isVisible() && frame != inner)
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    // Not drawn yet: leave room for a title bar and thin borders, as most window systems add.
    const int border = 2;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border;
    return QMargins(border, title, border, border);
}

void fitOnScreen(QWidget *window)
{
    const QRect fitted = fittedToArea(window->geometry(), availableArea(window), frameMargins(window));
    if (fitted != window->geometry())
        window->setGeometry(fitted);
}

void RestorePosition(const TinifilePlus &ini, QWidget *window, int defaultWidth, int defaultHeight, bool sizeable)
{
    const QRect area = availableArea(window);
    const StoredPlacement p =
        placementFor(ini, window->objectName(), area.size(), window->size(), defaultWidth, defaultHeight, sizeable);
    // A maximised window still gets a normal size that fits, for when it is restored.
    const QRect normal = p.maximised ? QRect(area.topLeft(), QSize(defaultWidth, defaultHeight)) : p.geometry;
    const QRect fitted = fittedToArea(normal, area, frameMargins(window));
    // The maximised state is cleared before the geometry is set and added after it, so that the
    // rectangle is the window's normal one. Masking single bits keeps the other state flags.
    if (window->isMaximized() && !p.maximised)
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->setGeometry(fitted);
    if (p.maximised)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void ReadPositionFix(const TinifilePlus &ini, QWidget *window, int defaultWidth, int defaultHeight, bool sizeable)
{
    // Placing the window before show() lets it appear where it belongs; frameMargins() estimates
    // the frame of a window not yet visible.
    RestorePosition(ini, window, defaultWidth, defaultHeight, sizeable);
    window->show();
}
