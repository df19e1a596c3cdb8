#pragma once
#include <QString>
#include <QtGlobal>

#include <limits>
#include <optional>

namespace report {

// The limits a channel's values are judged against: the report's thresholds, each only when
// its "pokaż" box is ticked.
struct ExcursionLimits
{
    std::optional<double> lower;
    std::optional<double> upper;
    bool any() const { return lower.has_value() || upper.has_value(); }
};

enum class ExcursionSide { None, Above, Below };

// What an audit asks of a period beyond minimum and maximum: how long and how often the values
// left their limits, and for temperatures the mean kinetic temperature.
struct ExcursionFigures
{
    bool limitsShown = false; // false: no threshold shown, the time figures mean nothing
    qint64 secondsAbove = 0;  // value i strictly above the upper limit adds t(i+1) - t(i)
    qint64 secondsBelow = 0;
    int count = 0; // maximal runs of consecutive outside values on one side
    ExcursionSide longestSide = ExcursionSide::None;
    qint64 longestStart = 0; // time of the run's first outside value
    qint64 longestEnd = 0;   // time of the first value after the run (its last value at the range's end)
    qint64 longestSeconds() const { return longestEnd - longestStart; }
    // Degrees Celsius; only for channels in °C with at least one value, none of them at or below
    // absolute zero, and none so large that a double cannot resolve the mean.
    std::optional<double> mkt;

    // A duration as "HH:mm:ss", with the whole days before it ("3 d 04:05:06") when there are any.
    static QString durationText(qint64 seconds);
};

// One pass over a channel's raw values in ascending time: add() each point, then figures().
// Times are seconds on any common scale (the series rows' naive calendar). NULL values (NaN)
// are no measurement and are passed over.
class ExcursionAccumulator
{
public:
    // ΔH/R of 10000 K: the customary 83.144 kJ/mol.
    static constexpr double kDefaultActivationEnergy = 83.144; // kJ/mol
    static constexpr double kGasConstant = 8.3144;             // J/(mol·K)

    ExcursionAccumulator(const ExcursionLimits &limits, bool celsius,
                         double activationEnergyKJ = kDefaultActivationEnergy);

    void add(qint64 t, double v);
    ExcursionFigures figures() const;

    // A channel's values are temperatures in degrees Celsius when its unit says so.
    static bool isCelsius(const QString &unit) { return unit.contains(QStringLiteral("°C")); }

private:
    ExcursionSide sideOf(double v) const;
    void closeRun(qint64 end);

    ExcursionLimits m_limits;
    bool m_celsius;
    double m_activation; // ΔH/R in kelvin
    ExcursionFigures m_f;

    bool m_havePrevious = false;
    qint64 m_prevT = 0;
    ExcursionSide m_prevSide = ExcursionSide::None;
    qint64 m_runStart = 0;
    qint64 m_lastT = 0;

    // Mean of exp(-ΔH/(R·T)) kept as a running log-sum-exp: the terms underflow a double for
    // ordinary temperatures (exp(-36) and smaller), so each term is scaled by the largest
    // exponent seen so far.
    qint64 m_n = 0;
    double m_maxExponent = 0;
    double m_scaledSum = 0;
    double m_minValue = 0; // the span of the values, which their mean cannot leave
    double m_maxValue = 0;
    bool m_mktValid = true;
    // Loggers repeat a value for long stretches: the last value's term is reused while the
    // scale it was computed against still holds, which saves an exp() per repeated value.
    double m_lastValue = std::numeric_limits<double>::quiet_NaN();
    double m_lastTerm = 0;
};

} // namespace report
