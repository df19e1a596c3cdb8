#include "ui/keyhints.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

namespace KeyHints {

namespace {
// The hint the action had before a key was added to it.
constexpr const char *PlainHint = "kelvaraPlainToolTip";
} // namespace

void setKeys(QAction *action, const QList<QKeySequence> &keys)
{
    QVariant plain = action->property(PlainHint);
    if (!plain.isValid()) {
        plain = action->toolTip();
        action->setProperty(PlainHint, plain);
    }
    action->setShortcuts(keys);
    const QString hint = plain.toString();
    action->setToolTip(keys.isEmpty() ? hint
                                      : hint + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText)
                                            + QLatin1Char(')'));
}

QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QList<QKeySequence> &extra)
{
    QList<QKeySequence> keys = extra;
    for (const QKeySequence &k : QKeySequence::keyBindings(key))
        if (!keys.contains(k))
            keys.append(k);
    return keys;
}

void reachableByTab(QToolBar *bar)
{
    // A bar inside a page cannot be dragged anywhere: no handle, and its width goes to buttons.
    bar->setMovable(false);
    for (QAction *a : bar->actions())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            button->setFocusPolicy(Qt::TabFocus);
}

} // namespace KeyHints
