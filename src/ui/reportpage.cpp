#include "ui/reportpage.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/db/database.h"
#include "core/report/chartexport.h"
#include "core/report/csvwriter.h"
#include "core/report/pdfreport.h"
#include "core/report/reportprinter.h"
#include "core/report/statisticstext.h"
#include "core/report/exporttable.h"
#include "core/report/reportexcursions.h"
#include "core/report/reportjob.h"
#include "core/report/summarytable.h"
#include "core/report/unitlist.h"
#include "ui/channeltablemodel.h"
#include "ui/chartview.h"
#include "ui/datetimefield.h"
#include "ui/devicetree.h"
#include "ui/settingsbinding.h"
#include "ui/summarytablemodel.h"
#include "ui/templatespage.h"
#include "ui/tfchart.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <SQLiteCpp/Database.h>

namespace {
TinifilePlus &ini()
{
    return *AppContext::instance().config;
}

void paintButton(QPushButton *b, quint32 windowsColour)
{
    const QColor c = ReportChannel::windowsColor(windowsColour);
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// Columns as wide as their contents (header included), never narrower than the grid's usual
// widths. A model reset brings the default widths back, so this follows every new set of rows.
void fitColumns(QTableView *grid, int firstWidth, int otherWidth)
{
    grid->resizeColumnsToContents();
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), c == 0 ? firstWidth : otherWidth));
}

// Restores the normal cursor whatever way the run ends.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

ReportPage::ReportPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPage"));
    showMessage = [this](const QString &text) { QMessageBox::information(this, QStringLiteral("Kelvara"), text); };
    showError = [this](const QString &text) { QMessageBox::critical(this, tr("Błąd"), text); };
    askCsvFile = [this](const QString &proposed) {
        return QFileDialog::getSaveFileName(this, tr("Nazwa pliku CSV"), proposed,
                                            tr("Plik CSV (*.csv)") + QStringLiteral(";;") + tr("Wszystkie pliki (*.*)"));
    };
    askPrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    askSaveFile = [this](const QString &caption, const QString &proposed, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, proposed, filter);
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    m_actRun = bar->addAction(tr("Wykonaj"));
    m_actRun->setObjectName(QStringLiteral("BtnWykonajRaport"));
    m_actRun->setToolTip(tr("Raporty"));
    connect(m_actRun, &QAction::triggered, this, &ReportPage::WykonajRaportExecute);
    m_actCsv = bar->addAction(tr("Eksportuj do CSV"));
    m_actCsv->setObjectName(QStringLiteral("BtnExportCSV"));
    m_actCsv->setEnabled(false);
    connect(m_actCsv, &QAction::triggered, this, &ReportPage::exportCsv);
    m_actPrintChart = bar->addAction(tr("Drukuj wykres"));
    m_actPrintChart->setObjectName(QStringLiteral("BtnDrukujWykres"));
    connect(m_actPrintChart, &QAction::triggered, this, &ReportPage::DrukujWykresExecute);
    m_actPrintTable = bar->addAction(tr("Drukuj tabelę"));
    m_actPrintTable->setObjectName(QStringLiteral("BtnDrukujTabele"));
    m_actPrintTable->setToolTip(tr("Drukuj wybraną tabelę"));
    connect(m_actPrintTable, &QAction::triggered, this, &ReportPage::PrintTable);
    m_actPng = bar->addAction(tr("Eksport do PNG"));
    m_actPng->setObjectName(QStringLiteral("BtnExportPNG"));
    connect(m_actPng, &QAction::triggered, this, &ReportPage::exportPng);
    m_actWmf = bar->addAction(tr("Eksportuj do WMF"));
    m_actWmf->setObjectName(QStringLiteral("BtnExportWMF"));
    connect(m_actWmf, &QAction::triggered, this, &ReportPage::exportWmf);
    m_actPdf = bar->addAction(tr("Eksportuj raport do PDF"));
    m_actPdf->setObjectName(QStringLiteral("BtnExportPDF"));
    m_actPdf->setToolTip(tr("Cały raport w jednym pliku PDF: nagłówek, wykres, statystyki i tabele"));
    connect(m_actPdf, &QAction::triggered, this, &ReportPage::exportPdf);
    setOutputsEnabled(false);
    // The settings panel can be folded away so that the chart and the tables get the width.
    m_actSettings = bar->addAction(tr("Ustawienia raportu"));
    m_actSettings->setObjectName(QStringLiteral("BtnUstawieniaRaportu"));
    m_actSettings->setToolTip(tr("Pokaż lub ukryj ustawienia raportu"));
    m_actSettings->setCheckable(true);
    m_actSettings->setChecked(true);
    outer->addWidget(bar);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *controls = new QWidget;
    auto *column = new QVBoxLayout(controls);
    buildControls(column);
    column->addStretch(1);
    scroll->setWidget(controls);
    scroll->setMinimumWidth(controls->sizeHint().width() + 20);
    m_settingsPanel = scroll;
    connect(m_actSettings, &QAction::toggled, scroll, &QWidget::setVisible);
    body->addWidget(scroll);

    auto *right = new QVBoxLayout;
    buildPages();
    right->addWidget(m_reportPages, 1);
    m_emptyLabel = new QLabel(tr("Brak pomiarów dla wybranego okresu"), this);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->hide();
    right->addWidget(m_emptyLabel, 1);
    body->addLayout(right, 1);
}

ReportPage::~ReportPage() = default;

void ReportPage::writeKey(const std::function<void()> &write)
{
    if (!m_reading)
        SettingsBinding::guardedWrite(this, write);
}

void ReportPage::buildControls(QVBoxLayout *column)
{
    // "Zakres czasu"
    auto *range = new QGroupBox(tr("Zakres czasu"));
    auto *rl = new QGridLayout(range);
    m_rdAll = new QRadioButton(tr("wszystkie pomiary"));
    m_rdAll->setObjectName(QStringLiteral("RdBtnZakresAll"));
    m_rdFromTo = new QRadioButton(tr("zakres od"));
    m_rdFromTo->setObjectName(QStringLiteral("RdBtnFromTo"));
    m_rdLast = new QRadioButton(tr("ostatnich"));
    m_rdLast->setObjectName(QStringLiteral("RdBtnLast"));
    m_from = new DateTimeField;
    m_from->setObjectName(QStringLiteral("DateTimePicker1"));
    m_to = new DateTimeField;
    m_to->setObjectName(QStringLiteral("DateTimePicker2"));
    for (DateTimeField *e : {m_from, m_to})
        connect(e, &DateTimeField::refused, this, [this](const QString &m) { showMessage(m); });
    m_lastValue = new QSpinBox;
    m_lastValue->setObjectName(QStringLiteral("SpinEdtLast"));
    m_lastValue->setRange(1, 100);
    m_lastUnit = new QComboBox;
    m_lastUnit->setObjectName(QStringLiteral("CmbBxLast"));
    m_lastUnit->addItems({tr("minut"), tr("godzin"), tr("dni"), tr("miesięcy")});
    rl->addWidget(m_rdAll, 0, 0, 1, 3);
    rl->addWidget(m_rdFromTo, 1, 0);
    rl->addWidget(m_from, 1, 1, 1, 2);
    rl->addWidget(new QLabel(tr("do")), 2, 0, Qt::AlignRight);
    rl->addWidget(m_to, 2, 1, 1, 2);
    rl->addWidget(m_rdLast, 3, 0);
    rl->addWidget(m_lastValue, 3, 1);
    rl->addWidget(m_lastUnit, 3, 2);
    column->addWidget(range);
    auto storeRange = [this] {
        const int mode = m_rdFromTo->isChecked() ? 0 : m_rdLast->isChecked() ? 1 : 2;
        writeKey([&] { ini().writeInteger(Keys::ReportTime, mode); });
    };
    for (QRadioButton *b : {m_rdAll, m_rdFromTo, m_rdLast})
        connect(b, &QRadioButton::toggled, this, [storeRange](bool on) {
            if (on)
                storeRange();
        });
    connect(m_from, &DateTimeField::dateTimeChanged, this,
            [this](const QDateTime &d) { writeKey([&] { ini().writeDate(Keys::ReportFrom, d.date()); }); });
    connect(m_to, &DateTimeField::dateTimeChanged, this,
            [this](const QDateTime &d) { writeKey([&] { ini().writeDate(Keys::ReportTo, d.date()); }); });
    connect(m_lastValue, &QSpinBox::valueChanged, this,
            [this](int v) { writeKey([&] { ini().writeInteger(Keys::ReportLastValue, v); }); });
    connect(m_lastUnit, &QComboBox::currentIndexChanged, this,
            [this](int i) { writeKey([&] { ini().writeInteger(Keys::ReportLastTime, i); }); });

    // "Grupowanie pomiarów"
    auto *group = new QGroupBox(tr("Grupowanie pomiarów"));
    auto *gl = new QFormLayout(group);
    m_grouping = new QComboBox;
    m_grouping->setObjectName(QStringLiteral("cmBxGrupowanie"));
    m_grouping->addItems({tr("brak grupowania"), tr("wartości średnich"), tr("wartości minimalnych"), tr("wartości maksymalnych")});
    m_groupPeriod = new QComboBox;
    m_groupPeriod->setObjectName(QStringLiteral("cmBxGrupCzas"));
    m_groupPeriod->addItems({tr("doba"), tr("godzina"), tr("minuta")});
    m_precision = new QComboBox;
    m_precision->setObjectName(QStringLiteral("cmbxPrecyzja"));
    m_precision->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    gl->addRow(tr("Rodzaj"), m_grouping);
    gl->addRow(tr("Zakres"), m_groupPeriod);
    gl->addRow(tr("Precyzja obliczenia średniej"), m_precision);
    column->addWidget(group);
    connect(m_grouping, &QComboBox::currentIndexChanged, this,
            [this](int i) { writeKey([&] { ini().writeInteger(Keys::aggregation, i); }); });
    connect(m_groupPeriod, &QComboBox::currentIndexChanged, this,
            [this](int i) { writeKey([&] { ini().writeInteger(Keys::aggregationtime, i); }); });

    // "Info" and the chart options.
    auto *info = new QGroupBox(tr("Info"));
    auto *il = new QGridLayout(info);
    m_unit = new QComboBox;
    m_unit->setObjectName(QStringLiteral("CmBxUnit"));
    m_unit->setEditable(true);
    il->addWidget(new QLabel(tr("Jednostka")), 0, 0);
    il->addWidget(m_unit, 0, 1, 1, 2);
    m_points = new QCheckBox(tr("Pokaż punkty"));
    m_points->setObjectName(QStringLiteral("ChBxPokazPunkty"));
    m_marks = new QCheckBox(tr("Pokaż wartości co"));
    m_marks->setObjectName(QStringLiteral("ChBxPokazWartosciCo"));
    m_drawEvery = new QSpinBox;
    m_drawEvery->setObjectName(QStringLiteral("SpnE"));
    m_drawEvery->setRange(0, 100);
    m_cursor = new QCheckBox(tr("Kursor"));
    m_cursor->setObjectName(QStringLiteral("ChBxKursor"));
    m_help = new QCheckBox(tr("Legenda"));
    m_help->setObjectName(QStringLiteral("ChBxLegenda"));
    il->addWidget(m_points, 1, 0, 1, 3);
    il->addWidget(m_marks, 2, 0, 1, 2);
    il->addWidget(m_drawEvery, 2, 2);
    il->addWidget(m_cursor, 3, 0, 1, 3);
    il->addWidget(m_help, 4, 0, 1, 3);
    column->addWidget(info);
    connect(m_unit, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        m_chart.valueTitle = t;
        m_chart.valueTitleVisible = !t.isEmpty();
        m_view->update();
        writeKey([&] { ini().writeString(Keys::Unit, t); });
    });
    connect(m_points, &QCheckBox::clicked, this, [this](bool on) {
        updateSeriesOptions();
        writeKey([&] { ini().writeBool(Keys::ShowPoint, on); });
    });
    connect(m_marks, &QCheckBox::clicked, this, [this](bool on) {
        updateSeriesOptions();
        writeKey([&] { ini().writeBool(Keys::ShowValue, on); });
    });
    connect(m_drawEvery, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < 1) {
            m_drawEvery->setValue(1); // comes back here with 1
            return;
        }
        updateSeriesOptions();
        writeKey([&] { ini().writeInteger(Keys::Drawevery, v); });
    });
    connect(m_cursor, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.cursorEnabled = on;
        m_view->update();
        writeKey([&] { ini().writeBool(Keys::ShowCursor, on); });
    });
    connect(m_help, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.helpVisible = on;
        m_view->update();
        writeKey([&] { ini().writeBool(Keys::ShowLegend, on); });
    });

    // "Progi"
    auto *thresholds = new QGroupBox(tr("Progi"));
    auto *tl = new QGridLayout(thresholds);
    m_alarmLo = new QLineEdit(QStringLiteral("0,00"));
    m_alarmLo->setObjectName(QStringLiteral("EdtALarmLo"));
    m_alarmHi = new QLineEdit(QStringLiteral("0,00"));
    m_alarmHi->setObjectName(QStringLiteral("EdtAlarmHi1"));
    m_showLo = new QCheckBox;
    m_showLo->setObjectName(QStringLiteral("ChBxAlarmLo"));
    m_showHi = new QCheckBox;
    m_showHi->setObjectName(QStringLiteral("ChBxAlarmHi"));
    m_showHi->setToolTip(tr("Pokaż alarm górny na wykresie"));
    m_colorLo = new QPushButton;
    m_colorLo->setObjectName(QStringLiteral("AlarmColor1"));
    m_colorHi = new QPushButton;
    m_colorHi->setObjectName(QStringLiteral("AlarmColor2"));
    tl->addWidget(new QLabel(tr("Dolny")), 0, 0);
    tl->addWidget(new QLabel(tr("Górny")), 0, 1);
    tl->addWidget(m_alarmLo, 1, 0);
    tl->addWidget(m_alarmHi, 1, 1);
    tl->addWidget(m_showLo, 2, 0);
    tl->addWidget(m_showHi, 2, 1);
    tl->addWidget(m_colorLo, 3, 0);
    tl->addWidget(m_colorHi, 3, 1);
    m_shadeExcursions = new QCheckBox(tr("Zaznacz przekroczenia"));
    m_shadeExcursions->setObjectName(QStringLiteral("ChBxPrzekroczenia"));
    m_shadeExcursions->setToolTip(tr("Zacieniuj na wykresie części serii poza pokazanymi progami"));
    tl->addWidget(m_shadeExcursions, 4, 0, 1, 2);
    m_mktEnergy = new QLineEdit;
    m_mktEnergy->setObjectName(QStringLiteral("EdtMKTEnergy"));
    m_mktEnergy->setToolTip(tr("Energia aktywacji do średniej temperatury kinetycznej (MKT), kJ/mol"));
    tl->addWidget(new QLabel(tr("Energia aktywacji MKT [kJ/mol]")), 5, 0);
    tl->addWidget(m_mktEnergy, 5, 1);
    column->addWidget(thresholds);
    connect(m_shadeExcursions, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.shadeExcursions = on;
        m_view->update();
        writeKey([&] { ini().writeBool(Keys::ShowExcursions, on); });
    });
    connect(m_mktEnergy, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const double v = Formats::parseNumber(text, &ok);
        if (ok && v > 0)
            writeKey([&] { ini().writeFloat(Keys::MKTActivationEnergy, v); });
    });
    auto thresholdEdited = [this](bool low, const QString &text) {
        bool ok = false;
        const double v = Formats::parseNumber(text, &ok);
        if (!ok)
            return; // the run's validation names a value that does not parse
        (low ? m_values.alarmLo : m_values.alarmHi) = v;
        (low ? m_chart.alarmLo : m_chart.alarmHi) = v;
        m_view->update();
        writeKey([&] { ini().writeFloat(low ? Keys::alarmLo : Keys::alarmHi, v); });
    };
    connect(m_alarmLo, &QLineEdit::textEdited, this, [thresholdEdited](const QString &t) { thresholdEdited(true, t); });
    connect(m_alarmHi, &QLineEdit::textEdited, this, [thresholdEdited](const QString &t) { thresholdEdited(false, t); });
    connect(m_showLo, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.showAlarmLo = on;
        m_view->update();
        writeKey([&] { ini().writeBool(Keys::ShowAlarmLo, on); });
    });
    connect(m_showHi, &QCheckBox::clicked, this, [this](bool on) {
        m_chart.showAlarmHi = on;
        m_view->update();
        writeKey([&] { ini().writeBool(Keys::ShowAlarmHi, on); });
    });
    auto pick = [this](bool low) {
        quint32 &c = low ? m_values.alarm1color : m_values.alarm2color;
        const QColor chosen = QColorDialog::getColor(ReportChannel::windowsColor(c), this);
        if (!chosen.isValid())
            return;
        c = ReportChannel::toWindowsColor(chosen);
        (low ? m_chart.alarmLoColor : m_chart.alarmHiColor) = chosen;
        paintButton(low ? m_colorLo : m_colorHi, c);
        m_view->update();
        writeKey([&] { ini().writeInteger(low ? Keys::alarm1color : Keys::alarm2color, int(c)); });
    };
    connect(m_colorLo, &QPushButton::clicked, this, [pick] { pick(true); });
    connect(m_colorHi, &QPushButton::clicked, this, [pick] { pick(false); });

    // "Zakres osi pionowej"
    auto *axis = new QGroupBox(tr("Zakres osi pionowej"));
    auto *al = new QGridLayout(axis);
    m_rdAuto = new QRadioButton(tr("automatycznie"));
    m_rdAuto->setObjectName(QStringLiteral("RdAutoRange"));
    m_rdManual = new QRadioButton(tr("zakres"));
    m_rdManual->setObjectName(QStringLiteral("RdManualRange"));
    m_manualMin = new QLineEdit(QStringLiteral("0,00"));
    m_manualMin->setObjectName(QStringLiteral("EdtymanualMin"));
    m_manualMax = new QLineEdit(QStringLiteral("0,00"));
    m_manualMax->setObjectName(QStringLiteral("EdtymanualMax"));
    m_offset = new QLineEdit(QStringLiteral("0,00"));
    m_offset->setObjectName(QStringLiteral("EdtOffset"));
    al->addWidget(m_rdAuto, 0, 0, 1, 4);
    al->addWidget(m_rdManual, 1, 0, 1, 4);
    al->addWidget(new QLabel(tr("od")), 2, 0);
    al->addWidget(m_manualMin, 2, 1);
    al->addWidget(new QLabel(tr("do")), 2, 2);
    al->addWidget(m_manualMax, 2, 3);
    al->addWidget(new QLabel(tr("margines [%]")), 3, 0, 1, 2);
    al->addWidget(m_offset, 3, 2, 1, 2);
    column->addWidget(axis);
    connect(m_rdAuto, &QRadioButton::clicked, this, [this] {
        writeKey([&] { ini().writeInteger(Keys::ResizeLimit, 0); });
        m_chart.setValueAutomatic();
        m_view->update();
    });
    connect(m_rdManual, &QRadioButton::clicked, this, &ReportPage::manualRangeClicked);
    connect(m_offset, &QLineEdit::editingFinished, this, &ReportPage::marginEdited);
}

void ReportPage::buildPages()
{
    m_reportPages = new QTabWidget(this);
    m_reportPages->setObjectName(QStringLiteral("PageCtrRaport"));

    m_chartPage = new QWidget;
    auto *cl = new QVBoxLayout(m_chartPage);
    cl->setContentsMargins(0, 0, 0, 0);
    m_view = new ChartView(&m_chart, m_chartPage);
    cl->addWidget(m_view, 1);
    connect(m_view, &ChartView::menuRequested, this, &ReportPage::chartMenu);
    m_reportPages->addTab(m_chartPage, tr("Wykres"));

    auto *tables = new QWidget;
    auto *tl = new QHBoxLayout(tables);
    auto *side = new QVBoxLayout;
    m_channelChoice = new QGroupBox(tr("Wybierz kanał"));
    m_channelChoice->setObjectName(QStringLiteral("rdgrpSerie"));
    m_channelChoiceLayout = new QVBoxLayout(m_channelChoice);
    m_channelButtons = new QButtonGroup(this);
    connect(m_channelButtons, &QButtonGroup::idClicked, this, &ReportPage::rdgrpSerieClick);
    side->addWidget(m_channelChoice);
    side->addSpacing(10);
    m_statBox = new QGroupBox(tr("Statystyki"));
    m_statBox->setObjectName(QStringLiteral("GrBxStat"));
    auto *sl = new QVBoxLayout(m_statBox);
    const QString labels[] = {tr("Ilość pomiarów:"), tr("Minimum:"), tr("Maksimum:"), tr("Średnia:"), tr("Suma:")};
    for (int i = 0; i < 5; ++i) {
        m_stat[i] = new QLabel(labels[i]);
        sl->addWidget(m_stat[i]);
    }
    m_excursionStat = new QLabel;
    m_excursionStat->setObjectName(QStringLiteral("LblPrzekroczenia"));
    m_excursionStat->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sl->addWidget(m_excursionStat);
    side->addWidget(m_statBox);
    side->addStretch(1);
    tl->addLayout(side);
    m_channelGrid = new QTableView;
    m_channelGrid->setObjectName(QStringLiteral("DBGrid1"));
    m_channelModel = new ChannelTableModel(this);
    m_channelGrid->setModel(m_channelModel);
    m_channelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_channelGrid->verticalHeader()->hide();
    m_channelGrid->setColumnWidth(0, 196);
    m_channelGrid->setColumnWidth(1, 108);
    connect(m_channelGrid->horizontalHeader(), &QHeaderView::sectionClicked, m_channelModel, &ChannelTableModel::clickTitle);
    tl->addWidget(m_channelGrid, 1);
    m_reportPages->addTab(tables, tr("Tabele"));

    m_summaryGrid = new QTableView;
    m_summaryGrid->setObjectName(QStringLiteral("DBGridAll"));
    m_summaryModel = new SummaryTableModel(this);
    m_summaryGrid->setModel(m_summaryModel);
    m_summaryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryGrid->verticalHeader()->hide();
    m_summaryGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_summaryGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { chartMenu(m_summaryGrid->viewport()->mapToGlobal(p)); });
    connect(m_summaryGrid->horizontalHeader(), &QHeaderView::sectionClicked, m_summaryModel, &SummaryTableModel::clickTitle);
    m_reportPages->addTab(m_summaryGrid, tr("Tabela zbiorcza"));
    m_reportPages->setTabVisible(2, false);
    connect(m_reportPages, &QTabWidget::currentChanged, this,
            [this](int i) { writeKey([&] { ini().writeInteger(Keys::PageCtrRaport, i); }); });
}

void ReportPage::readOptions()
{
    m_reading = true;
    const TinifilePlus &c = ini();
    const QDateTime now = QDateTime::currentDateTime();
    const ReportSettings s = ReportSettings::load(c, now);
    m_values = ChartSettings::load(c);
    m_rdFromTo->setChecked(s.rangeMode == 0);
    m_rdLast->setChecked(s.rangeMode == 1);
    m_rdAll->setChecked(s.rangeMode != 0 && s.rangeMode != 1);
    m_from->setDateTime(s.from);
    m_to->setDateTime(s.to);
    m_lastValue->setValue(s.lastValue);
    m_lastUnit->setCurrentIndex(s.lastUnit);
    m_grouping->setCurrentIndex(qBound(0, s.aggregation, 3));
    m_groupPeriod->setCurrentIndex(qBound(0, s.aggregationTime, 2));
    const int p = int(m_precision->findText(s.precision));
    m_precision->setCurrentIndex(p >= 0 ? p : 1);

    bool ok = false;
    m_units = Startup::unitList(AppContext::instance().folders.dataFolder, &ok);
    if (!ok)
        m_units = QStringList{tr("Temperatura [°C]"), tr("Wilgotność [%RH]")};
    m_unit->clear();
    m_unit->addItems(m_units);
    m_unit->setCurrentText(s.unit);
    m_chart.valueTitle = s.unit;
    m_chart.valueTitleVisible = !s.unit.isEmpty();

    m_points->setChecked(m_values.showPoint);
    m_shadeExcursions->setChecked(c.readBool(Keys::ShowExcursions, false));
    m_chart.shadeExcursions = m_shadeExcursions->isChecked();
    m_mktEnergy->setText(Formats::formatGeneral(report::ReportExcursions::activationEnergy(c)));
    m_marks->setChecked(m_values.showValue);
    m_drawEvery->setValue(m_values.drawEvery);
    m_cursor->setChecked(m_values.showCursor);
    m_chart.cursorEnabled = m_values.showCursor;
    m_help->setChecked(m_values.showLegend);
    m_chart.helpVisible = m_values.showLegend;
    m_alarmLo->setText(Formats::formatGeneral(m_values.alarmLo));
    m_alarmHi->setText(Formats::formatGeneral(m_values.alarmHi));
    m_showLo->setChecked(m_values.showAlarmLo);
    m_showHi->setChecked(m_values.showAlarmHi);
    m_values.applyThresholds(m_chart);
    paintButton(m_colorLo, m_values.alarm1color);
    paintButton(m_colorHi, m_values.alarm2color);
    m_scaleToThresholds = m_values.resizeLimit == ChartSettings::ScaleToThresholds;
    m_rdManual->setChecked(m_values.resizeLimit == ChartSettings::Manual);
    m_rdAuto->setChecked(m_values.resizeLimit != ChartSettings::Manual);
    m_manualMin->setText(Formats::formatGeneral(m_values.ymanualMin));
    m_manualMax->setText(Formats::formatGeneral(m_values.ymanualMax));
    m_offset->setText(Formats::formatGeneral(m_values.offset));
    m_chart.marginPercent = m_values.offset;
    m_reportPages->setCurrentIndex(qBound(0, m_values.pageCtrRaport, 2));
    m_reading = false;
}

void ReportPage::storeOnClose()
{
    ini().writeString(Keys::Precision, m_precision->currentText());
}

ReportSettings ReportPage::currentSettings() const
{
    ReportSettings s = ReportSettings::load(ini(), QDateTime::currentDateTime());
    // The controls hold the time of day too, which the stored dates lack.
    s.rangeMode = m_rdFromTo->isChecked() ? 0 : m_rdLast->isChecked() ? 1 : 2;
    s.from = m_from->dateTime();
    s.to = m_to->dateTime();
    s.lastValue = m_lastValue->value();
    s.lastUnit = m_lastUnit->currentIndex();
    s.aggregation = m_grouping->currentIndex();
    s.aggregationTime = m_groupPeriod->currentIndex();
    s.precision = m_precision->currentText();
    s.unit = m_unit->currentText();
    return s;
}

QList<ChannelTick> ReportPage::treeTicks() const
{
    QList<ChannelTick> ticks;
    if (!m_tree)
        return ticks;
    QList<QTreeWidgetItem *> stack;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        stack << m_tree->topLevelItem(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem *it = stack.takeFirst();
        if (DeviceTree::kind(it) == DeviceTree::ChannelNode)
            ticks << ChannelTick{it->data(0, DeviceTree::RowidRole).toLongLong(), it->checkState(0) == Qt::Checked};
        for (int i = 0; i < it->childCount(); ++i)
            stack << it->child(i);
    }
    return ticks;
}

ValidationInput ReportPage::validationInput() const
{
    ValidationInput in;
    in.alarmLoText = m_alarmLo->text();
    in.alarmLoTicked = m_showLo->isChecked();
    in.alarmHiText = m_alarmHi->text();
    in.alarmHiTicked = m_showHi->isChecked();
    in.rangeMode = m_rdFromTo->isChecked() ? 0 : m_rdLast->isChecked() ? 1 : 2;
    in.from = m_from->dateTime();
    in.to = m_to->dateTime();
    in.manualAxis = m_rdManual->isChecked();
    in.manualMinText = m_manualMin->text();
    in.manualMaxText = m_manualMax->text();
    in.offsetText = m_offset->text();
    return in;
}

void ReportPage::letEventsThrough()
{
    // Keeps the window alive during a long run without handling events per row.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastEvents >= 50) {
        m_lastEvents = now;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void ReportPage::updateSeriesOptions()
{
    const int n = std::min<int>(m_run.reportChannelCount, int(m_chart.series.size()));
    for (int i = 0; i < n; ++i) {
        m_chart.series[i].showPoints = m_points->isChecked();
        m_chart.series[i].showMarks = m_marks->isChecked();
    }
    for (ChartSeries &s : m_chart.series)
        s.drawEvery = std::max(1, m_drawEvery->value());
    m_view->update();
}

void ReportPage::setOutputsEnabled(bool on)
{
    for (QAction *a : {m_actCsv, m_actPrintChart, m_actPrintTable, m_actPng, m_actWmf, m_actPdf})
        a->setEnabled(on);
}

void ReportPage::applyAxisRange()
{
    const int mode = m_scaleToThresholds ? ChartSettings::ScaleToThresholds
                     : m_rdManual->isChecked() ? ChartSettings::Manual
                                               : ChartSettings::Automatic;
    report::ChartExport::applyAxisRange(m_chart, mode, m_run, m_values);
}

void ReportPage::WykonajRaportExecute()
{
    if (m_running || !m_db || !m_db->isOpen())
        return;
    // A date still being typed is taken as typed, or the run stops at its message.
    if (!m_from->commit() || !m_to->commit())
        return;
    m_running = true;
    struct Done { bool &flag; ~Done() { flag = false; } } done{m_running};

    // A run refused by the validation must not show the previous data either.
    clearReport();
    letEventsThrough();

    // The report flags are this page's ticks: store them, then report on the ticked channels.
    SQLite::Database &db = m_db->connection();
    const report::ReportJob job(db);
    QList<qint64> ticked;
    try {
        m_run.reportChannelCount = ReportRun::markChannels(db, treeTicks());
        ticked = report::ReportJob::tickedChannels(db);
        if (job.reportChannels(ticked).isEmpty()) {
            showMessage(tr("Wybierz punkty do raportu"));
            return;
        }
    } catch (const std::exception &e) {
        showMessage(QString::fromUtf8(e.what()));
        return;
    }
    m_chart.undoZoom();
    Formats::applyDatabaseRule();

    const QStringList problems = ReportValidation::sprawdzprogi(validationInput(), m_values);
    m_chart.alarmLo = m_values.alarmLo;
    m_chart.alarmHi = m_values.alarmHi;
    m_chart.marginPercent = m_values.offset;
    for (const QString &p : problems)
        showMessage(p);
    bool built = false;
    if (problems.isEmpty()) {
        BusyCursor busy;
        const ReportSettings s = currentSettings();
        m_chart.valueTitle = s.unit;
        m_chart.valueTitleVisible = !s.unit.isEmpty();
        writeKey([&] { ini().writeString(Keys::Unit, s.unit); });
        // A new unit label joins the list and "desc.txt".
        try {
            if (UnitList::addIfNew(m_units, s.unit, AppContext::instance().folders.dataFolder))
                m_unit->addItem(s.unit);
        } catch (const std::exception &) {
            m_unit->addItem(s.unit); // shown in the list even when "desc.txt" cannot be written
        }

        // The chart's options as the boxes show them now; the excursions are judged against
        // the thresholds the chart shows.
        ChartSettings shown = m_values;
        shown.showAlarmLo = m_showLo->isChecked();
        shown.showAlarmHi = m_showHi->isChecked();
        shown.showPoint = m_points->isChecked();
        shown.showValue = m_marks->isChecked();
        shown.drawEvery = m_drawEvery->value();
        report::ReportJob::Options options;
        options.excursions = true;
        options.limits = report::ReportExcursions::limitsOf(shown);
        options.activationEnergy = report::ReportExcursions::activationEnergy(ini());
        options.chart = shown;
        options.letEventsThrough = [this] { letEventsThrough(); };
        report::ReportJob::Result res = job.run(ticked, s, QDateTime::currentDateTime(), options);
        built = res.outcome == report::ReportJob::Outcome::Done;
        if (built) {
            const int tickedCount = m_run.reportChannelCount;
            m_run = std::move(res.run);
            m_run.reportChannelCount = tickedCount;
            m_reportedDatabase = m_db->path();
            m_excursions = res.excursions;
            m_excursionLimits = res.limits;
            for (int i = 0; i < m_run.reportSeries.size(); ++i) {
                auto *b = new QRadioButton(m_run.reportSeries[i].displayName, m_channelChoice);
                m_channelButtons->addButton(b, i);
                m_channelChoiceLayout->addWidget(b);
            }
            if (m_templates)
                m_templates->ShowHead();
            report::ChartExport::showRun(m_chart, m_run, res.series);
            if (m_templates)
                m_templates->ShowFoot();
        } else {
            showMessage(res.message);
        }
    }
    if (built) {
        // Store the checked values, set the axis, show or hide the pages. "ResizeLimit" is
        // written as 0 for "automatycznie", then 1 for scale-to-thresholds, then 2 for "zakres";
        // the last write stands, so "zakres" wins over scale-to-thresholds.
        const int mode = m_rdManual->isChecked() ? 2 : m_scaleToThresholds ? 1 : 0;
        writeKey([&] { m_values.storeAfterRun(ini(), mode); });
        applyAxisRange();
        m_reportPages->setVisible(!m_run.empty);
        m_emptyLabel->setVisible(m_run.empty);
        setOutputsEnabled(!m_run.empty);
    }

    // Final steps, also after a failed validation.
    updateSeriesOptions();
    m_chosen = -1;
    if (!m_channelButtons->buttons().isEmpty()) {
        m_channelButtons->button(0)->setChecked(true);
        rdgrpSerieClick(0);
    }
    const bool tableAll = ini().readBool(Keys::TableAll, false);
    if (tableAll)
        RaportTabelaZbiorcza();
    m_reportPages->setTabVisible(2, tableAll);
    m_chart.legendVisible = true;
    m_view->show();
    m_view->update();
}

void ReportPage::hideChart()
{
    m_view->hide();
}

void ReportPage::clearReport()
{
    // Series 0 stays (the chart reuses it) but loses its rows too.
    m_view->hide();
    if (m_chart.series.size() > 1)
        m_chart.series.resize(1);
    if (!m_chart.series.isEmpty()) {
        m_chart.series[0].rows.reset();
        m_chart.series[0].active = false;
    }
    m_chart.undoZoom();
    m_chart.subtitleVisible = false;
    m_chart.subfooter.clear(); // the times of the released report
    m_chart.dataChanged();
    m_channelModel->setRows(nullptr);
    m_run.reset();
    m_run.reportChannelCount = 0;
    m_reportedDatabase.clear();
    m_chosen = -1;
    m_excursions.clear();
    m_excursionStat->clear();
    m_statBox->hide();
    m_summaryModel->clear();
    // The channel choice goes with the released series.
    for (QAbstractButton *b : m_channelButtons->buttons()) {
        m_channelButtons->removeButton(b);
        delete b;
    }
    m_emptyLabel->hide();
    m_reportPages->show();
    setOutputsEnabled(false);
}

void ReportPage::databaseReloaded()
{
    if (m_reportedDatabase.isEmpty())
        return;
    // The report stands while it shows the open database and every one of its channels is
    // still there; otherwise printing or exporting it would hand out data that is gone.
    bool stands = m_db && m_db->isOpen() && m_db->path() == m_reportedDatabase;
    if (stands) {
        QSet<qint64> present;
        for (const ChannelTick &t : treeTicks())
            present.insert(t.rowid);
        for (const seriestable &rec : std::as_const(m_run.reportSeries))
            stands = stands && present.contains(rec.channel.rowid);
    }
    if (!stands)
        clearReport();
}

void ReportPage::rdgrpSerieClick(int index)
{
    if (index < 0 || index >= m_run.reportSeries.size())
        return;
    m_chosen = index;
    const seriestable &r = m_run.reportSeries[index];
    const QStringList lines =
        report::statisticsLines(r, currentSettings().statisticsDecimals(), Formats::decimalMark());
    for (int i = 0; i < 5; ++i)
        m_stat[i]->setText(lines.value(i));
    m_excursionStat->setText(excursionLines(index).join(QLatin1Char('\n')));
    m_excursionStat->setVisible(!m_excursionStat->text().isEmpty());
    m_channelModel->setRows(r.Q);
    fitColumns(m_channelGrid, 196, 108);
    m_channelChoice->setFixedHeight(20 * int(m_channelButtons->buttons().size()) + 34);
    m_statBox->show();
}

QStringList ReportPage::excursionLines(int index) const
{
    if (index < 0 || index >= m_excursions.size() || index >= m_run.reportSeries.size())
        return {};
    return report::excursionLines(m_run.reportSeries[index], m_excursions[index], m_excursionLimits,
                                  Formats::decimalMark());
}

void ReportPage::RaportTabelaZbiorcza()
{
    if (!m_db || !m_db->isOpen())
        return;
    BusyCursor busy;
    SQLite::Database &db = m_db->connection();
    SummaryTable::Result res;
    try {
        ReportRun::markChannels(db, treeTicks());
        res = report::ReportJob(db).summary(report::ReportJob::tickedChannels(db), currentSettings(),
                                            QDateTime::currentDateTime());
    } catch (const std::exception &e) {
        res.status = SummaryTable::Status::OpenFailed;
        res.message = QString::fromUtf8(e.what());
    }
    if (res.status != SummaryTable::Status::Done) {
        showMessage(res.message); // the program keeps running; the table stays empty
        m_summaryModel->clear();
        return;
    }
    m_summaryModel->setRows(std::move(res.rows));
    fitColumns(m_summaryGrid, 160, 100);
}

void ReportPage::exportCsv()
{
    const bool summary = m_reportPages->currentIndex() == 2 && m_reportPages->isTabVisible(2);
    const SeriesRows *rows = m_channelModel->rows().get();
    if (summary ? m_summaryModel->rows().columns.isEmpty() : rows == nullptr)
        return;
    const QString base = summary ? tr("Raport") : (m_chosen >= 0 ? m_run.reportSeries[m_chosen].displayName : QString());
    AppContext &ctx = AppContext::instance();
    const QString folder = ini().readString(Keys::folderRaport, ctx.databaseFolder());
    const QDateTime now = QDateTime::currentDateTime();
    const QString proposed = QDir(folder).filePath(base + QLatin1Char('-') + now.toString(QStringLiteral("yyyy-MM-dd")) +
                                                   QLatin1Char('-') + now.toString(QStringLiteral("HH-mm-ss")) +
                                                   QStringLiteral(".csv"));
    const QString file = askCsvFile(proposed);
    if (file.isEmpty())
        return;
    {
        BusyCursor busy;
        const CsvOptions o = CsvOptions::fromSettings(ini());
        // The file is refused when it resolves to the open database; a failed write keeps the old file.
        QString error;
        const bool written =
            summary ? CsvWriter::write(SummaryExportTable(m_summaryModel->rows(), &m_summaryModel->sort().order()), file, o,
                                       m_db ? m_db->path() : QString(), &error)
                    : CsvWriter::write(ChannelExportTable(*rows, &m_channelModel->sort().order()), file, o,
                                       m_db ? m_db->path() : QString(), &error);
        if (!written)
            showError(error);
        else if (ini().readBool(Keys::OpenCSV, false))
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    writeKey([&] { ini().writeString(Keys::folderRaport, QFileInfo(file).absolutePath() + QLatin1Char('/')); });
}

void ReportPage::marginEdited()
{
    const QString text = m_offset->text();
    if (text.isEmpty())
        return;
    bool ok = false;
    const double v = Formats::parseNumber(text, &ok);
    if (!ok) {
        m_values.offset = 0;
        m_chart.marginPercent = 0;
        showMessage(tr("Błędna wartość offsetu"));
        return;
    }
    m_values.offset = v;
    if (v < 0 || v > 100) {
        showMessage(tr("Offset musi być liczbą z zakresu 0-100"));
        return;
    }
    m_chart.marginPercent = v;
    writeKey([&] { ini().writeFloat(Keys::Offset, v); });
    m_chart.undoZoom();
    m_view->update();
}

void ReportPage::manualRangeClicked()
{
    m_chart.setValueRange(m_chart.valueMin(), m_chart.valueMax()); // no longer automatic
    Formats::applyDatabaseRule();
    bool okMin = false, okMax = false;
    const double mn = Formats::parseNumber(m_manualMin->text(), &okMin);
    if (okMin) {
        m_values.ymanualMin = mn;
        writeKey([&] { ini().writeFloat(Keys::ymanualMin, mn); });
    } else {
        showMessage(tr("Błędna wartość zakresu dolnego"));
    }
    const double mx = Formats::parseNumber(m_manualMax->text(), &okMax);
    if (!okMax)
        showMessage(tr("Błędna wartość zakresu górnego"));
    const bool ordered = okMin && okMax && mx > mn;
    if (okMin && okMax && !ordered)
        showMessage(tr("Zakres górny musi byc wyższy od dolnego"));
    if (!ordered) {
        m_view->update();
        return;
    }
    if (m_rdManual->isChecked())
        writeKey([&] { ini().writeInteger(Keys::ResizeLimit, 2); });
    m_values.ymanualMax = mx;
    m_chart.setValueRange(mn, mx);
    writeKey([&] {
        ini().writeFloat(Keys::ymanualMin, mn);
        ini().writeFloat(Keys::ymanualMax, mx);
    });
    m_view->update();
}

void ReportPage::chartMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    QAction *window = menu.addAction(tr("Pokaż wykres w osobnym oknie"));
    const bool rows = m_actPng->isEnabled();
    QAction *print = menu.addAction(tr("Drukuj wykres"));
    QAction *png = menu.addAction(tr("Eksportuj do PNG"));
    QAction *wmf = menu.addAction(tr("Eksportuj do WMF"));
    QAction *pdf = menu.addAction(tr("Eksportuj raport do PDF"));
    for (QAction *a : {print, png, wmf, pdf})
        a->setEnabled(rows);
    QAction *chosen = menu.exec(globalPos);
    if (chosen == window)
        showChartWindow();
    else if (chosen == print)
        DrukujWykresExecute();
    else if (chosen == png)
        exportPng();
    else if (chosen == wmf)
        exportWmf();
    else if (chosen == pdf)
        exportPdf();
}

void ReportPage::DrukujWykresExecute()
{
    // No cursor on paper. Unticking does not change the stored "ShowCursor": the box is ticked
    // again afterwards from it, whether or not the dialog was confirmed.
    auto setCursorBox = [this](bool on) {
        const QSignalBlocker block(m_cursor);
        m_cursor->setChecked(on);
        m_chart.cursorEnabled = on;
    };
    setCursorBox(false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
    if (askPrinter(printer)) {
        printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
        QPainter painter;
        if (painter.begin(&printer)) {
            report::ReportPrinter::printChart(painter, printer, m_chart);
            painter.end();
        } else {
            showError(tr("Nie można rozpocząć wydruku"));
        }
    }
    setCursorBox(ini().readBool(Keys::ShowCursor, false));
    m_view->update();
}

void ReportPage::PrintTable()
{
    const int shown = m_reportPages->currentIndex();
    const bool summary = shown == 2 && m_reportPages->isTabVisible(2);
    if (shown <= 0 || (!summary && m_chosen < 0)) {
        showMessage(tr("Wybierz zakładkę z tabelą do wydruku"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
    if (!askPrinter(printer))
        return;
    BusyCursor busy;
    // The grid is hidden while its rows are printed and comes back however the printout ends.
    QTableView *grid = summary ? m_summaryGrid : m_channelGrid;
    grid->hide();
    struct ShowAgain { QTableView *g; ~ShowAgain() { g->show(); } } showAgain{grid};
    printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        showError(tr("Nie można rozpocząć wydruku"));
        return;
    }
    report::PrintSheet sheet(printer, painter, QDateTime::currentDateTime());
    sheet.aborted = [&printer] { return printer.printerState() == QPrinter::Aborted; };
    sheet.letEventsThrough = [this] { letEventsThrough(); };
    const QStringList title = m_chart.titleVisible ? m_chart.title : QStringList();
    if (summary) {
        report::ReportPrinter::PrintZbiorcza(sheet, {title, m_unit->currentText(), m_chart.subfooter,
                                                     &m_summaryModel->rows(), &m_summaryModel->sort().order()});
    } else {
        QStringList stats;
        for (int i = 0; i < 4; ++i)
            stats << m_stat[i]->text();
        report::ReportPrinter::PrintText(sheet, {m_run.reportSeries[m_chosen].displayName, title, m_unit->currentText(),
                                                 stats, m_channelModel->rows().get(), &m_channelModel->sort().order()});
    }
    painter.end();
}

void ReportPage::exportPng()
{
    const QString file = askSaveFile(tr("Eksport do PNG"), QString(), tr("Plik graficzny PNG (*.png)"));
    if (file.isEmpty())
        return;
    QString error;
    const QString target = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".png") : file;
    if (!report::ChartExport::savePng(m_chart, m_view->size(), target, m_db ? m_db->path() : QString(), &error))
        showError(error);
}

void ReportPage::exportWmf()
{
    const QString file = askSaveFile(tr("Eksportuj do WMF"), QString(), tr("Plik graficzny WMF (*.wmf)"));
    if (file.isEmpty())
        return;
    QString error;
    const QString target = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".wmf") : file;
    if (!report::ChartExport::saveWmf(m_chart, m_view->size(), target, m_db ? m_db->path() : QString(), &error))
        showError(error);
}

void ReportPage::exportPdf()
{
    if (m_run.reportSeries.isEmpty())
        return;
    const QString folder = ini().readString(Keys::folderRaport, AppContext::instance().databaseFolder());
    const QDateTime now = QDateTime::currentDateTime();
    const QString file = askSaveFile(tr("Eksportuj raport do PDF"),
                                     QDir(folder).filePath(report::PdfReport::proposedName(now)), tr("Plik PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    const bool tableAll = ini().readBool(Keys::TableAll, false);
    report::PdfReport::Input in;
    in.chart = &m_chart;
    in.run = &m_run;
    in.summary = tableAll && !m_summaryModel->rows().columns.isEmpty() ? &m_summaryModel->rows() : nullptr;
    in.unit = m_unit->currentText();
    in.decimals = currentSettings().statisticsDecimals();
    in.mark = Formats::decimalMark();
    in.printed = now;
    in.excursions = m_excursions;
    in.limits = m_excursionLimits;
    in.letEventsThrough = [this] { letEventsThrough(); };
    QString error;
    {
        BusyCursor busy;
        if (!report::PdfReport::write(in, file, m_db ? m_db->path() : QString(), &error))
            showError(error);
    }
    writeKey([&] { ini().writeString(Keys::folderRaport, QFileInfo(file).absolutePath() + QLatin1Char('/')); });
}

void ReportPage::showChartWindow()
{
    TfChart window(this);
    window.showChart(m_view);
}
