#pragma once
#include "core/report/excursions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportChart;
class TinifilePlus;

// The chart options of the report page and their keys.
struct ChartSettings
{
    enum AxisMode { Automatic = 0, ScaleToThresholds = 1, Manual = 2 };

    double alarmLo = 0;          // "alarmLo"
    double alarmHi = 100;        // "alarmHi"
    quint32 alarm1color = 255;   // "alarm1color"
    quint32 alarm2color = 255;   // "alarm2color"
    bool showAlarmLo = false;    // "ShowAlarmLo"
    bool showAlarmHi = false;    // "ShowAlarmHi"
    int resizeLimit = Automatic; // "ResizeLimit"
    double ymanualMin = 0;       // "ymanualMin"
    double ymanualMax = 100;     // "ymanualMax"
    double offset = 0;           // "Offset": margin in percent of the chart height
    bool showPoint = false;      // "ShowPoint"
    bool showValue = false;      // "ShowValue"
    int drawEvery = 1;           // "Drawevery"
    bool showCursor = false;     // "ShowCursor"
    bool showLegend = false;     // "ShowLegend": the help panel
    int pageCtrRaport = 0;       // "PageCtrRaport"

    static ChartSettings load(const TinifilePlus &ini);
    // The values a report run stores after it (thresholds, axis mode, manual bounds, margin).
    // axisMode is the mode in force: scale-to-thresholds when it was on at start-up, else the
    // chosen radio button.
    void storeAfterRun(TinifilePlus &ini, int axisMode) const;
    // The two threshold lines as the chart draws them: values, shown or not, colours.
    void applyThresholds(ReportChart &chart) const;
};

// What the report page's fields hold when the report is validated.
struct ValidationInput
{
    QString alarmLoText;
    bool alarmLoTicked = false;
    QString alarmHiText;
    bool alarmHiTicked = false;
    int rangeMode = 2;
    QDateTime from, to;
    bool manualAxis = false; // "zakres" chosen
    QString manualMinText, manualMaxText;
    QString offsetText;
};

// The checks before a report run (`sprawdzprogi`): every failing check's message, in order.
// A value that parses is taken into the settings even when another check fails; an empty or
// unticked threshold keeps its value.
class ReportValidation
{
public:
    static QStringList sprawdzprogi(const ValidationInput &in, ChartSettings &values);
    // The thresholds in force must not cross: with the lower one above the upper one every
    // value would count as an excursion. The message, or empty when they may be used.
    static QString thresholdOrder(const report::ExcursionLimits &limits);
};

// Value axis range and margins.
namespace ChartRange {
// The scale-to-thresholds range: [yMinAll, yMaxAll], widened to thresholds outside it.
void scaleToThresholds(double yMinAll, double yMaxAll, double alarmLo, double alarmHi, double *min, double *max);
// The margin in pixels above and below the data: height x percent / 100, halves to even.
int marginPixels(int chartHeight, double percent);
} // namespace ChartRange
