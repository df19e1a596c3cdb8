/*
 * Turns a device type into channel rows and colours and joins them into one registration.
 * propose() gets its rows from defaultRows() and pairs them by position with the colours passed
 * in, a list of the shape freeColors() returns; a position without a colour falls back to
 * defaultColor(). Colours are plain ints with red in the lowest byte, the value that colorText()
 * writes and parseColorText() reads.
 */
#include "core/logfile/registrationdefaults.h"

#include "core/app/textutils.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/importtexts.h"
#include "core/logfile/ttranslation.h"

#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>

namespace RegistrationDefaults {

int defaultColor(int channel)
{
    static const int colors[15] = {0x0000FF, 0xFF0000, 0x008000, 0x00FF00, 0xFFFF00, 0x000080, 0x808080, 0x800080,
                                   0xC0DCC0, 0x800000, 0x008080, 0xF0CAA6, 0x808000, 0x00FFFF, 0xFF00FF};
    return channel >= 1 && channel <= 15 ? colors[channel - 1] : 0x0000FF;
}

QList<int> freeColors(int channelCount, const QSet<int> &taken)
{
    QList<int> out;
    QSet<int> used = taken;
    for (int n = 1; n <= channelCount; ++n) {
        int color = defaultColor(n);
        if (used.contains(color)) {
            // -1 means "none found yet": both searches below run until a real colour replaces it.
            color = -1;
            for (int d = 1; d <= 15 && color < 0; ++d)
                if (!used.contains(defaultColor(d)))
                    color = defaultColor(d);
            // Past the fifteen: hues a golden angle apart, dark enough to read on white.
            for (int k = 0; color < 0; ++k) {
                // With nothing taken, channel 16 defaults to red, finds all fifteen used and
                // starts at hue 16 * 137 % 360 = 32. Each further k turns the hue by 53, which
                // shares no factor with 360, so every hue comes up before one repeats.
                const QColor c = QColor::fromHsv((n * 137 + k * 53) % 360, 255, 190);
                const int value = c.red() | (c.green() << 8) | (c.blue() << 16);
                if (!used.contains(value))
                    color = value;
            }
        }
        // Keeps a later channel of the same call from getting this colour again.
        used.insert(color);
        out << color;
    }
    return out;
}

QString colorText(int color)
{
    // The padding keeps leading zeros: 0x008000 gives "$008000", not "$8000".
    return QLatin1Char('$') + QString::number(color & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

int parseColorText(const QString &text, int def)
{
    QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    // "$0000FF" and "255" both read as 255. Empty text, a lone "$" or a number too large for int
    // leaves ok false and gives def.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    return ok ? v : def;
}

ChannelGridRows defaultRows(const QString &deviceType, int channelCount, const QString &devicesXml,
                            const QString &translationFile, const QString &helpLanguage, QStringList *messages,
                            const DeviceDescription *description)
{
    ChannelGridRows rows;
    const std::optional<DeviceDescription> node = description ? std::optional<DeviceDescription>(*description)
                                                              : DeviceTypes::FindDeviceNode(devicesXml, deviceType);
    // Here the description's names alone set the number of rows; channelCount counts only for the
    // placeholders below.
    if (node && !node->hasNamesFile && node->hasChannelNames) {
        int n = 0;
        for (const DeviceChannelName &c : node->channelNames)
            rows << ChannelGridRow{QString::number(++n), TextUtils::withoutControlChars(c.name),
                                   c.hasUnit ? TextUtils::withoutControlChars(c.unit) : QString()};
        if (helpLanguage != QLatin1String("pl")) {
            if (QFileInfo::exists(translationFile)) {
                TTranslation t(translationFile, helpLanguage);
                // After a failure with no messages list, control reaches the second test, where
                // idLang is -1, so the names stay untranslated. A language other than "en" keeps
                // them too, without a message.
                if (!t.failureMessage.isEmpty() && messages)
                    *messages << logfile::Texts::tr("Błąd modułu tłumaczeń") + QLatin1Char(' ') + translationFile;
                else if (t.idLang > 0)
                    for (ChannelGridRow &r : rows)
                        r.name = TextUtils::withoutControlChars(t.Translate(r.name));
            } else if (messages) {
                *messages << logfile::Texts::tr("Brak pliku tłumaczeń") + QLatin1Char(' ') + translationFile;
            }
        }
        return rows;
    }
    for (int n = 1; n <= channelCount; ++n)
        rows << ChannelGridRow{QString::number(n), logfile::Texts::tr("Kanał") + QLatin1Char(' ') + QString::number(n),
                               QString()};
    return rows;
}

ImportPrompts::Registration propose(const QString &deviceType, int channelCount, const QString &devicesXml,
                                    const QString &translationFile, const QString &helpLanguage, QStringList *messages,
                                    const QList<int> &colors)
{
    ImportPrompts::Registration reg;
    reg.deviceName = deviceType;
    const ChannelGridRows rows =
        defaultRows(deviceType, channelCount, devicesXml, translationFile, helpLanguage, messages);
    for (int i = 0; i < rows.size(); ++i)
        reg.channels << ImportPrompts::Channel{rows[i].name, rows[i].unit, colors.value(i, defaultColor(i + 1))};
    return reg;
}

} // namespace RegistrationDefaults
