#include "core/report/excursions.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr double kZeroCelsius = 273.15;
}

ExcursionAccumulator::ExcursionAccumulator(const ExcursionLimits &limits, bool celsius, double activationEnergyKJ)
    : m_limits(limits), m_celsius(celsius), m_activation(activationEnergyKJ * 1000.0 / kGasConstant)
{
    m_f.limitsShown = limits.any();
    if (!(m_activation > 0) || !std::isfinite(m_activation))
        m_mktValid = false;
}

ExcursionSide ExcursionAccumulator::sideOf(double v) const
{
    // Equal to a limit is inside: only strictly beyond counts.
    if (m_limits.upper && v > *m_limits.upper)
        return ExcursionSide::Above;
    if (m_limits.lower && v < *m_limits.lower)
        return ExcursionSide::Below;
    return ExcursionSide::None;
}

void ExcursionAccumulator::closeRun(qint64 end)
{
    if (m_prevSide == ExcursionSide::None)
        return;
    // The first of equally long runs stays the longest.
    if (m_f.longestSide == ExcursionSide::None || end - m_runStart > m_f.longestSeconds()) {
        m_f.longestSide = m_prevSide;
        m_f.longestStart = m_runStart;
        m_f.longestEnd = end;
    }
}

void ExcursionAccumulator::add(qint64 t, double v)
{
    if (std::isnan(v))
        return;

    if (m_celsius && m_mktValid) {
        const double kelvin = v + kZeroCelsius;
        if (!(kelvin > 0) || !std::isfinite(kelvin)) {
            m_mktValid = false;
        } else if (m_n > 0 && v == m_lastValue) {
            m_scaledSum += m_lastTerm; // the scale only changes when a new largest exponent comes
            ++m_n;
        } else {
            m_minValue = m_n == 0 ? v : std::min(m_minValue, v);
            m_maxValue = m_n == 0 ? v : std::max(m_maxValue, v);
            const double exponent = -m_activation / kelvin;
            double term = 1.0; // this value's term against the scale after it
            if (m_n == 0) {
                m_maxExponent = exponent;
                m_scaledSum = term;
            } else if (exponent > m_maxExponent) {
                m_scaledSum = m_scaledSum * std::exp(m_maxExponent - exponent) + term;
                m_maxExponent = exponent;
            } else {
                term = std::exp(exponent - m_maxExponent);
                m_scaledSum += term;
            }
            m_lastValue = v;
            m_lastTerm = term;
            ++m_n;
        }
    }

    if (!m_f.limitsShown)
        return;
    const ExcursionSide side = sideOf(v);
    if (m_havePrevious) {
        const qint64 step = t - m_prevT;
        if (m_prevSide == ExcursionSide::Above)
            m_f.secondsAbove += step;
        else if (m_prevSide == ExcursionSide::Below)
            m_f.secondsBelow += step;
        if (side != m_prevSide)
            closeRun(t);
    }
    if (side != ExcursionSide::None && (!m_havePrevious || side != m_prevSide)) {
        ++m_f.count;
        m_runStart = t;
    }
    m_havePrevious = true;
    m_prevT = t;
    m_prevSide = side;
    m_lastT = t;
}

ExcursionFigures ExcursionAccumulator::figures() const
{
    ExcursionFigures f = m_f;
    // A run still open at the range's end ends at its last value.
    if (m_havePrevious && m_prevSide != ExcursionSide::None) {
        ExcursionAccumulator copy = *this;
        copy.closeRun(m_lastT);
        f.longestSide = copy.m_f.longestSide;
        f.longestStart = copy.m_f.longestStart;
        f.longestEnd = copy.m_f.longestEnd;
    }
    if (m_celsius && m_mktValid && m_n > 0) {
        const double logMean = m_maxExponent + std::log(m_scaledSum) - std::log(double(m_n));
        const double mkt = m_activation / -logMean - kZeroCelsius;
        // A mean lies between the smallest and the largest value. Temperatures far beyond any
        // physical one (1e300 °C) leave the exponents too close to zero for a double to tell
        // apart, and the result falls outside, or is infinite: such values have no MKT. Within
        // the slack of rounding the result is kept, brought back to the values' span.
        const double slack = 1e-9 * (std::fabs(m_maxValue) + kZeroCelsius);
        if (std::isfinite(mkt) && mkt >= m_minValue - slack && mkt <= m_maxValue + slack)
            f.mkt = std::clamp(mkt, m_minValue, m_maxValue);
    }
    return f;
}

QString ExcursionFigures::durationText(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg((s / 3600) % 24, 2, 10, QLatin1Char('0'))
                              .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                              .arg(s % 60, 2, 10, QLatin1Char('0'));
    return s >= 86400 ? QStringLiteral("%1 d ").arg(s / 86400) + clock : clock;
}

} // namespace report
