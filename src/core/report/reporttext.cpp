#include "core/report/reporttext.h"

#include <QLocale>
#include <cmath>

static QString longTimeFormat()
{
    // The system's long time format without the zone, which the stored wall-clock times lack.
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

QString ReportText::dateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return QString();
    const QLocale loc = QLocale::system();
    QString text = loc.toString(dt.date(), QLocale::ShortFormat);
    if (dt.time() != QTime(0, 0))
        text += QLatin1Char(' ') + loc.toString(dt.time(), longTimeFormat());
    return text;
}

static QString withMark(QString s, QChar mark)
{
    if (mark != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), mark);
    return s;
}

QString ReportText::general(double value, QChar mark)
{
    return withMark(QString::number(value, 'g', 15), mark);
}

QString ReportText::fixed7(double value, int decimals, QChar mark)
{
    if (!std::isfinite(value))
        return withMark(QString::number(value), mark);
    if (std::fabs(value) >= 1e7)
        return withMark(QString::number(value, 'E', 6), mark);
    // Round to 7 significant digits first, then show the chosen decimals.
    const double rounded = QString::number(value, 'g', 7).toDouble();
    return withMark(QString::number(rounded, 'f', qBound(0, decimals, 18)), mark);
}

QString ReportText::cursorTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yy.MM.dd, HH:mm:ss"));
}
