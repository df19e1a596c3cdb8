#pragma once
#include <QChar>
#include <QDateTime>
#include <QString>

// The program's date and number formats. Dates in the database are the text
// "yyyy-MM-dd HH:mm:ss"; numbers shown use the program's decimal mark, which becomes a comma
// when the database is opened on a system whose mark is a point. The windows keep that mark
// here; core code takes the mark as a parameter and never reads it from here. Nothing here
// touches the C or Qt process locale.
class Formats
{
public:
    static QChar decimalMark();
    static void setDecimalMark(QChar mark);
    // The rule applied when the database is opened: a point becomes a comma.
    static void applyDatabaseRule();
    static QChar systemDecimalMark();

    // "yyyy-MM-dd" and "HH:mm:ss", joined by one blank.
    static QString dateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    static QString timeFormat() { return QStringLiteral("HH:mm:ss"); }
    static QString dateTimeFormat() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    static QString formatDateTime(const QDateTime &dt);
    static QDateTime parseDateTime(const QString &text); // invalid when not a database date text

    // Fixed-point with the given number of decimals and the program's mark (or the given one).
    static QString formatFixed(double value, int decimals);
    static QString formatFixed(double value, int decimals, QChar mark);
    // General format with up to 15 significant digits and the program's mark (or the given one).
    static QString formatGeneral(double value);
    static QString formatGeneral(double value, QChar mark);
    // Accepts a comma or a point as decimal mark, an exponent, and blanks around the number.
    static double parseNumber(const QString &text, bool *ok = nullptr);

private:
    static QChar s_mark;
    static bool s_markSet;
};
