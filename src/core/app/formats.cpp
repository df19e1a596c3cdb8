/*
 * Writes dates and numbers as a person reads them and parses them back. Overloads without a
 * language or mark take them from the catalogue in use and from a mark shared by the whole
 * process. Numbers are first built with a point, and the mark replaces it last. Input goes the
 * other way, with commas turned into points before conversion.
 */
#include "core/app/formats.h"

#include "core/app/translation.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>

QChar Formats::s_mark;
bool Formats::s_markSet = false;

QChar Formats::systemDecimalMark()
{
    const QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.front();
}

QChar Formats::decimalMark()
{
    // Until a mark is set, each call asks the catalogue again and so follows a language change;
    // once set, the mark stays until the next set.
    return s_markSet ? s_mark : numberMark(language());
}

void Formats::setDecimalMark(QChar mark)
{
    s_mark = mark;
    s_markSet = true;
}

void Formats::useLanguageDecimalMark()
{
    setDecimalMark(numberMark(language()));
}

Language Formats::languageOf(const QString &code)
{
    return code == QLatin1String("pl") ? Language::Polish : Language::English;
}

Language Formats::language()
{
    return languageOf(Translation::current());
}

QChar Formats::numberMark(Language language)
{
    return language == Language::Polish ? QLatin1Char(',') : QLatin1Char('.');
}

QString Formats::date(const QDate &d, Language language)
{
    return d.toString(language == Language::Polish ? polishDateFormat() : dateFormat());
}

QString Formats::dateTime(const QDateTime &dt, Language language)
{
    // Without this check an invalid value would come out as a lone blank.
    if (!dt.isValid())
        return QString();
    return date(dt.date(), language) + QLatin1Char(' ') + dt.time().toString(timeFormat());
}

QString Formats::periodText(QStringView key, Language language)
{
    static constexpr char kPattern[] = "9999-99-99 99:99:99";
    const qsizetype n = key.size();
    // The accepted lengths are the pattern cut after the day, hour, minute or second.
    if (n != 10 && n != 13 && n != 16 && n != 19)
        return key.toString();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = key[i].unicode();
        // Only the shape is checked, so "2024-13-45" passes and is rearranged like a real date.
        if (kPattern[i] == '9' ? (c < u'0' || c > u'9') : c != char16_t(kPattern[i]))
            return key.toString();
    }
    QString text;
    text.reserve(19);
    if (language == Language::Polish)
        text.append(key.mid(8, 2))
            .append(QLatin1Char('.'))
            .append(key.mid(5, 2))
            .append(QLatin1Char('.'))
            .append(key.first(4));
    else
        text.append(key.first(10));
    if (n == 10)
        return text;
    // The tail keeps its leading blank: "2024-03-05 14" becomes "05.03.2024 14:00" in Polish.
    text.append(key.mid(10));
    if (n == 13)
        text.append(QLatin1String(":00"));
    return text;
}

QString Formats::formatDateTime(const QDateTime &dt)
{
    return dt.toString(dateTimeFormat());
}

QDateTime Formats::parseDateTime(const QString &text)
{
    return QDateTime::fromString(text.trimmed(), dateTimeFormat());
}

QString Formats::withDecimalMark(QString text, QChar mark)
{
    // Replaces every point, so the text must hold a single number.
    if (mark != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), mark);
    return text;
}

QString Formats::formatFixed(double value, int decimals)
{
    return formatFixed(value, decimals, decimalMark());
}

QString Formats::formatFixed(double value, int decimals, QChar mark)
{
    return withDecimalMark(QString::number(value, 'f', decimals), mark);
}

QString Formats::formatGeneral(double value)
{
    return formatGeneral(value, decimalMark());
}

QString Formats::formatGeneral(double value, QChar mark)
{
    char text[GeneralMax];
    const int n = appendGeneral(value, '.', text);
    return withDecimalMark(QString::fromLatin1(text, n), mark);
}

int Formats::appendGeneral(double value, char mark, char *out)
{
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (std::isinf(value)) {
        std::memcpy(out, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
        return value < 0 ? 4 : 3;
    }
    // A zero has no sign: "-0" in a report or a CSV column reads as a fault, not as a value.
    if (value == 0)
        value = 0;
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". The longest results, such as
    // "-1.23456789012345e-308" with 22 characters, fit GeneralMax, and no terminating null is
    // written.
    const auto r = std::to_chars(out, out + GeneralMax, value, std::chars_format::general, 15);
    const int n = int(r.ptr - out);
    if (mark != '.')
        for (int i = 0; i < n; ++i)
            if (out[i] == '.')
                out[i] = mark;
    return n;
}

double Formats::parseNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // Thousands separators are not understood: "1,234" reads as 1.234, while "1,234.5" becomes
    // "1.234.5" and fails.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    double d = t.isEmpty() ? 0.0 : t.toDouble(&good);
    if (good && !std::isfinite(d))
        good = false;
    if (ok)
        *ok = good;
    // Failure also returns 0.0, so only ok tells it from a real zero.
    return good ? d : 0.0;
}
