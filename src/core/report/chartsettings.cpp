#include "core/report/chartsettings.h"

#include "core/app/formats.h"
#include "core/app/msg.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/report/reportchannel.h"
#include "core/report/reportchart.h"
#include "core/report/reportsettings.h"

#include <cmath>

ChartSettings ChartSettings::load(const TinifilePlus &ini)
{
    using K = Keys::Key;
    auto rb = [&](const K &k, bool d) { return ini.readBool(k.s(), k.k(), d); };
    auto ri = [&](const K &k, int d) { return ini.readInteger(k.s(), k.k(), d); };
    auto rf = [&](const K &k, double d) { return ini.readFloat(k.s(), k.k(), d); };
    ChartSettings s;
    s.alarmLo = rf(Keys::alarmLo, 0);
    s.alarmHi = rf(Keys::alarmHi, 100);
    s.alarm1color = quint32(ri(Keys::alarm1color, 255));
    s.alarm2color = quint32(ri(Keys::alarm2color, 255));
    s.showAlarmLo = rb(Keys::ShowAlarmLo, false);
    s.showAlarmHi = rb(Keys::ShowAlarmHi, false);
    s.resizeLimit = ri(Keys::ResizeLimit, Automatic);
    s.ymanualMin = rf(Keys::ymanualMin, 0);
    s.ymanualMax = rf(Keys::ymanualMax, 100);
    s.offset = rf(Keys::Offset, 0);
    s.showPoint = rb(Keys::ShowPoint, false);
    s.showValue = rb(Keys::ShowValue, false);
    s.drawEvery = qMax(1, ri(Keys::Drawevery, 1));
    s.showCursor = rb(Keys::ShowCursor, false);
    s.showLegend = rb(Keys::ShowLegend, false);
    s.pageCtrRaport = ri(Keys::PageCtrRaport, 0);
    return s;
}

void ChartSettings::applyThresholds(ReportChart &chart) const
{
    chart.alarmLo = alarmLo;
    chart.alarmHi = alarmHi;
    chart.showAlarmLo = showAlarmLo;
    chart.showAlarmHi = showAlarmHi;
    chart.alarmLoColor = ReportChannel::windowsColor(alarm1color);
    chart.alarmHiColor = ReportChannel::windowsColor(alarm2color);
}

void ChartSettings::storeAfterRun(TinifilePlus &ini, int axisMode) const
{
    ini.writeFloat(Keys::alarmLo.s(), Keys::alarmLo.k(), alarmLo);
    ini.writeFloat(Keys::alarmHi.s(), Keys::alarmHi.k(), alarmHi);
    ini.writeInteger(Keys::ResizeLimit.s(), Keys::ResizeLimit.k(), axisMode);
    ini.writeFloat(Keys::ymanualMin.s(), Keys::ymanualMin.k(), ymanualMin);
    ini.writeFloat(Keys::ymanualMax.s(), Keys::ymanualMax.k(), ymanualMax);
    ini.writeFloat(Keys::Offset.s(), Keys::Offset.k(), offset);
}

QStringList ReportValidation::sprawdzprogi(const ValidationInput &in, ChartSettings &v)
{
    QStringList msgs;
    bool ok = false;
    if (in.alarmLoTicked && !in.alarmLoText.trimmed().isEmpty()) {
        const double d = Formats::parseNumber(in.alarmLoText, &ok);
        if (ok)
            v.alarmLo = d;
        else
            msgs << Msg::tr("Błędna wartość progu dolnego");
    }
    if (in.alarmHiTicked && !in.alarmHiText.trimmed().isEmpty()) {
        const double d = Formats::parseNumber(in.alarmHiText, &ok);
        if (ok)
            v.alarmHi = d;
        else
            msgs << Msg::tr("Błędna wartość progu górnego");
    }
    report::ExcursionLimits inForce;
    if (in.alarmLoTicked)
        inForce.lower = v.alarmLo;
    if (in.alarmHiTicked)
        inForce.upper = v.alarmHi;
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
            msgs << Msg::tr("Błędna wartość zakresu dolnego");
        const double mx = Formats::parseNumber(in.manualMaxText, &okMax);
        if (okMax)
            v.ymanualMax = mx;
        else
            msgs << Msg::tr("Błędna wartość zakresu górnego");
        if (okMin && okMax && !(mx > mn))
            msgs << Msg::tr("Zakres górny musi byc wyższy od dolnego");
    }
    const double off = Formats::parseNumber(in.offsetText, &ok);
    if (!ok) {
        msgs << Msg::tr("Błędna wartość offsetu");
    } else {
        v.offset = off;
        if (off < 0 || off > 100)
            msgs << Msg::tr("Offset musi być liczbą z zakresu 0-100");
    }
    return msgs;
}

QString ReportValidation::thresholdOrder(const report::ExcursionLimits &limits)
{
    if (limits.lower && limits.upper && *limits.lower > *limits.upper)
        return Msg::tr("Próg dolny nie może być wyższy od progu górnego");
    return QString();
}

namespace ChartRange {

void scaleToThresholds(double yMinAll, double yMaxAll, double lo, double hi, double *min, double *max)
{
    *min = yMinAll;
    *max = yMaxAll;
    if (lo < *min)
        *min = lo;
    if (hi > *max)
        *max = hi;
}

int marginPixels(int chartHeight, double percent)
{
    return int(std::nearbyint(double(chartHeight) * percent / 100.0)); // default rounding: halves to even
}

} // namespace ChartRange
