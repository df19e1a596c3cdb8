#include "ui/reportpage.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/report/chartexport.h"
#include "core/report/reportexcursions.h"
#include "core/report/reportjob.h"
#include "core/report/statisticstext.h"
#include "core/report/summarytable.h"
#include "ui/channeltablemodel.h"
#include "ui/chartview.h"
#include "ui/devicetree.h"
#include "ui/keyhints.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"
#include "ui/summarytablemodel.h"
#include "ui/templatespage.h"
#include "ui/tfchart.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Dereferences the context's config, so that must be set before a key is read or written here.
TinifilePlus &ini()
{
    return *AppContext::instance().config;
}

// Columns as wide as their contents (header included), never narrower than the grid's usual
// widths. A model reset brings the default widths back, so this follows every new set of rows.
void fitColumns(QTableView *grid, int firstWidth, int otherWidth)
{
    // The contents set the width first, then the minimum is applied: with a firstWidth of 196, a
    // first column measured at 150 becomes 196 and one measured at 230 stays 230.
    grid->resizeColumnsToContents();
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), c == 0 ? firstWidth : otherWidth));
}

// Restores the normal cursor whatever way the run ends.
struct BusyCursor
{
    // Qt keeps override cursors on a stack, so each one set here needs exactly one restore.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

ReportPage::ReportPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPage"));
    showMessage = [this](const QString &text) { ModalDialogs::information(this, QStringLiteral("Kelvara"), text); };
    showError = [this](const QString &text) { ModalDialogs::critical(this, tr("Błąd"), text); };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Two rows, so that every button shows on a screen 1024 pixels wide: the run, the printouts
    // and the page's own buttons above, the exports below.
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarRaport"));
    m_exportBar = new QToolBar(this);
    m_exportBar->setObjectName(QStringLiteral("ToolBarEksport"));
    m_actRun = m_toolBar->addAction(tr("Wykonaj"));
    m_actRun->setObjectName(QStringLiteral("BtnWykonajRaport"));
    m_actRun->setToolTip(tr("Raporty"));
    KeyHints::setKeys(m_actRun, KeyHints::standardKeys(QKeySequence::Refresh, {QKeySequence(Qt::Key_F5)}));
    connect(m_actRun, &QAction::triggered, this, &ReportPage::WykonajRaportExecute);
    m_outputs = new ReportOutputs(*this, m_toolBar, m_exportBar);
    // The settings panel can be folded away so that the chart and the tables get the width.
    m_actSettings = m_toolBar->addAction(tr("Ustawienia raportu"));
    m_actSettings->setObjectName(QStringLiteral("BtnUstawieniaRaportu"));
    m_actSettings->setToolTip(tr("Pokaż lub ukryj ustawienia raportu"));
    m_actSettings->setCheckable(true);
    m_actSettings->setChecked(true);
    outer->addWidget(m_toolBar);
    outer->addWidget(m_exportBar);
    outer->addSpacing(4);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_settings = new ReportSettingsPanel(m_chart);
    m_settings->showMessage = [this](const QString &text) { showMessage(text); };
    connect(m_settings, &ReportSettingsPanel::chartChanged, this, &ReportPage::followDecimalMark);
    connect(m_settings, &ReportSettingsPanel::seriesOptionsChanged, this, &ReportPage::updateSeriesOptions);
    scroll->setWidget(m_settings);
    // As wide as the settings like to be where there is room, never narrower than they can be.
    scroll->setMinimumWidth(m_settings->minimumSizeHint().width() + 20);
    m_settingsPanel = scroll;
    scroll->setAccessibleName(tr("Ustawienia raportu"));
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the settings themselves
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
    // Ctrl+P prints what the page shows: the chart on "Wykres", the table on the other pages.
    connect(m_reportPages, &QTabWidget::currentChanged, this, &ReportPage::followPrintKey);
    followPrintKey();
    followDecimalMark();
}

// The date column is as wide as its contents, the value column takes the rest: the grid is never
// narrower than the two need, so the values are never cut.
void ReportPage::fitValueColumns()
{
    // Measured from the texts, not from the view: a hidden grid knows no row heights and so no
    // contents, and the value column stretches. The first rows are enough: every date has one form.
    const QAbstractItemModel *model = m_channelGrid->model();
    const QFontMetrics fm(m_channelGrid->font());
    const int padding = 2 * m_channelGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    const auto needed = [&](int c) {
        int w = m_channelGrid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < std::min(model->rowCount(), 500); ++r)
            w = std::max(w, fm.horizontalAdvance(model->index(r, c).data().toString()) + padding);
        return w;
    };
    // A date and time of the widest digits sets the date column's floor, grouped rows or not.
    const int date = std::max(needed(0), fm.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + padding);
    const int value = needed(1);
    const int frame = 2 * m_channelGrid->frameWidth() + m_channelGrid->verticalScrollBar()->sizeHint().width();
    m_channelGrid->setMinimumWidth(std::max(int(ValuesTableWidth), date + value + frame));
    m_channelGrid->setColumnWidth(0, date);
}

void ReportPage::followPrintKey()
{
    // An index of -1, no current page, counts as the chart.
    const bool chart = m_reportPages->currentIndex() <= 0;
    const QList<QKeySequence> print = KeyHints::standardKeys(QKeySequence::Print);
    // Both actions lose their keys before one gets them: if two enabled actions held Ctrl+P at
    // once, Qt would treat it as ambiguous and trigger neither.
    KeyHints::setKeys(m_outputs->printTableAction(), {});
    KeyHints::setKeys(m_outputs->printChartAction(), {});
    KeyHints::setKeys(chart ? m_outputs->printChartAction() : m_outputs->printTableAction(), print);
}

void ReportPage::followDecimalMark()
{
    // The chart keeps its own copy of the mark, so this has to run again whenever Formats may have
    // changed it.
    m_chart.decimalMark = Formats::decimalMark();
    m_view->update();
}

ReportPage::~ReportPage() = default;

void ReportPage::readOptions()
{
    // Selecting the stored page emits currentChanged, which would write the key straight back; the
    // flag makes writeKey drop that write.
    m_reading = true;
    m_settings->readOptions();
    // The panel must have read its options first, since values() supplies the page. A stored 7
    // opens page 2 and a stored -1 opens page 0.
    m_reportPages->setCurrentIndex(qBound(0, m_settings->values().pageCtrRaport, 2));
    m_reading = false;
}

QString ReportPage::databasePath() const
{
    return m_db ? m_db->path() : QString();
}

void ReportPage::writeKey(const std::function<void()> &write)
{
    if (!m_reading)
        SettingsBinding::guardedWrite(this, write);
}

void ReportPage::buildPages()
{
    m_reportPages = new QTabWidget(this);
    m_reportPages->setObjectName(QStringLiteral("PageCtrRaport"));

    m_chartPage = new QWidget;
    auto *cl = new QVBoxLayout(m_chartPage);
    cl->setContentsMargins(0, 0, 0, 0);
    m_view = new ChartView(&m_chart, m_chartPage);
    m_view->setAccessibleName(tr("Wykres"));
    cl->addWidget(m_view, 1);
    connect(m_view, &ChartView::menuRequested, m_outputs, &ReportOutputs::chartMenu);
    m_reportPages->addTab(m_chartPage, tr("Wykres"));

    auto *tables = new QWidget;
    auto *tl = new QHBoxLayout(tables);
    // The channel choice and the statistics scroll in a column of their own: however long the
    // channel names and the statistics lines, the table of values keeps its width and the window
    // fits a small screen.
    auto *sideScroll = new QScrollArea(tables);
    sideScroll->setObjectName(QStringLiteral("ScrollStatystyki"));
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll->setFocusPolicy(Qt::NoFocus);
    sideScroll->setMinimumWidth(SideColumnWidth);
    sideScroll->setMaximumWidth(SideColumnWidth + 60);
    auto *sideContent = new QWidget;
    auto *side = new QVBoxLayout(sideContent);
    side->setContentsMargins(0, 0, 0, 0);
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
        m_stat[i]->setWordWrap(true);
        sl->addWidget(m_stat[i]);
    }
    m_excursionStat = new QLabel;
    m_excursionStat->setObjectName(QStringLiteral("LblPrzekroczenia"));
    m_excursionStat->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_excursionStat->setWordWrap(true);
    sl->addWidget(m_excursionStat);
    side->addWidget(m_statBox);
    side->addStretch(1);
    sideScroll->setWidget(sideContent);
    tl->addWidget(sideScroll);
    m_channelGrid = new QTableView;
    m_channelGrid->setObjectName(QStringLiteral("DBGrid1"));
    m_channelGrid->setAccessibleName(tr("Tabela pomiarów kanału"));
    // The date and the value columns side by side.
    m_channelGrid->setMinimumWidth(ValuesTableWidth);
    m_channelModel = new ChannelTableModel(this);
    m_channelGrid->setModel(m_channelModel);
    m_channelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_channelGrid->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move in it
    m_channelGrid->verticalHeader()->hide();
    // The value column takes what the date leaves, so it is never cut where the page is narrow.
    m_channelGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_channelGrid->horizontalHeader()->setMinimumSectionSize(20);
    fitValueColumns();
    // New rows and a sort reset the model, which brings the default widths back.
    connect(m_channelModel, &QAbstractItemModel::modelReset, this, &ReportPage::fitValueColumns);
    connect(m_channelGrid->horizontalHeader(), &QHeaderView::sectionClicked, m_channelModel,
            &ChannelTableModel::clickTitle);
    tl->addWidget(m_channelGrid, 1);
    m_reportPages->addTab(tables, tr("Tabele"));

    m_summaryGrid = new QTableView;
    m_summaryGrid->setObjectName(QStringLiteral("DBGridAll"));
    m_summaryGrid->setAccessibleName(tr("Tabela zbiorcza"));
    m_summaryModel = new SummaryTableModel(this);
    m_summaryGrid->setModel(m_summaryModel);
    m_summaryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryGrid->setTabKeyNavigation(false);
    m_summaryGrid->verticalHeader()->hide();
    m_summaryGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_summaryGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_outputs->chartMenu(m_summaryGrid->viewport()->mapToGlobal(p)); });
    connect(m_summaryGrid->horizontalHeader(), &QHeaderView::sectionClicked, m_summaryModel,
            &SummaryTableModel::clickTitle);
    m_reportPages->addTab(m_summaryGrid, tr("Tabela zbiorcza"));
    m_reportPages->setTabVisible(2, false);
    connect(m_reportPages, &QTabWidget::currentChanged, this,
            [this](int i) { writeKey([&] { ini().write(Keys::PageCtrRaport, i); }); });
}

QList<ChannelTick> ReportPage::treeTicks() const
{
    QList<ChannelTick> ticks;
    if (!m_tree)
        return ticks;
    // Taken from the front and filled at the back, so the tree is walked level by level: A with a1
    // and a2, then B with b1, gives A, B, a1, a2, b1.
    QList<QTreeWidgetItem *> stack;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        stack << m_tree->topLevelItem(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem *it = stack.takeFirst();
        // Other kinds of node give no tick of their own, but their children are still visited.
        // Unticked channels are listed too, which databaseReloaded relies on.
        if (DeviceTree::kind(it) == DeviceTree::ChannelNode)
            ticks << ChannelTick{it->data(0, DeviceTree::RowidRole).toLongLong(), it->checkState(0) == Qt::Checked};
        for (int i = 0; i < it->childCount(); ++i)
            stack << it->child(i);
    }
    return ticks;
}

void ReportPage::letEventsThrough()
{
    // Keeps the window alive during a long run without handling events per row.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // m_lastEvents starts at 0, so the first call goes through; of calls at 0, 30 and 55 ms the
    // first and the last do.
    if (now - m_lastEvents >= 50) {
        m_lastEvents = now;
        // Clicks and keys stay queued until the run is over, but timers and other events are
        // handled here, so code called from a run can be entered again.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void ReportPage::updateSeriesOptions()
{
    // The two numbers can differ: after a refused run three channels may be ticked while the chart
    // holds one series, and then only series 0 is touched. Series past the ticked count get
    // drawEvery but no points or marks.
    const int n = std::min<int>(m_run.reportChannelCount, int(m_chart.series.size()));
    const ChartSettings shown = m_settings->shownOptions();
    for (int i = 0; i < n; ++i) {
        m_chart.series[i].showPoints = shown.showPoint;
        m_chart.series[i].showMarks = shown.showValue;
    }
    for (ChartSeries &s : m_chart.series)
        s.drawEvery = shown.drawEvery;
    m_view->update();
}

void ReportPage::applyAxisRange()
{
    // Works from the finished run and the checked values, so both must be in place before the
    // call.
    report::ChartExport::applyAxisRange(m_chart, m_settings->axisMode(), m_run, m_settings->values());
}

void ReportPage::WykonajRaportExecute()
{
    if (m_running || !m_db || !m_db->isOpen())
        return;
    // A date still being typed is taken as typed, or the run stops at its message.
    if (!m_settings->commitDates())
        return;
    m_running = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_running};

    // A run refused by the validation must not show the previous data either.
    clearReport();
    letEventsThrough();

    // The report flags are this page's ticks: store them, then report on the ticked channels.
    db::Connection &db = m_db->connection();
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
    Formats::useLanguageDecimalMark();
    followDecimalMark();

    ChartSettings &values = m_settings->values();
    const QStringList problems = ReportValidation::sprawdzprogi(m_settings->validationInput(), values);
    m_chart.lowerThreshold = values.lowerThreshold;
    m_chart.upperThreshold = values.upperThreshold;
    m_chart.marginPercent = values.offset;
    for (const QString &p : problems)
        showMessage(p);
    bool built = false;
    if (problems.isEmpty()) {
        BusyCursor busy;
        const ReportSettings s = m_settings->currentSettings();
        m_chart.valueTitle = s.unit;
        m_chart.valueTitleVisible = !s.unit.isEmpty();
        writeKey([&] { ini().write(Keys::Unit, s.unit); });
        m_settings->rememberUnit(s.unit);

        // The excursions are judged against the thresholds the chart shows.
        const ChartSettings shown = m_settings->shownOptions();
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
                // A long name is shortened in the middle to the column's width; the hint and
                // the screen reader have it whole. An "&" in a name is shown, not a mnemonic.
                const QString name = m_run.reportSeries[i].displayName;
                auto *b = new QRadioButton(m_channelChoice);
                b->setText(b->fontMetrics()
                               .elidedText(name, Qt::ElideMiddle, SideColumnWidth - 50)
                               .replace(QLatin1Char('&'), QStringLiteral("&&")));
                b->setToolTip(name);
                b->setAccessibleName(name);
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
        // Store the checked values, set the axis, show or hide the pages.
        writeKey([&] { values.storeAfterRun(ini(), m_settings->storedAxisMode()); });
        applyAxisRange();
        m_reportPages->setVisible(!m_run.empty);
        m_emptyLabel->setVisible(m_run.empty);
        m_outputs->setEnabled(!m_run.empty);
    }

    // Final steps, also after a failed validation.
    updateSeriesOptions();
    m_chosen = -1;
    if (!m_channelButtons->buttons().isEmpty()) {
        m_channelButtons->button(0)->setChecked(true);
        rdgrpSerieClick(0);
    }
    const bool tableAll = ini().read(Keys::TableAll);
    if (tableAll)
        RaportTabelaZbiorcza();
    m_reportPages->setTabVisible(2, tableAll);
    m_chart.legendVisible = m_settings->legendShown();
    m_view->show();
    m_view->update();
}

void ReportPage::hideChart()
{
    // Only the widget goes: the chart's data, m_run and the state of the outputs stay as they are.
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
    // The model lets go of the chosen channel's rows before m_run is reset.
    m_channelModel->setRows(nullptr);
    m_run.reset();
    // updateSeriesOptions takes this as its limit, so with 0 no series gets points or marks.
    m_run.reportChannelCount = 0;
    m_reportedDatabase.clear();
    m_chosen = -1;
    m_excursions.clear();
    m_excursionStat->clear();
    // The five labels keep their old texts; hiding the box keeps those from view until
    // rdgrpSerieClick fills them again.
    m_statBox->hide();
    m_summaryModel->clear();
    // The channel choice goes with the released series.
    for (QAbstractButton *b : m_channelButtons->buttons()) {
        m_channelButtons->removeButton(b);
        delete b;
    }
    m_emptyLabel->hide();
    m_reportPages->show();
    m_outputs->setEnabled(false);
}

void ReportPage::databaseReloaded()
{
    if (m_reportedDatabase.isEmpty())
        return;
    // The report stands while it shows the open database and every one of its channels is
    // still there; otherwise printing or exporting it would hand out data that is gone.
    bool stands = m_db && m_db->isOpen() && m_db->path() == m_reportedDatabase;
    if (stands) {
        // Ticked or not, a channel in the tree counts as present. A report on channels 4 and 9 is
        // cleared when the tree holds only 4, and without a tree any report with channels is.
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
        report::statisticsLines(r, m_settings->currentSettings().statisticsDecimals(), Formats::decimalMark());
    for (int i = 0; i < 5; ++i)
        m_stat[i]->setText(lines.value(i));
    m_excursionStat->setText(excursionLines(index).join(QLatin1Char('\n')));
    m_excursionStat->setVisible(!m_excursionStat->text().isEmpty());
    m_channelModel->setRows(r.Q);
    m_channelChoice->setFixedHeight(20 * int(m_channelButtons->buttons().size()) + 34);
    m_statBox->show();
}

QStringList ReportPage::excursionLines(int index) const
{
    // Both lists are checked, as they need not be equally long; the empty result makes
    // rdgrpSerieClick hide the label.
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
    db::Connection &db = m_db->connection();
    SummaryTable::Result res;
    try {
        // The ticks are stored again because this method is public and may be called without a run
        // before it; tickedChannels then reads them back.
        ReportRun::markChannels(db, treeTicks());
        res = report::ReportJob(db).summary(report::ReportJob::tickedChannels(db), m_settings->currentSettings(),
                                            QDateTime::currentDateTime());
    } catch (const std::exception &e) {
        // An exception is turned into a failed result, so the check below handles both kinds of
        // failure.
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

void ReportPage::showChartWindow()
{
    // The window lasts only as long as this call, and it is handed the page's own view, not a
    // second one.
    TfChart window(this);
    window.showChart(m_view);
}
