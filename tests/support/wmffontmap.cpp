/*
 * Asks fc-match for the font file of each style and writes one "/Name (file) ;" line per
 * PostScript name into a file called Fontmap. An existing Fontmap in the folder is overwritten.
 */
#include "support/wmffontmap.h"

#include <QFile>
#include <QProcess>

QString writeFontMap(const QString &dir)
{
    auto fontFile = [](const QString &pattern) {
        QProcess fc;
        fc.start("fc-match", {"--format=%{file}", pattern});
        fc.waitForFinished();
        return QString::fromLocal8Bit(fc.readAllStandardOutput());
    };
    // Each name needs a file of its own: the reader does not load one file for two names.
    struct Style
    {
        const char *suffix, *fc;
    };
    const Style styles[] = {{"", ""}, {"-Bold", ":bold"}, {"-Oblique", ":italic"}, {"-BoldOblique", ":bold:italic"}};
    // Times needs a list of its own: its plain face has the suffix -Roman, and its slanted faces
    // are called Italic, not Oblique. So "serif:bold" supplies the file for /Times-Bold.
    const Style times[] = {{"-Roman", ""}, {"-Bold", ":bold"}, {"-Italic", ":italic"}, {"-BoldItalic", ":bold:italic"}};
    QByteArray map;
    for (const Style &s : styles) {
        map += QString("/Helvetica%1 (%2) ;\n").arg(s.suffix, fontFile(QString("sans") + s.fc)).toUtf8();
        map += QString("/Courier%1 (%2) ;\n").arg(s.suffix, fontFile(QString("monospace") + s.fc)).toUtf8();
    }
    for (const Style &s : times)
        map += QString("/Times%1 (%2) ;\n").arg(s.suffix, fontFile(QString("serif") + s.fc)).toUtf8();
    map += QString("/Symbol (%1) ;\n/ZapfDingbats (%1) ;\n").arg(fontFile("sans:light")).toUtf8();
    QFile f(dir + "/Fontmap");
    f.open(QIODevice::WriteOnly);
    f.write(map);
    return f.fileName();
}
