#include "ui/importcommands.h"

#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/logfile/fileverifier.h"
#include "core/logfile/importer.h"
#include "ui/devicetree.h"
#include "ui/importprogresspanel.h"
#include "ui/tfmain.h"
#include "ui/tfnewpoint.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace {

constexpr int SummaryFileLimit = 30;

// The import's questions answered with the main window's dialogs and progress panel.
class WindowImportPrompts : public ImportPrompts
{
public:
    WindowImportPrompts(TfMain *main, ImportProgressPanel *panel) : m_main(main), m_panel(panel) {}

    bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) override
    {
        const AppContext &ctx = AppContext::instance();
        TfNewPoint dialog(deviceType, id, channelCount, ctx.folders.productFolder + QStringLiteral("devices.xml"), m_main);
        dialog.NamesLoad();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool ok = dialog.exec() == QDialog::Accepted;
        QApplication::restoreOverrideCursor();
        if (ok)
            reg = dialog.registration();
        return ok;
    }
    bool askMismatchContinue(const QString &message) override
    {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ImportCommands", "Niezgodna liczba kanałów"),
                        message, QMessageBox::NoButton, m_main);
        QPushButton *cont = box.addButton(QCoreApplication::translate("ImportCommands", "Kontynuuj"), QMessageBox::AcceptRole);
        box.addButton(QCoreApplication::translate("ImportCommands", "Przerwij"), QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == cont;
    }
    void warn(const QString &text) override
    {
        QMessageBox::warning(m_main, QStringLiteral("Kelvara"), text);
    }
    void lowBattery(const QString &text) override
    {
        QMessageBox::warning(m_main, QCoreApplication::translate("ImportCommands", "UWAGA"), text);
    }
    void phase(const QString &text) override { m_panel->setPhase(text); }
    void progress(int percent) override
    {
        m_panel->setImportProgress(percent);
        // The importer calls this at most every 50 ms: the window and "Przerwij" stay alive.
        QCoreApplication::processEvents();
    }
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

ImportCommands::ImportCommands(TfMain *main) : QObject(main), m_main(main), m_panel(new ImportProgressPanel(main))
{
    connect(m_panel, &ImportProgressPanel::breakRequested, this, [this] {
        if (m_importer)
            m_importer->requestBreak();
    });
}

void ImportCommands::openReport(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QStringList ImportCommands::chooseFiles()
{
    const AppContext &ctx = AppContext::instance();
    const QString folder = ctx.config->readString(Keys::importfolder, ctx.folders.dataFolder);
    return QFileDialog::getOpenFileNames(m_main, tr("Importuj plik"), folder,
                                         tr("Pliki danych (*.csv)") + QStringLiteral(";;") + tr("Wszystkie pliki (*)"));
}

void ImportCommands::setBusy(bool busy)
{
    // While an import runs, nothing else may use the database: only the panel stays live.
    for (QToolBar *bar : m_main->findChildren<QToolBar *>())
        bar->setEnabled(!busy);
    m_main->pages()->setEnabled(!busy);
    if (m_main->deviceTree())
        m_main->deviceTree()->setEnabled(!busy);
}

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

QString ImportCommands::importFiles(const QStringList &files)
{
    AppContext &ctx = AppContext::instance();
    TinifilePlus &ini = *ctx.config;
    ImportOptions options;
    options.crcCheck = ini.readBool(Keys::CRCCheck, false);
    options.noImport = ini.readBool(Keys::NoImport, false);
    options.saveLog = ini.readBool(Keys::SaveLog, false);
    options.devicesXml = ctx.folders.programFolder + QStringLiteral("devices.xml");
    const bool showLog = ini.readBool(Keys::ShowLog, false);

    WindowImportPrompts prompts(m_main, m_panel);
    Importer importer(m_main->database(), prompts, options);
    m_importer = &importer;
    m_running = true;
    setBusy(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->start(int(files.size()));

    QStringList report;
    QString summary, last, failure;
    const int n = int(files.size());
    for (int i = 1; i <= n; ++i) {
        const QString &file = files[i - 1];
        m_panel->setFile(i, n);
        report << FileVerifier::reportHeader(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
        if (i > 1)
            summary += QLatin1Char('\n');
        summary += QFileInfo(file).fileName() + QStringLiteral(": ");
        if (failure.isEmpty() && last != Importer::resultStopped()) {
            ImportCounters counters;
            try {
                last = importer.importFile(file, report, counters);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                last = Importer::resultCancelled();
            }
        }
        summary += failure.isEmpty() ? last : Importer::resultCancelled();
        m_panel->setFilesDone(i);
        QCoreApplication::processEvents();
    }

    const QString reportPath = ctx.databaseFolder() + QStringLiteral("crc_raport.txt");
    if (options.saveLog) {
        if (!FileVerifier::writeReport(reportPath, report))
            QMessageBox::critical(m_main, tr("Błąd"), tr("Błąd zapisu pliku") + QLatin1Char(' ') + reportPath);
        else if (options.crcCheck && showLog)
            openReport(reportPath);
    }

    m_panel->hide();
    m_importer = nullptr;
    m_running = false;
    setBusy(false);
    QApplication::restoreOverrideCursor();
    if (n < SummaryFileLimit)
        QMessageBox::information(m_main, QStringLiteral("Kelvara"), summary);
    if (!failure.isEmpty())
        QMessageBox::critical(m_main, tr("Błąd"), failure);
    return summary;
}

void ImportCommands::BtnWeryfikujClick()
{
    const QStringList files = chooseFiles();
    if (files.isEmpty())
        return;
    const QString file = files.first();
    const AppContext &ctx = AppContext::instance();
    const bool saveLog = ctx.config->readBool(Keys::SaveLog, false);
    const bool showLog = ctx.config->readBool(Keys::ShowLog, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VerificationResult r = FileVerifier::verify(file);
    QApplication::restoreOverrideCursor();
    if (!r.readable) {
        QMessageBox::critical(m_main, tr("Błąd"), tr("Nie można odczytać pliku") + QLatin1Char(' ') + file);
        return;
    }
    const QString reportPath = ctx.folders.dataFolder + QStringLiteral("crc_raport.txt");
    bool written = false;
    if (saveLog) {
        written = FileVerifier::writeReport(reportPath, FileVerifier::reportHeader(QFileInfo(file).fileName()) + r.problems);
        if (!written)
            QMessageBox::critical(m_main, tr("Błąd"), tr("Błąd zapisu pliku") + QLatin1Char(' ') + reportPath);
    }
    if (r.hasErrors()) {
        QString message = FileVerifier::errorMessage(r);
        if (saveLog)
            message += QLatin1Char('\n') + tr("Szczegóły w pliku crc_raport.txt");
        QMessageBox::critical(m_main, tr("Błąd"), message);
    } else {
        QMessageBox::information(m_main, tr("Sukces"), tr("Plik poprawny"));
    }
    if (written && showLog)
        openReport(reportPath);
}
