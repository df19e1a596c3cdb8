/*
 * Fills channel rows either from an ini file or from a flat list of texts. The caller sizes the
 * rows beforehand, and that size decides how many channels are read. Both ways strip control
 * characters and pass units through unitText().
 */
#include "core/logfile/channelnamesfile.h"

#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"

// The match is case-sensitive: "Nazwy.ini" selects the English keys.
bool ChannelNamesFile::usesPolishKeys(const QString &namesFileName)
{
    return namesFileName.contains(QLatin1String("nazwy"));
}

// Only the first asterisk becomes a degree sign, so "*C" turns into "°C".
QString ChannelNamesFile::unitText(const QString &unit)
{
    QString u = TextUtils::withoutControlChars(unit);
    const qsizetype star = u.indexOf(QLatin1Char('*'));
    if (star >= 0)
        u[star] = QChar(0x00B0);
    return u;
}

// The second row reads section "Kan2" or "Chan2" and falls back to "Ch2" and "-". The result is
// the device's NetBIOS name, empty when missing.
QString ChannelNamesFile::fillRows(const QString &path, const QString &namesFileName, ChannelGridRows &rows)
{
    const bool polish = usesPolishKeys(namesFileName);
    const QString sectionPrefix = polish ? QStringLiteral("Kan") : QStringLiteral("Chan");
    const QString nameKey = polish ? QStringLiteral("Nazwa") : QStringLiteral("Name");
    const QString unitKey = polish ? QStringLiteral("Jednostka") : QStringLiteral("Unit");
    const TinifilePlus ini(path);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString n = QString::number(i + 1);
        const QString section = sectionPrefix + n;
        rows[i].number = n;
        // Names from a file or a logger lose their control characters before anything shows them.
        rows[i].name = TextUtils::withoutControlChars(ini.readString(section, nameKey, QStringLiteral("Ch") + n));
        rows[i].unit = unitText(ini.readString(section, unitKey, QStringLiteral("-")));
    }
    return TextUtils::withoutControlChars(
        ini.readString(QStringLiteral("Ethernet"), QStringLiteral("NetBIOSName"), QString()));
}

bool ChannelNamesFile::fillFromNames(const QStringList &texts, ChannelGridRows &rows)
{
    const qsizetype n = rows.size();
    // Names and units alternate, and one further text must follow: 8 rows need 17. A shorter list
    // leaves the rows untouched.
    if (texts.size() < 2 * n + 1)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        rows[i].number = QString::number(i + 1);
        rows[i].name = TextUtils::withoutControlChars(texts.at(2 * i));
        rows[i].unit = unitText(texts.at(2 * i + 1));
    }
    return true;
}
