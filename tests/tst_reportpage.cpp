/*
 * Drives the report page with real widgets against a small database and compares what the page
 * shows, stores and exports. One database and one device tree, filled once, serve the tests, while
 * a new page is made before each of them. A typical test ticks channels in the tree, sets the
 * page's controls, runs the report and then reads the chart, table models, labels and collected
 * messages. The configuration and the ticks outlive a page, so tests put back the keys and
 * controls that a later run would trip over. The last test leaves this setup aside and works
 * through a main window with two databases of its own.
 */
#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/startup.h"
#include "core/report/csvwriter.h"
#include "core/report/reportchart.h"
#include "support/dialoganswerer.h"
#include "support/reasonanswer.h"
#include "support/reportdb.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/channeltablemodel.h"
#include "ui/chartview.h"
#include "ui/databasefilecommands.h"
#include "ui/databaselocationdialog.h"
#include "ui/datetimefield.h"
#include "ui/devicecommands.h"
#include "ui/devicetree.h"
#include "ui/reportpage.h"
#include "ui/summarytablemodel.h"
#include "ui/templatespage.h"
#include "ui/tfchart.h"
#include "ui/tfdeletepoint.h"
#include "ui/tfmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestReportPage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The tree and the page are both given a pointer to this database's connection. Members are
    // destroyed in reverse order of declaration, so the page goes first, then the tree, then the
    // database; keep these three in this order.
    std::unique_ptr<ReportDb> m_db;
    std::unique_ptr<DeviceTree> m_tree;
    std::unique_ptr<ReportPage> m_page;
    QStringList m_messages;
    // Rowids of the channels T1 and H1 as the database handed them out. tick() compares them with
    // the rowid held by a tree item, and the CSV test expects T1's in the "pid" column.
    qint64 m_t1 = 0, m_h1 = 0;

    // Sets the check state of the channels to exactly this list: a channel not named is unticked.
    // An empty list therefore clears what an earlier test left in the shared tree.
    void tick(const QList<qint64> &rowids)
    {
        // Items are taken from the front and children added at the back, so the walk goes level by
        // level from the first top-level item. The tree must be loaded before this, as in
        // initTestCase().
        QList<QTreeWidgetItem *> stack{m_tree->topLevelItem(0)};
        while (!stack.isEmpty()) {
            QTreeWidgetItem *it = stack.takeFirst();
            // Device items are walked through but not set here, so a tick reaches the report from
            // the channel itself.
            if (DeviceTree::kind(it) == DeviceTree::ChannelNode)
                it->setCheckState(0, rowids.contains(it->data(0, DeviceTree::RowidRole).toLongLong()) ? Qt::Checked
                                                                                                      : Qt::Unchecked);
            for (int i = 0; i < it->childCount(); ++i)
                stack << it->child(i);
        }
    }
    // Finds a control by its type and object name together, and gives null when no descendant of
    // the page matches both. The object names set in the page are thus part of what these tests
    // rely on: rename a control there and its name must change here.
    template <typename T> T *child(const char *name) { return m_page->findChild<T *>(QString::fromLatin1(name)); }
    QString read(const QString &path)
    {
        // A file that cannot be opened reads as "<missing>", so a check of its contents fails on
        // its own terms and needs no separate test for existence.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void noChannelTicked();
    void oneChannel();
    void twoChannelsAndChoice();
    void emptyReportState();
    void failedValidationBuildsNothing();
    void summaryTableTab();
    void csvExportOfTheChosenChannel();
    void templatesOnTheChart();
    void separateChartWindow();
    void chartWindowPositionThatCannotBeStoredIsReported();
    void controlsStoreTheirKeys();
    void manualRangeEqualBounds();
    void marginField();
    void refusedRunShowsNoOldData();
    void typedDateTakenAsTyped_data();
    void typedDateTakenAsTyped();
    void resizeLimitLastWriteWins_data();
    void resizeLimitLastWriteWins();
    void columnsFitTheirContents();
    void csvExportNeverOntoTheDatabase();
    void excursionLinesInTheStatistics();
    void reportOfDataGoneIsCleared_data();
    void reportOfDataGoneIsCleared();
};

// Runs once before the first init(). Should the check at its end fail, Qt Test skips the test
// functions, since none of them could tick a channel in an empty tree.
void TestReportPage::initTestCase()
{
    Startup::run(TestEnv::startupIn(m_dir.filePath("data")));
    m_db = std::make_unique<ReportDb>();
    m_db->device(1, "Hala");
    // The colour has just its middle byte set, which is green whichever end red is on;
    // oneChannel() expects QColor(0, 255, 0) for the subtitle.
    m_t1 = m_db->channel(1, 1, "T1", 0x0000FF00);
    m_h1 = m_db->channel(1, 2, "H1", 0x00FF0000);
    m_db->value(m_t1, "2020-01-01 10:00:00", 20.5);
    m_db->value(m_t1, "2020-01-01 11:00:00", 21.5);
    m_db->value(m_t1, "2020-01-01 12:00:00", 26);
    // H1 has a single reading, at the same time as T1's first. The summary table therefore has
    // three rows and not four, and choosing H1 in the series group is seen by a row count of 1.
    m_db->value(m_h1, "2020-01-01 10:00:00", 40);
    m_tree = std::make_unique<DeviceTree>();
    m_tree->setProgramFolder(TestEnv::binDir());
    m_tree->setDatabase(&m_db->db);
    QVERIFY(m_tree->LoadTree());
}

// Qt Test calls this before each test function and before each row of a data-driven one. The page,
// its chart and the message list start afresh, but readOptions() takes up whatever the earlier
// tests left in the configuration.
void TestReportPage::init()
{
    m_page = std::make_unique<ReportPage>();
    m_page->setDatabase(&m_db->db);
    m_page->setDeviceTree(m_tree.get());
    m_page->readOptions();
    m_messages.clear();
    // Messages are collected here in place of being shown, so a test can compare their exact text
    // and number, and no box waits for an answer.
    m_page->showMessage = [this](const QString &t) { m_messages << t; };
    m_page->resize(1000, 700);
    // A widget counts as visible only when its ancestors are shown too, so without this the
    // isVisible() checks on the chart, the labels and the panel would be false throughout.
    m_page->show();
}

// A run with nothing ticked is turned down before it touches anything: one message, no chart, and
// T1's report flag in the database still 0.
void TestReportPage::noChannelTicked()
{
    tick({});
    m_page->WykonajRaportExecute();
    QCOMPARE(m_messages, QStringList{"Wybierz punkty do raportu"});
    QVERIFY(!m_page->chartView()->isVisible());
    QCOMPARE(m_db->reportFlag(m_t1), 0);
}

void TestReportPage::oneChannel()
{
    tick({m_t1});
    // The unit chosen here is followed to two places: the title of the chart's value axis and the
    // text file read at the end of the test.
    child<QComboBox>("CmBxUnit")->setCurrentText("Ciśnienie [hPa]");
    m_page->WykonajRaportExecute();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_page->chartView()->isVisible());
    const ReportChart &c = m_page->chart();
    QVERIFY(c.subtitleVisible);
    QCOMPARE(c.subtitle, QString("T1"));
    QCOMPARE(c.subtitleColor, QColor(0, 255, 0));
    QCOMPARE(c.valueTitle, QString("Ciśnienie [hPa]"));
    // Dates and numbers as a Polish reader writes them, on the chart and in the table alike.
    QCOMPARE(c.subfooter, (QStringList{"Czas rozpoczęcia pomiarów: 01.01.2020 10:00:00",
                                       "Czas zakończenia pomiarów: 01.01.2020 12:00:00"}));
    const QAbstractItemModel *table = m_page->channelModel();
    QCOMPARE(table->index(0, 0).data().toString(), QString("01.01.2020 10:00:00"));
    QCOMPARE(table->index(0, 1).data().toString(), QString("20,5"));
    QCOMPARE(m_page->statLine(0)->text(), QString("Ilość pomiarów: 3"));
    QCOMPARE(m_page->statLine(1)->text(), QString("Minimum: 20,5"));
    // Minimum and maximum are written without a needless decimal, 26 and not 26,0. The mean and
    // the sum below keep one decimal: (20.5 + 21.5 + 26) / 3 = 22.67 gives 22,7, and 68 gives
    // 68,0.
    QCOMPARE(m_page->statLine(2)->text(), QString("Maksimum: 26"));
    QCOMPARE(m_page->statLine(3)->text(), QString("Średnia: 22,7")); // precision 1
    QCOMPARE(m_page->statLine(4)->text(), QString("Suma: 68,0"));
    QCOMPARE(m_page->channelModel()->rowCount(), 3);
    QVERIFY(m_page->csvAction()->isEnabled());
    QVERIFY(!m_page->emptyLabel()->isVisible());
    // The unit must stand in the file with a line break straight after it. If the run did not
    // write the file, read() returns "<missing>" and the check fails.
    QVERIFY(read(AppContext::instance().folders.dataFolder + "desc.txt").contains("Ciśnienie [hPa]\n"));
}

// With two channels the legend takes over from the subtitle, and the group of radio buttons offers
// one button for each series.
void TestReportPage::twoChannelsAndChoice()
{
    tick({m_t1, m_h1});
    m_page->WykonajRaportExecute();
    const ReportChart &c = m_page->chart();
    QVERIFY(!c.subtitleVisible);
    QVERIFY(c.legendVisible);
    QCOMPARE(c.series.size(), 2);
    QCOMPARE(child<QGroupBox>("rdgrpSerie")->findChildren<QRadioButton *>().size(), 2);
    // The group grows with the number of series: 20 pixels for each button and 34 for the frame,
    // here 2 * 20 + 34 = 74.
    QCOMPARE(child<QGroupBox>("rdgrpSerie")->height(), 20 * 2 + 34);
    // The argument is the position of the series, counted from 0. Position 1 is H1, so the table
    // and the statistics switch from T1's three readings to H1's single one.
    m_page->rdgrpSerieClick(1);
    QCOMPARE(m_page->channelModel()->rowCount(), 1);
    QCOMPARE(m_page->statLine(0)->text(), QString("Ilość pomiarów: 1"));
    // A run with one channel after this one keeps series 0 and drops the rest.
    tick({m_h1});
    m_page->WykonajRaportExecute();
    QCOMPARE(m_page->chart().series.size(), 1);
    QCOMPARE(child<QGroupBox>("rdgrpSerie")->findChildren<QRadioButton *>().size(), 1);
}

// The range is valid but lies in 2021, while the readings are from 2020. This is no refusal: the
// run goes through, and the page shows its empty label in place of the report pages and disables
// the CSV export.
void TestReportPage::emptyReportState()
{
    tick({m_t1});
    child<QRadioButton>("RdBtnFromTo")->setChecked(true);
    child<DateTimeField>("DateTimePicker1")->setDateTime(QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    child<DateTimeField>("DateTimePicker2")->setDateTime(QDateTime(QDate(2021, 1, 2), QTime(0, 0)));
    m_page->WykonajRaportExecute();
    QVERIFY(m_page->emptyLabel()->isVisible());
    QVERIFY(!m_page->reportPages()->isVisible());
    QVERIFY(!m_page->csvAction()->isEnabled());
    QCOMPARE(m_page->statLine(0)->text(), QString("Ilość pomiarów: 0"));
    // The count is given even when it is 0, but there is no minimum of nothing, so that line is
    // left blank.
    QVERIFY(m_page->statLine(1)->text().isEmpty());
    // Back to the whole range, because the tests that follow count on T1's readings of 2020.
    child<QRadioButton>("RdBtnZakresAll")->setChecked(true);
}

// The start is one day after the end, so the run stops at its check of the range. Neither the
// run's series nor the channel table may hold anything afterwards.
void TestReportPage::failedValidationBuildsNothing()
{
    tick({m_t1});
    child<QRadioButton>("RdBtnFromTo")->setChecked(true);
    child<DateTimeField>("DateTimePicker1")->setDateTime(QDateTime(QDate(2021, 1, 2), QTime(0, 0)));
    child<DateTimeField>("DateTimePicker2")->setDateTime(QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
    m_page->WykonajRaportExecute();
    QCOMPARE(m_messages, QStringList{"Data początku zakresu czasu poźniejsza od daty końca"});
    QVERIFY(m_page->run().reportSeries.isEmpty());
    QCOMPARE(m_page->channelModel()->rowCount(), 0);
    // Unlike a run with no channel ticked, this refusal leaves the chart view on the page, though
    // it has no series to draw.
    QVERIFY(m_page->chartView()->isVisible());
    child<QRadioButton>("RdBtnZakresAll")->setChecked(true);
}

// The key "TableAll" decides whether the third tab is there. The page reads it when a report is
// run: the same page shows the tab after the first run and hides it after the second.
void TestReportPage::summaryTableTab()
{
    AppContext::instance().config->writeBool("konfiguracja", "TableAll", true);
    tick({m_t1, m_h1});
    m_page->WykonajRaportExecute();
    QVERIFY(m_page->reportPages()->isTabVisible(2));
    QCOMPARE(m_page->summaryModel()->rows().columns, (QStringList{"Data", "T1", "H1"}));
    // The rows are the distinct times of both channels: 10:00, 11:00 and 12:00. H1's reading
    // shares the 10:00 row with T1's.
    QCOMPARE(m_page->summaryModel()->rowCount(), 3);
    const QAbstractItemModel *table = m_page->summaryModel();
    QCOMPARE(table->index(0, 0).data().toString(), QString("01.01.2020 10:00:00"));
    QCOMPARE(table->index(0, 1).data().toString(), QString("20,5"));
    AppContext::instance().config->writeBool("konfiguracja", "TableAll", false);
    m_page->WykonajRaportExecute();
    QVERIFY(!m_page->reportPages()->isTabVisible(2));
}

void TestReportPage::csvExportOfTheChosenChannel()
{
    TinifilePlus &ini = *AppContext::instance().config;
    ini.writeString("konfiguracja", "FieldDelimiter", ";");
    ini.writeString("konfiguracja", "DecimalSeparator", ",");
    // The folder stored here must be the one the page proposes for the file. Absolute paths are
    // compared further down, so the slash at the end makes no difference.
    ini.writeString("konfiguracja", "folder-raport", m_dir.path() + "/");
    tick({m_t1});
    m_page->WykonajRaportExecute();
    m_page->reportPages()->setCurrentIndex(0); // the chart page shown: the chosen channel's table is exported
    QString proposed;
    const QString target = m_dir.filePath("out/t1.csv");
    QDir().mkpath(m_dir.filePath("out"));
    // Stands in for the file dialog. It receives the path the page proposes and answers with
    // another folder and name, so the test can tell the proposal from the choice.
    m_page->askCsvFile = [&](const QString &p) {
        proposed = p;
        return target;
    };
    m_page->exportCsv();
    // The channel's name, then the date and time of the export.
    QVERIFY2(QRegularExpression("^T1-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.csv$")
                 .match(QFileInfo(proposed).fileName())
                 .hasMatch(),
             qPrintable(proposed));
    QCOMPARE(QFileInfo(proposed).absolutePath(), QDir(m_dir.path()).absolutePath());
    const QStringList lines = read(target).split("\r\n");
    QCOMPARE(lines.value(0), QString("\"date\";\"d\";\"value\";\"pid\""));
    QVERIFY(lines.value(1).endsWith(QString("\"20,5\";\"%1\"").arg(m_t1)));
    // The folder of the file actually written, "out", replaces the stored one, so the next
    // proposal starts from the user's last choice.
    QCOMPARE(ini.readString("Konfiguracja", "folder-raport", ""), QFileInfo(target).absolutePath() + "/");
}

void TestReportPage::templatesOnTheChart()
{
    TinifilePlus &ini = *AppContext::instance().config;
    ini.writeBool("Wykres", "PokazNaglowek", true);
    // The templates page writes straight into the chart of this test's page, whose address it is
    // given. That is why the title can be checked on the chart with no report run in between.
    TemplatesPage templates(&m_page->chart(), {});
    m_page->setTemplatesPage(&templates);
    templates.startUp();
    QVERIFY(m_page->chart().titleVisible);
    QCOMPARE(m_page->chart().title, QStringList{"Nagłówek"});
    QVERIFY(!m_page->chart().footerVisible); // "Pokaż stopkę" off
    // The footer's default template must be on disk after startUp(), even though the footer itself
    // is switched off.
    QVERIFY(QFile::exists(AppContext::instance().folders.footTemplateFolder() + "footer1.txt"));
    // "Zapisz jako" under a new name selects it and the chart follows.
    templates.askName = [](QString *n) {
        *n = "firma";
        return true;
    };
    templates.findChild<QPlainTextEdit *>("MemoHead")->setPlainText("Firma X\nDział Y");
    // The button is looked for by its text, and the text alone does not settle which template it
    // saves. The right one is the button whose parent also holds the header's text field.
    const auto buttons = templates.findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        if (b->text() == "Zapisz jako" && b->parentWidget()->findChild<QPlainTextEdit *>("MemoHead")) {
            b->click();
            break;
        }
    QCOMPARE(templates.findChild<QComboBox *>("cmBxHead")->currentText(), QString("firma"));
    QCOMPARE(ini.readInteger("Wykres", "NaglowekNr", -1), 1);
    // The title is kept as a list of lines, so the line break typed in the field gives two
    // entries.
    QCOMPARE(m_page->chart().title, (QStringList{"Firma X", "Dział Y"}));
    // The templates page is a local object and dies at the end of this function, while the report
    // page lives on until the next init(). The page must let go of the pointer first.
    m_page->setTemplatesPage(nullptr);
}

void TestReportPage::separateChartWindow()
{
    QWidget *home = m_page->chartView()->parentWidget();
    QString title;
    bool inWindow = false;
    // The answerer has to be in place before showChartWindow(), since that call does not return
    // until the window is closed. The callback looks at the open window, notes its state and then
    // closes it.
    DialogAnswerer answer([&](QWidget *w) {
        title = w->windowTitle();
        // The chart view is moved and not copied: while the window is open, the very same widget
        // belongs to it. After closing, its parent must be the one remembered in "home".
        inWindow = m_page->chartView()->window() == w; // the chart moved into the window
        w->close();
    });
    m_page->showChartWindow();
    QVERIFY(inWindow);
    QCOMPARE(title, QString("Wykres"));
    QCOMPARE(m_page->chartView()->parentWidget(), home); // and back on its page
    QVERIFY(AppContext::instance().config->sectionExists("fChart"));
}

void TestReportPage::chartWindowPositionThatCannotBeStoredIsReported()
{
    // A configuration file in a folder that does not exist: the position cannot be written.
    AppContext &ctx = AppContext::instance();
    std::unique_ptr<TinifilePlus> broken = std::make_unique<TinifilePlus>(m_dir.filePath("missing/Kelvara.ini"));
    // After this swap "broken" owns the real configuration and the shared context the one that
    // cannot be written. The second swap below turns this round again, before the collected texts
    // are compared.
    ctx.config.swap(broken);
    QStringList boxes;
    {
        DialogAnswerer answerer([&boxes](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                boxes << box->text();
                box->close();
            }
        });
        // Declared after the answerer and therefore destroyed before it, so a box raised while the
        // window goes away would still be answered.
        TfChart window;
        window.show();
        window.done(QDialog::Accepted);
        QVERIFY(!window.isVisible()); // the window closes all the same
    }
    ctx.config.swap(broken);
    QCOMPARE(boxes, QStringList{"Błąd zapisu pliku INI"});
}

// Each control must write its key at once, without a report being run. The cases run in order on
// one page, and some build on the state left by the one before: the spin box "SpnE" goes from 3 to
// 0 and then to 5.
void TestReportPage::controlsStoreTheirKeys()
{
    TinifilePlus &ini = *AppContext::instance().config;
    struct Case
    {
        std::function<void()> act;
        const char *section;
        const char *key;
        QString value;
    };
    const QList<Case> cases{
        {[&] { child<QRadioButton>("RdBtnLast")->click(); }, "konfiguracja", "ReportTime", "1"},
        {[&] { child<QRadioButton>("RdBtnFromTo")->click(); }, "konfiguracja", "ReportTime", "0"},
        {[&] { child<QSpinBox>("SpinEdtLast")->setValue(7); }, "konfiguracja", "ReportLastValue", "7"},
        {[&] { child<QComboBox>("CmbBxLast")->setCurrentIndex(3); }, "konfiguracja", "ReportLastTime", "3"},
        {[&] { child<QComboBox>("cmBxGrupowanie")->setCurrentIndex(2); }, "konfiguracja", "aggregation", "2"},
        {[&] { child<QComboBox>("cmBxGrupCzas")->setCurrentIndex(1); }, "konfiguracja", "aggregationtime", "1"},
        {[&] { child<DateTimeField>("DateTimePicker1")->setDateTime(QDateTime(QDate(2022, 3, 4), QTime(5, 6))); },
         "konfiguracja", "ReportFrom", QDate(2022, 3, 4).toString(Formats::iniDateFormat())},
        {[&] { child<QCheckBox>("ChBxPokazPunkty")->click(); }, "konfiguracja", "ShowPoint", "1"},
        {[&] { child<QCheckBox>("ChBxKursor")->click(); }, "konfiguracja", "ShowCursor", "1"},
        {[&] { child<QCheckBox>("ChBxAlarmHi")->click(); }, "konfiguracja", "ShowAlarmHi", "1"},
        {[&] { child<QSpinBox>("SpnE")->setValue(0); }, "konfiguracja", "Drawevery", "1"}, // 0 typed becomes 1
        {[&] { child<QSpinBox>("SpnE")->setValue(5); }, "konfiguracja", "Drawevery", "5"},
        {[&] { child<QComboBox>("CmBxUnit")->setCurrentText("X [u]"); }, "Wykres", "Unit", "X [u]"},
        {[&] { QTest::keyClicks(child<QLineEdit>("EdtALarmLo"), "5"); }, "Wykres", "alarmLo", "5"},
        {[&] { m_page->reportPages()->setCurrentIndex(1); }, "konfiguracja", "PageCtrRaport", "1"},
    };
    // The alarm field is emptied because the key clicks add to the text already there. "SpnE" is
    // set to 3 because a spin box signals only a change of value, and setting a value it already
    // had would write nothing.
    child<QLineEdit>("EdtALarmLo")->clear();
    child<QSpinBox>("SpnE")->setValue(3);
    for (int i = 0; i < cases.size(); ++i) {
        cases[i].act();
        // The message names the case by its number and key, because a failure inside the loop
        // would otherwise point to the same line for all of them.
        QVERIFY2(ini.readString(cases[i].section, cases[i].key, "<none>") == cases[i].value,
                 qPrintable(QString("case %1: %2 = %3")
                                .arg(i)
                                .arg(cases[i].key, ini.readString(cases[i].section, cases[i].key, "<none>"))));
    }
    // The clicks above stored a limited time range in the configuration that later pages read.
    // This click chooses the whole range again.
    child<QRadioButton>("RdBtnZakresAll")->click();
}

// Bounds of 20 and 20 are reported, and the axis mode stays at 0 in the configuration. The chart
// itself has left the automatic range by then and the lower bound is stored. Once the upper bound
// is 30,5 the same click goes through and mode 2 is written.
void TestReportPage::manualRangeEqualBounds()
{
    TinifilePlus &ini = *AppContext::instance().config;
    ini.writeInteger("Wykres", "ResizeLimit", 0);
    child<QLineEdit>("EdtymanualMin")->setText("20");
    child<QLineEdit>("EdtymanualMax")->setText("20");
    child<QRadioButton>("RdManualRange")->click();
    QCOMPARE(m_messages, QStringList{"Zakres górny musi byc wyższy od dolnego"});
    QVERIFY(!m_page->chart().valueAutomatic());
    QCOMPARE(ini.readFloat("Wykres", "ymanualMin", 0), 20.0);
    QCOMPARE(ini.readInteger("Wykres", "ResizeLimit", -1), 0);
    m_messages.clear();
    child<QLineEdit>("EdtymanualMax")->setText("30,5");
    // A radio button signals a click even when it is already checked, so a second click is enough
    // to have the bounds read again.
    child<QRadioButton>("RdManualRange")->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(ini.readInteger("Wykres", "ResizeLimit", -1), 2);
    QCOMPARE(ini.readFloat("Wykres", "ymanualMax", 0), 30.5);
    // The range is read after a layout at a fixed size, so the check does not depend on when the
    // chart is next painted.
    m_page->chart().layout(QSize(800, 400));
    QCOMPARE(m_page->chart().valueMax(), 30.5);
    child<QRadioButton>("RdAutoRange")->click();
    QVERIFY(m_page->chart().valueAutomatic());
    QCOMPARE(ini.readInteger("Wykres", "ResizeLimit", -1), 0);
}

void TestReportPage::marginField()
{
    TinifilePlus &ini = *AppContext::instance().config;
    QLineEdit *edit = child<QLineEdit>("EdtOffset");
    // Setting the text from code does not make a line edit signal that editing has finished, so
    // the signal is sent by hand as if the user had left the field.
    auto enter = [&](const QString &text) {
        edit->setText(text);
        Q_EMIT edit->editingFinished();
    };
    enter("10");
    QCOMPARE(ini.readFloat("Wykres", "Offset", -1), 10.0);
    QCOMPARE(m_page->chart().marginPercent, 10.0);
    // A number outside 0 to 100 and a text that is no number are treated differently. For 150 the
    // stored value stays at 10; for "x" there is another message and the chart's margin falls to
    // 0.
    enter("150");
    QCOMPARE(m_messages, QStringList{"Offset musi być liczbą z zakresu 0-100"});
    QCOMPARE(ini.readFloat("Wykres", "Offset", -1), 10.0); // not stored; the next run refuses it
    enter("x");
    QCOMPARE(m_messages.last(), QString("Błędna wartość offsetu"));
    QCOMPARE(m_page->chart().marginPercent, 0.0);
    enter("0");
}

void TestReportPage::refusedRunShowsNoOldData()
{
    tick({m_t1});
    m_page->WykonajRaportExecute();
    // The good run comes first so that there is old data to get rid of. value(0) gives an empty
    // series when the list is empty, which fails this check without reading past the end.
    QVERIFY(m_page->chart().series.value(0).rows);
    child<QCheckBox>("ChBxAlarmHi")->setChecked(true);
    child<QLineEdit>("EdtAlarmHi1")->setText("abc");
    m_page->WykonajRaportExecute();
    QCOMPARE(m_messages, QStringList{"Błędna wartość progu górnego"});
    // Neither a series of the previous run nor half of one: the chart holds no data.
    for (const ChartSeries &cs : std::as_const(m_page->chart().series))
        QVERIFY(!cs.active || !cs.rows);
    // The threshold is switched off and given a number again, so that "abc" does not make the runs
    // of later tests fail.
    child<QCheckBox>("ChBxAlarmHi")->setChecked(false);
    child<QLineEdit>("EdtAlarmHi1")->setText("100");
}

// The two refused rows expect 2022-02-03 04:05:06, the value the test puts into the field before
// typing: text that is no date must bring back the last good one.
void TestReportPage::typedDateTakenAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    QTest::newRow("whole date and time") << "2024-06-01 00:00:00"
                                         << "2024-06-01 00:00:00" << false;
    QTest::newRow("afternoon") << "2023-12-31 23:59:58"
                               << "2023-12-31 23:59:58" << false;
    QTest::newRow("no such month") << "2024-13-01 00:00:00"
                                   << "2022-02-03 04:05:06" << true;
    QTest::newRow("incomplete") << "2024-06"
                                << "2022-02-03 04:05:06" << true;
}

void TestReportPage::typedDateTakenAsTyped()
{
    QFETCH(QString, typed);
    auto *field = child<DateTimeField>("DateTimePicker1");
    field->setDateTime(QDateTime(QDate(2022, 2, 3), QTime(4, 5, 6)));
    field->lineEdit()->setFocus();
    // With the old text selected, the first key replaces it; otherwise the typed date would be
    // mixed into it. Return then ends the entry.
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), typed);
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    QTEST(field->dateTime().toString("yyyy-MM-dd HH:mm:ss"), "expected");
    QTEST(field->lineEdit()->text(), "expected");
    QFETCH(bool, refused);
    QCOMPARE(m_messages.size(), refused ? 1 : 0);
    // A refusal must quote what was typed. An accepted entry must be in the configuration, where
    // the day alone is compared: the first ten characters, such as 2024-06-01.
    if (refused)
        QVERIFY2(m_messages[0].contains(typed), qPrintable(m_messages[0]));
    else
        QCOMPARE(AppContext::instance().config->readDate("konfiguracja", "ReportFrom", QDate()),
                 QDate::fromString(typed.left(10), "yyyy-MM-dd"));
}

void TestReportPage::resizeLimitLastWriteWins_data()
{
    QTest::addColumn<int>("stored");  // the axis mode when the page opened
    QTest::addColumn<bool>("manual"); // "zakres" chosen afterwards
    QTest::addColumn<int>("written");
    QTest::newRow("automatic") << 0 << false << 0;
    QTest::newRow("scale to thresholds") << 1 << false << 1;
    // The row where two choices meet: mode 1 is stored, then the click on the manual range writes
    // 2. The run that follows must leave 2 in place and not bring back the mode read when the
    // options were loaded.
    QTest::newRow("zakres after scale to thresholds") << 1 << true << 2;
    QTest::newRow("zakres") << 0 << true << 2;
}

void TestReportPage::resizeLimitLastWriteWins()
{
    QFETCH(int, stored);
    QFETCH(bool, manual);
    TinifilePlus &ini = *AppContext::instance().config;
    ini.writeInteger("Wykres", "ResizeLimit", stored);
    // The lower bound must be below the upper one, or the click on the manual range would be
    // refused with a message and the mode not written.
    ini.write(Keys::ymanualMin, 0.0);
    ini.write(Keys::ymanualMax, 50.0);
    // init() has already read the options, before this row's mode was stored, so they are read
    // once more.
    m_page->readOptions();
    if (manual)
        child<QRadioButton>("RdManualRange")->click();
    tick({m_t1});
    m_page->WykonajRaportExecute();
    QVERIFY(m_messages.isEmpty());
    QTEST(ini.readInteger("Wykres", "ResizeLimit", -1), "written");
    ini.writeInteger("Wykres", "ResizeLimit", 0);
}

void TestReportPage::columnsFitTheirContents()
{
    m_page->resize(1024, 700);
    AppContext::instance().config->writeBool("konfiguracja", "TableAll", true);
    tick({m_t1, m_h1});
    m_page->WykonajRaportExecute();
    m_page->reportPages()->setCurrentIndex(1);
    QTableView *grid = m_page->channelGrid();
    // The widths are measured with the ISO form of the date while the grid shows 01.01.2020
    // 10:00:00. Both have 19 characters, so one stands for the other closely enough.
    const QFontMetrics fm(grid->font());
    // Each column at least as wide as its longest text, once the shown grid is laid out.
    QTRY_VERIFY2_WITH_TIMEOUT(grid->columnWidth(0) > fm.horizontalAdvance("2020-01-01 10:00:00"),
                              qPrintable(QString::number(grid->columnWidth(0))), 5000);
    QVERIFY(grid->columnWidth(1) > fm.horizontalAdvance("Wartość"));
    QTableView *summary = m_page->summaryGrid();
    QVERIFY(summary->columnWidth(0) > fm.horizontalAdvance("2020-01-01 10:00:00"));
    // Folding the settings panel away gives its width to the report pages.
    const int before = m_page->reportPages()->width();
    m_page->settingsAction()->trigger();
    // The new width comes with the layout, which runs from the event loop after the action, so the
    // check is repeated until it holds or the time is up.
    QTRY_VERIFY(m_page->reportPages()->width() > before);
    QVERIFY(!m_page->settingsPanel()->isVisible());
    m_page->settingsAction()->trigger();
    QTRY_VERIFY(m_page->settingsPanel()->isVisible());
    AppContext::instance().config->writeBool("konfiguracja", "TableAll", false);
}

// The file dialog is made to answer with the path of the open database. The export must report one
// error, and the database file must be the same byte for byte.
void TestReportPage::csvExportNeverOntoTheDatabase()
{
    tick({m_t1});
    m_page->WykonajRaportExecute();
    const QString dbPath = m_db->db.path();
    QFile f(dbPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed here because the same object is opened again after the export, and opening a file
    // object that is already open fails.
    f.close();
    QStringList errors;
    m_page->showError = [&](const QString &t) { errors << t; };
    m_page->askCsvFile = [&](const QString &) { return dbPath; };
    m_page->exportCsv();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("bazy danych"), qPrintable(errors[0]));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == before);
}

// T1 holds 20.5 at 10:00, 21.5 at 11:00 and 26 at 12:00; with the upper threshold 21 shown,
// the values are above it from 11:00 to the range's end: one excursion of an hour. The mean
// kinetic temperature of {20.5, 21.5, 26} is 22.99 °C.
void TestReportPage::excursionLinesInTheStatistics()
{
    tick({m_t1, m_h1});
    child<QLineEdit>("EdtAlarmHi1")->setText("21");
    child<QCheckBox>("ChBxAlarmHi")->setChecked(true);
    // With the lower threshold off, the first line names the upper one alone, and the time and the
    // number of excursions count only what lies above it.
    child<QCheckBox>("ChBxAlarmLo")->setChecked(false);
    m_page->WykonajRaportExecute();
    QCOMPARE(m_messages, QStringList());
    const QLabel *lines = child<QLabel>("LblPrzekroczenia");
    QVERIFY(lines);
    // Two channels are in the report and the statistics follow the chosen one, so T1's position is
    // looked up by its rowid and not taken for granted.
    int t1 = -1;
    for (int i = 0; i < m_page->run().reportSeries.size(); ++i)
        if (m_page->run().reportSeries[i].channel.rowid == m_t1)
            t1 = i;
    QVERIFY(t1 >= 0);
    m_page->rdgrpSerieClick(t1);
    const QStringList got = lines->text().split('\n');
    QCOMPARE(got.size(), 5);
    QCOMPARE(got[0], QString("Progi: górny 21 °C")); // what the figures were counted against
    QCOMPARE(got[1], QString("Czas powyżej progu górnego: 01:00:00"));
    QCOMPARE(got[2], QString("Liczba przekroczeń: 1"));
    // Only the start of the line is compared: the length, one hour from 11:00 to 12:00, and the
    // side of the threshold.
    QVERIFY2(got[3].startsWith("Najdłuższe przekroczenie: 01:00:00 (powyżej, "), qPrintable(got[3]));
    QCOMPARE(got[4], QString("Średnia temperatura kinetyczna (MKT): 22,99 °C"));

    // Without a shown threshold only the temperature line stays.
    child<QCheckBox>("ChBxAlarmHi")->setChecked(false);
    m_page->WykonajRaportExecute();
    m_page->rdgrpSerieClick(t1);
    QCOMPARE(lines->text(), QString("Średnia temperatura kinetyczna (MKT): 22,99 °C"));
}

void TestReportPage::reportOfDataGoneIsCleared_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("another database opened") << "open" << true;
    QTest::newRow("every device deleted") << "delete all" << true;
    // The counter-example: filling the tree again over unchanged data must not cost the user the
    // report on screen.
    QTest::newRow("tree filled again, data unchanged") << "reload" << false;
}

// The main window, driven offscreen: a report of the first database, then the database changes
// under it through the window's own commands.
void TestReportPage::reportOfDataGoneIsCleared()
{
    QFETCH(QString, change);
    QFETCH(bool, cleared);
    // Declared before the main window and so destroyed after it. Either database may be the one
    // the window has open when the test ends.
    ReportDb first, second;
    first.device(1001, "Piec");
    const qint64 t = first.channel(1001, 1, "T1");
    first.value(t, "2020-01-01 10:00:00", 20.5);
    first.value(t, "2020-01-01 11:00:00", 21.5);
    second.device(2001, "Chłodnia");
    second.value(second.channel(2001, 1, "T1"), "2020-01-01 10:00:00", 4);

    TfMain main;
    QVERIFY(main.database().OpenBase(first.dir.filePath("r.sqlite")));
    QVERIFY(main.deviceTree()->LoadTree());
    // The tick is set on the device item, not on its channel. The two rows expected below show
    // that the channel was taken into the report through its device.
    main.deviceTree()->rootNode()->child(0)->setCheckState(0, Qt::Checked);
    ReportPage *page = main.reportPage();
    QStringList messages;
    page->showMessage = [&](const QString &m) { messages << m; };
    page->WykonajRaportExecute();
    QCOMPARE(messages, QStringList());
    QCOMPARE(page->channelModel()->rowCount(), 2);
    const QList<QAction *> outputs{page->csvAction(), page->printChartAction(), page->printTableAction(),
                                   page->pngAction(), page->wmfAction(),        page->pdfAction()};
    for (QAction *a : outputs)
        QVERIFY(a->isEnabled());

    {
        // One answerer serves whichever dialogs the command opens. The location dialog is tested
        // first because it is a QDialog as well and would otherwise be accepted without the new
        // path. answerReason() does its work inside the condition, hence the empty branch.
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *d = qobject_cast<DatabaseLocationDialog *>(w)) {
                d->pathField()->setText(second.dir.filePath("r.sqlite"));
                d->confirm();
            } else if (answerReason(w)) {
            } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
                dialog->accept(); // the deletion's confirmation
            }
        });
        if (change == "open")
            main.databaseFileCommands()->WybierzBazeExecute();
        else if (change == "delete all")
            main.deviceCommands()->DeleteAllDevice();
        else
            QVERIFY(main.deviceTree()->LoadTree());
    }
    if (change == "open")
        QCOMPARE(main.database().path(), second.dir.filePath("r.sqlite"));
    if (change == "delete all")
        QCOMPARE(first.conn().execAndGet("SELECT count(*) FROM devices").getInt(), 0);

    // Enabled and cleared must be opposites: after a cleared report no output may be offered,
    // after a mere reload all six must still be.
    for (QAction *a : outputs)
        QVERIFY2(a->isEnabled() != cleared, qPrintable(a->text()));
    QCOMPARE(page->run().reportSeries.isEmpty(), cleared);
    QCOMPARE(page->channelModel()->rowCount(), cleared ? 0 : 2);
    bool anyRows = false;
    // Cleared does not have to mean that the list of series is empty. What counts is that no
    // active series still has rows to draw.
    for (const ChartSeries &cs : std::as_const(page->chart().series))
        anyRows = anyRows || (cs.active && cs.rows);
    QCOMPARE(anyRows, !cleared);
    QCOMPARE(page->chart().subfooter.isEmpty(), cleared);
}

// This main function creates a QApplication, which widgets need. The include below brings in the
// meta-object code, because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestReportPage)
#include "tst_reportpage.moc"
