#pragma once
#include <QLabel>

// The line under a dialog's fields that tells the outcome of a check ("Testuj połączenie",
// "Wyślij wiadomość próbną"): plain text as the peer answered it, selectable for copying, and
// the dialog grows to show an answer of several lines whole instead of squeezing its other
// wrapped texts.
class AnswerLabel : public QLabel
{
    Q_OBJECT
public:
    explicit AnswerLabel(QWidget *parent);
    void showAnswer(const QString &text);
};
