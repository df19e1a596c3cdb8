#include "core/report/statisticstext.h"

#include "core/app/formats.h"
#include "core/report/reportrun.h"
#include "core/report/reporttext.h"
#include "core/report/reporttexts.h"

#include <QCoreApplication>

#include <charconv>

namespace report {

namespace {

// The shortest text that reads back as the same double.
QString shortest(double value, QChar mark)
{
    char buf[32];
    // Without a precision argument std::to_chars picks the fewest digits that restore the value,
    // so 0.1 stays 0.1. Such a text has at most 24 characters, and the buffer holds 32.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf)).replace(QLatin1Char('.'), mark);
}

bool holdsAValue(const seriestable &r)
{
    // A grouped row is NULL only when every value of its group is: the rows hold a value exactly
    // when the raw values of the range do.
    if (!r.Q)
        return false;
    for (int i = 0; i < r.Q->size(); ++i)
        if (!r.Q->isNull(i))
            return true;
    return false;
}

} // namespace

// The list has four entries in every case, so callers can index it without checking its size. The
// row count is tested first because a channel without rows also holds no value, yet must give
// empty texts instead of dashes.
QStringList statisticsFigures(const seriestable &r, int decimals, QChar mark)
{
    if (r.c < 1)
        return {QString(), QString(), QString(), QString()};
    if (!holdsAValue(r))
        return QStringList(4, QStringLiteral("-"));
    return {shortest(r.ymin, mark), shortest(r.ymax, mark), ReportText::fixed7(r.yavg, decimals, mark),
            ReportText::fixed7(r.ysum, decimals, mark)};
}

QStringList statisticsLines(const seriestable &r, int decimals, QChar mark)
{
    const QString sep = QStringLiteral(": ");
    QStringList lines{Texts::tr("Ilość pomiarów") + sep + QString::number(r.c)};
    if (r.c < 1)
        return lines << QString() << QString() << QString() << QString();
    const QStringList f = statisticsFigures(r, decimals, mark);
    return lines << Texts::tr("Minimum") + sep + f[0] << Texts::tr("Maksimum") + sep + f[1]
                 << Texts::tr("Średnia") + sep + f[2]
                 << /*: The sum of the values in the period */ Texts::tr("Suma") + sep + f[3];
}

QString mktText(const ExcursionFigures &f, QChar mark)
{
    return f.mkt ? ReportText::fixed7(*f.mkt, 2, mark) : QStringLiteral("-");
}

QStringList excursionLines(const seriestable &r, const ExcursionFigures &f, const ExcursionLimits &limits, QChar mark)
{
    QStringList lines;
    if (r.c < 1)
        return lines;
    const QString sep = QStringLiteral(": ");
    if (f.limitsShown) {
        // The figures below mean something only with the limits they were counted against.
        QStringList named;
        const QString unit = r.channel.munit.isEmpty() ? QString() : QLatin1Char(' ') + r.channel.munit;
        if (limits.lower)
            //: The lower threshold in "Thresholds: lower 2 °C, upper 8 °C".
            named << Texts::tr("dolny") + QLatin1Char(' ') + shortest(*limits.lower, mark) + unit;
        if (limits.upper)
            //: The upper threshold in "Thresholds: lower 2 °C, upper 8 °C".
            named << Texts::tr("górny") + QLatin1Char(' ') + shortest(*limits.upper, mark) + unit;
        if (!named.isEmpty())
            //: The limits the excursion figures of a report were counted against.
            //: Line of the statistics: the alarm thresholds of the channel
            lines << Texts::tr("Progi") + sep + named.join(QStringLiteral(", "));
        if (limits.upper)
            lines << Texts::tr("Czas powyżej progu górnego") + sep + ExcursionFigures::durationText(f.secondsAbove);
        if (limits.lower)
            lines << Texts::tr("Czas poniżej progu dolnego") + sep + ExcursionFigures::durationText(f.secondsBelow);
        lines << Texts::tr("Liczba przekroczeń") + sep + QString::number(f.count);
        if (f.longestSide == ExcursionSide::None)
            lines << Texts::tr("Najdłuższe przekroczenie") + sep
                         + /*: No excursion beyond the thresholds in the period */ Texts::tr("brak");
        else
            lines << Texts::tr("Najdłuższe przekroczenie") + sep + ExcursionFigures::durationText(f.longestSeconds())
                         + QStringLiteral(" (")
                         //: The longest excursion lay above the upper threshold
                         + (f.longestSide == ExcursionSide::Above
                                ? Texts::tr("powyżej")
                                : /*: The longest excursion lay below the lower threshold */ Texts::tr("poniżej"))
                         + QStringLiteral(", ") + Formats::dateTime(SeriesRows::toDateTime(f.longestStart))
                         + QStringLiteral(" – ") + Formats::dateTime(SeriesRows::toDateTime(f.longestEnd))
                         + QLatin1Char(')');
    }
    if (f.mkt)
        lines << Texts::tr("Średnia temperatura kinetyczna (MKT)") + sep + mktText(f, mark) + QStringLiteral(" °C");
    return lines;
}

} // namespace report
