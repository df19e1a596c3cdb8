#pragma once
#include "core/logfile/recordfields.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// One channel value of a record.
struct rvaltab
{
    double value = 0.0;
    bool enable = false; // true when the field held a valid value
};

// One parsed record of a measurement file. The same object is reused for every line of a file:
// a field that a line does not set keeps what the previous line left.
//
// Record kinds by event number: 4 identification (field 6 = the logger's identification
// number, stored as val[0]), 5 measurement (fields 5..n-1 = one value per channel),
// 6 information (field 5 = text, "LVBAT" = low battery); others are events the import skips.
//
// Parsing never throws: every unreadable field appends an error mark to Error, in the order
// "Nr", "Data", "Event", then "Id" or any number of "Meas<i> " marks; "File" (fewer than six
// fields) always stands alone.
class tmeasrec
{
public:
    double date = 0.0; // days since 1899-12-30, the fraction being the time of day
    int device = 0;    // not filled by the parser
    int event = 0;     // -1 when field 4 cannot be read
    int nrofvalue = 0; // number of values of a measurement record; 0 for every other kind
    qint64 nr = 0;
    // The caller gives the array its length before parsing (16 while searching or verifying,
    // the logger's channel count while importing). Values of a record beyond that length are
    // dropped: nrofvalue still counts them, but only val.size() elements are ever written.
    QList<rvaltab> val;
    QString checksum;
    QString Error;
    QString info;

    void setValueCount(qsizetype count) { val.resize(count); }

    void ReadFromLst(const RecordFields &fields);
    void ReadFromLst(const QStringList &fields);
    void ReadFromLst(const QStringView *fields, qsizetype count);

    // `date` as a local date and time (no time zone arithmetic: the loggers write wall-clock time).
    QDateTime dateTime() const;

    // The readers' number and date rules, shared with whoever needs the same reading.
    static bool parseInt64(QStringView text, qint64 &out);
    static bool parseInt32(QStringView text, int &out);
    // Optional sign, digits, optional mark with digits, optional exponent, blanks around.
    static bool parseDecimal(QStringView text, QChar mark, double &out);
    // "yyyy-MM-dd" (a real calendar date) as days since 1899-12-30.
    static bool parseDate(QStringView text, double &days);
    // "H:m", "H:m:s" or "H:m:s.zzz" as a fraction of a day.
    static bool parseTime(QStringView text, double &dayFraction);
    static double toDays(const QDateTime &dt);
    static QDateTime fromDays(double days);
};
