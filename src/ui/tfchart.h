#pragma once
#include <QDialog>

class ChartView;

// The separate window "Wykres": the report chart moved out of its page for as long as the
// window is open. Its position and size are kept under "fChart".
class TfChart : public QDialog
{
    Q_OBJECT
public:
    explicit TfChart(QWidget *parent = nullptr);
    // Moves the chart into the window, shows it modally, and hands the chart back to its
    // page's layout when the window closes.
    void showChart(ChartView *view);

    void done(int result) override;
};
