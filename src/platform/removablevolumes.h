#pragma once
#include <QStringList>

// The mounted removable volumes of this system (USB sticks, memory cards, a logger's storage
// plugged in as a drive), as the root folders they are mounted on, in a stable order.
namespace RemovableVolumes {
QStringList roots();
}
