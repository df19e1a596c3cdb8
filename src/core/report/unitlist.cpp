/*
 * Empty or repeated labels return before the disk is touched; the comparison is case-sensitive, so
 * "V" and "v" are two labels.
 */
#include "core/report/unitlist.h"

#include <QSaveFile>

#include <stdexcept>

bool UnitList::addIfNew(QStringList &list, const QString &label, const QString &dataFolder)
{
    if (label.isEmpty() || list.contains(label))
        return false;
    list << label;
    QString text;
    for (const QString &l : std::as_const(list))
        text += l + QLatin1Char('\n');
    // Until commit succeeds, the previous file stays as it was.
    QSaveFile f(dataFolder + QStringLiteral("desc.txt"));
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        throw std::runtime_error("cannot write desc.txt");
    return true;
}
