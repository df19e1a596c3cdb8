#pragma once
#include "core/report/excursions.h"

#include <QChar>
#include <QStringList>

struct seriestable;

namespace report {

// A channel's minimum, maximum, average and sum as texts, the one form in which every output
// shows them. Minimum and maximum are stored values: the shortest text that reads back as the
// same value. Average and sum come out of arithmetic whose last digits are rounding noise: they
// are rounded to the report's decimals. All four are empty for a channel without rows, and "-"
// for a channel whose rows hold no value (every one NULL).
QStringList statisticsFigures(const seriestable &series, int decimals, QChar mark);

// The lines of a channel's statistics box: count, minimum, maximum, average and sum. A channel
// without rows has its count line and four empty lines. The box, the printed table heading and
// the PDF report all show these same texts.
QStringList statisticsLines(const seriestable &series, int decimals, QChar mark);

// The mean kinetic temperature in °C with two decimals (as the average is written when that
// would take more digits than a double holds), without the unit; "-" when there is none.
QString mktText(const ExcursionFigures &figures, QChar mark);

// The lines after them for an audit: time beyond each shown threshold, the number of excursions
// and the longest one (only when a threshold is shown), and the mean kinetic temperature of a
// channel in °C. None for a channel without rows.
QStringList excursionLines(const seriestable &series, const ExcursionFigures &figures, const ExcursionLimits &limits,
                           QChar mark);

} // namespace report
