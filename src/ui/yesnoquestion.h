#pragma once
#include <QCoreApplication>

class QWidget;

// A yes/no question before something is deleted or overwritten, with the program's own button
// captions. Enter and Escape answer "&Nie": the safe answer is the one a stray key gives.
class YesNoQuestion
{
    Q_DECLARE_TR_FUNCTIONS(YesNoQuestion)
public:
    // True on "&Tak".
    static bool ask(QWidget *parent, const QString &title, const QString &text);
};
