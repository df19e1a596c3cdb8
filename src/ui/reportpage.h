#pragma once
#include "core/report/excursions.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"
#include "ui/reportoutputs.h"
#include "ui/reportprompts.h"
#include "ui/reportsettingspanel.h"

#include <QWidget>

#include <functional>

class ChannelTableModel;
class ChartView;
class Database;
class DeviceTree;
class QAction;
class QButtonGroup;
class QCheckBox;
class DateTimeField;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableView;
class QToolBar;
class QVBoxLayout;
class SummaryTableModel;
class TemplatesPage;

// The page "Raporty": the settings panel, the tool bar with "Wykonaj" and the outputs, and the
// pages "Wykres", "Tabele" and "Tabela zbiorcza". The run is report::ReportJob's, the drawing
// ReportChart's; the page keeps what is interactive: the channel choice, the tables shown and
// when the report is released.
class ReportPage : public QWidget, public ReportPrompts
{
    Q_OBJECT
public:
    explicit ReportPage(QWidget *parent = nullptr);
    ~ReportPage() override;

    void setDatabase(Database *db) { m_db = db; }
    Database *database() const { return m_db; }
    void setDeviceTree(DeviceTree *tree) { m_tree = tree; }
    void setTemplatesPage(TemplatesPage *page) { m_templates = page; }
    // Reads every control's key (start-up).
    void readOptions();
    // The main window's closing steps: "Precision".
    void storeOnClose() { m_settings->storeOnClose(); }

    // Runs the report ("Wykonaj"); the scheduled download calls it too.
    void WykonajRaportExecute();
    // The statistics box and the channel table follow the chosen channel.
    void rdgrpSerieClick(int index);
    // The excursion and mean kinetic temperature lines of a report channel's statistics box.
    QStringList excursionLines(int index) const;
    void RaportTabelaZbiorcza();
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
    // The chart takes the program's decimal mark again (opening a database may change it).
    void followDecimalMark();
    // Lets the window's events through, at most every 50 ms.
    void letEventsThrough();

    // The outputs (ReportOutputs).
    void exportCsv() { m_outputs->exportCsv(); }
    void DrukujWykresExecute() { m_outputs->DrukujWykresExecute(); }
    void PrintTable() { m_outputs->PrintTable(); }
    void exportPng() { m_outputs->exportPng(); }
    void exportWmf() { m_outputs->exportWmf(); }
    void exportPdf() { m_outputs->exportPdf(); }

    ReportChart &chart() { return m_chart; }
    ChartView *chartView() const { return m_view; }
    const ReportRun &run() const { return m_run; }
    // The chosen channel's index in the run, -1 when none.
    int chosenChannel() const { return m_chosen; }
    const QList<report::ExcursionFigures> &excursions() const { return m_excursions; }
    const report::ExcursionLimits &excursionLimits() const { return m_excursionLimits; }
    // The open database's file, where no output may be written; empty when none.
    QString databasePath() const;
    ReportSettingsPanel *reportSettings() const { return m_settings; }
    // The report settings as the pickers hold them, time of day included (a deletion of
    // measurements takes its range from these).
    ReportSettings currentSettings() const { return m_settings->currentSettings(); }
    ReportOutputs *outputs() const { return m_outputs; }
    ChannelTableModel *channelModel() const { return m_channelModel; }
    SummaryTableModel *summaryModel() const { return m_summaryModel; }
    QTabWidget *reportPages() const { return m_reportPages; }
    QLabel *emptyLabel() const { return m_emptyLabel; }
    QLabel *statLine(int i) const { return m_stat[i]; }
    QGroupBox *statisticsBox() const { return m_statBox; }
    QAction *csvAction() const { return m_outputs->csvAction(); }
    QAction *printChartAction() const { return m_outputs->printChartAction(); }
    QAction *printTableAction() const { return m_outputs->printTableAction(); }
    QAction *pngAction() const { return m_outputs->pngAction(); }
    QAction *wmfAction() const { return m_outputs->wmfAction(); }
    QAction *pdfAction() const { return m_outputs->pdfAction(); }
    QCheckBox *cursorBox() const { return m_settings->cursorBox(); }
    QAction *settingsAction() const { return m_actSettings; }
    // The folding column that holds the settings panel.
    QWidget *settingsPanel() const { return m_settingsPanel; }
    QTableView *channelGrid() const { return m_channelGrid; }
    QTableView *summaryGrid() const { return m_summaryGrid; }
    // The upper tool bar; the maintenance commands add "Usuń pomiary" to it.
    QToolBar *toolBar() const { return m_toolBar; }
    QToolBar *exportBar() const { return m_exportBar; }
    DateTimeField *fromPicker() const { return m_settings->fromPicker(); }

private:
    // The column of the channel choice and the statistics, and the least width of the table
    // of values beside it (its date and value columns).
    static constexpr int SideColumnWidth = 180;
    static constexpr int ValuesTableWidth = 240;

    void buildPages();
    void fitValueColumns();
    void followPrintKey();
    QList<ChannelTick> treeTicks() const;
    void applyAxisRange();
    void updateSeriesOptions();
    void writeKey(const std::function<void()> &write);

    Database *m_db = nullptr;
    DeviceTree *m_tree = nullptr;
    TemplatesPage *m_templates = nullptr;
    ReportChart m_chart;
    ReportRun m_run;
    bool m_running = false;
    bool m_reading = false;
    qint64 m_lastEvents = 0;

    ReportSettingsPanel *m_settings = nullptr;
    ReportOutputs *m_outputs = nullptr;
    ChartView *m_view = nullptr;
    QWidget *m_chartPage = nullptr;
    QTabWidget *m_reportPages = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_exportBar = nullptr;
    QAction *m_actRun = nullptr;
    QAction *m_actSettings = nullptr;
    QWidget *m_settingsPanel = nullptr;

    QGroupBox *m_channelChoice = nullptr;
    QVBoxLayout *m_channelChoiceLayout = nullptr;
    QButtonGroup *m_channelButtons = nullptr;
    QGroupBox *m_statBox = nullptr;
    QLabel *m_stat[5] = {};
    QLabel *m_excursionStat = nullptr;            // the excursion and MKT lines under the five
    QList<report::ExcursionFigures> m_excursions; // per report channel of the last run
    report::ExcursionLimits m_excursionLimits;    // the thresholds they were computed against
    QTableView *m_channelGrid = nullptr, *m_summaryGrid = nullptr;
    ChannelTableModel *m_channelModel = nullptr;
    SummaryTableModel *m_summaryModel = nullptr;
    int m_chosen = -1;
    QString m_reportedDatabase; // the database file of the report shown; empty when none
};
