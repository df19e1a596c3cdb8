/*
 * Counts wrong answers and turns the count into a wait, which the caller serves through
 * waitPenalty().
 */
#include "core/lan/loggerpasswordcheck.h"

#include <QEventLoop>
#include <QTimer>

namespace lan {

LoggerPasswordCheck::LoggerPasswordCheck(const QString &expected, int firstDelayMs)
    : m_expected(expected), m_firstDelayMs(firstDelayMs)
{}

bool LoggerPasswordCheck::submit(const QString &answer)
{
    if (answer == m_expected)
        return true;
    // The cap keeps the shift inside int: with the default delay, 200 << 20 is 209,715,200.
    m_penaltyMs = m_firstDelayMs << qMin(m_wrong, 20);
    ++m_wrong;
    return false;
}

void LoggerPasswordCheck::waitPenalty() const
{
    if (m_penaltyMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(m_penaltyMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace lan
