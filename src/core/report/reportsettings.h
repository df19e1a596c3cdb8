#pragma once
#include "core/app/settingskeys.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

class TinifilePlus;

// The span of time a report or a deletion covers, both ends included. A range of all measurements
// has no ends.
struct TimeRange
{
    bool all = true;
    QDateTime from; // valid unless all
    QDateTime to;
};

// The report definition: range, grouping, precision and the options that shape the
// statements and the tables. Every field is stored under its own key the moment the user
// changes it; load() reads them back with their defaults.
struct ReportSettings
{
    Q_DECLARE_TR_FUNCTIONS(ReportSettings)

public:
    enum RangeMode { FromTo = 0, LastN = 1, All = 2 };
    enum LastUnit { Minutes = 0, Hours = 1, Days = 2, Months = 3 };
    enum Aggregation { NoGrouping = 0, Average = 1, Minimum = 2, Maximum = 3 };
    enum Period { Day = 0, Hour = 1, Minute = 2 };
    // The "ostatnich" count, as the report page's spin box allows it.
    static constexpr int MinLastValue = Keys::ReportLastValue.min;
    static constexpr int MaxLastValue = Keys::ReportLastValue.max;

    int rangeMode = All;                       // "ReportTime"
    QDateTime from;                            // "ReportFrom"
    QDateTime to;                              // "ReportTo"
    int lastValue = Keys::ReportLastValue.def; // MinLastValue..MaxLastValue
    int lastUnit = Days;                       // "ReportLastTime"
    int aggregation = NoGrouping;              // "aggregation"
    int aggregationTime = Day;                 // "aggregationtime"
    QString precision = QString::fromUtf8(Keys::Precision.def);
    bool sortTable = Keys::SortTable.def; // newest first
    bool addDeviceName = Keys::AddDeviceName.def;
    bool tableAll = Keys::TableAll.def;
    QString unit = QString::fromUtf8(Keys::Unit.def); // section "Wykres"

    RangeMode effectiveRangeMode() const;
    // The refusal of a from-to range that ends before it starts (an end equal to the start
    // passes), or of an "ostatnich" count or unit out of its bounds; empty when the range may be
    // used. Every report check, and every command that takes a range, asks this one rule.
    QString rangeProblem() const;
    bool grouped() const { return aggregation >= Average && aggregation <= Maximum; }
    // The precision as the whole number 0..3 the statements need; anything else gives 1,
    // the list's default.
    int precisionDigit() const;
    // The precision as the statistics box reads it: the text as a whole number, 3 when it is not.
    int statisticsDecimals() const;
    // Length of the "ostatnich" window in seconds (a month counts as 30 days).
    qint64 lastWindowSeconds() const;
    // The range the settings describe at the moment now: "zakres od" takes the two pickers,
    // "ostatnich" the window that ends now, anything else all measurements.
    TimeRange rangeAt(const QDateTime &now) const;

    static ReportSettings load(const TinifilePlus &ini, const QDateTime &now);
    // Writes every key (used by the command line when it is told to keep its choices, and by tests).
    void save(TinifilePlus &ini) const;
};
