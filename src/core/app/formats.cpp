#include "core/app/formats.h"

#include <QLocale>

#include <cmath>

QChar Formats::s_mark;
bool Formats::s_markSet = false;

QChar Formats::systemDecimalMark()
{
    const QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QLatin1Char('.') : p.front();
}

QChar Formats::decimalMark()
{
    return s_markSet ? s_mark : systemDecimalMark();
}

void Formats::setDecimalMark(QChar mark)
{
    s_mark = mark;
    s_markSet = true;
}

void Formats::applyDatabaseRule()
{
    if (decimalMark() == QLatin1Char('.'))
        setDecimalMark(QLatin1Char(','));
}

QString Formats::formatDateTime(const QDateTime &dt)
{
    return dt.toString(dateTimeFormat());
}

QDateTime Formats::parseDateTime(const QString &text)
{
    return QDateTime::fromString(text.trimmed(), dateTimeFormat());
}

static QString withMark(QString s, QChar mark)
{
    if (mark != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), mark);
    return s;
}

QString Formats::formatFixed(double value, int decimals)
{
    return formatFixed(value, decimals, decimalMark());
}

QString Formats::formatFixed(double value, int decimals, QChar mark)
{
    return withMark(QString::number(value, 'f', decimals), mark);
}

QString Formats::formatGeneral(double value)
{
    return formatGeneral(value, decimalMark());
}

QString Formats::formatGeneral(double value, QChar mark)
{
    return withMark(QString::number(value, 'g', 15), mark);
}

double Formats::parseNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    double d = t.isEmpty() ? 0.0 : t.toDouble(&good);
    if (good && !std::isfinite(d))
        good = false;
    if (ok)
        *ok = good;
    return good ? d : 0.0;
}
