// The report page's print and export handlers, with the dialogs answered by the test and the
// printer writing a PDF file.
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "support/pdfreader.h"
#include "support/reportdb.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/chartview.h"
#include "ui/devicetree.h"
#include "ui/reportpage.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// One database and one device tree serve all the tests, while init builds a new ReportPage for
// each. The page asks its questions through replaceable functions (askPrinter, askSaveFile,
// showMessage, showError), so a test can answer them and look at the page's state at that very
// moment.
class TestPrintPage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the page goes first, then the tree, then the
    // database. Keep this order: the page holds pointers to both others and the tree one to the
    // database.
    std::unique_ptr<ReportDb> m_db;
    std::unique_ptr<DeviceTree> m_tree;
    std::unique_ptr<ReportPage> m_page;
    QStringList m_messages;
    // Counts the calls of the askPrinter that init installs. A test that puts in its own handler
    // does not move it.
    int m_dialogs = 0;
    // The answer that init's askPrinter gives: true prints, false cancels.
    bool m_confirm = true;
    QString m_pdf;

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come first: the tests use the settings in AppContext, and the data folder lies in
        // the temporary directory.
        Startup::run(TestEnv::startupIn(m_dir.filePath("data")));
        m_db = std::make_unique<ReportDb>();
        m_db->device(1, "Hala");
        // One channel with two readings; the printed count 2, minimum 20,5 and maximum 21,5 follow
        // from them.
        const qint64 t1 = m_db->channel(1, 1, "T1", 0x0000FF00);
        m_db->value(t1, "2020-01-01 10:00:00", 20.5);
        m_db->value(t1, "2020-01-01 11:00:00", 21.5);
        // Marks the channel for the report in the database before the tree is loaded from it.
        m_db->conn().exec("UPDATE channels SET report=1");
        m_tree = std::make_unique<DeviceTree>();
        m_tree->setProgramFolder(TestEnv::binDir());
        m_tree->setDatabase(&m_db->db);
        QVERIFY(m_tree->LoadTree());
    }

    // Runs before each test and before each data row, so a page always starts fresh, with the
    // report already made. The settings and the database carry over from one test to the next.
    void init()
    {
        m_page = std::make_unique<ReportPage>();
        m_page->setDatabase(&m_db->db);
        m_page->setDeviceTree(m_tree.get());
        m_page->readOptions();
        m_messages.clear();
        m_dialogs = 0;
        m_pdf = m_dir.filePath(QString("printed-%1.pdf").arg(QTest::currentTestFunction()));
        // The rows of a data-driven test share one function name and so one file name. Without the
        // removal, the PDF of a printed row would still be there when the cancelled row checks
        // that none exists.
        QFile::remove(m_pdf);
        // Messages and errors go into the same list, so an empty m_messages means that neither was
        // shown.
        m_page->showMessage = [this](const QString &t) { m_messages << t; };
        m_page->showError = [this](const QString &t) { m_messages << t; };
        // Takes the place of the print dialog: sends the job to a PDF file and returns the answer
        // a user would have given.
        m_page->askPrinter = [this](QPrinter &printer) {
            ++m_dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            return m_confirm;
        };
        m_page->resize(1000, 700);
        m_page->show();
        // Printing is possible only once a report has been made, so the action is off before the
        // report runs and on after it.
        QVERIFY(!m_page->printTableAction()->isEnabled());
        m_page->WykonajRaportExecute();
        QVERIFY(m_page->printTableAction()->isEnabled() && m_page->pdfAction()->isEnabled());
        // Puts back the default answer after a test that cancelled.
        m_confirm = true;
    }

    void chartPrintedWithoutCursorWhichComesBack_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("stored on, printed") << true << true;
        QTest::newRow("stored on, cancelled") << true << false;
        QTest::newRow("stored off, printed") << false << true;
    }
    void chartPrintedWithoutCursorWhichComesBack()
    {
        QFETCH(bool, stored);
        QFETCH(bool, confirm);
        // Clicks at least once whatever the box showed before, so the click handler has stored the
        // setting, and a second time if the box then has the wrong state.
        m_page->cursorBox()->click();
        if (m_page->cursorBox()->isChecked() != stored)
            m_page->cursorBox()->click();
        // The default passed in is the opposite of the expected value, so a setting that was never
        // written fails the check.
        QCOMPARE(AppContext::instance().config->readBool(Keys::ShowCursor, !stored), stored);
        // Starts as true, and the orientation as Portrait, the values that fail below; the test
        // cannot pass if the dialog is never asked.
        bool tickedWhilePrinting = true;
        m_confirm = confirm;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QString jobTitle;
        // Looks at the page while the dialog would be open: by then the cursor must already be
        // off, both in the box and in the chart. The lambda refers to locals of this function, so
        // it must not be called after the test has returned.
        m_page->askPrinter = [&](QPrinter &printer) {
            tickedWhilePrinting = m_page->cursorBox()->isChecked() || m_page->chart().cursorEnabled;
            orientation = printer.pageLayout().orientation();
            jobTitle = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            return confirm;
        };
        m_page->DrukujWykresExecute();
        QVERIFY(!tickedWhilePrinting);
        QCOMPARE(orientation, QPageLayout::Landscape);
        QVERIFY(jobTitle.startsWith("Raport "));
        QCOMPARE(m_page->cursorBox()->isChecked(), stored);
        QCOMPARE(m_page->chart().cursorEnabled, stored);
        // Hiding the cursor for the print must not reach the stored setting, even though the box
        // itself was unticked for a while.
        QCOMPARE(AppContext::instance().config->readBool(Keys::ShowCursor, !stored), stored);
        QCOMPARE(QFile::exists(m_pdf), confirm);
        if (confirm) {
            const PdfContent pdf = readPdf(m_pdf);
            QCOMPARE(pdf.pages.size(), 1);
            QVERIFY2(pdf.pages[0].contains("Czas"), qPrintable(pdf.pages[0]));
            QVERIFY(pdf.pageSizes[0].width() > pdf.pageSizes[0].height());
        }
    }

    // Without a printer the print dialog can only write a file: it proposes the reports' folder
    // and the name every PDF of the reports gets, with no colon in it.
    void printToFileProposesThePdfName()
    {
        // With a printer installed the dialog is not forced to write a file, so there would be no
        // proposal to check.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has printers: the print dialog keeps its own choice");
        const QString folder = m_dir.filePath("raporty");
        QVERIFY(QDir().mkpath(folder));
        // The folder is stored with a slash at its end; the comparison below goes through QDir,
        // which drops it.
        AppContext::instance().config->write(Keys::folderRaport, folder + "/");
        QStringList proposed;
        // Notes the proposed file and cancels, so nothing is printed.
        m_page->askPrinter = [&](QPrinter &printer) {
            proposed << printer.outputFileName();
            return false;
        };
        m_page->DrukujWykresExecute();
        // Page 1 holds the channel table. PrintTable acts on the page shown, so it must be
        // selected first.
        m_page->reportPages()->setCurrentIndex(1);
        m_page->PrintTable();
        QCOMPARE(proposed.size(), 2);
        for (const QString &file : proposed) {
            const QFileInfo info(file);
            QCOMPARE(info.absolutePath(), QDir(folder).absolutePath());
            // Matches a name such as Raport-2024-03-05-14-07-31.pdf; the time is written with
            // hyphens, since a colon is not allowed in Windows file names.
            QVERIFY2(QRegularExpression("^Raport-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.pdf$")
                         .match(info.fileName())
                         .hasMatch(),
                     qPrintable(file));
        }
    }

    void tablePrintingFollowsThePageShown()
    {
        // Page 0 shows the chart, so there is no table to print: the user gets a message and no
        // dialog opens.
        m_page->reportPages()->setCurrentIndex(0);
        m_page->PrintTable();
        QCOMPARE(m_messages, QStringList{"Wybierz zakładkę z tabelą do wydruku"});
        QCOMPARE(m_dialogs, 0);

        m_page->reportPages()->setCurrentIndex(1);
        // Both variables start with the failing value and are set in the handler, which proves
        // that it ran.
        bool gridShownInDialog = false;
        QPageLayout::Orientation orientation = QPageLayout::Landscape;
        m_page->askPrinter = [&](QPrinter &printer) {
            gridShownInDialog = m_page->channelGrid()->isVisible();
            orientation = printer.pageLayout().orientation();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_pdf);
            return true;
        };
        m_page->PrintTable();
        QVERIFY(gridShownInDialog);
        QCOMPARE(orientation, QPageLayout::Portrait);
        // The grid has to be visible during the dialog and still be so after printing.
        QVERIFY(m_page->channelGrid()->isVisible());
        const PdfContent pdf = readPdf(m_pdf);
        QVERIFY2(pdf.all().contains("Punkt pomiarowy: T1\n"), qPrintable(pdf.all()));
        QVERIFY(pdf.all().contains("Ilość pomiarów: 2 Minimum: 20,5 Maksimum: 21,5"));
        QVERIFY(pdf.all().contains("2) 01.01.2020 11:00:00 21,5"));
        QVERIFY(pdf.all().contains("Strona 1"));
    }

    void cancelledDialogPrintsNothing()
    {
        // Set here, after init has put it back to true.
        m_confirm = false;
        m_page->reportPages()->setCurrentIndex(1);
        m_page->PrintTable();
        QCOMPARE(m_dialogs, 1);
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY(m_page->channelGrid()->isVisible());
    }

    void picturesHaveTheChartsSizeOnScreen()
    {
        m_page->reportPages()->setCurrentIndex(0);
        // The second name has no extension on purpose; the export has to add .wmf itself.
        const QString png = m_dir.filePath("chart.png"), wmf = m_dir.filePath("chart");
        // Both exports ask through the same function, and the filter text tells them apart.
        m_page->askSaveFile = [&](const QString &, const QString &, const QString &filter) {
            return filter.contains("png") ? png : wmf;
        };
        m_page->exportPng();
        m_page->exportWmf();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(QImage(png).size(), m_page->chartView()->size());
        QVERIFY(QFileInfo(wmf + ".wmf").size() > 0); // the default extension is added
    }

    void pdfReportProposedInTheReportFolder()
    {
        const QString folder = m_dir.filePath("raporty");
        QDir().mkpath(folder);
        AppContext::instance().config->write(Keys::folderRaport, folder + "/");
        QString proposed;
        // Answers with a file outside the proposed folder, so that the change of the stored folder
        // can be seen below.
        m_page->askSaveFile = [&](const QString &, const QString &p, const QString &) {
            proposed = p;
            return m_pdf;
        };
        m_page->exportPdf();
        QVERIFY(m_messages.isEmpty());
        QVERIFY2(QRegularExpression("/raporty/Raport-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.pdf$")
                     .match(proposed)
                     .hasMatch(),
                 qPrintable(proposed));
        const PdfContent pdf = readPdf(m_pdf);
        // The report takes three pages, and the channel's table is on the third.
        QCOMPARE(pdf.pages.size(), 3);
        QVERIFY(pdf.pages[2].contains("1) 01.01.2020 10:00:00 20,5"));
        // The folder of the chosen file replaces raporty as the stored one, again with a slash at
        // the end.
        QCOMPARE(AppContext::instance().config->readString(Keys::folderRaport, QString()),
                 QFileInfo(m_pdf).absolutePath() + "/");
    }
};

QTEST_MAIN(TestPrintPage)
#include "tst_print_page.moc"
