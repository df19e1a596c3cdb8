#pragma once
#include <QRect>
#include <QSize>

class QWidget;
class TinifilePlus;

// Stores and restores a window's state, position and size under the section named after the
// window (its objectName). A maximised window stores only "State" = "Max".
void SavePosition(TinifilePlus &ini, QWidget *window, bool sizeable = true);
void ReadPositionFix(const TinifilePlus &ini, QWidget *window, int defaultWidth, int defaultHeight,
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
