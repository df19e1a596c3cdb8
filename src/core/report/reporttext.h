#pragma once
#include <QDateTime>
#include <QString>

// Texts the report shows and exports: dates in the system's short date and long time format,
// and the number formats of the statistics box.
namespace ReportText {
// Short date and long time of the system; the time is left out when it is exactly midnight.
QString dateTime(const QDateTime &dt);
// Up to 15 significant digits, no trailing zeros, with the given decimal mark.
QString general(double value, QChar mark);
// Fixed notation with the given decimals after rounding to 7 significant digits; values of
// more than 7 integer digits in exponent notation.
QString fixed7(double value, int decimals, QChar mark);
// "yy.MM.dd, HH:mm:ss": the measuring cursor's time.
QString cursorTime(const QDateTime &dt);
} // namespace ReportText
