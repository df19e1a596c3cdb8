#pragma once
#include <QKeySequence>
#include <QList>

class QAction;
class QToolBar;
class QWidget;

// Keys for the window's actions, shown where the user looks for them: the menus show them by
// themselves, the tool tips get them here.
namespace KeyHints {

// Gives the action its keys (none clears them) and repeats the first one in its tool tip.
void setKeys(QAction *action, const QList<QKeySequence> &keys);
// The platform's keys for a standard key after extra ones that every platform should have
// (F5 for refreshing, whatever the desktop's own choice); the first one is the one shown.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QList<QKeySequence> &extra = {});

// A tool bar's buttons take the focus from Tab, as every other button does; the bar itself
// stays where it is put (no drag handle). Buttons added to the bar later need this call again.
void reachableByTab(QToolBar *bar);

} // namespace KeyHints
