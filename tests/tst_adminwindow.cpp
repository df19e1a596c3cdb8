// The device edit dialog, the delete walk of the main window, the password prompt's growing
// wait and the restriction controls, driven offscreen.
#include "core/admin/accessrestrictions.h"
#include "core/admin/passworddigest.h"
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/app/userstore.h"
#include "core/audit/auditlog.h"
#include "core/db/sqliteconnection.h"
#include "support/dialoganswerer.h"
#include "support/reasonanswer.h"
#include "support/reportdb.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/chartview.h"
#include "ui/databasefilecommands.h"
#include "ui/databaselocationdialog.h"
#include "ui/datetimefield.h"
#include "ui/devicecommands.h"
#include "ui/devicetree.h"
#include "ui/reasondialog.h"
#include "ui/reportpage.h"
#include "ui/restrictioncommands.h"
#include "ui/tfdeletepoint.h"
#include "ui/tfdownload.h"
#include "ui/tfeditpoint.h"
#include "ui/tfmain.h"
#include "ui/tfpasscheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

// Most tests build a throwaway database with ReportDb, open it in a real TfMain or dialog, run a
// command and then check the outcome with plain SQL on the same database, so a stale screen cannot
// hide a wrong write. Commands that open modal dialogs block until these are closed, so a
// DialogAnswerer has to exist before the call and stay in scope during it. The settings store, the
// data folder and AppContext's configuration outlive a single test. Tests that touch them
// therefore clear the store first or put things back with a scope guard. The whole run depends on
// initTestCase() having started the application once.
class TestAdminWindow : public QObject
{
    Q_OBJECT

    static void clearStore()
    {
        // The temporary QSettings writes its pending changes when it is destroyed at the end of
        // the statement, so a window built on the next line starts from an emptied store.
        // Passwords or restrictions saved by an earlier test would otherwise carry over.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvan"), QStringLiteral("Kelvara"))
            .clear();
    }

    // "Tak" to a deletion's question.
    static void answerYes(QMessageBox &box)
    {
        // Clicking the real button makes the box report it as the one clicked, which closing the
        // dialog by accept() would not. The function returns at once, because the click ends the
        // dialog.
        for (QAbstractButton *b : box.buttons())
            if (box.buttonRole(b) == QMessageBox::YesRole)
                return b->click();
        // A box without a Yes button is closed, so that the blocked command returns and the test
        // can fail on its own checks.
        box.close();
    }

    // Holds the data folder for the whole run and is removed together with the test object.
    QTemporaryDir m_dir;
    // Kept after the first start so that choosingAnotherDatabaseFile() can start the application
    // again on the same folder.
    StartupOptions m_options;

private Q_SLOTS:
    // Qt Test runs this once before the tests. It has to come first, because they read the folders
    // and the configuration from AppContext.
    void initTestCase()
    {
        // The digest's cost is the program's own concern; these tests need it quick.
        admin::PasswordDigest::setCost({1, 8192});
        m_options = TestEnv::startupIn(m_dir.filePath(QStringLiteral("data")));
        Startup::run(m_options);
    }

    // Edits a device with three channels and saves twice: first with the reason cancelled, then
    // with a reason given. The database is new, so the channels have the rowids 1 to 3 in the
    // order they are added, and the SQL below finds them by these.
    void editDialogSavesNamesUnitsAndColours()
    {
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        r.channel(1001, 1, QStringLiteral("T1"), 0x0000FF);
        r.channel(1001, 2, QStringLiteral("T2"), 0x123456);
        r.channel(1001, 3, QStringLiteral("T3"));
        TfEditPoint dialog(r.db, 1001, QStringLiteral("Piec n/d ID=1001"));
        QVERIFY(dialog.loaded());
        QTableWidget *grid = dialog.grid();
        QCOMPARE(grid->rowCount(), 3);
        // Colours are shown as a dollar sign and six hex digits. The leading zeros are kept, so
        // 0x0000FF reads "$0000FF" on the next line.
        QCOMPARE(grid->item(1, TfEditPoint::ColColour)->text(), QStringLiteral("$123456"));
        QCOMPARE(grid->item(0, TfEditPoint::ColColour)->text(), QStringLiteral("$0000FF"));
        // A control character pasted into a name does not reach the database.
        dialog.nameField()->setText(QStringLiteral("Piec\t 2"));
        // The hex escape ends at "o", which is no hex digit. The text is therefore "Wl", the
        // escape character and "ot", and "Wlot" is expected in the database.
        grid->item(0, TfEditPoint::ColName)->setText(QStringLiteral("Wl\x1bot"));
        grid->item(0, TfEditPoint::ColUnit)->setText(QStringLiteral("kPa"));
        grid->item(1, TfEditPoint::ColColour)->setText(QStringLiteral("$00FF00"));
        // A word that is not in the "$" form. It must not stop the save, and the third channel has
        // to read 255 afterwards.
        grid->item(2, TfEditPoint::ColColour)->setText(QStringLiteral("zielony"));
        {
            // Cancelling the reason stores nothing, and the dialog keeps what was typed.
            DialogAnswerer cancel([](QWidget *w) { answerReason(w, QString()); });
            // The block ends this answerer before the second save, which needs a reason given
            // instead of cancelled.
            QVERIFY(!dialog.save());
        }
        QCOMPARE(r.conn().execAndGet("SELECT name FROM devices").getString(), std::string("Piec"));
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Piec\t 2"));
        {
            const ReasonGiven reason(QStringLiteral(" Czujnik przeniesiony "));
            QVERIFY(dialog.save());
        }
        const QList<audit::Entry> entries = audit::AuditLog(r.conn()).entries();
        // A single entry after two calls to save() shows that the cancelled one left no trace in
        // the audit log either.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].change.action, QStringLiteral("device.edit"));
        // The blanks around the typed reason are trimmed before it is stored.
        QCOMPARE(entries[0].change.reason, std::optional<QString>(QStringLiteral("Czujnik przeniesiony")));
        QCOMPARE(r.conn().execAndGet("SELECT name FROM devices").getString(), std::string("Piec 2"));
        QCOMPARE(r.conn().execAndGet("SELECT name||'|'||munit FROM channels WHERE rowid=1").getString(),
                 std::string("Wlot|kPa"));
        // "$00FF00" is stored as the number its hex digits spell, 65280.
        QCOMPARE(r.conn().execAndGet("SELECT color FROM channels WHERE rowid=2").getInt64(), 0x00FF00);
        QCOMPARE(r.conn().execAndGet("SELECT color FROM channels WHERE rowid=3").getInt64(), 255);
        // A device number missing from the database gives a dialog that reports itself as not
        // loaded.
        QVERIFY(!TfEditPoint(r.db, 4242, QString()).loaded());
    }

    // The scheduled download runs in a window of its own: the main window stays usable (its
    // alarm page among the rest), while what would race a pass is off until the window closes.
    void scheduledDownloadLeavesTheMainWindowUsable()
    {
        clearStore();
        // This folder belongs to the whole run, so the two files written into it have to be
        // removed again. Both use the loopback address, so no device on a network is needed.
        const QString data = AppContext::instance().folders.dataFolder;
        for (const auto &[name, text] : {std::pair{"timetable.ini", QByteArray("[a]\nIP=127.0.0.1\nct=UDP\n")},
                                         {"cfglan.ini", QByteArray("[a]\nIP=127.0.0.1\nPort=9\nState=1\n")}}) {
            QFile f(QDir(data).filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is flushed and closed when f goes out of scope at the end of each round,
            // before the download reads it.
            f.write(text);
        }
        // The guard also runs when a failed check leaves the test early. It is declared before the
        // window, so the files go only after the window is destroyed.
        const auto cleanup = qScopeGuard([&] {
            QFile::remove(QDir(data).filePath("timetable.ini"));
            QFile::remove(QDir(data).filePath("cfglan.ini"));
        });
        ReportDb r;
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        RestrictionCommands *admin = main.restrictionCommands();
        // Object names of the actions that must be off during a pass. enabled() walks this list in
        // order, so its result can be compared with the list itself.
        const QStringList raced{"BtnWczytajplik", "BtnLAN", "tbWczytajBaze", "tbKompaktuj"};
        const auto enabled = [&] {
            QStringList on;
            for (const QString &name : raced)
                if (QAction *a = main.findChild<QAction *>(name); a && a->isEnabled())
                    on << name;
            return on;
        };
        // This baseline gives the later empty list its meaning. A misspelt or renamed action would
        // be missing here already, instead of passing as disabled below.
        QCOMPARE(enabled(), raced);

        QVERIFY(TfDownload::startCommand(main));
        // The pointer turns null when the window is deleted, which is how the end of the download
        // window is noticed further down.
        QPointer<TfDownload> window = main.findChild<TfDownload *>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // No modal widget means that the main window still takes input while the download window
        // is open.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(admin->scheduleRunning());
        QCOMPARE(enabled(), QStringList());
        // A second start brings the same window forward instead of a second download.
        QVERIFY(TfDownload::startCommand(main));
        QCOMPARE(main.findChildren<TfDownload *>().size(), 1);

        window->close();
        // The window may be deleted only once control is back in the event loop, so the check
        // keeps processing events for up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
        QVERIFY(!admin->scheduleRunning());
        QCOMPARE(enabled(), raced);
    }

    // Enters a wrong password twice and measures how long each check() takes, then enters the
    // right one in the same prompt.
    void wrongPasswordsWaitLongerEachTime()
    {
        clearStore();
        admin::PasswordDigest::SavePass(QStringLiteral("tajne"));
        TfPassCheck prompt;
        // Accepts the message about the wrong password. Without this check() would stay blocked in
        // it.
        DialogAnswerer answer([](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->accept();
        });
        prompt.show();
        prompt.field()->setText(QStringLiteral("zle"));
        QList<qint64> waits;
        for (int i = 0; i < 2; ++i) {
            QElapsedTimer t;
            t.start();
            // A new spy in each round, so the count of one belongs to this attempt alone.
            QSignalSpy wrong(&prompt, &TfPassCheck::wrongPassword);
            prompt.check();
            // From the message's acceptance the wait is attempt x 200 ms; the total includes the box.
            waits << t.elapsed();
            QCOMPARE(wrong.size(), 1);
        }
        QCOMPARE(prompt.wrongAttempts(), 2);
        // Only lower bounds are tested, 200 ms and then 400 ms. A slow machine can lengthen the
        // wait but not shorten it.
        QVERIFY2(waits[0] >= 200, qPrintable(QString::number(waits[0])));
        QVERIFY2(waits[1] >= 400, qPrintable(QString::number(waits[1])));
        QVERIFY(!prompt.accepted());
        prompt.field()->setText(QStringLiteral("tajne"));
        prompt.check();
        // The earlier failures do not lock the prompt: the right password is still accepted.
        QVERIFY(prompt.accepted());
        // The count belongs to one prompt, so a new one starts from zero.
        QCOMPARE(TfPassCheck(nullptr).wrongAttempts(), 0);
    }

    // Starts the window with one restriction on and no password, then tries both ways of choosing
    // a device to delete: by tick and by selection.
    void restrictionsAndDeleteWalkInTheMainWindow()
    {
        clearStore();
        admin::RestrictionSet set;
        set.databaseFile = true;
        // Saved before the window is built, because the window is expected to come up with the
        // restriction already applied.
        admin::AccessRestrictions::save(set);
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        r.channel(1001, 1, QStringLiteral("T1"));
        r.channel(1001, 2, QStringLiteral("T2")); // a lone ticked channel would tick its device
        r.device(1002, QStringLiteral("Zamrażarka"));
        r.channel(1002, 1, QStringLiteral("T1"));

        TfMain main;
        RestrictionCommands *admin = main.restrictionCommands();
        DeviceCommands *devices = main.deviceCommands();
        QVERIFY(admin->locked());
        // With no password set the restriction is shown as ticked but cannot be changed, and the
        // lock button is off. The password button offers to set one.
        QVERIFY(admin->restrictionBox(admin::Restriction::DatabaseFile)->isChecked());
        QVERIFY(!admin->restrictionBox(admin::Restriction::DatabaseFile)->isEnabled());
        QVERIFY(!admin->lockButton()->isEnabled());
        QCOMPARE(admin->passwordButton()->text(), QStringLiteral("Ustaw hasło"));
        // The controls are a mix of widgets and actions. Their only common base is QObject, which
        // has no isEnabled(), so each kind needs its own cast.
        for (QObject *c : admin->controlsOf(admin::Restriction::DatabaseFile)) {
            if (auto *w = qobject_cast<QWidget *>(c))
                QVERIFY(!w->isEnabled());
            else
                QVERIFY(!qobject_cast<QAction *>(c)->isEnabled());
        }
        // Without this count the loop above would also pass on an empty list.
        QCOMPARE(admin->controlsOf(admin::Restriction::DatabaseFile).size(), 6);
        // Deleting devices is not part of the restriction that is set, so its button stays usable.
        QVERIFY(main.findChild<QPushButton *>(QStringLiteral("btnDeleteDevice"))->isEnabled());

        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main.deviceTree()->LoadTree());
        QTreeWidgetItem *root = main.deviceTree()->rootNode();
        QCOMPARE(root->childCount(), 2);
        // A ticked channel alone is refused with the line about single channels.
        root->child(0)->child(0)->setCheckState(0, Qt::Checked);
        QString shown;
        {
            // Keeps the text for the comparison below and accepts the box, so that the command can
            // return.
            DialogAnswerer answer([&](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    shown = box->text();
                    box->accept();
                }
            });
            // With false the command goes by the ticks in the tree; with true, further down, it
            // goes by the selected item.
            devices->UsunPunktExecute(false);
        }
        QCOMPARE(shown,
                 QStringLiteral("Zaznacz urządzenie do usunięcia\nUWAGA: nie można usuwać pojedynczych kanałów"));
        QCOMPARE(r.conn().execAndGet("SELECT count(*) FROM devices").getInt(), 2);

        // The menu item takes the selected device, whatever is ticked.
        root = main.deviceTree()->rootNode();
        // The root has just been fetched again instead of reused, so a tree rebuilt by the refused
        // command would leave no stale item pointer here.
        main.deviceTree()->setCurrentItem(root->child(1));
        // Copied before the deletion, because the item itself may be gone afterwards.
        const QString selected = root->child(1)->text(0);
        {
            DialogAnswerer answer([](QWidget *w) {
                // answerReason() returns true when it has dealt with the widget. Other dialogs,
                // such as the confirmation, are accepted.
                if (answerReason(w))
                    return;
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->accept();
            });
            devices->UsunPunktExecute(true);
        }
        QCOMPARE(r.conn().execAndGet("SELECT count(*) FROM devices").getInt(), 1);
        QCOMPARE(main.deviceTree()->rootNode()->childCount(), 1);
        // The count alone would not tell which device went. The remaining one must not be the one
        // that was selected.
        QVERIFY(main.deviceTree()->rootNode()->child(0)->text(0) != selected);
    }

    // Replaces the settings store with something that cannot be read and checks that this counts
    // as fully restricted: the controls are off, and the commands behind them refuse even when
    // called directly.
    void anUnreadableStoreLocksEverythingAndSaysWhy()
    {
        clearStore();
        // Saves an empty set, so the locks found below cannot come from a stored restriction. It
        // also creates the file that is removed a few lines on.
        admin::AccessRestrictions::save(admin::RestrictionSet{});
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        const qint64 pid = r.channel(1001, 1, QStringLiteral("T1"));
        r.value(pid, QStringLiteral("2024-01-01 00:00:00"), 1);
        // A folder where the store file should be: unreadable for every user, root included.
        const QString path = UserStore::location();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        // A folder left here would make the store unreadable for the tests that follow. The window
        // is declared later, so it is destroyed before the folder is removed.
        const auto cleanup = qScopeGuard([&] { QDir(path).removeRecursively(); });

        // Each step gets an answerer of its own: two boxes in a row may share an address.
        const auto messagesOf = [](const std::function<void()> &step) {
            // Collects the texts of the boxes that one step opens. A QMessageBox is also a
            // QDialog, so it passes both conditions: its text is noted, then it is rejected. No
            // question is answered with yes, so a deletion could not come from the answerer.
            QStringList messages;
            DialogAnswerer answer([&](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w))
                    messages << box->text();
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
            });
            step();
            return messages;
        };
        // A pointer, because the constructor itself has to run inside a step: its message is the
        // first thing tested, and the window is needed afterwards.
        std::unique_ptr<TfMain> main;
        QStringList messages = messagesOf([&] { main = std::make_unique<TfMain>(); });
        QCOMPARE(messages.size(), 1);
        // The message has to name the path, so that the user can find what is in the way.
        QVERIFY2(messages[0].contains(path), qPrintable(messages[0]));
        RestrictionCommands *admin = main->restrictionCommands();
        DeviceCommands *devices = main->deviceCommands();
        // Goes through the restrictions by number, 0 to 3. Each must be shown as ticked and have
        // its controls off.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(admin->restrictionBox(admin::Restriction(i))->isChecked());
            for (QObject *c : admin->controlsOf(admin::Restriction(i))) {
                const auto *w = qobject_cast<QWidget *>(c);
                QVERIFY2(w ? !w->isEnabled() : !qobject_cast<QAction *>(c)->isEnabled(), qPrintable(c->objectName()));
            }
        }
        // The handlers ask again and refuse, saying why.
        QVERIFY(main->database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main->deviceTree()->LoadTree());
        // The device is ticked so that a refusal cannot be put down to nothing being chosen.
        main->deviceTree()->rootNode()->child(0)->setCheckState(0, Qt::Checked);
        for (const auto &step : {std::function<void()>([&] { devices->btnUsunPomiaryClick(); }),
                                 std::function<void()>([&] { devices->DeleteAllDevice(); })}) {
            messages = messagesOf(step);
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(path), qPrintable(messages[0]));
        }
        // One measurement and one device make 2, so neither command deleted anything.
        QCOMPARE(r.conn().execAndGet("SELECT (SELECT count(*) FROM meas)+(SELECT count(*) FROM devices)").getInt(), 2);
    }

    // The test below runs once for each row. The step number picks the command, and the question
    // is the exact text its dialog must show.
    void enterAnswersNoToEveryDeletion_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("question");
        QTest::newRow("one device") << 0 << "Usunąć urządzenie \"Piec n/d ID=1001\"?";
        QTest::newRow("every device") << 1 << "Usunąć wszystkie urządzenia?";
        QTest::newRow("measurements") << 2 << "Czy usunąć wszystkie dane pomiarowe dla wybranych kanałów?";
    }
    // Presses Enter in the confirmation of each deletion, as a user might do without reading it,
    // and expects that nothing is deleted.
    void enterAnswersNoToEveryDeletion()
    {
        QFETCH(int, step);
        QFETCH(QString, question);
        clearStore();
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        r.value(r.channel(1001, 1, QStringLiteral("T1")), QStringLiteral("2024-01-01 00:00:00"), 1);
        r.value(r.channel(1001, 2, QStringLiteral("T2")), QStringLiteral("2024-01-01 00:00:00"), 1);
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main.deviceTree()->LoadTree());
        main.deviceTree()->rootNode()->child(0)->setCheckState(0, Qt::Checked);
        // Chooses the whole time range, which leads to the question about all measurements in the
        // third row.
        main.reportPage()->findChild<QRadioButton *>(QStringLiteral("RdBtnZakresAll"))->setChecked(true);

        QString asked;
        DialogAnswerer answer([&](QWidget *w) {
            // The confirmation is either a plain message box or a TfDeletePoint, depending on the
            // command, so the question is read from whichever appears.
            if (auto *box = qobject_cast<QMessageBox *>(w))
                asked = box->text();
            else if (auto *confirm = qobject_cast<TfDeletePoint *>(w))
                asked = confirm->questionLabel()->text();
            // The key goes to the widget with the focus, as a real key press would, or to the
            // dialog itself when nothing in it has the focus.
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
            // Should Enter not close it, the test must still end (and fail on the question left open).
            QTimer::singleShot(2000, w, [w] {
                // The timer has the dialog as its context, so it is dropped when the dialog is
                // destroyed, and the captured pointer is not used after that.
                if (w->isVisible())
                    w->close();
            });
        });
        DeviceCommands *devices = main.deviceCommands();
        if (step == 0)
            devices->UsunPunktExecute(false);
        else if (step == 1)
            devices->DeleteAllDevice();
        else
            devices->btnUsunPomiaryClick();
        QCOMPARE(asked, question);
        // Two measurements and one device, the same 3 as before the command.
        QCOMPARE(r.conn().execAndGet("SELECT (SELECT count(*) FROM meas)+(SELECT count(*) FROM devices)").getInt(), 3);
    }

    // Runs the command twice on two devices, refusing first and confirming then. The chart has to
    // be hidden in both cases.
    void deleteAllHidesTheChartWhateverTheAnswer()
    {
        clearStore();
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        r.channel(1001, 1, QStringLiteral("T1"));
        r.device(1002, QStringLiteral("Chłodnia"));
        r.channel(1002, 1, QStringLiteral("T1"));
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main.deviceTree()->LoadTree());
        QWidget *chart = main.reportPage()->chartView();
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false here
        // in any case, because the main window is not shown in this test.
        QVERIFY(!chart->isHidden());
        const auto answerWith = [&](bool ok) {
            // Answers the confirmation as asked, gives a reason where one is wanted and closes
            // whatever else opens.
            DialogAnswerer answer([ok](QWidget *w) {
                if (auto *d = qobject_cast<TfDeletePoint *>(w))
                    ok ? d->accept() : d->reject();
                else if (!answerReason(w))
                    w->close();
            });
            main.deviceCommands()->DeleteAllDevice();
        };
        answerWith(false);
        QVERIFY(chart->isHidden());
        QCOMPARE(r.conn().execAndGet("SELECT count(*) FROM devices").getInt(), 2);
        const auto *firstSteps = main.findChild<QLabel *>(QStringLiteral("LblFirstSteps"));
        // isVisibleTo() asks whether the label would show if the page did, which works without
        // showing the window. While devices remain the hint must stay away.
        QVERIFY(firstSteps && !firstSteps->isVisibleTo(main.reportPage()));
        answerWith(true);
        QVERIFY(chart->isHidden());
        // The emptied database shows what to do first, although the chart it was drawn over is hidden.
        QVERIFY(firstSteps->isVisibleTo(main.reportPage()));
        // The channels must go with their devices, so both tables are counted.
        QCOMPARE(r.conn().execAndGet("SELECT (SELECT count(*) FROM devices)+(SELECT count(*) FROM channels)").getInt(),
                 0);
        QCOMPARE(main.deviceTree()->rootNode()->childCount(), 0);
    }

    // Deletes the values between two typed times and checks that the ends of the range are exact
    // to the second and belong to it.
    void deletingMeasurementsTakesTheRangeFromThePickersWithTheirTime()
    {
        clearStore();
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        const qint64 pid = r.channel(1001, 1, QStringLiteral("T1"));
        r.channel(1001, 2, QStringLiteral("T2"));
        r.value(pid, QStringLiteral("2024-01-01 00:00:00"), 1);
        r.value(pid, QStringLiteral("2024-01-01 11:59:59"), 1);
        // One value a minute from 12:00 to 18:00, both ends included: 361 values.
        for (int minute = 0; minute <= 360; ++minute)
            r.value(pid,
                    QStringLiteral("2024-01-01 %1:%2:00")
                        .arg(12 + minute / 60, 2, 10, QLatin1Char('0'))
                        .arg(minute % 60, 2, 10, QLatin1Char('0')),
                    2);
        // One second after the range, as 11:59:59 above is one second before it. Both must
        // survive, while the values at exactly 12:00:00 and 18:00:00 must go.
        r.value(pid, QStringLiteral("2024-01-01 18:00:01"), 1);

        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main.deviceTree()->LoadTree());
        // Only the first channel is ticked. The second one exists so that this tick does not count
        // as ticking the whole device.
        main.deviceTree()->rootNode()->child(0)->child(0)->setCheckState(0, Qt::Checked);
        ReportPage *page = main.reportPage();
        page->findChild<QRadioButton *>(QStringLiteral("RdBtnFromTo"))->setChecked(true);
        // Finds a picker by its object name, puts in the text and commits it, which has to succeed
        // for the range to be valid.
        const auto type = [&](const char *picker, const QString &text) {
            auto *field = page->findChild<DateTimeField *>(QString::fromLatin1(picker));
            field->lineEdit()->setText(text);
            QVERIFY(field->commit());
        };
        type("DateTimePicker1", QStringLiteral("2024-01-01 12:00:00"));
        type("DateTimePicker2", QStringLiteral("2024-01-01 18:00:00"));

        QString question;
        DialogAnswerer answer([&](QWidget *w) {
            // The question is a message box. Anything else is the reason dialog, which is
            // answered, or something unexpected, which is closed.
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                if (!answerReason(w))
                    w->close();
                return;
            }
            question = box->text();
            // The button is found by its label, and the "&" that marks the keyboard shortcut is
            // part of that text.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("&Tak"))
                    b->click();
        });
        main.deviceCommands()->btnUsunPomiaryClick();
        // The question shows the times without seconds, although the deletion goes by the full
        // values.
        QCOMPARE(question, QStringLiteral("Czy usunąć dane pomiarowe\ndla wybranych kanałów\noraz dla zakresu czasu:\n"
                                          "od 2024-01-01 12:00\ndo 2024-01-01 18:00?"));
        QStringList left;
        db::Statement q(r.conn(), "SELECT date FROM meas ORDER BY date");
        while (q.executeStep())
            left << QString::fromStdString(q.getColumn(0).getString());
        // Dates in this form sort by time when sorted as text. Of the 364 values the 361 in the
        // range are gone and the three outside it remain.
        QCOMPARE(left, (QStringList{"2024-01-01 00:00:00", "2024-01-01 11:59:59", "2024-01-01 18:00:01"}));
    }

    // Each deletion asks why once it is confirmed. The entry keeps the reason given, which is
    // offered first next time; cancelling the reason deletes nothing.
    void deletionsKeepTheReasonGiven_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("reason"); // null: the reason dialog is cancelled
        QTest::addColumn<QString>("action");
        // The blanks around the text are deliberate: the log and the list of offered reasons must
        // both hold it trimmed.
        const QString given = QStringLiteral("  Kalibracja czujnika ");
        QTest::newRow("one device") << 0 << given << "device.delete";
        QTest::newRow("every device") << 1 << given << "device.delete_all";
        QTest::newRow("measurements") << 2 << given << "measurements.delete";
        // A null QString stands for cancelling. It differs from an empty text, and isNull() in the
        // test relies on that.
        QTest::newRow("one device cancelled") << 0 << QString() << "device.delete";
        QTest::newRow("every device cancelled") << 1 << QString() << "device.delete_all";
        QTest::newRow("measurements cancelled") << 2 << QString() << "measurements.delete";
    }
    void deletionsKeepTheReasonGiven()
    {
        QFETCH(int, step);
        QFETCH(QString, reason);
        QFETCH(QString, action);
        clearStore();
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        r.value(r.channel(1001, 1, QStringLiteral("T1")), QStringLiteral("2024-01-01 00:00:00"), 1);
        r.value(r.channel(1001, 2, QStringLiteral("T2")), QStringLiteral("2024-01-01 00:00:00"), 1);
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main.deviceTree()->LoadTree());
        // Ticking the device is enough to cover both of its channels, as the measurement rows
        // expect.
        main.deviceTree()->rootNode()->child(0)->setCheckState(0, Qt::Checked);
        main.reportPage()->findChild<QRadioButton *>(QStringLiteral("RdBtnZakresAll"))->setChecked(true);

        QStringList asked;
        DialogAnswerer answer([&](QWidget *w) {
            // Notes the class of each dialog in the order of appearance, so the test can tell that
            // the reason is asked last.
            asked << w->metaObject()->className();
            if (auto *confirm = qobject_cast<TfDeletePoint *>(w))
                confirm->accept();
            else if (auto *box = qobject_cast<QMessageBox *>(w))
                answerYes(*box);
            else if (!answerReason(w, reason))
                w->close();
        });
        DeviceCommands *devices = main.deviceCommands();
        if (step == 0)
            devices->UsunPunktExecute(false);
        else if (step == 1)
            devices->DeleteAllDevice();
        else
            devices->btnUsunPomiaryClick();
        // Exactly two dialogs: the confirmation, then the reason. Asking for the reason first, or
        // twice, would fail here.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.last(), QStringLiteral("ReasonDialog"));
        const auto left = [&] {
            return r.conn().execAndGet("SELECT (SELECT count(*) FROM meas)+(SELECT count(*) FROM devices)").getInt();
        };
        QList<audit::Entry> entries;
        // Only entries with the expected action count, so an entry filed under another action
        // would not satisfy the test.
        for (const audit::Entry &e : audit::AuditLog(r.conn()).entries())
            if (e.change.action == action)
                entries << e;
        if (reason.isNull()) {
            // Still two measurements and one device. Cancelling the reason after confirming has to
            // leave both the data and the log as they were.
            QCOMPARE(left(), 3);
            QCOMPARE(entries.size(), 0);
            return;
        }
        // Deleting measurements leaves the device itself, so 1 remains. The other two steps remove
        // the device with its measurements, which leaves 0.
        QCOMPARE(left(), step == 2 ? 1 : 0);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].change.reason, std::optional<QString>(reason.trimmed()));
        const QStringList offered = ReasonDialog::offered();
        QCOMPARE(offered.value(0), reason.trimmed());
        // Remembering a new reason must not push out the ones the program offers by itself.
        QVERIFY(offered.contains(QStringLiteral("Błędny pomiar")));
    }

    // While a reason is required OK refuses an empty or blank one, Enter and accept() too; with
    // the setting off nothing is needed, and the entry says none was given.
    void aReasonIsRequiredUnlessTheSettingIsOff()
    {
        {
            // The dialog is not shown here. The test works on its fields directly and needs no
            // answerer.
            ReasonDialog dialog(true);
            for (const QString &text : {QString(), QStringLiteral("   ")}) {
                dialog.reasonBox()->setEditText(text);
                QVERIFY(!dialog.okButton()->isEnabled());
                dialog.accept();
                // The result of a new dialog is Rejected, and it stays so only if accept() refused
                // to close it.
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
            }
            dialog.reasonBox()->setEditText(QStringLiteral("Dane testowe"));
            QVERIFY(dialog.okButton()->isEnabled());
        }
        // With false an untouched dialog can be confirmed at once.
        QVERIFY(ReasonDialog(false).okButton()->isEnabled());

        clearStore();
        TinifilePlus &config = *AppContext::instance().config;
        config.write(Keys::AuditReasonRequired, false);
        // The configuration is shared by the whole run, and the other tests count on a reason
        // being required.
        const auto restore = qScopeGuard([&] { config.write(Keys::AuditReasonRequired, true); });
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        r.value(r.channel(1001, 1, QStringLiteral("T1")), QStringLiteral("2024-01-01 00:00:00"), 1);
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QVERIFY(main.deviceTree()->LoadTree());
        main.deviceTree()->rootNode()->child(0)->setCheckState(0, Qt::Checked);
        main.reportPage()->findChild<QRadioButton *>(QStringLiteral("RdBtnZakresAll"))->setChecked(true);
        DialogAnswerer answer([](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                answerYes(*box);
            else if (!answerReason(w, QStringLiteral(" ")))
                w->close();
        });
        main.deviceCommands()->btnUsunPomiaryClick();
        QCOMPARE(r.conn().execAndGet("SELECT count(*) FROM meas").getInt(), 0);
        const QList<audit::Entry> entries = audit::AuditLog(r.conn()).entries();
        QCOMPARE(entries.size(), 1);
        // A blank reason is stored as no value at all, not as an empty text.
        QCOMPARE(entries[0].change.reason, std::optional<QString>());
        QCOMPARE(ReasonDialog::offered().value(0), QStringLiteral("Błędny pomiar")); // nothing remembered
    }

    void aDeviceTreeThatCannotBeReadIsReported()
    {
        clearStore();
        // A database that opens but whose devices lack their type: the tree cannot be read.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.sqlite"));
        {
            // The connection closes at the end of the block, so the file is complete and free
            // before the window opens it.
            db::SqliteConnection c(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, 0);
            c.exec("CREATE TABLE devices(deviceID INTEGER, name VARCHAR)");
        }
        // The window opens the file named under this key when it starts, so the path has to be
        // written before the window is built.
        AppContext::instance().config->write(Keys::BaseFile, path);
        QStringList messages;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                messages << box->text();
                box->accept();
            }
        });
        TfMain main;
        main.show();
        // The database is opened after show(), from the event loop, so the message has to be
        // waited for.
        QTRY_COMPARE(messages.size(), 1);
        // The message must name what is missing, here the column "type".
        QVERIFY2(messages[0].contains(QStringLiteral("type")), qPrintable(messages[0]));
        // Failing to read the tree does not close the database: it stays open with an empty tree.
        QVERIFY(main.database().isOpen());
        QCOMPARE(main.deviceTree()->rootNode()->childCount(), 0);
        main.close();
    }

    // Makes a backup while the configuration cannot be saved. The copy must still be written, and
    // the failure to remember its folder must be reported.
    void aBackupFolderThatCannotBeRememberedIsReported()
    {
        clearStore();
        ReportDb r;
        r.device(1001, QStringLiteral("Piec"));
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        // The configuration file cannot be written: a folder stands in its place.
        const QString ini = AppContext::instance().config->fileName();
        const bool existed = QFileInfo::exists(ini);
        // A configuration file that exists is moved aside instead of deleted, so the guard below
        // can bring it back.
        QVERIFY(!existed || QFile::rename(ini, ini + QStringLiteral(".kept")));
        QVERIFY(QDir().mkpath(ini));
        const auto restore = qScopeGuard([&] {
            // The folder has to go first, because the file cannot be renamed to a path that is
            // still taken.
            QDir(ini).removeRecursively();
            if (existed)
                QFile::rename(ini + QStringLiteral(".kept"), ini);
        });
        const QString target = r.dir.filePath(QStringLiteral("kopia.sqlite"));
        QStringList messages;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *d = qobject_cast<QFileDialog *>(w)) {
                DialogAnswerer::chooseFile(*d, target);
            } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                messages << box->text();
                box->accept();
            }
        });
        main.databaseFileCommands()->KopiaZapasowaExecute();
        // The backup itself succeeded. The one message below is about the configuration file and
        // nothing else.
        QVERIFY(QFileInfo(target).isFile());
        QCOMPARE(messages, QStringList{QStringLiteral("Błąd zapisu pliku INI")});
    }

    // The file dialogs of "Wczytaj bazę danych" and "Wykonaj kopię zapasową" show the
    // program's own databases and backups (".sqlite") as well as older ".db" files in their
    // first filter, and every file in another.
    void databaseDialogsShowTheProgramsOwnFiles_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::newRow("Wczytaj bazę danych") << false;
        QTest::newRow("Wykonaj kopię zapasową") << true;
    }
    void databaseDialogsShowTheProgramsOwnFiles()
    {
        QFETCH(bool, backup);
        clearStore();
        ReportDb r;
        TfMain main;
        QVERIFY(main.database().OpenBase(r.dir.filePath(QStringLiteral("r.sqlite"))));
        QStringList filters;
        // Tells the first sight of the location dialog from later ones.
        bool browsed = false;
        DialogAnswerer answer([&](QWidget *w) {
            // "Wczytaj bazę danych" shows its file dialog behind the "…" of the file kind.
            if (auto *location = qobject_cast<DatabaseLocationDialog *>(w); location && !browsed) {
                // Set before the click, because click() does not return until the file dialog is
                // closed, and the answerer may meet the location dialog again meanwhile.
                browsed = true;
                location->browseButton()->click();
                w->close();
                return;
            }
            // Notes the filters of the file dialog and closes it without choosing, so neither
            // command goes any further.
            if (auto *d = qobject_cast<QFileDialog *>(w))
                filters = d->nameFilters();
            w->close();
        });
        if (backup)
            main.databaseFileCommands()->KopiaZapasowaExecute();
        else
            main.databaseFileCommands()->WybierzBazeExecute();
        QCOMPARE(filters.size(), 2);
        const auto shows = [](const QString &filter, const QString &name) {
            // Takes the patterns from between the brackets of a filter. "Name (*.sqlite *.db)"
            // gives "*.sqlite" and "*.db", and the name has to match one of them.
            const QString patterns = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
            return QDir::match(patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts), name);
        };
        for (const QString name : {"kelvara.sqlite", "kopia-2026-12-01.sqlite", "stara.db"})
            QVERIFY2(shows(filters.at(0), name), qPrintable(filters.at(0) + " hides " + name));
        // The first filter must also leave something out, or it would be no different from the
        // second.
        QVERIFY(!shows(filters.at(0), QStringLiteral("notatki.txt")));
        QVERIFY(shows(filters.at(1), QStringLiteral("notatki.txt")));
    }

    void choosingAnotherDatabaseFile_data()
    {
        QTest::addColumn<bool>("isDatabase");
        QTest::newRow("another database") << true;
        QTest::newRow("a file that is no database") << false;
    }
    // Switches from one database to another file through the dialog, then starts the application
    // again to see which file was remembered. A file that is no database must leave the old one in
    // use.
    void choosingAnotherDatabaseFile()
    {
        QFETCH(bool, isDatabase);
        clearStore();
        ReportDb first, second;
        first.device(1001, QStringLiteral("Piec"));
        first.channel(1001, 1, QStringLiteral("T1"));
        second.device(2001, QStringLiteral("Chłodnia"));
        second.channel(2001, 1, QStringLiteral("T1"));
        second.device(2002, QStringLiteral("Magazyn"));
        second.channel(2002, 1, QStringLiteral("T1"));
        const QString firstPath = first.dir.filePath(QStringLiteral("r.sqlite"));
        QString chosen = second.dir.filePath(QStringLiteral("r.sqlite"));
        if (!isDatabase) {
            chosen = second.dir.filePath(QStringLiteral("notes.db"));
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An SQLite file starts with a fixed header text, so a block of "x" cannot be taken
            // for one.
            f.write(QByteArray(4096, 'x'));
        }
        AppContext::instance().config->write(Keys::BaseFile, firstPath);
        const auto treeTexts = [](TfMain &m) {
            QStringList out;
            QTreeWidgetItem *root = m.deviceTree()->rootNode();
            // Keeps the part of each caption before the first space, so "Piec n/d ID=1001" becomes
            // "Piec". A tree without a root gives an empty list.
            for (int i = 0; root && i < root->childCount(); ++i)
                out << root->child(i)->text(0).section(QLatin1Char(' '), 0, 0);
            return out;
        };
        {
            // This window is destroyed at the end of the block, before the second start, so the
            // next one learns the path only from what was stored.
            TfMain main;
            main.show();
            // The tree fills after the window is shown. Waiting for it makes sure that the switch
            // begins with the first database open.
            QTRY_COMPARE(treeTexts(main), QStringList{"Piec"});
            QStringList messages;
            DialogAnswerer answer([&](QWidget *w) {
                if (auto *d = qobject_cast<DatabaseLocationDialog *>(w)) {
                    // The kind is chosen before the path is filled in and confirmed, as a user
                    // would do it by hand.
                    d->fileKind()->setChecked(true);
                    d->pathField()->setText(chosen);
                    d->confirm();
                } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    messages << box->text();
                    box->accept();
                }
            });
            main.databaseFileCommands()->WybierzBazeExecute();
            if (isDatabase) {
                QCOMPARE(messages, QStringList());
                // The tree has to be reloaded along with the switch; a new path with the old
                // devices would not do.
                QCOMPARE(treeTexts(main), (QStringList{"Chłodnia", "Magazyn"}));
                QCOMPARE(main.database().path(), chosen);
            } else {
                // One box: the failure and what opening said about it.
                QCOMPARE(messages, QStringList{QStringLiteral("Błąd zmiany pliku bazy danych\nBrak bazy")});
                QCOMPARE(treeTexts(main), QStringList{"Piec"});
                QCOMPARE(main.database().path(), firstPath);
                // After the failed switch the old database must be usable again, not just named as
                // the current one.
                QVERIFY(main.database().isOpen());
            }
            main.close();
        }
        // The next start opens the file chosen last, or still the old one.
        Startup::run(m_options);
        TfMain next;
        next.show();
        // Waits for the tree of the restarted application: the devices of the new file after a
        // successful switch, otherwise those of the first.
        QTRY_COMPARE(treeTexts(next), isDatabase ? (QStringList{"Chłodnia", "Magazyn"}) : QStringList{"Piec"});
        QCOMPARE(next.database().path(), isDatabase ? chosen : firstPath);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The class is defined in
// a source file, so the generated moc code has to be included below it.
QTEST_MAIN(TestAdminWindow)
#include "tst_adminwindow.moc"
