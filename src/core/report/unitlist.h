#pragma once
#include <QString>
#include <QStringList>

// The unit labels of the chart's "Jednostka" list, kept in the data folder's "desc.txt".
namespace UnitList {
// Adds a label that is not empty and not yet listed, and then writes the whole list to
// "desc.txt" in the data folder, one label per line. Returns true when the label was added.
// Throws std::runtime_error when the file cannot be written (the list keeps the label).
bool addIfNew(QStringList &list, const QString &label, const QString &dataFolder);
} // namespace UnitList
