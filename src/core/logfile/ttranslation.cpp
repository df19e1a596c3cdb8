/*
 * Loads a table of text pairs into memory and looks texts up in it. Create() resets all state
 * first, so one object can load again. Translate() searches the pairs without looking at idLang,
 * so the caller has to check the language itself.
 */
#include "core/logfile/ttranslation.h"

#include "core/app/textcodec.h"
#include "core/logfile/linesplitter.h"

#include <QFile>
#include <QFileInfo>

void TTranslation::Create(const QString &path, const QString &language)
{
    rline.clear();
    lines.clear();
    tab.clear();
    size = 0;
    failureMessage.clear();
    idLang = language == QLatin1String("pl") ? 0 : language == QLatin1String("en") ? 1 : -1;
    if (!QFileInfo::exists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        failureMessage = tr("Brak pliku tłumaczeń") + QLatin1Char(' ') + path;
        idLang = -1;
        return;
    }
    lines = TextCodec::decode(f.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // With CRLF line ends, the second field would otherwise keep a trailing carriage return.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        rline = LineSplitter::split(LineSplitter::Mode::Strict, line);
        if (rline.size() == 2)
            tab.append({rline.at(0), rline.at(1)});
    }
    size = int(tab.size());
}

QString TTranslation::Translate(const QString &text) const
{
    for (const auto &pair : tab)
        if (pair.first == text)
            return pair.second;
    return text;
}
