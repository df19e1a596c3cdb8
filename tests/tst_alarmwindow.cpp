// The alarms in the window: the page "Alarmy" (the log, its filter, "Potwierdź", its readings)
// and the alarm limits in the device edit dialog, on a database file.
#include "core/alarms/alarmstore.h"
#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/startup.h"
#include "support/dialoganswerer.h"
#include "support/pdfreader.h"
#include "support/reasonanswer.h"
#include "support/reportdb.h"
#include "support/reportedmainwindow.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/alarmsettingsdialog.h"
#include "ui/alarmspage.h"
#include "ui/channellimitscolumns.h"
#include "ui/devicetree.h"
#include "ui/reportpage.h"
#include "ui/tfeditpoint.h"
#include "ui/tfmain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A moment of 16 December 2026 in local time, as no zone is given. Rows built with it differ by
// hour and minute alone: at(2, 30) is listed as "16.12.2026 02:30:00".
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 16), QTime(hour, minute));
}

// An alarm of a channel of logger 1001 raised at the given time.
alarms::Alarm limitAlarm(const QString &channel, const QDateTime &raised, const QDateTime &cleared = {})
{
    // Only the channel and the two times vary between calls, so a test can tell its alarms apart
    // by channel name and by the hour they were raised.
    alarms::Alarm a;
    a.kind = alarms::Kind::Limit;
    a.deviceId = 1001;
    a.deviceName = QStringLiteral("Chłodnia");
    a.channelName = channel;
    a.side = QStringLiteral("upper");
    a.limit = 8;
    // The reading that went 1.5 over the limit of 8. filterShowsOpenOrAll looks for it in the
    // alarm's text as "9,5".
    a.extreme = 9.5;
    // The excursion starts half an hour before the alarm is raised: raised at 01:00, it started at
    // 00:30.
    a.start = raised.addSecs(-1800);
    a.raised = raised;
    // An open alarm has no end, so an invalid time stays invalid instead of being moved by five
    // minutes. Cleared at 02:30 gives an end at 02:25.
    a.end = cleared.isValid() ? cleared.addSecs(-300) : QDateTime();
    // Left invalid by the default argument, this makes the alarm an open one, which the page shows
    // as "trwa".
    a.cleared = cleared;
    return a;
}

// One column of the top-level rows, in the order shown, so that a single QCOMPARE checks the
// number of rows, their order and their texts at once.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// The same for a table. A cell without an item reads as an empty string, so the expected lists
// need not tell it from a cell whose item is empty.
QStringList column(const QTableWidget *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// A logger with three channels "K1".."K3".
QList<qint64> addLogger(ReportDb &r)
{
    // The ids come back in channel order: pids[0] is K1, which is row 0 of the edit dialog's grid,
    // and pids[1] is K2 in row 1, named "Kanał 2" in messages.
    r.device(1001, QStringLiteral("Chłodnia"));
    return {r.channel(1001, 1, QStringLiteral("K1")), r.channel(1001, 2, QStringLiteral("K2")),
            r.channel(1001, 3, QStringLiteral("K3"))};
}

// Puts the text into the cell raw, without opening an editor, so that reading it as a number is
// left to the dialog. The cell must already have its item, for item() gives null otherwise.
void type(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->item(row, column)->setText(text);
}

} // namespace

// Each test builds its own database with ReportDb or ReportedMainWindow, drives the real widgets
// on it, and then checks both what the widget shows and what AlarmStore or plain SQL reads back.
// Shared between the tests are the program state set up by initTestCase and the temporary
// directory, so a test that writes a setting or a file there has to put it into a known state
// first.
class TestAlarmWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        // The program's data directory lies inside m_dir, which is removed together with the test
        // object, so nothing is left behind on the machine.
        Startup::run(TestEnv::startupIn(m_dir.filePath(QStringLiteral("data"))));
        // Set after the startup so that it holds whatever the startup chose. The expected texts
        // "9,5", "8,5" and "30,25" depend on it.
        Formats::setDecimalMark(QLatin1Char(','));
    }

    // The log newest first; "Otwarte" leaves the cleared ones out, "Wszystkie" shows them too.
    void filterShowsOpenOrAll_data()
    {
        // The enum value travels as an int because it serves as the filter box's index too; the
        // order of the box's entries has to match the enum.
        QTest::addColumn<int>("show");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("cleared");
        QTest::newRow("open") << int(AlarmsPage::ShowOpen) << QStringList{"K3", "K1"} << QStringList{"trwa", "trwa"};
        QTest::newRow("all") << int(AlarmsPage::ShowAll) << QStringList{"K3", "K2", "K1"}
                             << QStringList{"trwa", "16.12.2026 02:30:00", "trwa"};
    }
    void filterShowsOpenOrAll()
    {
        QFETCH(int, show);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, cleared);
        ReportDb r;
        alarms::AlarmStore store(r.conn());
        // Recorded oldest first, so the newest-first order expected below cannot come from the
        // order of insertion.
        store.record(limitAlarm(QStringLiteral("K1"), at(1, 0)));
        store.record(limitAlarm(QStringLiteral("K2"), at(2, 0), at(2, 30)));
        store.record(limitAlarm(QStringLiteral("K3"), at(3, 0)));
        AlarmsPage pane;
        pane.setDatabase(&r.db);
        // The spy has to be there before the filter is changed and the page refreshed, or it would
        // miss the signal checked at the end.
        QSignalSpy count(&pane, &AlarmsPage::openUnacknowledgedChanged);
        pane.filterBox()->setCurrentIndex(show);
        pane.refresh();
        QCOMPARE(pane.readError(), QString());
        QCOMPARE(column(pane.list(), AlarmsPage::ColChannel), channels);
        QCOMPARE(column(pane.list(), AlarmsPage::ColCleared), cleared);
        // K3, raised last, is open and therefore heads the list under both filters, so the checks
        // of row 0 hold for either data row.
        QCOMPARE(pane.list()->topLevelItem(0)->text(AlarmsPage::ColRaised), QStringLiteral("16.12.2026 03:00:00"));
        QCOMPARE(pane.list()->topLevelItem(0)->text(AlarmsPage::ColKind), QStringLiteral("przekroczenie limitu"));
        QVERIFY2(pane.list()->topLevelItem(0)->text(AlarmsPage::ColText).contains(QStringLiteral("9,5")),
                 qPrintable(pane.list()->topLevelItem(0)->text(AlarmsPage::ColText)));
        // Open ones stand out; the count is that of the open ones whatever is shown.
        QVERIFY(pane.list()->topLevelItem(0)->font(AlarmsPage::ColText).bold());
        QVERIFY(!count.isEmpty());
        // K1 and K3 are open. K2 is cleared and not counted, although "Wszystkie" lists three
        // rows.
        QCOMPARE(count.last().at(0).toInt(), 2);
    }

    // Selects two of three alarms, clicks the button, and checks the result twice: in the database
    // by alarm id, and on the page after it has read the list again.
    void acknowledgeRecordsUserAndTime()
    {
        ReportDb r;
        alarms::AlarmStore store(r.conn());
        const qint64 first = store.record(limitAlarm(QStringLiteral("K1"), at(1, 0)));
        const qint64 second = store.record(limitAlarm(QStringLiteral("K2"), at(2, 0)));
        const qint64 third = store.record(limitAlarm(QStringLiteral("K3"), at(3, 0)));
        AlarmsPage pane;
        pane.setDatabase(&r.db);
        pane.refresh();
        QCOMPARE(pane.openUnacknowledged(), 3);
        QVERIFY(!pane.acknowledgeButton()->isEnabled()); // nothing selected
        // K3 and K1 (rows 0 and 2) selected, K2 not.
        pane.list()->topLevelItem(0)->setSelected(true);
        // The selected rows are not neighbours, so acknowledging a whole span from the first to
        // the last would wrongly take K2 and fail below.
        pane.list()->topLevelItem(2)->setSelected(true);
        QVERIFY(pane.acknowledgeButton()->isEnabled());
        // The second allowed on either side absorbs rounding: a click at 10:00:00.700 kept as
        // 10:00:00 would otherwise lie before the start of the window.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
        pane.acknowledgeButton()->click();
        const QDateTime after = QDateTime::currentDateTime().addMSecs(1000);

        const QString user = alarms::AlarmStore::currentUser();
        // An empty name would also equal the field of an alarm nobody acknowledged, and the
        // comparison below would prove nothing.
        QVERIFY(!user.isEmpty());
        for (qint64 id : {first, third}) {
            const std::optional<alarms::Alarm> a = store.find(id);
            QVERIFY(a);
            QCOMPARE(a->acknowledgedBy, user);
            QVERIFY2(a->acknowledged >= before && a->acknowledged <= after, qPrintable(a->acknowledged.toString()));
        }
        QVERIFY(!store.find(second)->acknowledged.isValid());
        // The list read again: who and when beside the two, the count down to one, the selection
        // kept, and nothing left to acknowledge in it.
        QCOMPARE(pane.openUnacknowledged(), 1);
        // The expected time is taken from the store, since the moment of the click is not known
        // exactly. Row 0 is K3, the third alarm recorded.
        QCOMPARE(pane.list()->topLevelItem(0)->text(AlarmsPage::ColAcknowledged),
                 user + QStringLiteral(", ")
                     + store.find(third)->acknowledged.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        QCOMPARE(pane.list()->topLevelItem(1)->text(AlarmsPage::ColAcknowledged), QString());
        QVERIFY(pane.list()->topLevelItem(0)->isSelected());
        // The button depends on what is selected, not just on there being a selection: both
        // selected alarms are acknowledged by now, so it is off.
        QVERIFY(!pane.acknowledgeButton()->isEnabled());
    }

    // Another workstation (another connection) raises an alarm: the page shows it while it is
    // visible, and stops reading once hidden.
    void readsAgainWhileVisible()
    {
        // No call to refresh() appears in this test. What the list shows comes from the page being
        // shown and from its own repeated reading.
        ReportDb r;
        alarms::AlarmStore(r.conn()).record(limitAlarm(QStringLiteral("K1"), at(1, 0)));
        AlarmsPage pane;
        pane.setDatabase(&r.db);
        // Kept short so that the new alarm turns up well within the five seconds QTRY_COMPARE
        // waits by default.
        pane.setRefreshInterval(20);
        // Setting the interval on a page that is not shown must not start the reading.
        QVERIFY(!pane.refreshing());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.list()->topLevelItemCount(), 1); // read when shown
        QVERIFY(pane.refreshing());
        {
            // A connection of its own, closed at the end of the block, so the new alarm can reach
            // the page through the database file and no other way.
            std::unique_ptr<db::Connection> other = Database::openConnection(r.db.path(), false);
            alarms::AlarmStore(*other).record(limitAlarm(QStringLiteral("K2"), at(2, 0)));
        }
        // QTRY_COMPARE runs the event loop while it waits, which lets the page's timed reading
        // happen. A plain QCOMPARE would see one row.
        QTRY_COMPARE(pane.list()->topLevelItemCount(), 2);
        pane.hide();
        QVERIFY(!pane.refreshing());
    }

    // No database open, or one without an alarm log: an empty page, no error; a log that cannot
    // be read: the reason on the page.
    void unreadableLogIsShown()
    {
        // Never opened, so the page is handed a database object without a connection behind it.
        Database closed;
        AlarmsPage pane;
        pane.setDatabase(&closed);
        pane.refresh();
        QCOMPARE(pane.list()->topLevelItemCount(), 0);
        QCOMPARE(pane.readError(), QString());

        ReportDb r;
        r.withoutAlarmTables();
        pane.setDatabase(&r.db);
        pane.refresh();
        QCOMPARE(pane.readError(), QString());
        // Looking at a database that never kept alarms leaves it without alarm tables.
        QCOMPARE(r.conn().execAndGet("SELECT count(*) FROM sqlite_master WHERE name LIKE 'alarm%'").getInt64(), 0);

        // Recording brings the alarm tables back, which gives the next step a log to damage.
        alarms::AlarmStore(r.conn()).record(limitAlarm(QStringLiteral("K1"), at(1, 0)));
        // The log's table exists, so it does not pass for a database without a log, but with
        // nothing except an id column a read of the alarms has to fail.
        r.conn().exec("DROP TABLE alarm_log; CREATE TABLE alarm_log (id INTEGER PRIMARY KEY)");
        pane.setDatabase(&r.db);
        pane.refresh();
        QCOMPARE(pane.list()->topLevelItemCount(), 0);
        QVERIFY(!pane.readError().isEmpty());
        // The count must not keep a number from a log that can no longer be read.
        QCOMPARE(pane.openUnacknowledged(), 0);
    }

    // An empty page says where the limits that raise alarms are set; its button opens the
    // alarm settings. With an alarm shown the line goes.
    void emptyPageSaysWhereLimitsAreSet()
    {
        ReportDb r;
        AlarmsPage pane;
        pane.setDatabase(&r.db);
        pane.show();
        // isVisible() is true only for a widget whose window is shown, so the page must be on
        // screen before the hint is checked.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QString line = pane.emptyHint()->text();
        QVERIFY(pane.emptyHint()->isVisible());
        // The three places are looked for one by one, which leaves the wording between them free
        // to change.
        for (const QString &where :
             {QStringLiteral("kolumnach limitów okna edycji urządzenia"),
              QStringLiteral("menu „Urządzenia” → „Edytuj dane”"), QStringLiteral("kelvara-cli device limits")})
            QVERIFY2(line.contains(where), qPrintable(line));
        QStringList opened;
        {
            // Has to be in place before the click, because a modal dialog keeps the click from
            // returning until somebody closes it.
            DialogAnswerer answer([&](QWidget *w) {
                opened << w->metaObject()->className();
                w->close();
            });
            QTest::mouseClick(pane.settingsButton(), Qt::LeftButton);
        }
        // Comparing the whole list also proves that the click opened one window and not several.
        QCOMPARE(opened, QStringList{"AlarmSettingsDialog"});

        alarms::AlarmStore(r.conn()).record(limitAlarm(QStringLiteral("K1"), at(1, 0)));
        pane.refresh();
        QVERIFY(!pane.emptyHint()->isVisible());
    }

    // The menu bar reaches the alarm settings, and the editing of the device selected in the
    // tree through the tree's own command; with no device selected there is nothing to edit.
    void menuOpensAlarmSettingsAndDeviceEditing()
    {
        ReportedMainWindow main;
        main.run();
        QMenuBar *bar = main.window->menuBar();
        // The menus are found by object name, so the lookup does not depend on their displayed
        // titles.
        auto *alarmMenu = bar->findChild<QMenu *>(QStringLiteral("MenuAlarmy"));
        auto *deviceMenu = bar->findChild<QMenu *>(QStringLiteral("MenuUrzadzenia"));
        QVERIFY(alarmMenu && deviceMenu);
        QAction *edit = main.window->deviceTree()->editAction();
        // The menu must hold the tree's own QAction, not a second one like it. That is why
        // switching it on and off with the selection, checked below, covers the menu as well.
        QVERIFY(deviceMenu->actions().contains(edit));
        DeviceTree *tree = main.window->deviceTree();
        tree->setCurrentItem(nullptr);
        QVERIFY(!edit->isEnabled());
        QTreeWidgetItem *device = nullptr;
        // The iterator visits items at every depth, so the logger is found wherever the tree nests
        // it, and the walk ends at the first match.
        for (QTreeWidgetItemIterator it(tree); *it && !device; ++it)
            if (DeviceTree::deviceIdOf(*it) == 1002)
                device = *it;
        QVERIFY(device);
        tree->setCurrentItem(device);
        QVERIFY(edit->isEnabled());

        QStringList titles;
        DialogAnswerer answer([&](QWidget *w) {
            titles << w->windowTitle();
            w->close();
        });
        // The settings are expected as the first entry of the menu; the title recorded for it is
        // checked below.
        alarmMenu->actions().value(0)->trigger();
        edit->trigger();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0], QStringLiteral("Ustawienia alarmów"));
        // Only the start of the title is fixed, as the device's name is what proves that the
        // selected logger was opened.
        QVERIFY2(titles[1].startsWith(QStringLiteral("Edytuj Komora dojrzewania serów")), qPrintable(titles[1]));
    }

    // One round trip in three steps: type limits and save, read them with the store and with a
    // second dialog, then empty the cells and save again.
    void limitsSavedAndLoaded()
    {
        ReportDb r;
        const QList<qint64> pids = addLogger(r);
        {
            TfEditPoint dialog(r.db, 1001, QStringLiteral("Chłodnia ID=1001"));
            QVERIFY(dialog.loaded());
            QTableWidget *grid = dialog.grid();
            // A channel without limits shows empty cells, not zeros, since 0 is a limit like any
            // other.
            QCOMPARE(column(grid, ChannelLimitsColumns::ColLower), (QStringList{"", "", ""}));
            type(grid, 0, ChannelLimitsColumns::ColLower, QStringLiteral("2"));
            // Both decimal marks have to be accepted, and spaces around the number ignored: "8,5"
            // is stored as 8.5 and " 30.25 " below as 30.25.
            type(grid, 0, ChannelLimitsColumns::ColUpper, QStringLiteral("8,5"));
            type(grid, 0, ChannelLimitsColumns::ColDelay, QStringLiteral("15"));
            type(grid, 1, ChannelLimitsColumns::ColUpper, QStringLiteral(" 30.25 "));
            // A named object, so that it lives until the end of the block and is still there while
            // save() runs.
            const ReasonGiven reason;
            QVERIFY(dialog.save());
        }
        alarms::AlarmStore store(r.conn());
        const alarms::ChannelLimits k1 = store.limits(pids[0]);
        QCOMPARE(k1.lower, std::optional<double>(2));
        QCOMPARE(k1.upper, std::optional<double>(8.5));
        QCOMPARE(k1.delayMinutes, 15);
        const alarms::ChannelLimits k2 = store.limits(pids[1]);
        // The cell left empty means no lower limit, which is not the same as a limit of 0.
        QCOMPARE(k2.lower, std::optional<double>());
        QCOMPARE(k2.upper, std::optional<double>(30.25));
        // An empty delay beside a limit is stored as 0. The dialog opened later shows "0" for K2
        // but nothing for K3, which has no limits at all.
        QCOMPARE(k2.delayMinutes, 0);
        QCOMPARE(store.allLimits().size(), 2); // K3 untouched

        // A new dialog has none of the typed texts left, so what its grid shows was read from the
        // database.
        TfEditPoint again(r.db, 1001, QStringLiteral("Chłodnia ID=1001"));
        QTableWidget *grid = again.grid();
        QCOMPARE(column(grid, ChannelLimitsColumns::ColLower), (QStringList{"2", "", ""}));
        QCOMPARE(column(grid, ChannelLimitsColumns::ColUpper), (QStringList{"8,5", "30,25", ""}));
        QCOMPARE(column(grid, ChannelLimitsColumns::ColDelay), (QStringList{"15", "0", ""}));
        // Emptied cells: the channel has no limits any more.
        type(grid, 0, ChannelLimitsColumns::ColLower, QString());
        type(grid, 0, ChannelLimitsColumns::ColUpper, QString());
        type(grid, 0, ChannelLimitsColumns::ColDelay, QString());
        {
            const ReasonGiven reason;
            QVERIFY(again.save());
        }
        QVERIFY(!store.limits(pids[0]).any());
        // Removing K1's limits must leave those of K2 alone, although the dialog saves both rows
        // together.
        QCOMPARE(store.limits(pids[1]).upper, std::optional<double>(30.25));
    }

    // A wrong limit stops OK before anything is stored (the device's name neither) and says why.
    void wrongLimitsAreRefused_data()
    {
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<bool>("accepted");
        // A lower limit has to be strictly below the upper one: 9 over 8 and 8 beside 8 are
        // refused, 7,9 beside 8 passes.
        QTest::newRow("lower above upper") << "9"
                                           << "8"
                                           << "" << false;
        QTest::newRow("lower equal to upper") << "8"
                                              << "8"
                                              << "" << false;
        QTest::newRow("lower below upper") << "7,9"
                                           << "8"
                                           << "" << true;
        // One side alone is enough, and limits may be negative.
        QTest::newRow("lower alone") << "-20"
                                     << ""
                                     << "5" << true;
        // 7 days of 24 hours of 60 minutes make 10080, the largest delay accepted; 10081 in the
        // next row is one minute too many.
        QTest::newRow("delay a week") << ""
                                      << "8"
                                      << "10080" << true;
        QTest::newRow("delay over a week") << ""
                                           << "8"
                                           << "10081" << false;
        QTest::newRow("negative delay") << ""
                                        << "8"
                                        << "-1" << false;
        QTest::newRow("delay not whole") << ""
                                         << "8"
                                         << "2,5" << false;
        QTest::newRow("limit not a number") << "abc"
                                            << ""
                                            << "" << false;
        // Qt reads "inf" as a valid double, so a check that the text converts to a number would
        // let this row through.
        QTest::newRow("limit infinite") << ""
                                        << "inf"
                                        << "" << false;
    }
    void wrongLimitsAreRefused()
    {
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, delay);
        QFETCH(bool, accepted);
        ReportDb r;
        const QList<qint64> pids = addLogger(r);
        TfEditPoint dialog(r.db, 1001, QStringLiteral("Chłodnia ID=1001"));
        QTableWidget *grid = dialog.grid();
        // The name is changed in each row, so a refusal that had stored the first half of the form
        // would show in the devices table.
        dialog.nameField()->setText(QStringLiteral("Nowa nazwa"));
        type(grid, 1, ChannelLimitsColumns::ColLower, lower);
        type(grid, 1, ChannelLimitsColumns::ColUpper, upper);
        type(grid, 1, ChannelLimitsColumns::ColDelay, delay);
        QStringList messages;
        DialogAnswerer answer([&](QWidget *w) {
            // The question for a reason belongs to a successful save and is answered first.
            // Otherwise it would be closed below like any other window, and the accepted rows
            // would fail.
            if (answerReason(w))
                return;
            if (auto *box = qobject_cast<QMessageBox *>(w))
                messages << box->text();
            w->close();
        });
        QCOMPARE(dialog.save(), accepted);
        const QString name =
            QString::fromStdString(r.conn().execAndGet("SELECT name FROM devices WHERE deviceID=1001").getString());
        alarms::AlarmStore store(r.conn());
        if (accepted) {
            QCOMPARE(messages, QStringList());
            QCOMPARE(name, QStringLiteral("Nowa nazwa"));
            QVERIFY(store.limits(pids[1]).any());
        } else {
            QCOMPARE(messages.size(), 1);
            // The message counts channels from 1, the grid its rows from 0: row 1 is "Kanał 2".
            QVERIFY2(messages[0].startsWith(QStringLiteral("Kanał 2: ")), qPrintable(messages[0]));
            QCOMPARE(name, QStringLiteral("Chłodnia"));
            QCOMPARE(store.allLimits().size(), 0);
            // The faulty row becomes the current one, which leads the user to the cell to correct.
            QCOMPARE(grid->currentRow(), 1);
        }
    }

    // "Eksportuj raport do PDF" lists the period's alarms when the option is ticked, not otherwise.
    void pdfExportListsAlarmsWhenAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void pdfExportListsAlarmsWhenAsked()
    {
        QFETCH(bool, asked);
        ReportedMainWindow main;
        // Stored before the window runs. The day is not that of at(), because the alarm has to lie
        // within the period of the report being exported.
        alarms::AlarmStore(main.window->database().connection())
            .record(limitAlarm(QStringLiteral("K7"), QDateTime(QDate(2026, 12, 1), QTime(11, 30))));
        main.run();
        // Written in both data rows, as the configuration is shared and would otherwise keep the
        // value of the row before.
        AppContext::instance().config->write(Keys::PdfAlarms, asked);
        const QString pdf = m_dir.filePath(QStringLiteral("window.pdf"));
        // Both rows use the same path. Without this, a failed export could pass on the file left
        // by the earlier one.
        QFile::remove(pdf);
        // Stands in for the save dialog. It holds pdf by reference, which works as long as the
        // export ends before this test does.
        main.window->reportPage()->askSaveFile = [&](const QString &, const QString &, const QString &) { return pdf; };
        main.window->reportPage()->exportPdf();
        QCOMPARE(main.messages, QStringList());
        const PdfContent content = readPdf(pdf);
        QVERIFY(content.ok);
        const QString line =
            QStringLiteral("01.12.2026 11:30:00 – trwa przekroczenie limitu\nChłodnia (ID 1001), kanał K7");
        // The comparison works both ways: ticked, the line must be there; not ticked, it must be
        // missing. On failure the end of the text is printed, not the whole report.
        QVERIFY2(content.all().contains(line) == asked, qPrintable(content.all().right(600)));
        QCOMPARE(content.all().contains(QStringLiteral("Alarmy w okresie raportu")), asked);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
