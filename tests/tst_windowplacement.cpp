// Windows on a small screen: the program runs here on a 1024 x 768 screen, where the main
// window and a long registration dialog must open whole, on the screen, and the report's and the
// alarms' pages show what they hold without scrolling sideways.
#include "core/alarms/alarmstore.h"
#include "core/app/appcontext.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/report/reportchart.h"
#include "support/testenv.h"
#include "ui/alarmspage.h"
#include "ui/chartview.h"
#include "ui/datetimefield.h"
#include "ui/devicetree.h"
#include "ui/reportpage.h"
#include "ui/tflan.h"
#include "ui/tfmain.h"
#include "ui/tfnewpoint.h"
#include "ui/windowposition.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The tests share one process and one AppContext, so a test that needs the program calls start()
// with its own temporary folder before it makes a window. Positions are compared in one coordinate
// system at a time: screen coordinates for whole windows and the OK button, the main window's own
// coordinates for controls inside it.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A started program whose data folder holds the given "Kelvara.ini" and an existing,
    // empty database (so that opening it shows no message).
    static void start(const QTemporaryDir &tmp, const QByteArray &ini)
    {
        // The folder must exist first, because QFile does not create missing parents when it opens
        // the file for writing.
        QDir().mkpath(tmp.filePath("data"));
        QFile f(tmp.filePath("data/Kelvara.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
        f.close();
        Database db;
        QVERIFY(db.OpenBase(tmp.filePath("data/kelvara.sqlite")));
        // The data folder given here must be the one the configuration file and the database were
        // just put in. Documents go to the temporary folder as well, so a run leaves nothing in
        // the user's own folders.
        StartupOptions o = Startup::defaultOptions();
        o.programFolder = TestEnv::binDir();
        o.documentsFolder = tmp.filePath("docs");
        o.dataDirOverride = tmp.filePath("data");
        Startup::run(o);
    }

    // One day of a logger's two channels, every ten minutes, and an open alarm with a long
    // description.
    static void fillDay(const QString &path)
    {
        Database db;
        QVERIFY(db.OpenBase(path));
        db::Connection &c = db.connection();
        c.exec("INSERT INTO devices(deviceID,type,name) VALUES(1001,'n/d','Magazyn A')");
        c.exec("INSERT INTO channels(devid,channel,munit,color,name) VALUES(1001,1,'°C',255,'Temperatura')");
        c.exec("INSERT INTO channels(devid,channel,munit,color,name) VALUES(1001,2,'%RH',16711680,'Wilgotność')");
        db::Statement q(c, "INSERT INTO meas(pid,date,event,value) VALUES(:p,:d,5,:v)");
        const QDateTime day(QDate(2026, 11, 2), QTime(0, 0));
        // 144 steps of 600 seconds make 24 hours, from 00:00 to 23:50, so the last reading still
        // belongs to the same day. Channel 1 moves between 20.0 and 21.1, channel 2 between 40.0
        // and 41.1, as i % 12 adds 0.0 to 1.1.
        for (int i = 0; i < 144; ++i)
            for (int pid : {1, 2}) {
                // One prepared statement serves all 288 inserts, so it has to be reset before new
                // values are bound.
                q.reset();
                q.bind(":p", pid);
                q.bind(":d", day.addSecs(600 * i).toString("yyyy-MM-dd HH:mm:ss").toStdString());
                q.bind(":v", pid * 20.0 + (i % 12) / 10.0);
                q.exec();
            }
        // The alarm starts at 01:00 and is raised at 01:30, with 9.5 reached against an upper
        // limit of 8. The long channel name matters: it is what makes the description wrap in the
        // list, which the alarms' page test measures.
        alarms::Alarm a;
        a.kind = alarms::Kind::Limit;
        a.deviceId = 1001;
        a.deviceName = "Magazyn A";
        a.channelName = "Temperatura w komorze chłodniczej numer dwa";
        a.side = "upper";
        a.limit = 8;
        a.extreme = 9.5;
        a.start = day.addSecs(3600);
        a.raised = day.addSecs(5400);
        alarms::AlarmStore(c).record(a);
    }

private Q_SLOTS:
    // Guards the premise of the whole class. If the screen set up in main() is not in effect, this
    // fails and Qt Test runs none of the other tests, whose numbers all assume 1024 x 768 with no
    // panel taking space.
    void initTestCase() { QCOMPARE(screenArea().size(), QSize(1024, 768)); }

    // A day's report in the main window at its size on this screen.
    void reportAndAlarmPagesFitTheScreen()
    {
        QTemporaryDir tmp;
        start(tmp, "[fMain]\n");
        fillDay(tmp.filePath("data/kelvara.sqlite"));
        TfMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(w.firstActivationDone(), 10000); // the database opened, the tree filled
        QTreeWidgetItem *root = w.deviceTree()->rootNode();
        // The single child is the logger that fillDay() inserted; an empty tree would leave the
        // report with nothing to show.
        QVERIFY(root && root->childCount() == 1);
        root->setCheckState(0, Qt::Checked);
        ReportPage *page = w.reportPage();
        page->findChild<QRadioButton *>("RdBtnFromTo")->click();
        page->findChild<DateTimeField *>("DateTimePicker1")->setDateTime(QDateTime(QDate(2026, 11, 2), QTime(0, 0)));
        // The range ends at 23:59:59, so the reading of 23:50 is inside it and the axis has a full
        // day to label.
        page->findChild<DateTimeField *>("DateTimePicker2")
            ->setDateTime(QDateTime(QDate(2026, 11, 2), QTime(23, 59, 59)));
        page->WykonajRaportExecute();
        QVERIFY(page->chartView()->isVisible());

        // The thresholds lie in the visible part of the settings, the check boxes named on screen.
        auto *scroll = qobject_cast<QScrollArea *>(page->settingsPanel());
        QVERIFY(scroll);
        // The viewport is the part of the scroll area that is really seen. It is mapped to the
        // main window, as the controls are below, so that the two rectangles can be compared
        // directly.
        const QRect visible(scroll->viewport()->mapTo(&w, QPoint(0, 0)), scroll->viewport()->size());
        for (const char *name :
             {"EdtALarmLo", "EdtAlarmHi1", "ChBxAlarmLo", "ChBxAlarmHi", "AlarmColor1", "AlarmColor2"}) {
            auto *control = page->findChild<QWidget *>(name);
            QVERIFY2(control, name);
            const QRect at(control->mapTo(&w, QPoint(0, 0)), control->size());
            // A control must lie whole inside both rectangles: inside the viewport, or it would
            // need scrolling, and inside the window, or it would be cut off together with the
            // panel.
            QVERIFY2(visible.contains(at) && w.rect().contains(at),
                     qPrintable(QStringLiteral("%1 at %2,%3 outside %4,%5 %6x%7")
                                    .arg(name)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(visible.x())
                                    .arg(visible.y())
                                    .arg(visible.width())
                                    .arg(visible.height())));
        }
        for (const char *name : {"ChBxAlarmLo", "ChBxAlarmHi"})
            QVERIFY2(!page->findChild<QCheckBox *>(name)->text().isEmpty(), name);

        // The day's time axis: a label every four hours or closer.
        page->chartView()->grab(); // lays the chart out at its size
        const auto labels = page->chart().timeLabels();
        // A label every four hours over 24 hours gives at least 00, 04, 08, 12, 16 and 20, hence
        // six.
        QVERIFY2(labels.size() >= 6, qPrintable(QString::number(labels.size())));
        // The first label carries the date, so that the axis tells which day it shows.
        QVERIFY(labels.front().withDate);

        // The value column of "Tabele" lies whole within the grid.
        page->reportPages()->setCurrentIndex(1);
        QTableView *grid = page->channelGrid();
        QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible(), 5000);
        // The position counts from the viewport's left edge, so position plus width is the
        // column's right edge. If it passed the viewport's width, the value would be reached only
        // by scrolling sideways.
        QVERIFY2(grid->columnViewportPosition(1) + grid->columnWidth(1) <= grid->viewport()->width(),
                 qPrintable(QStringLiteral("%1+%2 > %3")
                                .arg(grid->columnViewportPosition(1))
                                .arg(grid->columnWidth(1))
                                .arg(grid->viewport()->width())));
        // Fitting the grid is not enough: a column squeezed to nothing would pass the test above,
        // so it must also be wider than its own heading.
        const QFontMetrics fm(grid->font());
        QVERIFY(grid->columnWidth(1)
                > fm.horizontalAdvance(page->channelGrid()->model()->headerData(1, Qt::Horizontal).toString()));

        // The alarms: every column within the list, the long description on more than one line.
        w.pages()->setCurrentIndex(4);
        auto *list = w.alarmList()->findChild<QTreeWidget *>("ListAlarmy");
        // The one item is the alarm recorded by fillDay(). The list may fill after the page is
        // shown, so the count is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 1, 5000);
        QHeaderView *header = list->header();
        // This stands for the rightmost column: when its right edge is within the list, the
        // columns to its left are too. A column added behind it would have to take its place here.
        const int last = AlarmsPage::ColAcknowledged;
        QVERIFY2(header->sectionViewportPosition(last) + header->sectionSize(last) <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1+%2 > %3")
                                .arg(header->sectionViewportPosition(last))
                                .arg(header->sectionSize(last))
                                .arg(list->viewport()->width())));
        const QFontMetrics lf(list->font());
        // One line with its padding stays below two font heights, while two lines with padding
        // exceed them. The height is waited for because rows are laid out again after the column
        // widths settle.
        QTRY_VERIFY_WITH_TIMEOUT(list->visualItemRect(list->topLevelItem(0)).height() > 2 * lf.height(), 5000);
    }

    // The rows give the window's inner geometry, the area it may use and the frame's margins
    // around it. What is expected is again the inner geometry, so the frame has to be left room
    // for.
    void fittedToArea_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("already on the screen")
            << QRect(100, 100, 800, 600) << QRect(0, 0, 1024, 768) << QMargins() << QRect(100, 100, 800, 600);
        // The frame takes 2 + 2 of the width and 30 + 2 of the height, so 1020 x 736 is left. The
        // position moves to 2,30 so that the frame itself starts at 0,0.
        QTest::newRow("wider than the screen, left off it")
            << QRect(-86, 4, 1200, 760) << QRect(0, 0, 1024, 768) << QMargins(2, 30, 2, 2) << QRect(2, 30, 1020, 736);
        // The size fits and is kept; only the position moves, to 1024 - 400 = 624 and 768 - 300 =
        // 468.
        QTest::newRow("past the right and bottom edges")
            << QRect(900, 700, 400, 300) << QRect(0, 0, 1024, 768) << QMargins() << QRect(624, 468, 400, 300);
        QTest::newRow("below a panel at the top")
            << QRect(0, 0, 500, 400) << QRect(0, 32, 1024, 736) << QMargins() << QRect(0, 32, 500, 400);
        // An area need not start at 0,0. With its frame the window spans 1999 to 2801 within 1920
        // to 3200, so nothing moves.
        QTest::newRow("on a second screen") << QRect(2000, 100, 800, 600) << QRect(1920, 0, 1280, 1024)
                                            << QMargins(1, 20, 1, 1) << QRect(2000, 100, 800, 600);
    }
    void fittedToArea()
    {
        QFETCH(QRect, geometry);
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        // The leading :: is needed, because inside this class the plain name means the test slot
        // and hides the function under test.
        QCOMPARE(::fittedToArea(geometry, area, frame), expected);
    }

    void mainWindowOpensWholeOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QRect>("expected"); // empty: only "on the screen" is required
        QTest::addColumn<bool>("maximised");
        QTest::newRow("first start, designed size") << QByteArray() << QRect() << false;
        QTest::newRow("stored off the left edge")
            << QByteArray("State=Normal\nLeft=-86\nTop=4\nWidth=1200\nHeight=760\n") << QRect() << false;
        // The stored corner at 1500,900 lies wholly outside a 1024 x 768 screen, and the size is
        // too large as well, so both have to be changed.
        QTest::newRow("stored for a bigger screen")
            << QByteArray("State=Normal\nLeft=1500\nTop=900\nWidth=1600\nHeight=1000\n") << QRect() << false;
        // The right edge is at 100 + 900 = 1000 and the bottom at 80 + 650 = 730, both within the
        // screen, so the stored place must come back unchanged.
        QTest::newRow("stored and fitting is restored")
            << QByteArray("State=Normal\nLeft=100\nTop=80\nWidth=900\nHeight=650\n") << QRect(100, 80, 900, 650)
            << false;
        QTest::newRow("stored maximised") << QByteArray("State=Max\n") << QRect() << true;
    }
    void mainWindowOpensWholeOnTheScreen()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, expected);
        QFETCH(bool, maximised);
        // Declared before the window, the folder is removed after the window is destroyed, so the
        // configuration file and the database are still there while it closes.
        QTemporaryDir tmp;
        start(tmp, "[fMain]\n" + stored);
        TfMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.isMaximized(), maximised);
        // frameGeometry() includes the title bar and borders. The inner geometry alone could pass
        // while the title bar, by which the user moves the window, was off the screen.
        QVERIFY2(screenArea().contains(w.frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                                          .arg(w.frameGeometry().x())
                                                                          .arg(w.frameGeometry().y())
                                                                          .arg(w.frameGeometry().width())
                                                                          .arg(w.frameGeometry().height())));
        if (!expected.isEmpty())
            QCOMPARE(w.geometry(), expected);
        // The window can be made as small as the screen: its content does not hold it wider.
        QVERIFY(w.minimumSizeHint().width() <= screenArea().width());
        // A window manager cannot shrink a window below its minimum, so a taller minimum would
        // defeat any fitting of the stored size.
        QVERIFY(w.minimumSizeHint().height() <= screenArea().height());
    }

    // The LAN window's place is kept in the section "fLAN" of the configuration file: read when
    // the window opens, written when it closes.
    void lanWindowKeepsItsPlaceInItsSection()
    {
        QTemporaryDir tmp;
        start(tmp, "[fLAN]\nState=Normal\nLeft=60\nTop=50\nWidth=820\nHeight=610\n");
        AppContext &ctx = AppContext::instance();
        {
            TfLAN w(app::JobContext{ctx.folders, ctx.config.get(), nullptr});
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.geometry(), QRect(60, 50, 820, 610));
            // The new place differs from the stored one in both coordinates, so the values read
            // below can come only from what closing the window wrote.
            w.setGeometry(70, 40, 820, 610);
            w.close();
        }
        const TinifilePlus &ini = *ctx.config;
        // The default of -1 is no position used here, so a missing key fails the comparison.
        QCOMPARE(ini.readInteger("fLAN", "Left", -1), 70);
        QCOMPARE(ini.readInteger("fLAN", "Top", -1), 40);
        // The class name must not turn up as a section of its own; getting the default back shows
        // that nothing was written there.
        QCOMPARE(ini.readString("TfLAN", "Left", "none"), QString("none"));
    }

    void longRegistrationDialogKeepsOkReachable_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("allRowsShown");
        QTest::newRow("4 channels") << 4 << true;
        QTest::newRow("16 channels") << 16 << true;
        QTest::newRow("40 channels scroll") << 40 << false;
    }
    void longRegistrationDialogKeepsOkReachable()
    {
        QFETCH(int, channels);
        QFETCH(bool, allRowsShown);
        QTemporaryDir tmp;
        QFile xml(tmp.filePath("devices.xml"));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write("<devices><device type=\"TQ999\" number=\"40\"/></devices>");
        xml.close();
        TfNewPoint dialog("TQ999", 1234, channels, xml.fileName());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(screenArea().contains(dialog.frameGeometry()));
        QPushButton *ok = nullptr;
        // The button is found by its text, mnemonic sign included. A changed caption leaves the
        // pointer null, and the test stops before it is used.
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == "&OK")
                ok = b;
        QVERIFY(ok);
        const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        QVERIFY(screenArea().contains(okOnScreen));
        QTableWidget *grid = dialog.grid();
        // Rows count from zero, so 16 channels end with row 15. Position plus height is that row's
        // lower edge as seen in the viewport before any scrolling.
        const int lastRowBottom = grid->rowViewportPosition(channels - 1) + grid->rowHeight(channels - 1);
        // Both outcomes are required: 4 and 16 rows must show without scrolling, and 40 must not.
        // On a screen 768 high, 40 rows would get less than 20 pixels each even without the rest
        // of the dialog.
        QCOMPARE(lastRowBottom <= grid->viewport()->height(), allRowsShown);
        if (!allRowsShown) // the rows scroll instead
            QVERIFY(grid->verticalScrollBar()->isVisible());
    }
};

// Written out instead of using QTEST_MAIN, because the platform is chosen when QApplication is
// constructed and the screen has to be described before that.
int main(int argc, char **argv)
{
    // A 1024 x 768 screen for the offscreen platform.
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    // A ratio of 1 at 96 dpi makes one widget pixel one screen pixel, so the sizes in the tests
    // can be compared with the screen directly.
    config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing writes out what is buffered; the platform plugin opens the file by name when the
    // application starts.
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
