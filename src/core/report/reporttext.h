#pragma once
#include "core/app/formats.h"

#include <QString>

#include <cstring>

// The number formats the report shows and exports (dates follow Formats::dateTime).
namespace ReportText {
// Formats::formatGeneral: up to 15 significant digits, no trailing zeros, with the given mark.
QString general(double value, QChar mark);
// The same text as Latin-1 bytes into out (at least kGeneralMax bytes); returns the length.
constexpr int kGeneralMax = Formats::GeneralMax;
int appendGeneral(double value, char mark, char *out);
// Fixed notation rounded to the given decimals when the integer digits and the decimals fit
// the 15 significant digits a double holds; otherwise 7 significant digits in exponent notation.
// Never shows a digit that the rounding did not produce.
QString fixed7(double value, int decimals, QChar mark);
// A value mark on the chart: "#.#" for the first series (one optional decimal, no leading
// zero, nothing for zero), up to three decimals otherwise.
QString chartMark(double v, bool firstSeries, QChar mark);
} // namespace ReportText
