#pragma once
#include <QString>

// Writes a font map for libwmf's wmf2svg into dir and returns its path. The reader maps every
// face to one of the standard PostScript names and needs a font file for each of them; the map
// names the machine's fonts that fontconfig chooses for them.
QString writeFontMap(const QString &dir);
