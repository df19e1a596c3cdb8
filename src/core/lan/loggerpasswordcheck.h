#pragma once
#include <QString>

namespace lan {

// Compares answers with the password a per-file logger listed. Every wrong answer makes the
// next one wait longer (200, 400, 800 ms ... with the default timing), so that guessing the
// four digits by trial takes long.
class LoggerPasswordCheck
{
public:
    explicit LoggerPasswordCheck(const QString &expected, int firstDelayMs = 200);

    // True when the answer equals the listed password exactly. A wrong answer doubles the
    // penalty for the next one; the caller shows "Błędne hasło" and calls waitPenalty().
    bool submit(const QString &answer);
    // The wait owed after the last wrong answer (0 before any).
    int penaltyMs() const { return m_penaltyMs; }
    // Waits the owed penalty while events keep running (no busy loop).
    void waitPenalty() const;
    int wrongAnswers() const { return m_wrong; }

private:
    QString m_expected;
    int m_firstDelayMs;
    int m_penaltyMs = 0;
    int m_wrong = 0;
};

} // namespace lan
