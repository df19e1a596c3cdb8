#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;
class TinifilePlus;

// Stores and restores a window's state, position and size under the section named after the
// window (its objectName). A maximised window stores only "State" = "Max".
void SavePosition(TinifilePlus &ini, QWidget *window, bool sizeable = true);
// Restores what SavePosition stored (or the centred default size) and shows the window.
// The result is corrected to the screen: a window never opens larger than the screen's
// available area, nor beyond its edges.
void ReadPositionFix(const TinifilePlus &ini, QWidget *window, int defaultWidth, int defaultHeight,
                     bool sizeable = true);
// The same without showing: for a window that is about to be shown for the first time.
void RestorePosition(const TinifilePlus &ini, QWidget *window, int defaultWidth, int defaultHeight,
                     bool sizeable = true);

// The placement rule on its own: stored values (or the centred defaults), a left beyond the
// screen's width or a top beyond its height centred again, negatives made 0.
struct StoredPlacement
{
    bool maximised = false;
    QRect geometry;
};
StoredPlacement placementFor(const TinifilePlus &ini, const QString &section, QSize screen, QSize designed,
                             int defaultWidth, int defaultHeight, bool sizeable);

// A window's rectangle (without its frame) moved and, where needed, shrunk so that the window
// with its frame lies on the area.
QRect fittedToArea(const QRect &geometry, const QRect &area, const QMargins &frame = {});
// The available area of the screen the window is on (the primary screen before it is shown).
QRect availableArea(const QWidget *window);
// The window's frame: as the window system drew it once shown, estimated before.
QMargins frameMargins(const QWidget *window);
// Puts a window on its screen: no larger than the available area and inside it.
void fitOnScreen(QWidget *window);
