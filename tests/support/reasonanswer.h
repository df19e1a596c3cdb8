#pragma once
#include "support/dialoganswerer.h"
#include "ui/reasondialog.h"

#include <QComboBox>
#include <QPushButton>

// Answers the reason a deletion or an edit asks for, as a user would: types the text and clicks
// OK, or cancels when text is null. False (nothing done) for any other dialog.
inline bool answerReason(QWidget *w, const QString &text = QStringLiteral("Test"))
{
    auto *dialog = qobject_cast<ReasonDialog *>(w);
    if (!dialog)
        return false;
    if (text.isNull()) {
        dialog->reject();
        return true;
    }
    dialog->reasonBox()->setEditText(text);
    dialog->okButton()->click();
    // A reason OK refuses must not leave the test waiting on the dialog.
    if (dialog->isVisible())
        dialog->reject();
    return true;
}

// While it lives, every reason asked is given (and any other dialog closed), for tests about what
// an edit stores rather than about its reason.
class ReasonGiven
{
public:
    explicit ReasonGiven(const QString &text = QStringLiteral("Test"))
        : m_answer([text](QWidget *w) {
              if (!answerReason(w, text))
                  w->close();
          })
    {}

private:
    DialogAnswerer m_answer;
};
