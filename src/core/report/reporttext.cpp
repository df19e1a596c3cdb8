#include "core/report/reporttext.h"

#include <cmath>

int ReportText::appendGeneral(double value, char mark, char *out)
{
    return Formats::appendGeneral(value, mark, out);
}

QString ReportText::general(double value, QChar mark)
{
    return Formats::formatGeneral(value, mark);
}

QString ReportText::fixed7(double value, int decimals, QChar mark)
{
    if (!std::isfinite(value))
        return Formats::withDecimalMark(QString::number(value), mark);
    decimals = qBound(0, decimals, 15);
    const double magnitude = std::fabs(value);
    const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    if (integerDigits + decimals <= 15) {
        // Every digit shown is a digit of the value: rounded to the decimals, never padded.
        QString text = QString::number(value, 'f', decimals);
        if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
            text.remove(0, 1); // a value that rounds to zero has no sign
        return Formats::withDecimalMark(text, mark);
    }
    // Too long for a double's digits: seven significant digits in exponent notation.
    return Formats::withDecimalMark(QString::number(value, 'E', 6), mark);
}

QString ReportText::chartMark(double v, bool firstSeries, QChar mark)
{
    if (firstSeries) {
        // "#.#": one optional decimal, no leading zero, nothing for zero.
        QString s = QString::number(v, 'f', 1);
        if (s.endsWith(QLatin1String(".0")))
            s.chop(2);
        if (s.startsWith(QLatin1String("0.")))
            s.remove(0, 1);
        else if (s.startsWith(QLatin1String("-0.")))
            s.remove(1, 1);
        if (s == QLatin1String("0") || s == QLatin1String("-0"))
            s.clear();
        return s.replace(QLatin1Char('.'), mark);
    }
    QString s = QString::number(v, 'f', 3);
    // The test for a dot ends the trimming at the integer part: 100.000 becomes 100, not 1.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s.replace(QLatin1Char('.'), mark);
}
