#pragma once
#include "core/report/excursions.h"
#include "core/report/chartsettings.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"

#include <QWidget>
#include <functional>

class ChannelTableModel;
class ChartView;
class Database;
class DeviceTree;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class DateTimeField;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class SummaryTableModel;
class TemplatesPage;

// The page "Raporty": the report settings and chart options, the tool bar with "Wykonaj" and
// "Eksportuj do CSV", and the pages "Wykres", "Tabele" and "Tabela zbiorcza". Handlers stay
// thin: the run's database work is report::ReportJob's, the drawing ReportChart's.
class ReportPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPage(QWidget *parent = nullptr);
    ~ReportPage() override;

    void setDatabase(Database *db) { m_db = db; }
    void setDeviceTree(DeviceTree *tree) { m_tree = tree; }
    void setTemplatesPage(TemplatesPage *page) { m_templates = page; }
    // Reads every control's key (start-up).
    void readOptions();
    // The main window's closing steps: "Precision".
    void storeOnClose();

    // Runs the report ("Wykonaj"); the scheduled download calls it too.
    void WykonajRaportExecute();
    // The statistics box and the channel table follow the chosen channel.
    void rdgrpSerieClick(int index);
    // The excursion and mean kinetic temperature lines of a report channel's statistics box.
    QStringList excursionLines(int index) const;
    void RaportTabelaZbiorcza();
    void exportCsv();
    // Hides the chart until the next run shows it again (deleting all devices does this).
    void hideChart();
    // Releases the last report: no series, tables or statistics, print and export off, the
    // chart hidden until the next run.
    void clearReport();
    // The device tree was filled again: the report is cleared when another database is open
    // now or a channel it shows is gone.
    void databaseReloaded();
    // "Pokaż wykres w osobnym oknie".
    void showChartWindow();
    // "Drukuj wykres": the chart on one landscape page, without the measuring cursor.
    void DrukujWykresExecute();
    // "Drukuj tabelę": the channel table or the summary table shown.
    void PrintTable();
    // "Eksport do PNG", "Eksportuj do WMF": the chart at its size on the screen.
    void exportPng();
    void exportWmf();
    // "Eksportuj raport do PDF": the whole report in one file.
    void exportPdf();

    ReportChart &chart() { return m_chart; }
    ChartView *chartView() const { return m_view; }
    const ReportRun &run() const { return m_run; }
    ChannelTableModel *channelModel() const { return m_channelModel; }
    SummaryTableModel *summaryModel() const { return m_summaryModel; }
    QTabWidget *reportPages() const { return m_reportPages; }
    QLabel *emptyLabel() const { return m_emptyLabel; }
    QLabel *statLine(int i) const { return m_stat[i]; }
    QGroupBox *statisticsBox() const { return m_statBox; }
    QAction *csvAction() const { return m_actCsv; }
    QAction *printChartAction() const { return m_actPrintChart; }
    QAction *printTableAction() const { return m_actPrintTable; }
    QAction *pngAction() const { return m_actPng; }
    QAction *wmfAction() const { return m_actWmf; }
    QAction *pdfAction() const { return m_actPdf; }
    QCheckBox *cursorBox() const { return m_cursor; }
    QAction *settingsAction() const { return m_actSettings; }
    QWidget *settingsPanel() const { return m_settingsPanel; }
    QTableView *channelGrid() const { return m_channelGrid; }
    QTableView *summaryGrid() const { return m_summaryGrid; }
    DateTimeField *fromPicker() const { return m_from; }

    // How the page talks to the user; tests replace them.
    std::function<void(const QString &)> showMessage;
    std::function<void(const QString &)> showError;
    std::function<QString(const QString &proposed)> askCsvFile;
    // The print dialog: true when the user confirms the printer.
    std::function<bool(QPrinter &)> askPrinter;
    // A save dialog for the picture and PDF exports.
    std::function<QString(const QString &caption, const QString &proposed, const QString &filter)> askSaveFile;

private:
    void buildControls(QVBoxLayout *column);
    void buildPages();
    QList<ChannelTick> treeTicks() const;
    ValidationInput validationInput() const;
    void applyAxisRange();
    void updateSeriesOptions();
    void setOutputsEnabled(bool on);
    void letEventsThrough();
    void chartMenu(const QPoint &globalPos);
    void writeKey(const std::function<void()> &write);
    void marginEdited();
    void manualRangeClicked();
    ReportSettings currentSettings() const;

    Database *m_db = nullptr;
    DeviceTree *m_tree = nullptr;
    TemplatesPage *m_templates = nullptr;
    ReportChart m_chart;
    ReportRun m_run;
    ChartSettings m_values;
    bool m_scaleToThresholds = false;
    bool m_running = false;
    bool m_reading = false;
    qint64 m_lastEvents = 0;
    QStringList m_units;

    ChartView *m_view = nullptr;
    QWidget *m_chartPage = nullptr;
    QTabWidget *m_reportPages = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QAction *m_actRun = nullptr;
    QAction *m_actCsv = nullptr;
    QAction *m_actPrintChart = nullptr, *m_actPrintTable = nullptr;
    QAction *m_actPng = nullptr, *m_actWmf = nullptr, *m_actPdf = nullptr;
    QAction *m_actSettings = nullptr;
    QWidget *m_settingsPanel = nullptr;

    QRadioButton *m_rdAll = nullptr, *m_rdFromTo = nullptr, *m_rdLast = nullptr;
    DateTimeField *m_from = nullptr, *m_to = nullptr;
    QSpinBox *m_lastValue = nullptr;
    QComboBox *m_lastUnit = nullptr, *m_grouping = nullptr, *m_groupPeriod = nullptr, *m_precision = nullptr;
    QComboBox *m_unit = nullptr;
    QCheckBox *m_points = nullptr, *m_marks = nullptr, *m_cursor = nullptr, *m_help = nullptr;
    QSpinBox *m_drawEvery = nullptr;
    QLineEdit *m_alarmLo = nullptr, *m_alarmHi = nullptr;
    QCheckBox *m_showLo = nullptr, *m_showHi = nullptr;
    QPushButton *m_colorLo = nullptr, *m_colorHi = nullptr;
    QRadioButton *m_rdAuto = nullptr, *m_rdManual = nullptr;
    QLineEdit *m_manualMin = nullptr, *m_manualMax = nullptr, *m_offset = nullptr;

    QGroupBox *m_channelChoice = nullptr;
    QVBoxLayout *m_channelChoiceLayout = nullptr;
    QButtonGroup *m_channelButtons = nullptr;
    QGroupBox *m_statBox = nullptr;
    QLabel *m_stat[5] = {};
    QLabel *m_excursionStat = nullptr; // the excursion and MKT lines under the five
    QCheckBox *m_shadeExcursions = nullptr;
    QLineEdit *m_mktEnergy = nullptr;
    QList<report::ExcursionFigures> m_excursions; // per report channel of the last run
    report::ExcursionLimits m_excursionLimits;    // the thresholds they were computed against
    QTableView *m_channelGrid = nullptr, *m_summaryGrid = nullptr;
    ChannelTableModel *m_channelModel = nullptr;
    SummaryTableModel *m_summaryModel = nullptr;
    int m_chosen = -1;
    QString m_reportedDatabase; // the database file of the report shown; empty when none
};
