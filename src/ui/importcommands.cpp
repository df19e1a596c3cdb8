/*
 * Runs logger files through the import job or the verifier and reports the outcome in message
 * boxes and a check report. importFiles runs the job synchronously; the job calls back into the
 * prompts object for questions, notices and progress, and some of these callbacks pump the event
 * loop so that the panel's break button can reach the job. While a run lasts, m_job points to it,
 * m_running is set and the rest of the window is disabled. Verification takes a shorter path,
 * without the panel or the job.
 */
#include "ui/importcommands.h"

#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/fileverifier.h"
#include "core/logfile/importjob.h"
#include "ui/devicetree.h"
#include "ui/importprogresspanel.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"
#include "ui/tfmain.h"
#include "ui/tfnewpoint.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace {

// From this many files on, the closing message box is left out, as it would hold a line for each
// file: 29 files still show it, 30 do not.
constexpr int SummaryFileLimit = 30;

// The progress panel floats over the main window; a dialog the import opens would sit on top of
// it, half hiding it and leaving "Przerwij" looking live though the dialog blocks it. The panel
// steps aside while a dialog is up and comes back over the window afterwards.
class PanelAside
{
public:
    // Visibility is recorded before hiding, so a panel that was not showing is not brought up by
    // the destructor.
    explicit PanelAside(ImportProgressPanel *panel) : m_panel(panel), m_wasVisible(panel->isVisible())
    {
        m_panel->hide();
    }
    // Runs when the prompt method returns, that is after its dialog has closed and the answer has
    // been taken.
    ~PanelAside()
    {
        if (m_wasVisible) {
            m_panel->show();
            m_panel->raise();
        }
    }

private:
    ImportProgressPanel *m_panel;
    bool m_wasVisible;
};

// The import's questions answered with the main window's dialogs and progress panel.
class WindowImportPrompts : public ImportPrompts
{
public:
    WindowImportPrompts(TfMain *main, ImportProgressPanel *panel) : m_main(main), m_panel(panel) {}

    bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) override
    {
        PanelAside aside(m_panel);
        const AppContext &ctx = AppContext::instance();
        return ImportDialogs::askRegistration(m_main, ctx.folders.productFolder + QStringLiteral("devices.xml"),
                                              deviceType, id, channelCount, reg);
    }
    bool askMismatchContinue(const QString &message) override
    {
        PanelAside aside(m_panel);
        return ImportDialogs::askMismatchContinue(m_main, message);
    }
    void warn(const QString &text) override
    {
        PanelAside aside(m_panel);
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), text);
    }
    void lowBattery(const QString &text) override
    {
        PanelAside aside(m_panel);
        ModalDialogs::warning(m_main, QCoreApplication::translate("ImportCommands", "UWAGA"), text);
    }
    void phase(const QString &text) override { m_panel->setPhase(text); }
    void progress(int percent) override
    {
        m_panel->setImportProgress(percent);
        // The importer calls this at most every 50 ms: the window and "Przerwij" stay alive.
        QCoreApplication::processEvents();
    }
    // Reloads the whole tree in the middle of the run, so the devices appear before the remaining
    // files are done.
    void devicesChanged() override
    {
        if (DeviceTree *tree = m_main->deviceTree())
            tree->LoadTree();
    }

private:
    TfMain *m_main;
    ImportProgressPanel *m_panel;
};

} // namespace

// reg works both ways: its colours are the dialog's proposals, and it is overwritten only when the
// dialog is accepted. After a cancel the caller's values are unchanged.
bool ImportDialogs::askRegistration(QWidget *parent, const QString &devicesXml, const QString &deviceType, qint64 id,
                                    int channelCount, ImportPrompts::Registration &reg,
                                    const std::function<void(TfNewPoint *, bool)> &askNames)
{
    TfNewPoint dialog(deviceType, id, channelCount, devicesXml, parent);
    dialog.setProposedColors(reg.colors());
    if (askNames)
        QObject::connect(&dialog, &TfNewPoint::namesRequested, parent,
                         [&dialog, &askNames](bool tcp) { askNames(&dialog, tcp); });
    // The names request is connected before this call, so a request made from here on finds its
    // handler. The handler holds references to the dialog and to askNames, which is sound because
    // the dialog, and the connection with it, ends before this function returns.
    dialog.NamesLoad();
    // The import runs under the hourglass; the dialog is answered with the arrow.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool ok = ModalDialogs::exec(dialog) == QDialog::Accepted;
    // Override cursors form a stack: this pops the arrow and brings the caller's hourglass back,
    // so each push needs exactly one pop.
    QApplication::restoreOverrideCursor();
    if (ok)
        reg = dialog.registration();
    return ok;
}

bool ImportDialogs::askMismatchContinue(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ImportCommands", "Niezgodna liczba kanałów"),
                    message, QMessageBox::NoButton, parent);
    QPushButton *cont =
        box.addButton(QCoreApplication::translate("ImportCommands", "Kontynuuj"), QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("ImportCommands", "Przerwij"), QMessageBox::RejectRole);
    ModalDialogs::exec(box);
    // Compares with the one button that means going on, so closing the box in another way counts
    // as a refusal.
    return box.clickedButton() == cont;
}

// The panel and this object are both children of the main window, which deletes them. The break
// signal is forwarded only while m_job is set; outside a run it does nothing.
ImportCommands::ImportCommands(TfMain *main) : QObject(main), m_main(main), m_panel(new ImportProgressPanel(main))
{
    connect(m_panel, &ImportProgressPanel::breakRequested, this, [this] {
        if (m_job)
            m_job->requestBreak();
    });
}

void ImportCommands::openReport(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Starts in the folder remembered from the last import, or in the data folder when none is stored.
// A cancelled dialog gives an empty list, which both callers treat as nothing to do.
QStringList ImportCommands::chooseFiles()
{
    const AppContext &ctx = AppContext::instance();
    const QString folder = ctx.config->readString(Keys::importfolder, ctx.folders.dataFolder);
    return ModalDialogs::openFileNames(m_main, tr("Importuj plik"), folder,
                                       tr("Pliki danych (*.csv)") + QStringLiteral(";;") + tr("Wszystkie pliki (*)"));
}

// Needed because the progress callbacks process events during the run: without it a click could
// start another command halfway through. The search for tool bars is recursive, so bars inside the
// pages are covered too. Each call with true must be paired with one with false.
void ImportCommands::setBusy(bool busy)
{
    // While an import runs, nothing else may use the database: only the panel stays live.
    for (QToolBar *bar : m_main->findChildren<QToolBar *>())
        bar->setEnabled(!busy);
    // The menus and the keys of their actions too.
    m_main->menuBar()->setEnabled(!busy);
    m_main->pages()->setEnabled(!busy);
    if (m_main->deviceTree())
        m_main->deviceTree()->setEnabled(!busy);
}

// The running check guards against re-entry through the event loop. The transport is reset before
// the file dialog opens, so it stays None even if the user cancels.
void ImportCommands::BtnWczytajplikClick()
{
    if (m_running)
        return;
    AppContext::instance().deviceTransport = DeviceTransport::None;
    const QStringList files = chooseFiles();
    if (files.isEmpty())
        return;
    importFiles(files);
}

// Expects that no other import is in progress, since m_job and m_running describe a single run;
// callers can ask running() first.
QString ImportCommands::importFiles(const QStringList &files)
{
    AppContext &ctx = AppContext::instance();
    TinifilePlus &ini = *ctx.config;
    ImportOptions options = ImportOptions::fromConfig(&ini);
    const bool showLog = ini.read(Keys::ShowLog);
    const QString reportName = QStringLiteral("crc_raport.txt");
    if (options.saveLog)
        options.reportFileName = reportName;

    // The report is written as its lines come; it replaces the old one only when complete.
    const QString reportPath = ctx.databaseFolder() + reportName;
    // The report and the prompts are declared before the job that uses them, so they are destroyed
    // after it. A report that cannot be opened does not stop the import; its error is kept and
    // shown at the end.
    logfile::CheckReport report;
    QString reportError;
    if (options.saveLog && !report.open(reportPath, m_main->database().path()))
        reportError = report.error();

    WindowImportPrompts prompts(m_main, m_panel);
    logfile::ImportJob job(app::JobContext{ctx.folders, ctx.config.get(), &m_main->database()}, prompts, options);
    job.setReport(&report);
    job.fileStarted = [this](int i, int n, const QString &) { m_panel->setFile(i, n); };
    job.fileDone = [this](int i) {
        m_panel->setFilesDone(i);
        QCoreApplication::processEvents();
    };
    // Points to a local object, so it is valid only until this function returns and is cleared
    // below. It is set together with m_running before the job can process any events.
    m_job = &job;
    m_running = true;
    setBusy(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->start(int(files.size()));

    // Blocks until the files are done or the run is broken off; the callbacks above are called
    // from inside it.
    const logfile::RunResult result = job.run(files);
    QStringList lines;
    for (const logfile::FileResult &r : result.files)
        lines << QFileInfo(r.path).fileName() + QStringLiteral(": ") + r.summary;
    const QString summary = lines.join(QLatin1Char('\n'));

    // The window keeps what the import found out: the folder for the next dialog, the type of
    // the last file for the dialogs that ask for it.
    // A configuration file that takes no writes is told as every other setting's write is.
    if (!result.importFolder.isEmpty())
        SettingsBinding::guardedWrite(m_main, [&] { ini.write(Keys::importfolder, result.importFolder); });
    if (!result.deviceType.isEmpty())
        ctx.currentDeviceType = result.deviceType;

    // An error from opening is kept and commit() is then skipped, so the first cause is the one
    // shown. The report is opened for the user only if it was committed, the CRC check was on and
    // showing is configured.
    if (options.saveLog) {
        if (reportError.isEmpty() && !report.commit())
            reportError = report.error();
        if (!reportError.isEmpty())
            ModalDialogs::critical(m_main, tr("Błąd"), reportError);
        else if (options.crcCheck && showLog)
            openReport(reportPath);
    }

    // From here the state set before the run is undone, before the closing messages, so these
    // appear over an enabled window with the normal cursor.
    m_panel->hide();
    m_job = nullptr;
    m_running = false;
    setBusy(false);
    QApplication::restoreOverrideCursor();
    if (files.size() < SummaryFileLimit)
        ModalDialogs::information(m_main, QStringLiteral("Kelvara"), summary);
    // Shown whatever the number of files, so a failed run is reported even when the summary box
    // was left out.
    if (!result.error.isEmpty())
        ModalDialogs::critical(m_main, tr("Błąd"), result.error);
    return summary;
}

// The dialog allows several files to be chosen, but only the first one is verified.
void ImportCommands::BtnWeryfikujClick()
{
    const QStringList files = chooseFiles();
    if (files.isEmpty())
        return;
    verifyFile(files.first());
}

// Checking and logging are independent: a report that cannot be written gives its own error
// message, and the result of the verification is still shown.
void ImportCommands::verifyFile(const QString &file)
{
    const AppContext &ctx = AppContext::instance();
    const bool saveLog = ctx.config->read(Keys::SaveLog);
    const bool showLog = ctx.config->read(Keys::ShowLog);
    // This report goes to the data folder, while the import writes its own to the database's
    // folder.
    const QString reportPath = ctx.folders.dataFolder + QStringLiteral("crc_raport.txt");
    logfile::CheckReport report;
    QString reportError;
    if (saveLog) {
        if (report.open(reportPath, m_main->database().path()))
            report.addHeader(QFileInfo(file).fileName());
        else
            reportError = report.error();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VerificationResult r = FileVerifier::verify(file, [&](const QString &line) { report.add(line); });
    QApplication::restoreOverrideCursor();
    // Leaves before commit(), so an unreadable file does not replace the report of an earlier
    // check.
    if (!r.readable) {
        ModalDialogs::critical(m_main, tr("Błąd"), r.error);
        return;
    }
    bool written = false;
    if (saveLog) {
        // True only if the report was both opened and committed. The hint about details and the
        // viewer below depend on it, so the user is never sent to a report that was not saved.
        written = reportError.isEmpty() && report.commit();
        if (!written)
            ModalDialogs::critical(m_main, tr("Błąd"), reportError.isEmpty() ? report.error() : reportError);
    }
    if (r.hasErrors()) {
        QString message = FileVerifier::errorMessage(r);
        if (written)
            message += QLatin1Char('\n') + tr("Szczegóły w pliku crc_raport.txt");
        ModalDialogs::critical(m_main, tr("Błąd"), message);
    } else {
        ModalDialogs::information(m_main, tr("Sukces"), tr("Plik poprawny"));
    }
    if (written && showLog)
        openReport(reportPath);
}
