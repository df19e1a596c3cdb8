/*
 * Turns the stored report options into values the statements can use. load reads the options
 * through their keys, small helpers replace or convert odd values, and rangeAt derives the span of
 * time from them. rangeAt does not test its input, so rangeProblem has to be asked before the
 * range is used. The current moment is handed in by the caller, which lets one report use the same
 * end for all its statements.
 */
#include "core/report/reportsettings.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"

// Any number other than FromTo or LastN counts as All, so a stray mode such as 7 selects all
// measurements and rangeProblem lets it pass.
ReportSettings::RangeMode ReportSettings::effectiveRangeMode() const
{
    if (rangeMode == FromTo)
        return FromTo;
    if (rangeMode == LastN)
        return LastN;
    return All;
}

// Only the fields of the mode in effect are tested: under LastN a reversed pair of dates does not
// matter. The unit is tested too because lastWindowSeconds would count an unknown one as days.
QString ReportSettings::rangeProblem() const
{
    if (effectiveRangeMode() == FromTo && to < from)
        return tr("Data początku zakresu czasu poźniejsza od daty końca");
    if (effectiveRangeMode() == LastN
        && (lastValue < MinLastValue || lastValue > MaxLastValue || lastUnit < Minutes || lastUnit > Months))
        return tr("Liczba jednostek zakresu czasu musi być od %1 do %2").arg(MinLastValue).arg(MaxLastValue);
    return QString();
}

int ReportSettings::precisionDigit() const
{
    bool ok = false;
    const int p = precision.trimmed().toInt(&ok);
    // " 2 " gives 2, while "5", "2.5" and an empty text all give 1.
    return ok && p >= 0 && p <= 3 ? p : 1;
}

int ReportSettings::statisticsDecimals() const
{
    bool ok = false;
    const int p = precision.trimmed().toInt(&ok);
    // The number is not bounded here, so "5" gives 5; ReportText::fixed7 keeps the decimals it
    // receives within 0..15.
    return ok ? p : 3;
}

qint64 ReportSettings::lastWindowSeconds() const
{
    // Widened before multiplying: 829 months of 2592000 seconds already exceed a 32-bit int.
    const qint64 n = lastValue;
    switch (lastUnit) {
    case Minutes:
        return n * 60;
    case Hours:
        return n * 3600;
    case Months:
        return n * 30 * 86400;
    default:
        return n * 86400;
    }
}

TimeRange ReportSettings::rangeAt(const QDateTime &now) const
{
    switch (effectiveRangeMode()) {
    case FromTo:
        return {false, from, to};
    case LastN:
        // Both ends come from the same now. Three months reach back 90 days, whatever the calendar
        // months' lengths.
        return {false, now.addSecs(-lastWindowSeconds()), now};
    case All:
        break;
    }
    return {};
}

static QDateTime readPickerDate(const TinifilePlus &ini, const Keys::DateKey &key, const QDateTime &now)
{
    // The pickers' dates are stored without their time of day: a stored date comes back at midnight.
    if (!ini.valueExists(key.s(), key.k()))
        return now;
    const QDate d = ini.readDate(key.s(), key.k(), QDate());
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : now;
}

ReportSettings ReportSettings::load(const TinifilePlus &ini, const QDateTime &now)
{
    // The enums and the key table are declared apart. These checks stop the build when a default
    // or a bound changes in one place only, since the values are assigned below as plain ints.
    static_assert(Keys::ReportTime.def == All && Keys::ReportLastTime.def == Days && Keys::aggregation.def == NoGrouping
                  && Keys::aggregationtime.def == Day);
    static_assert(Keys::ReportTime.min == FromTo && Keys::ReportTime.max == All && Keys::ReportLastTime.min == Minutes
                  && Keys::ReportLastTime.max == Months);
    ReportSettings s;
    s.rangeMode = ini.read(Keys::ReportTime);
    s.from = readPickerDate(ini, Keys::ReportFrom, now);
    s.to = readPickerDate(ini, Keys::ReportTo, now);
    s.lastValue = ini.read(Keys::ReportLastValue);
    s.lastUnit = ini.read(Keys::ReportLastTime);
    s.aggregation = ini.read(Keys::aggregation);
    s.aggregationTime = ini.read(Keys::aggregationtime);
    s.precision = ini.read(Keys::Precision);
    s.sortTable = ini.read(Keys::SortTable);
    s.addDeviceName = ini.read(Keys::AddDeviceName);
    s.tableAll = ini.read(Keys::TableAll);
    s.unit = ini.read(Keys::Unit);
    return s;
}

void ReportSettings::save(TinifilePlus &ini) const
{
    ini.write(Keys::ReportTime, rangeMode);
    ini.write(Keys::ReportFrom, from.date());
    ini.write(Keys::ReportTo, to.date());
    ini.write(Keys::ReportLastValue, lastValue);
    ini.write(Keys::ReportLastTime, lastUnit);
    ini.write(Keys::aggregation, aggregation);
    ini.write(Keys::aggregationtime, aggregationTime);
    ini.write(Keys::Precision, precision);
    ini.write(Keys::SortTable, sortTable);
    ini.write(Keys::AddDeviceName, addDeviceName);
    ini.write(Keys::TableAll, tableAll);
    ini.write(Keys::Unit, unit);
}
