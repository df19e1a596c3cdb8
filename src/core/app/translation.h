#pragma once
#include <QString>

// Selects the catalogue of a language for every translated text. Polish is the source
// language; any other code loads "translations/kelvara_<code>.qm" of the program folder
// (a code without a catalogue leaves texts unchanged), together with Qt's own catalogue
// for the standard dialog buttons.
namespace Translation {
bool select(const QString &language, const QString &programFolder);
QString current();
} // namespace Translation
