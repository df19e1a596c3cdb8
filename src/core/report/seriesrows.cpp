/*
 * Converts the database's date texts to seconds since 1970 and back, without any time zone, and
 * produces the text of column `d`. parseTime and fromDateTime both count days through
 * daysFromCivil, and toDateTime reverses them. kInvalidTime marks an unreadable time and ends as
 * an invalid QDateTime and an empty text.
 */
#include "core/report/seriesrows.h"

#include "core/app/formats.h"
#include "core/report/reportsettings.h"

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
static qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day last; January 1970 therefore belongs
    // to 1969.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: -1 falls in era -1, not 0.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + qint64(doe) - 719468;
}

static bool digits(const char *p, int n, int *out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    *out = v;
    return true;
}

qint64 SeriesRows::parseTime(const char *s, int n)
{
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (!s || n < 10 || !digits(s, 4, &y) || s[4] != '-' || !digits(s + 5, 2, &mo) || s[7] != '-'
        || !digits(s + 8, 2, &d))
        return kInvalidTime;
    // Only lengths 10 and 19 pass, so a time without seconds is refused.
    if (n != 10) {
        if (n != 19 || (s[10] != ' ' && s[10] != 'T') || !digits(s + 11, 2, &h) || s[13] != ':'
            || !digits(s + 14, 2, &mi) || s[16] != ':' || !digits(s + 17, 2, &se))
            return kInvalidTime;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59)
        return kInvalidTime;
    return daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + se;
}

QDateTime SeriesRows::toDateTime(qint64 t)
{
    if (t == kInvalidTime)
        return QDateTime();
    // Read as UTC, the fields equal the stored wall-clock ones; a local zone would shift them.
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
}

qint64 SeriesRows::fromDateTime(const QDateTime &dt)
{
    // Wall-clock fields only: the zone of dt plays no part.
    return daysFromCivil(dt.date().year(), unsigned(dt.date().month()), unsigned(dt.date().day())) * 86400
           + dt.time().msecsSinceStartOfDay() / 1000;
}

QString SeriesRows::dText(int row) const
{
    const QDateTime dt = date(row);
    if (!dt.isValid())
        return QString();
    if (!grouped())
        return dt.toString(Formats::dateTimeFormat());
    // The group key is not kept with the row but rebuilt from its time in the period's format.
    switch (m_period) {
    case ReportSettings::Hour:
        return dt.toString(Formats::hourFormat());
    case ReportSettings::Minute:
        return dt.toString(Formats::minuteFormat());
    default:
        return dt.toString(Formats::dateFormat());
    }
}
