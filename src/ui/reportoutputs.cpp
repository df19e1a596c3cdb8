/*
 * Turns the report shown on the page into printouts and files. The constructor gives the page its
 * file and printer prompts and creates the tool bar actions; each output then asks through a
 * prompt, ends quietly on a cancel, and hands the page's chart, run or table rows to a printer or
 * writer class. CSV and PDF share one stored folder, read for the proposed name and written again
 * after the output. The page switches the actions on after a run with rows and off when the report
 * is cleared.
 */
#include "ui/reportoutputs.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/report/chartexport.h"
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/pdfreport.h"
#include "core/report/reportalarms.h"
#include "core/report/reportprinter.h"
#include "ui/channeltablemodel.h"
#include "ui/chartview.h"
#include "ui/keyhints.h"
#include "ui/modaldialogs.h"
#include "ui/reportpage.h"
#include "ui/reportsettingspanel.h"
#include "ui/settingsbinding.h"
#include "ui/summarytablemodel.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QUrl>

namespace {
TinifilePlus &ini()
{
    return *AppContext::instance().config;
}

// Restores the normal cursor whatever way the output ends.
struct BusyCursor
{
    // Qt keeps override cursors on a stack, so each instance must pop exactly the one it pushed;
    // nested instances then work too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// Runs while the page is still being built, before its settings panel, chart view and table models
// exist. It may therefore only store the prompts and create actions; whatever reads the page has
// to wait until an action is triggered. The page is the QObject parent and so deletes this object.
ReportOutputs::ReportOutputs(ReportPage &page, QToolBar *printBar, QToolBar *exportBar) : QObject(&page), m_page(page)
{
    m_page.askCsvFile = [this](const QString &proposed) {
        return ModalDialogs::saveFileName(&m_page, tr("Nazwa pliku CSV"), proposed,
                                          tr("Plik CSV (*.csv)") + QStringLiteral(";;") + tr("Wszystkie pliki (*.*)"));
    };
    m_page.askPrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, &m_page);
        return ModalDialogs::exec(dialog) == QDialog::Accepted;
    };
    m_page.askSaveFile = [this](const QString &caption, const QString &proposed, const QString &filter) {
        return ModalDialogs::saveFileName(&m_page, caption, proposed, filter);
    };

    m_printChart = printBar->addAction(tr("Drukuj wykres"));
    m_printChart->setObjectName(QStringLiteral("BtnDrukujWykres"));
    connect(m_printChart, &QAction::triggered, this, &ReportOutputs::DrukujWykresExecute);
    m_printTable = printBar->addAction(tr("Drukuj tabelę"));
    m_printTable->setObjectName(QStringLiteral("BtnDrukujTabele"));
    m_printTable->setToolTip(tr("Drukuj wybraną tabelę"));
    connect(m_printTable, &QAction::triggered, this, &ReportOutputs::PrintTable);
    m_csv = exportBar->addAction(tr("Eksportuj do CSV"));
    m_csv->setObjectName(QStringLiteral("BtnExportCSV"));
    m_csv->setEnabled(false);
    connect(m_csv, &QAction::triggered, this, &ReportOutputs::exportCsv);
    m_png = exportBar->addAction(tr("Eksport do PNG"));
    m_png->setObjectName(QStringLiteral("BtnExportPNG"));
    connect(m_png, &QAction::triggered, this, &ReportOutputs::exportPng);
    m_wmf = exportBar->addAction(tr("Eksportuj do WMF"));
    m_wmf->setObjectName(QStringLiteral("BtnExportWMF"));
    connect(m_wmf, &QAction::triggered, this, &ReportOutputs::exportWmf);
    m_pdf = exportBar->addAction(tr("Eksportuj raport do PDF"));
    m_pdf->setObjectName(QStringLiteral("BtnExportPDF"));
    m_pdf->setToolTip(tr("Cały raport w jednym pliku PDF: nagłówek, wykres, statystyki i tabele"));
    // Saving the whole report as a document; Ctrl+S alone stays free for the template editors.
    KeyHints::setKeys(m_pdf, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    connect(m_pdf, &QAction::triggered, this, &ReportOutputs::exportPdf);
    // There is no report yet, so everything starts switched off.
    setEnabled(false);
}

// Keeps the six actions in step. chartMenu() relies on this when it reads the state of the PNG
// action for its other entries.
void ReportOutputs::setEnabled(bool on)
{
    for (QAction *a : {m_csv, m_printChart, m_printTable, m_png, m_wmf, m_pdf})
        a->setEnabled(on);
}

// Writes the summary table when its tab is the one shown, otherwise the chosen channel's table,
// even while the chart tab is in front.
void ReportOutputs::exportCsv()
{
    // Tab 2 is the summary table. The page hides that tab when the option for it is off, so the
    // index alone does not decide.
    const bool summary = m_page.reportPages()->currentIndex() == 2 && m_page.reportPages()->isTabVisible(2);
    // Only borrowed from the model, which must keep these rows until the file is written.
    const SeriesRows *rows = m_page.channelModel()->rows().get();
    // Ends before any prompt when there is nothing to write: a summary without columns, or no
    // channel rows set in the model.
    if (summary ? m_page.summaryModel()->rows().columns.isEmpty() : rows == nullptr)
        return;
    const int chosen = m_page.chosenChannel();
    const QString base =
        summary ? tr("Raport") : (chosen >= 0 ? m_page.run().reportSeries[chosen].displayName : QString());
    AppContext &ctx = AppContext::instance();
    const QString folder = ini().readString(Keys::folderRaport, ctx.databaseFolder());
    const QDateTime now = QDateTime::currentDateTime();
    // For the summary this gives "Raport-", the time stamp and ".csv"; for a channel its display
    // name takes the place of "Raport".
    const QString proposed = QDir(folder).filePath(base + QLatin1Char('-') + now.toString(Formats::fileStampFormat())
                                                   + QStringLiteral(".csv"));
    const QString file = m_page.askCsvFile(proposed);
    if (file.isEmpty())
        return;
    {
        BusyCursor busy;
        const CsvOptions o = CsvOptions::fromSettings(ini());
        // The file is refused when it resolves to the open database; a failed write keeps the old file.
        QString error;
        // The sort order of the grid goes along with the rows, so the file follows the order the
        // user sees.
        const bool written = summary
                                 ? CsvWriter::write(SummaryExportTable(m_page.summaryModel()->rows(),
                                                                       &m_page.summaryModel()->sort().order()),
                                                    file, o, m_page.databasePath(), &error)
                                 : CsvWriter::write(ChannelExportTable(*rows, &m_page.channelModel()->sort().order()),
                                                    file, o, m_page.databasePath(), &error);
        // The file is opened in the system's program only after a successful write, and only if
        // the setting asks for it.
        if (!written)
            m_page.showError(error);
        else if (ini().read(Keys::OpenCSV))
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    // Reached after a failed write as well; only a cancelled prompt leaves the stored folder
    // alone. absolutePath() has no slash at its end, so one is added: "/rap/x.csv" stores "/rap/".
    SettingsBinding::guardedWrite(
        &m_page, [&] { ini().write(Keys::folderRaport, QFileInfo(file).absolutePath() + QLatin1Char('/')); });
}

// Offers the outputs as a popup with entries of its own, separate from the tool bar actions. The
// chosen entry is compared by pointer; closing the menu without a choice gives null, which matches
// none of them.
void ReportOutputs::chartMenu(const QPoint &globalPos)
{
    QMenu menu(&m_page);
    QAction *window = menu.addAction(tr("Pokaż wykres w osobnym oknie"));
    // The PNG action stands for all outputs here. The chart window entry is not tied to it and
    // stays available without a report.
    const bool rows = m_png->isEnabled();
    QAction *print = menu.addAction(tr("Drukuj wykres"));
    QAction *png = menu.addAction(tr("Eksportuj do PNG"));
    QAction *wmf = menu.addAction(tr("Eksportuj do WMF"));
    QAction *pdf = menu.addAction(tr("Eksportuj raport do PDF"));
    for (QAction *a : {print, png, wmf, pdf})
        a->setEnabled(rows);
    QAction *chosen = menu.exec(globalPos);
    if (chosen == window)
        m_page.showChartWindow();
    else if (chosen == print)
        DrukujWykresExecute();
    else if (chosen == png)
        exportPng();
    else if (chosen == wmf)
        exportWmf();
    else if (chosen == pdf)
        exportPdf();
}

// Prints between hiding the measuring cursor and bringing it back. There is no early return in
// between, so a cancelled dialog or a failed start also reaches the lines that restore it.
void ReportOutputs::DrukujWykresExecute()
{
    // No cursor on paper. Unticking does not change the stored "ShowCursor": the box is ticked
    // again afterwards from it, whether or not the dialog was confirmed.
    ReportSettingsPanel *settings = m_page.reportSettings();
    settings->setCursorShown(false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
    // Has to come before the prompt, because the print dialog takes its proposed file from the
    // printer object.
    proposeFile(printer);
    if (m_page.askPrinter(printer)) {
        // The title carries a time. It is set again because the dialog may have stood open for a
        // while, and the job should bear the time of printing.
        printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
        QPainter painter;
        if (painter.begin(&printer)) {
            report::ReportPrinter::printChart(painter, printer, m_page.chart());
            painter.end();
        } else {
            m_page.showError(tr("Nie można rozpocząć wydruku"));
        }
    }
    settings->setCursorShown(ini().read(Keys::ShowCursor));
    m_page.chartView()->update();
}

// Prints the table of the current tab: 1 is the channel table, 2 the summary. On the chart tab, or
// with no channel chosen for the channel table, it only shows a message.
void ReportOutputs::PrintTable()
{
    const int shown = m_page.reportPages()->currentIndex();
    const bool summary = shown == 2 && m_page.reportPages()->isTabVisible(2);
    // The channel branch below uses the chosen channel as an index into the report series, so -1
    // must not get past this test.
    if (shown <= 0 || (!summary && m_page.chosenChannel() < 0)) {
        m_page.showMessage(tr("Wybierz zakładkę z tabelą do wydruku"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
    proposeFile(printer);
    if (!m_page.askPrinter(printer))
        return;
    // Set only after the prompt, so the print dialog itself is used with the normal cursor.
    BusyCursor busy;
    // The grid is hidden while its rows are printed and comes back however the printout ends.
    QTableView *grid = summary ? m_page.summaryGrid() : m_page.channelGrid();
    grid->hide();
    // A destructor does this so that the early return on a failed start shows the grid again too.
    struct ShowAgain
    {
        QTableView *g;
        ~ShowAgain() { g->show(); }
    } showAgain{grid};
    printer.setDocName(report::ReportPrinter::jobTitle(QDateTime::currentDateTime()));
    printer.setCopyCount(1);
    // Declared after the printer and so destroyed before it, as a painter must not outlive the
    // device it paints on.
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_page.showError(tr("Nie można rozpocząć wydruku"));
        return;
    }
    report::PrintSheet sheet(printer, painter, QDateTime::currentDateTime());
    // Lets the printing code ask whether the job was cancelled meanwhile.
    sheet.aborted = [&printer] { return printer.printerState() == QPrinter::Aborted; };
    // The page handles events at most once every 50 ms and leaves out user input, so the window
    // repaints but clicks cannot change the report during the printout.
    sheet.letEventsThrough = [this] { m_page.letEventsThrough(); };
    // A title switched off on the chart is passed as an empty list and so stays off the paper too.
    const QStringList title = m_page.chart().titleVisible ? m_page.chart().title : QStringList();
    const QString unit = m_page.reportSettings()->unit();
    if (summary) {
        report::ReportPrinter::PrintZbiorcza(sheet,
                                             {title, unit, m_page.chart().subfooter, &m_page.summaryModel()->rows(),
                                              &m_page.summaryModel()->sort().order(), Formats::decimalMark()});
    } else {
        QStringList stats;
        // Takes labels 0 to 3: the count, minimum, maximum and average. The page's fifth label,
        // the sum, is not printed.
        for (int i = 0; i < 4; ++i)
            stats << m_page.statLine(i)->text();
        const QString channel = m_page.run().reportSeries[m_page.chosenChannel()].displayName;
        report::ReportPrinter::PrintText(sheet, {channel, title, unit, stats, m_page.channelModel()->rows().get(),
                                                 &m_page.channelModel()->sort().order(), Formats::decimalMark()});
    }
    // Ends the painting here, while the printer still exists and before the grid comes back.
    painter.end();
}

void ReportOutputs::exportPng()
{
    // No name or folder is proposed, and the chosen folder is not stored, unlike with CSV and PDF.
    const QString file = m_page.askSaveFile(tr("Eksport do PNG"), QString(), tr("Plik graficzny PNG (*.png)"));
    if (file.isEmpty())
        return;
    QString error;
    // A name typed without an extension gets one: "wykres" becomes "wykres.png".
    const QString target = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".png") : file;
    if (!report::ChartExport::savePng(m_page.chart(), m_page.chartView()->size(), target, m_page.databasePath(),
                                      &error))
        m_page.showError(error);
}

// Works as exportPng() does, with the WMF writer and ".wmf" as the added extension.
void ReportOutputs::exportWmf()
{
    const QString file = m_page.askSaveFile(tr("Eksportuj do WMF"), QString(), tr("Plik graficzny WMF (*.wmf)"));
    if (file.isEmpty())
        return;
    QString error;
    const QString target = QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".wmf") : file;
    if (!report::ChartExport::saveWmf(m_page.chart(), m_page.chartView()->size(), target, m_page.databasePath(),
                                      &error))
        m_page.showError(error);
}

// The time comes from the caller, so that exportPdf() can use the same moment for the file name
// and for the report's contents.
QString ReportOutputs::proposedPdf(const QDateTime &now) const
{
    const QString folder = ini().readString(Keys::folderRaport, AppContext::instance().databaseFolder());
    return QDir(folder).filePath(report::PdfReport::proposedName(now));
}

void ReportOutputs::proposeFile(QPrinter &printer) const
{
    // Without a printer the print dialog can only write a file: it gets the name and folder of
    // every PDF of the reports instead of the job title in the home folder, whose colons FAT
    // drives and Windows shares refuse. With printers the dialog keeps its usual choice.
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFileName(proposedPdf(QDateTime::currentDateTime()));
}

// Gathers the page's state into one input structure and writes it as a PDF. The structure points
// at the page's chart, run and summary rows instead of copying them, so these must stay in place
// until write() returns.
void ReportOutputs::exportPdf()
{
    if (m_page.run().reportSeries.isEmpty())
        return;
    // Taken once, before the prompt: the proposed name, the alarm query and the printed time all
    // use this moment, however long the dialog stays open.
    const QDateTime now = QDateTime::currentDateTime();
    const QString file = m_page.askSaveFile(tr("Eksportuj raport do PDF"), proposedPdf(now), tr("Plik PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    const bool tableAll = ini().read(Keys::TableAll);
    report::PdfReport::Input in;
    in.chart = &m_page.chart();
    in.run = &m_page.run();
    // Null leaves the summary out: either the option is off or the summary table has no columns.
    in.summary =
        tableAll && !m_page.summaryModel()->rows().columns.isEmpty() ? &m_page.summaryModel()->rows() : nullptr;
    in.unit = m_page.reportSettings()->unit();
    in.decimals = m_page.reportSettings()->currentSettings().statisticsDecimals();
    in.mark = Formats::decimalMark();
    in.printed = now;
    in.excursions = m_page.excursions();
    in.limits = m_page.excursionLimits();
    // Keeps the window repainting while a long report is written.
    in.letEventsThrough = [this] { m_page.letEventsThrough(); };
    QString error;
    {
        BusyCursor busy;
        in.withAlarms = ini().read(Keys::PdfAlarms);
        // Alarms are read only with the option on and a database present; otherwise the list stays
        // as the input structure starts it.
        if (in.withAlarms && m_page.database()) {
            try {
                in.alarms = report::periodAlarms(m_page.database()->connection(),
                                                 m_page.reportSettings()->currentSettings(), now);
            } catch (const std::exception &e) {
                // A report that claims no alarms while the log could not be read would not tell the truth.
                m_page.showError(db::errorText(e, tr("Odczyt alarmów")));
                // Leaves before anything is written, so no file is produced and the stored folder
                // does not change. The wait cursor is restored on the way out.
                return;
            }
        }
        if (!report::PdfReport::write(in, file, m_page.databasePath(), &error))
            m_page.showError(error);
    }
    // As with CSV, the folder is remembered even if the write failed, because the user did choose
    // it.
    SettingsBinding::guardedWrite(
        &m_page, [&] { ini().write(Keys::folderRaport, QFileInfo(file).absolutePath() + QLatin1Char('/')); });
}
