#pragma once
#include "core/app/settingskeys.h"
#include "core/report/excursions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

class ReportChart;
class TinifilePlus;

// The chart options of the report page and their keys.
struct ChartSettings
{
    Q_DECLARE_TR_FUNCTIONS(ChartSettings)

public:
    enum AxisMode { Automatic = 0, ScaleToThresholds = 1, Manual = 2 };

    double lowerThreshold = Keys::LowerThreshold.def;
    double upperThreshold = Keys::UpperThreshold.def;
    quint32 lowerThresholdColor = Keys::LowerThresholdColor.def;
    quint32 upperThresholdColor = Keys::UpperThresholdColor.def;
    bool showLowerThreshold = Keys::ShowLowerThreshold.def;
    bool showUpperThreshold = Keys::ShowUpperThreshold.def;
    int resizeLimit = Keys::ResizeLimit.def; // an AxisMode
    double ymanualMin = Keys::ymanualMin.def;
    double ymanualMax = Keys::ymanualMax.def;
    double offset = Keys::Offset.def; // margin in percent of the chart height
    bool showPoint = Keys::ShowPoint.def;
    bool showValue = Keys::ShowValue.def;
    int drawEvery = Keys::Drawevery.def;
    bool showCursor = Keys::ShowCursor.def;
    bool showLegend = Keys::ShowLegend.def; // the help panel
    int pageCtrRaport = Keys::PageCtrRaport.def;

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
    QString lowerThresholdText;
    bool lowerThresholdTicked = false;
    QString upperThresholdText;
    bool upperThresholdTicked = false;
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
void scaleToThresholds(double yMinAll, double yMaxAll, double lowerThreshold, double upperThreshold, double *min,
                       double *max);
// The margin in pixels above and below the data: height x percent / 100, halves to even.
int marginPixels(int chartHeight, double percent);
} // namespace ChartRange
