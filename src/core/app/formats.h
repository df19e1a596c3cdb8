#pragma once
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringView>

// The language a person reads the program in. It decides how dates and numbers are written
// for them, as the catalogue decides the words.
enum class Language { Polish, English };

// The program's date and number formats. Dates in the database (and in CSV files, which
// spreadsheets read) are the text "yyyy-MM-dd HH:mm:ss". What a person reads follows the
// language: one date rule for the screen, printouts, PDF and logs, and the decimal mark of the
// language for numbers shown. The windows keep that mark here; core code takes the mark as a
// parameter and never reads it from here. Nothing here touches the C or Qt process locale, so the system's
// locale never brings its month names or time zone into a text.
class Formats
{
public:
    // The mark numbers are shown with: the language's (numberMark) unless one was set. Every
    // number the program reads accepts a comma and a point alike (parseNumber).
    static QChar decimalMark();
    static void setDecimalMark(QChar mark);
    // Fixes the mark to the language's, whatever the system's mark (an English reader is not
    // shown "16,3 kB"); the front ends call it once the database is open.
    static void useLanguageDecimalMark();
    static QChar systemDecimalMark();

    // Polish for the catalogue "pl", English for any other (the program's default).
    static Language languageOf(const QString &code);
    // The language of the catalogue in use.
    static Language language();
    // The decimal mark a person of the language expects: a comma in Polish, a point in English.
    static QChar numberMark(Language language);

    // A date and time for a person: "dd.MM.yyyy HH:mm:ss" in Polish, "yyyy-MM-dd HH:mm:ss" in
    // English. Both are unambiguous to their readers and need no month names; the seconds are
    // always there (also at midnight) and no zone is named (the stored times are wall-clock
    // times). Empty for an invalid value.
    static QString dateTime(const QDateTime &dt, Language language);
    static QString dateTime(const QDateTime &dt) { return dateTime(dt, language()); }
    static QString date(const QDate &d, Language language);
    // A report row's time or time group as the database writes it (dateFormat, hourFormat,
    // minuteFormat or dateTimeFormat) in the language's form,
    // to its own precision: a day stays a date, an hour reads "HH:00", a minute "HH:mm". Any
    // other text is returned as it is.
    static QString periodText(QStringView key, Language language);
    static QString periodText(QStringView key) { return periodText(key, language()); }

    // The database's time text: "yyyy-MM-dd" and "HH:mm:ss", joined by one blank. A report
    // grouped by the hour or the minute keys its rows by the text cut after the hour or the minute.
    static QString dateFormat() { return QStringLiteral("yyyy-MM-dd"); }
    static QString timeFormat() { return QStringLiteral("HH:mm:ss"); }
    static QString dateTimeFormat() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    static QString hourFormat() { return QStringLiteral("yyyy-MM-dd HH"); }
    static QString minuteFormat() { return QStringLiteral("yyyy-MM-dd HH:mm"); }
    // A date as a Polish reader writes it.
    static QString polishDateFormat() { return QStringLiteral("dd.MM.yyyy"); }
    // Dates in configuration files: written as the database's date, read also in the Polish form
    // older files hold.
    static QString iniDateFormat() { return dateFormat(); }
    static QString iniOlderDateFormat() { return polishDateFormat(); }
    // The time in the names proposed for saved reports: the database's date, then the time with
    // dashes (a colon cannot stand in a file name everywhere).
    static QString fileStampFormat() { return QStringLiteral("yyyy-MM-dd-HH-mm-ss"); }
    // The time in the name of a logger's data file.
    static QString loggerFileStampFormat() { return QStringLiteral("yyyyMMdd_HHmm"); }
    // The date of an e-mail header without its zone (RFC 5322), for the C locale's English names.
    static QString mailDateFormat() { return QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"); }
    // The forms a time given on the command line takes, as its help and its refusals show them.
    static QString commandTimeSyntax() { return QStringLiteral("yyyy-MM-dd[ HH:mm[:ss]]"); }
    static QString formatDateTime(const QDateTime &dt);
    static QDateTime parseDateTime(const QString &text); // invalid when not a database date text

    // Fixed-point with the given number of decimals and the program's mark (or the given one).
    static QString formatFixed(double value, int decimals);
    static QString formatFixed(double value, int decimals, QChar mark);
    // General format with up to 15 significant digits and the program's mark (or the given one):
    // no trailing zeros, exponent form for very large or very small values, and a zero without
    // a sign. The screen, the report, its exports and the settings file all write numbers so.
    static QString formatGeneral(double value);
    static QString formatGeneral(double value, QChar mark);
    // The same text as Latin-1 bytes into out (at least GeneralMax bytes), for the exports that
    // write millions of cells; returns the length.
    static constexpr int GeneralMax = 32;
    static int appendGeneral(double value, char mark, char *out);
    // text with its decimal point written as mark.
    static QString withDecimalMark(QString text, QChar mark);
    // Accepts a comma or a point as decimal mark, an exponent, and blanks around the number.
    static double parseNumber(const QString &text, bool *ok = nullptr);

private:
    static QChar s_mark;
    static bool s_markSet;
};
