#pragma once
#include <QDialog>

class QLineEdit;

// The password prompt. A wrong password shows "Błędne hasło" and then waits attempt x 200 ms
// (attempt counting the wrong passwords of this showing), which slows guessing down.
class TfPassCheck : public QDialog
{
    Q_OBJECT
public:
    explicit TfPassCheck(QWidget *parent = nullptr);
    QLineEdit *field() const { return m_field; }
    bool accepted() const { return m_accepted; }
    int wrongAttempts() const { return m_attempts; }
    // The wait after the n-th wrong password.
    static int delayMs(int attempt) { return attempt * 200; }

    void check();

Q_SIGNALS:
    // Emitted before the wait, so a test can answer the message box.
    void wrongPassword(int attempt);

private:
    QLineEdit *m_field;
    bool m_accepted = false;
    int m_attempts = 0;
};
