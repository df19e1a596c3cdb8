/*
 * Turns the text fields of one log line into a tmeasrec and holds the number, date and time
 * readers used for it. Two overloads of ReadFromLst just pass their views to the pointer overload,
 * which reads the common fields and then branches on the event number it has read. The static
 * readers return false on failure and leave their output untouched, so a bad field costs an error
 * mark and not the rest of the line. Dates are a double counting days, which toDays and fromDays
 * convert.
 */
#include "core/logfile/tmeasrec.h"

#include <QDate>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr qint64 kJulianDayOf18991230 = 2415019; // QDate(1899, 12, 30).toJulianDay()

// Strips only the space character: a tab stays in the view and makes the readers fail. A view of
// nothing but blanks comes back empty, because the second loop stops at b.
inline QStringView trimBlanks(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.sliced(b, e - b);
}

inline bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads 1..maxDigits decimal digits at pos.
inline bool readDigits(QStringView t, qsizetype &pos, int maxDigits, int &value)
{
    value = 0;
    int count = 0;
    while (pos < t.size() && isDigit(t[pos].unicode())) {
        // A digit too many fails the whole read, so a five-digit year is refused. pos and value
        // are then half done, which is why callers give up on false.
        if (++count > maxDigits)
            return false;
        value = value * 10 + (t[pos].unicode() - u'0');
        ++pos;
    }
    return count > 0;
}

// Copies a view into a string that is reused record after record, without a new allocation
// once the string is wide enough.
inline void assignView(QString &target, QStringView source)
{
    target.resize(source.size());
    if (!source.isEmpty())
        std::copy(source.begin(), source.end(), target.data());
}

} // namespace

bool tmeasrec::parseInt64(QStringView text, qint64 &out)
{
    const QStringView t = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    if (i >= t.size())
        return false;
    // Accumulate as a negative number so that the most negative value fits.
    qint64 acc = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (!isDigit(c))
            return false;
        const int d = c - u'0';
        // Tests acc * 10 - d against the lowest value without computing it, as signed overflow is
        // undefined. Division truncates towards zero, which rounds this negative bound up to the
        // last acc that still fits: with acc at -922337203685477580 the digit 8 passes and 9 is
        // refused.
        if (acc < (lowest + d) / 10)
            return false;
        acc = acc * 10 - d;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 fails here while
        // -9223372036854775808 is read.
        if (acc == lowest)
            return false;
        acc = -acc;
    }
    out = acc;
    return true;
}

bool tmeasrec::parseInt32(QStringView text, int &out)
{
    qint64 v = 0;
    if (!parseInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = int(v);
    return true;
}

bool tmeasrec::parseDecimal(QStringView text, QChar mark, double &out)
{
    const QStringView t = trimBlanks(text);
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // One pass checks the shape and gathers the digits; a number of at most 15 digits and a
    // small power of ten is converted exactly with one multiplication or division, anything
    // else by the library's locale-free conversion.
    quint64 mantissa = 0;
    int digits = 0;
    int fractionDigits = 0;
    const qsizetype mantissaStart = i;
    while (i < n && isDigit(t[i].unicode())) {
        // Nineteen digits fit in 64 unsigned bits. Later ones are only counted, which is enough
        // because a mantissa of more than 15 digits is not used: the slow path rereads the text.
        if (digits < 19)
            mantissa = mantissa * 10 + (t[i].unicode() - u'0');
        ++digits;
        ++i;
    }
    const qsizetype markPos = i;
    if (i < n && t[i] == mark) {
        ++i;
        while (i < n && isDigit(t[i].unicode())) {
            if (digits < 19)
                mantissa = mantissa * 10 + (t[i].unicode() - u'0');
            ++digits;
            ++fractionDigits;
            ++i;
        }
    }
    // Digits may stand on just one side of the mark, so "12," and ",5" pass, but a lone mark or
    // sign does not.
    if (digits == 0)
        return false;
    const qsizetype mantissaEnd = i;
    int exponent = 0;
    bool exponentNegative = false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            exponentNegative = t[i] == u'-';
            ++i;
        }
        const qsizetype expStart = i;
        while (i < n && isDigit(t[i].unicode())) {
            // Stops growing at six digits, so a long exponent cannot overflow int.
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i].unicode() - u'0');
            ++i;
        }
        if (i == expStart)
            return false;
    }
    if (i != n)
        return false;

    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The fraction digits shift the exponent: "12,50e1" gathers 1250 with two fraction digits, so
    // power is 1 - 2 = -1 and the result 1250 / 10 = 125.
    const int power = (exponentNegative ? -exponent : exponent) - fractionDigits;
    double v = 0.0;
    if (digits <= 15 && power >= -22 && power <= 22) {
        v = power < 0 ? double(mantissa) / kPowers[-power] : double(mantissa) * kPowers[power];
    } else {
        std::string buf;
        buf.reserve(size_t(n - mantissaStart));
        // std::from_chars accepts only a point as the mark and no leading plus, so the mark is
        // replaced and the sign left out. Without a mark, markPos equals mantissaEnd and nothing
        // is replaced.
        for (qsizetype k = mantissaStart; k < mantissaEnd; ++k)
            buf.push_back(k == markPos ? '.' : char(t[k].unicode()));
        if (mantissaEnd < n) {
            buf.push_back('e');
            buf.push_back(exponentNegative ? '-' : '+');
            buf += std::to_string(exponent);
        }
        const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general);
        if (res.ec != std::errc() || res.ptr != buf.data() + buf.size())
            return false;
    }
    if (!std::isfinite(v))
        return false;
    out = negative ? -v : v;
    return true;
}

bool tmeasrec::parseDate(QStringView text, double &days)
{
    const QStringView t = trimBlanks(text);
    qsizetype p = 0;
    int y = 0, m = 0, d = 0;
    if (!readDigits(t, p, 4, y) || p >= t.size() || t[p] != u'-')
        return false;
    ++p;
    if (!readDigits(t, p, 2, m) || p >= t.size() || t[p] != u'-')
        return false;
    ++p;
    if (!readDigits(t, p, 2, d) || p != t.size())
        return false;
    const QDate date(y, m, d);
    if (!date.isValid() || y < 1)
        return false;
    // 1899-12-30 gives 0 and 1900-01-01 gives 2.
    days = double(date.toJulianDay() - kJulianDayOf18991230);
    return true;
}

bool tmeasrec::parseTime(QStringView text, double &dayFraction)
{
    const QStringView t = trimBlanks(text);
    qsizetype p = 0;
    int h = 0, m = 0, s = 0, ms = 0;
    if (!readDigits(t, p, 2, h) || p >= t.size() || t[p] != u':')
        return false;
    ++p;
    if (!readDigits(t, p, 2, m))
        return false;
    if (p < t.size()) {
        if (t[p] != u':')
            return false;
        ++p;
        if (!readDigits(t, p, 2, s))
            return false;
        if (p < t.size()) {
            if (t[p] != u'.')
                return false;
            ++p;
            if (!readDigits(t, p, 3, ms) || p != t.size())
                return false;
        }
    }
    // Two digits let 24:00 or a second of 60 through the shape check, so the ranges are tested
    // here. 18:00 then gives 64800000 / 86400000 = 0.75.
    if (h > 23 || m > 59 || s > 59)
        return false;
    dayFraction = ((h * 3600.0 + m * 60.0 + s) * 1000.0 + ms) / 86400000.0;
    return true;
}

double tmeasrec::toDays(const QDateTime &dt)
{
    const QTime t = dt.time();
    return double(dt.date().toJulianDay() - kJulianDayOf18991230) + t.msecsSinceStartOfDay() / 86400000.0;
}

QDateTime tmeasrec::fromDays(double days)
{
    // Rounding down keeps the time of day positive before the base date: -0.25 splits into day -1
    // and 0.75, which is 1899-12-29 18:00.
    const double whole = std::floor(days);
    qint64 ms = qint64(std::llround((days - whole) * 86400000.0));
    qint64 jd = qint64(whole) + kJulianDayOf18991230;
    // Rounding to whole milliseconds can reach a full day, which QTime cannot hold; it becomes
    // midnight of the next day.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++jd;
    }
    return QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime tmeasrec::dateTime() const
{
    return fromDays(date);
}

void tmeasrec::ReadFromLst(const RecordFields &fields)
{
    ReadFromLst(fields.data(), fields.size());
}

void tmeasrec::ReadFromLst(const QStringList &fields)
{
    QVarLengthArray<QStringView, 32> views;
    views.reserve(fields.size());
    for (const QString &f : fields)
        views.append(QStringView(f));
    ReadFromLst(views.constData(), views.size());
}

void tmeasrec::ReadFromLst(const QStringView *f, qsizetype n)
{
    Error.clear();
    // Further down f[5] and f[n - 1] are read unchecked, so six fields are the minimum. A shorter
    // line changes nothing but Error.
    if (n < 6) {
        Error = QStringLiteral("File");
        return;
    }

    qint64 number = 0;
    if (parseInt64(f[0], number))
        nr = number;
    else
        Error += QLatin1String("Nr");

    double day = 0.0, fraction = 0.0;
    const bool dateOk = parseDate(f[1], day);
    const bool timeOk = parseTime(f[2], fraction);
    // Both parts must be readable; one bad part leaves the previous date whole and gives a single
    // mark.
    if (dateOk && timeOk)
        date = day + fraction;
    else
        Error += QLatin1String("Data");

    event = -1;
    int ev = 0;
    if (parseInt32(f[3], ev))
        event = ev;
    else
        Error += QLatin1String("Event");

    nrofvalue = 0;
    assignView(checksum, f[n - 1]);

    if (event == 4) {
        int id = 0;
        const bool ok = parseInt32(f[5], id);
        if (!ok)
            Error += QLatin1String("Id");
        // An unreadable number is stored as -1, so the previous line's does not linger. With an
        // empty val nothing is stored, though Error still gets its mark.
        if (!val.isEmpty())
            val[0].value = ok ? double(id) : -1.0;
    } else if (event == 5) {
        // Four leading fields and the closing checksum carry no channel value: of 8 fields, f[4]
        // to f[6] are values and nrofvalue is 3. Elements of val past that keep the previous
        // line's value and enable flag, so nrofvalue has to bound any reading of them.
        nrofvalue = int(n - 5);
        const qsizetype stored = std::min<qsizetype>(n - 5, val.size());
        rvaltab *v = val.data();
        for (qsizetype i = 0; i < stored; ++i) {
            const QStringView t = f[i + 4];
            v[i].enable = false;
            if (t.isEmpty() || t == u"31999" || t == u"3199,9")
                continue;
            // The comma is tried first; "1.5" stops at the point, fails and is read by the second
            // call.
            double d = 0.0;
            // A comma or a point as the decimal mark, never the process locale's.
            if (parseDecimal(t, QLatin1Char(','), d) || parseDecimal(t, QLatin1Char('.'), d)) {
                v[i].value = d;
                v[i].enable = true;
                continue;
            }
            Error += QLatin1String("Meas");
            Error += QString::number(i + 1);
            Error += QLatin1Char(' ');
        }
    } else if (event == 6) {
        assignView(info, f[4]);
    }
}
