/*
 * Shows a check's outcome and, after each new text, enlarges the window around the label when its
 * layout needs more height, but doesn't shrink it.
 */
#include "ui/answerlabel.h"

#include <QLayout>

AnswerLabel::AnswerLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("LblAnswer"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    //: Screen-reader name of the line that shows the outcome of a check
    setAccessibleName(tr("Wynik"));
}

void AnswerLabel::showAnswer(const QString &text)
{
    setText(text);
    QWidget *dialog = window();
    QLayout *layout = dialog->layout();
    if (!layout)
        return;
    // Applies the new text's size hints now, so the height measured next doesn't describe the
    // previous text.
    layout->activate();
    const int needed =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(dialog->width()) : layout->totalSizeHint().height();
    if (needed > dialog->height())
        dialog->resize(dialog->width(), needed);
}
