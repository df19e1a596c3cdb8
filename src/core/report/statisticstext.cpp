#include "core/report/statisticstext.h"

#include "core/app/msg.h"
#include "core/report/reportrun.h"
#include "core/report/reporttext.h"

namespace report {

QStringList statisticsLines(const seriestable &r, int decimals, QChar mark)
{
    const QString sep = QStringLiteral(": ");
    QStringList lines{Msg::tr("Ilość pomiarów") + sep + QString::number(r.c)};
    if (r.c < 1)
        return lines << QString() << QString() << QString() << QString();
    return lines << Msg::tr("Minimum") + sep + ReportText::general(r.ymin, mark)
                 << Msg::tr("Maksimum") + sep + ReportText::general(r.ymax, mark)
                 << Msg::tr("Średnia") + sep + ReportText::fixed7(r.yavg, decimals, mark)
                 << Msg::tr("Suma") + sep + ReportText::fixed7(r.ysum, decimals, mark);
}

QStringList excursionLines(const seriestable &r, const ExcursionFigures &f, const ExcursionLimits &limits, QChar mark)
{
    QStringList lines;
    if (r.c < 1)
        return lines;
    const QString sep = QStringLiteral(": ");
    if (f.limitsShown) {
        if (limits.upper)
            lines << Msg::tr("Czas powyżej progu górnego") + sep + ExcursionFigures::durationText(f.secondsAbove);
        if (limits.lower)
            lines << Msg::tr("Czas poniżej progu dolnego") + sep + ExcursionFigures::durationText(f.secondsBelow);
        lines << Msg::tr("Liczba przekroczeń") + sep + QString::number(f.count);
        if (f.longestSide == ExcursionSide::None)
            lines << Msg::tr("Najdłuższe przekroczenie") + sep + Msg::tr("brak");
        else
            lines << Msg::tr("Najdłuższe przekroczenie") + sep + ExcursionFigures::durationText(f.longestSeconds())
                         + QStringLiteral(" (")
                         + (f.longestSide == ExcursionSide::Above ? Msg::tr("powyżej") : Msg::tr("poniżej"))
                         + QStringLiteral(", ") + ReportText::dateTime(SeriesRows::toDateTime(f.longestStart))
                         + QStringLiteral(" – ") + ReportText::dateTime(SeriesRows::toDateTime(f.longestEnd))
                         + QLatin1Char(')');
    }
    if (f.mkt)
        lines << Msg::tr("Średnia temperatura kinetyczna (MKT)") + sep
                     + QString::number(*f.mkt, 'f', 2).replace(QLatin1Char('.'), mark) + QStringLiteral(" °C");
    return lines;
}

} // namespace report
