/*
 * Carries the chart options between the ini file, the report page's text fields and the chart.
 * load() reads them, sprawdzprogi() overwrites some with what the user typed and collects the
 * messages of failing checks, applyThresholds() hands the threshold lines to a chart, and
 * storeAfterRun() writes a part back. The checks change the settings as they go, so a returned
 * message does not mean that the settings are unchanged. The ChartRange functions are plain
 * arithmetic without state.
 */
#include "core/report/chartsettings.h"

#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/report/reportchannel.h"
#include "core/report/reportchart.h"
#include "core/report/reportsettings.h"

#include <cmath>

ChartSettings ChartSettings::load(const TinifilePlus &ini)
{
    // resizeLimit is a plain int filled from the key, so a key default that drifted from the enum
    // would go unnoticed; this stops the build instead.
    static_assert(Keys::ResizeLimit.def == Automatic);
    ChartSettings s;
    s.lowerThreshold = ini.read(Keys::LowerThreshold);
    s.upperThreshold = ini.read(Keys::UpperThreshold);
    s.lowerThresholdColor = quint32(ini.read(Keys::LowerThresholdColor));
    s.upperThresholdColor = quint32(ini.read(Keys::UpperThresholdColor));
    s.showLowerThreshold = ini.read(Keys::ShowLowerThreshold);
    s.showUpperThreshold = ini.read(Keys::ShowUpperThreshold);
    s.resizeLimit = ini.read(Keys::ResizeLimit);
    s.ymanualMin = ini.read(Keys::ymanualMin);
    s.ymanualMax = ini.read(Keys::ymanualMax);
    s.offset = ini.read(Keys::Offset);
    s.showPoint = ini.read(Keys::ShowPoint);
    s.showValue = ini.read(Keys::ShowValue);
    // A stored 0 or negative step becomes 1.
    s.drawEvery = qMax(1, ini.read(Keys::Drawevery));
    s.showCursor = ini.read(Keys::ShowCursor);
    s.showLegend = ini.read(Keys::ShowLegend);
    s.pageCtrRaport = ini.read(Keys::PageCtrRaport);
    return s;
}

void ChartSettings::applyThresholds(ReportChart &chart) const
{
    chart.lowerThreshold = lowerThreshold;
    chart.upperThreshold = upperThreshold;
    chart.showLowerThreshold = showLowerThreshold;
    chart.showUpperThreshold = showUpperThreshold;
    chart.lowerThresholdColor = ReportChannel::windowsColor(lowerThresholdColor);
    chart.upperThresholdColor = ReportChannel::windowsColor(upperThresholdColor);
}

void ChartSettings::storeAfterRun(TinifilePlus &ini, int axisMode) const
{
    ini.write(Keys::LowerThreshold, lowerThreshold);
    ini.write(Keys::UpperThreshold, upperThreshold);
    // The mode comes from the caller because resizeLimit may differ from the mode in force.
    ini.write(Keys::ResizeLimit, axisMode);
    ini.write(Keys::ymanualMin, ymanualMin);
    ini.write(Keys::ymanualMax, ymanualMax);
    ini.write(Keys::Offset, offset);
}

QStringList ReportValidation::sprawdzprogi(const ValidationInput &in, ChartSettings &v)
{
    QStringList msgs;
    bool ok = false;
    // A ticked box with blank text is no error: the earlier value stays and still takes part in
    // the order check below.
    if (in.lowerThresholdTicked && !in.lowerThresholdText.trimmed().isEmpty()) {
        const double d = Formats::parseNumber(in.lowerThresholdText, &ok);
        if (ok)
            v.lowerThreshold = d;
        else
            msgs << ChartSettings::tr("Błędna wartość progu dolnego");
    }
    if (in.upperThresholdTicked && !in.upperThresholdText.trimmed().isEmpty()) {
        const double d = Formats::parseNumber(in.upperThresholdText, &ok);
        if (ok)
            v.upperThreshold = d;
        else
            msgs << ChartSettings::tr("Błędna wartość progu górnego");
    }
    // Compared after parsing, with whatever v now holds. If the lower text is 9 and the upper text
    // does not parse while v has 8, both the parse message and the order message appear.
    report::ExcursionLimits inForce;
    if (in.lowerThresholdTicked)
        inForce.lower = v.lowerThreshold;
    if (in.upperThresholdTicked)
        inForce.upper = v.upperThreshold;
    if (const QString why = thresholdOrder(inForce); !why.isEmpty())
        msgs << why;
    ReportSettings range;
    range.rangeMode = in.rangeMode;
    range.from = in.from;
    range.to = in.to;
    if (const QString why = range.rangeProblem(); !why.isEmpty())
        msgs << why;
    if (in.manualAxis) {
        bool okMin = false, okMax = false;
        const double mn = Formats::parseNumber(in.manualMinText, &okMin);
        if (okMin)
            v.ymanualMin = mn;
        else
            msgs << ChartSettings::tr("Błędna wartość zakresu dolnego");
        const double mx = Formats::parseNumber(in.manualMaxText, &okMax);
        if (okMax)
            v.ymanualMax = mx;
        else
            msgs << ChartSettings::tr("Błędna wartość zakresu górnego");
        // Written as !(mx > mn) so that equal bounds, such as 5 and 5, fail too.
        if (okMin && okMax && !(mx > mn))
            msgs << ChartSettings::tr("Zakres górny musi byc wyższy od dolnego");
    }
    const double off = Formats::parseNumber(in.offsetText, &ok);
    if (!ok) {
        msgs << ChartSettings::tr("Błędna wartość offsetu");
    } else {
        // Stored before the range test, so 120 gives a message and still ends up in v; 0 and 100
        // themselves pass.
        v.offset = off;
        if (off < 0 || off > 100)
            msgs << ChartSettings::tr("Offset musi być liczbą z zakresu 0-100");
    }
    return msgs;
}

QString ReportValidation::thresholdOrder(const report::ExcursionLimits &limits)
{
    if (limits.lower && limits.upper && *limits.lower > *limits.upper)
        return ChartSettings::tr("Próg dolny nie może być wyższy od progu górnego");
    return QString();
}

namespace ChartRange {

// Each threshold can move only its own end, and only outwards: data from 3 to 7 with thresholds 2
// and 6 gives 2 to 7.
void scaleToThresholds(double yMinAll, double yMaxAll, double lo, double hi, double *min, double *max)
{
    *min = yMinAll;
    *max = yMaxAll;
    if (lo < *min)
        *min = lo;
    if (hi > *max)
        *max = hi;
}

// A half goes to the even neighbour: 250 pixels at 5 percent make 12.5 and give 12, 270 pixels
// make 13.5 and give 14.
int marginPixels(int chartHeight, double percent)
{
    return int(std::nearbyint(double(chartHeight) * percent / 100.0)); // default rounding: halves to even
}

} // namespace ChartRange
