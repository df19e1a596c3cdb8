#pragma once
#include "core/report/chartsettings.h"
#include "core/report/reportsettings.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class DateTimeField;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class ReportChart;

// The settings column of the report page: the time range, the grouping, the unit label, the
// chart options, the thresholds and the value axis. Every control stores its key the moment it
// changes; the chart follows the options that need no new run at once.
class ReportSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ReportSettingsPanel(ReportChart &chart, QWidget *parent = nullptr);

    // How the panel tells the user about a value it refuses.
    std::function<void(const QString &)> showMessage;

    // Reads every control's key (start-up).
    void readOptions();
    // The main window's closing steps: "Precision".
    void storeOnClose();

    // The report settings as the controls hold them, with the pickers' time of day.
    ReportSettings currentSettings() const;
    // What the fields hold, for the checks before a run.
    ValidationInput validationInput() const;
    // The checked threshold, axis and margin values, kept between runs.
    ChartSettings &values() { return m_values; }
    // The chart options as the boxes show them now.
    ChartSettings shownOptions() const;
    // The axis mode in force: scale-to-thresholds when it was on at start-up, else the radio buttons'.
    int axisMode() const;
    // The mode a run stores: "zakres" chosen wins over scale-to-thresholds.
    int storedAxisMode() const;
    // A date still being typed is taken as typed; false when it was refused.
    bool commitDates();
    // A new unit label joins the list and "desc.txt".
    void rememberUnit(const QString &unit);
    QString unit() const;
    // The cursor box without storing "ShowCursor" (printing unticks it for the paper).
    void setCursorShown(bool on);

    QCheckBox *cursorBox() const { return m_cursor; }
    bool legendShown() const;
    DateTimeField *fromPicker() const { return m_from; }

Q_SIGNALS:
    // The chart needs a repaint.
    void chartChanged();
    // Point markers, value marks or their spacing changed.
    void seriesOptionsChanged();

private:
    void buildRange(QVBoxLayout *column);
    void buildChartOptions(QVBoxLayout *column);
    void buildThresholds(QVBoxLayout *column);
    void buildAxis(QVBoxLayout *column);
    void writeKey(const std::function<void()> &write);
    void marginEdited();
    void manualRangeClicked();

    ReportChart &m_chart;
    ChartSettings m_values;
    bool m_scaleToThresholds = false;
    bool m_reading = false;
    QStringList m_units;

    QRadioButton *m_rdAll = nullptr, *m_rdFromTo = nullptr, *m_rdLast = nullptr;
    DateTimeField *m_from = nullptr, *m_to = nullptr;
    QSpinBox *m_lastValue = nullptr;
    QComboBox *m_lastUnit = nullptr, *m_grouping = nullptr, *m_groupPeriod = nullptr, *m_precision = nullptr;
    QComboBox *m_unit = nullptr;
    QCheckBox *m_points = nullptr, *m_marks = nullptr, *m_cursor = nullptr, *m_legend = nullptr;
    QSpinBox *m_drawEvery = nullptr;
    QLineEdit *m_alarmLo = nullptr, *m_alarmHi = nullptr;
    QCheckBox *m_showLo = nullptr, *m_showHi = nullptr;
    QPushButton *m_colorLo = nullptr, *m_colorHi = nullptr;
    QCheckBox *m_shadeExcursions = nullptr;
    QLineEdit *m_mktEnergy = nullptr;
    QRadioButton *m_rdAuto = nullptr, *m_rdManual = nullptr;
    QLineEdit *m_manualMin = nullptr, *m_manualMax = nullptr, *m_offset = nullptr;
};
