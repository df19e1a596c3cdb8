#pragma once
#include <QChar>
#include <QStringList>

struct seriestable;

namespace report {

// The lines of a channel's statistics box: count, minimum, maximum, average and sum. A channel
// without rows has its count line and four empty lines. The box, the printed table heading and
// the PDF report all show these same texts.
QStringList statisticsLines(const seriestable &series, int decimals, QChar mark);

} // namespace report
