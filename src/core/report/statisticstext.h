#pragma once
#include <QChar>
#include <QStringList>
#include "core/report/excursions.h"

struct seriestable;

namespace report {

// The lines of a channel's statistics box: count, minimum, maximum, average and sum. A channel
// without rows has its count line and four empty lines. The box, the printed table heading and
// the PDF report all show these same texts.
QStringList statisticsLines(const seriestable &series, int decimals, QChar mark);

// The lines after them for an audit: time beyond each shown threshold, the number of excursions
// and the longest one (only when a threshold is shown), and the mean kinetic temperature of a
// channel in °C. None for a channel without rows.
QStringList excursionLines(const seriestable &series, const ExcursionFigures &figures, const ExcursionLimits &limits,
                           QChar mark);

} // namespace report
