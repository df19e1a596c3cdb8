// The main window from the keyboard: the standard keys of its main actions and the Tab order
// through its buttons.
#include "core/alarms/alarmstore.h"
#include "core/app/appcontext.h"
#include "support/dialoganswerer.h"
#include "support/reportedmainwindow.h"
#include "ui/alarmspage.h"
#include "ui/fileopener.h"
#include "ui/reportoutputs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

class TestKeyboard : public QObject
{
    Q_OBJECT

    static void activate(QWidget &w)
    {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // The tool button that shows the action on its tool bar.
    static QToolButton *buttonOf(QAction *action)
    {
        for (QObject *o : action->associatedObjects())
            if (auto *b = qobject_cast<QToolButton *>(o); b && qobject_cast<QToolBar *>(b->parentWidget()))
                return b;
        return nullptr;
    }
    static void press(QWidget &w, const QKeySequence &key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keySequence(target, key);
    }

private Q_SLOTS:
    // Each key does what its menu says, in the real window: what opened is recorded (a modal
    // dialog by its kind, the manual by its file) and closed again.
    void standardKeysOfTheMainActions_data()
    {
        QTest::addColumn<bool>("reportFirst"); // F5 pressed first
        QTest::addColumn<int>("reportPage");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+O: Wczytaj pliki") << false << 0 << QKeySequence(QKeySequence::Open) << "QFileDialog";
        QTest::newRow("F5: Wykonaj") << false << 0 << QKeySequence(Qt::Key_F5) << "report of 3 channels";
        QTest::newRow("Ctrl+P on Wykres: the chart")
            << true << 0 << QKeySequence(QKeySequence::Print) << "QPrintDialog landscape";
        QTest::newRow("Ctrl+P on Tabele: the table")
            << true << 1 << QKeySequence(QKeySequence::Print) << "QPrintDialog portrait";
        QTest::newRow("Ctrl+Shift+S: Eksportuj raport do PDF")
            << true << 0 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "QFileDialog";
        QTest::newRow("F1: the manual") << false << 0 << QKeySequence(Qt::Key_F1) << "manual_kelvara_pl.pdf";
        QTest::newRow("Ctrl+L: Pobierz przez LAN") << false << 0 << QKeySequence(Qt::CTRL | Qt::Key_L) << "TfLAN";
        QTest::newRow("Ctrl+Q: Zakończ") << false << 0 << QKeySequence(Qt::CTRL | Qt::Key_Q) << "closed";
    }
    void standardKeysOfTheMainActions()
    {
        QFETCH(bool, reportFirst);
        QFETCH(int, reportPage);
        QFETCH(QKeySequence, key);
        QFETCH(QString, expected);
        ReportedMainWindow main;
        TfMain &w = *main.window;
        activate(w);
        const QString manual = AppContext::instance().folders.dataFolder + QStringLiteral("manual_kelvara_pl.pdf");
        AppContext::instance().folders.manualFolder = AppContext::instance().folders.dataFolder;
        QFile f(manual);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        QStringList seen;
        FileOpener::setSystemOpener([&](const QUrl &url) {
            seen << url.fileName();
            return true;
        });
        DialogAnswerer answer([&](QWidget *dialog) {
            QString what = QString::fromLatin1(dialog->metaObject()->className());
            if (auto *print = qobject_cast<QPrintDialog *>(dialog))
                what += print->printer()->pageLayout().orientation() == QPageLayout::Landscape
                            ? QStringLiteral(" landscape")
                            : QStringLiteral(" portrait");
            seen << what;
            dialog->close();
        });
        if (reportFirst) {
            press(w, QKeySequence(Qt::Key_F5));
            QCOMPARE(w.reportPage()->run().reportSeries.size(), 3);
        }
        w.reportPage()->reportPages()->setCurrentIndex(reportPage);
        press(w, key);
        FileOpener::setSystemOpener({});
        if (seen.isEmpty() && !w.reportPage()->run().reportSeries.isEmpty())
            seen << QStringLiteral("report of %1 channels").arg(w.reportPage()->run().reportSeries.size());
        if (seen.isEmpty() && !w.isVisible())
            seen << QStringLiteral("closed");
        QCOMPARE(seen, QStringList{expected});
        QCOMPARE(main.messages, QStringList());
    }

    // The menus and the tool tips say the keys.
    void keysShownInMenusAndHints()
    {
        ReportedMainWindow main;
        const QList<QAction *> actions = main.window->menuBar()->actions();
        QStringList menus;
        for (QAction *a : actions)
            menus << a->text();
        QCOMPARE(menus, (QStringList{"&Plik", "&Raport", "&Baza danych", "&Urządzenia", "&Alarmy", "Po&moc"}));
        QAction *load = main.window->findChild<QAction *>(QStringLiteral("BtnWczytajplik"));
        QCOMPARE(load->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(load->toolTip(), "Wczytaj plik z danymi pomiarowymi ("
                                      + QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText) + ")");
        // The print key follows the page: it prints what is shown.
        ReportPage *page = main.window->reportPage();
        page->reportPages()->setCurrentIndex(1);
        QVERIFY(page->printChartAction()->shortcut().isEmpty());
        QCOMPARE(page->printTableAction()->shortcut(), QKeySequence(QKeySequence::Print));
        QVERIFY(page->printTableAction()->toolTip().startsWith("Drukuj wybraną tabelę ("));
    }

    // Tab goes round every button of the page in the order they are shown: the tool bar of the
    // device tree, then the report's two rows of buttons left to right, and reaches every other
    // control of the page too.
    void tabReachesEveryButtonInOrder()
    {
        ReportedMainWindow main;
        TfMain &w = *main.window;
        w.resize(1024, 768);
        main.run();
        activate(w);
        QToolButton *load = buttonOf(w.findChild<QAction *>(QStringLiteral("BtnWczytajplik")));
        QVERIFY(load);
        load->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), load);
        QList<QWidget *> visited;
        for (int i = 0; i < 300; ++i) {
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            if (!visited.isEmpty() && now == load)
                break;
            visited << now;
            QTest::keyClick(now, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), load);

        QStringList toolButtons;
        for (QWidget *v : std::as_const(visited))
            if (auto *b = qobject_cast<QToolButton *>(v); b && qobject_cast<QToolBar *>(b->parentWidget()))
                toolButtons << b->text();
        QCOMPARE(toolButtons, (QStringList{"Wczytaj pliki", "Pobierz przez LAN", "Wykonaj", "Drukuj wykres",
                                           "Drukuj tabelę", "Ustawienia raportu", "Usuń pomiary", "Eksportuj do CSV",
                                           "Eksport do PNG", "Eksportuj do WMF", "Eksportuj raport do PDF"}));
        // Every shown control that takes the focus is on the way; of a group of radio buttons,
        // Tab stops at the chosen one (the arrows choose among them).
        QStringList missed;
        for (QWidget *c : w.findChildren<QWidget *>()) {
            if (!c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus) || c->focusProxy()
                || visited.contains(c))
                continue;
            if (auto *r = qobject_cast<QRadioButton *>(c); r && !r->isChecked())
                continue;
            missed << QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
    }

    // An open alarm acknowledged without the mouse: the page by the tab bar's arrows, the
    // alarm by the list's keys, "Potwierdź" by Shift+Tab and Space.
    void alarmAcknowledgedByKeyboard()
    {
        ReportedMainWindow main;
        TfMain &w = *main.window;
        alarms::Alarm a;
        a.kind = alarms::Kind::Battery;
        a.deviceId = 1001;
        a.deviceName = QStringLiteral("Chłodnia");
        a.raised = QDateTime(QDate(2026, 12, 16), QTime(1, 0));
        alarms::AlarmStore store(w.database().connection());
        const qint64 id = store.record(a);
        w.deviceTree()->LoadTree(); // as after a scheduled pass
        const int page = w.pages()->indexOf(w.alarmList());
        QCOMPARE(w.pages()->tabText(page), QStringLiteral("Alarmy (1)"));
        activate(w);
        w.pages()->tabBar()->setFocus(Qt::TabFocusReason);
        for (int i = w.pages()->currentIndex(); i < page; ++i)
            QTest::keyClick(w.pages()->tabBar(), Qt::Key_Right);
        QCOMPARE(w.pages()->currentWidget(), w.alarmList());
        QTreeWidget *list = w.alarmList()->list();
        for (int i = 0; i < 10 && QApplication::focusWidget() != list; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(list->topLevelItem(0)->isSelected());
        QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.alarmList()->acknowledgeButton()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(store.find(id)->acknowledgedBy, alarms::AlarmStore::currentUser());
        QCOMPARE(w.pages()->tabText(page), QStringLiteral("Alarmy"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
