#pragma once
#include <QLabel>

// What to do first, shown over an empty area (the chart) while the database holds no logger:
// load files or download them over the LAN, tick channels in the device tree, run the report.
// It covers the widget it is placed on, follows its size and lets mouse clicks through.
class FirstStepsHint : public QLabel
{
    Q_OBJECT
public:
    // The captions are those of the buttons the steps name, as the window shows them.
    FirstStepsHint(QWidget *covered, const QString &loadCaption, const QString &lanCaption, const QString &runCaption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
