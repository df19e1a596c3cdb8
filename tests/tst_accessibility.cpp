// What a screen reader and a keyboard user meet in the main window and the dialogs: every
// control named, every control reachable by the keyboard, mnemonics that do not clash, password
// fields masked with "*", and a main window that fits a small screen.
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/scheduler.h"
#include "support/dialoganswerer.h"
#include "support/reportedmainwindow.h"
#include "support/testenv.h"
#include "ui/alarmsettingsdialog.h"
#include "ui/carbonstyle.h"
#include "ui/databaselocationdialog.h"
#include "ui/lanprompts.h"
#include "ui/tfdeletepoint.h"
#include "ui/tfdownload.h"
#include "ui/tfeditpoint.h"
#include "ui/tfedittemplate.h"
#include "ui/tflan.h"
#include "ui/tfnamesfromdevice.h"
#include "ui/tfnewpoint.h"
#include "ui/tfpasscheck.h"
#include "ui/tfsecure.h"
#include "ui/tftimetable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

namespace {

enum Window {
    MainChart,
    MainTables,
    MainSummary,
    MainDatabase,
    MainOptions,
    MainTemplates,
    MainAlarms,
    Lan,
    ConfigurationName,
    LoggerPassword,
    Timetable,
    Download,
    PassCheck,
    Secure,
    DeletePoint,
    EditTemplate,
    EditPoint,
    NewPoint,
    NamesFromDevice,
    DatabaseLocation,
    AlarmSettings,
};

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// A name says something only with a letter or a digit in it ("…" and "»" say nothing).
bool says(const QString &name)
{
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

QString described(const QWidget *w, const QString &name)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), name);
}

// Walks the window as a screen reader does, through Qt's accessibility interfaces.
void walk(QAccessibleInterface *iface, QStringList &problems, int depth = 0)
{
    if (!iface || depth > 60)
        return;
    auto *w = qobject_cast<QWidget *>(iface->object());
    if (w && !w->isVisible())
        return;
    const QAccessible::Role role = iface->role();
    if (w && interactive(role)) {
        const QString name = iface->text(QAccessible::Name);
        // A combo box's name is its value on some platforms; there its label tells what it is.
        const bool labelled = !iface->relations(QAccessible::Labelled).isEmpty();
        const bool named = labelled || says(w->accessibleName()) || (role != QAccessible::ComboBox && says(name));
        if (!named)
            problems << QStringLiteral("no name: ") + described(w, name);
        if (w->isEnabled() && w->focusPolicy() == Qt::NoFocus)
            problems << QStringLiteral("no keyboard focus: ") + described(w, name);
    }
    // The children of a table, a tree or a list are its cells, named by their contents.
    if (role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), problems, depth + 1);
}

QStringList accessibilityProblems(QWidget *window)
{
    QStringList problems;
    walk(QAccessible::queryAccessibleInterface(window), problems);
    return problems;
}

// Every shown button and every label of a field has a mnemonic, and no two share one.
QStringList mnemonicProblems(QWidget *window)
{
    QStringList problems;
    QMap<QString, QStringList> byKey;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            text = l->text();
        if (!says(text))
            continue;
        const QString key = QKeySequence::mnemonic(text).toString();
        if (key.isEmpty())
            problems << QStringLiteral("no mnemonic: ") + text;
        else
            byKey[key.toUpper()] << text;
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            problems << QStringLiteral("%1 clashes: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    return problems;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
    std::unique_ptr<ReportedMainWindow> m_main;

    app::JobContext context() const
    {
        AppContext &c = AppContext::instance();
        return app::JobContext{c.folders, c.config.get(), &m_main->window->database()};
    }

    // Shows the window (dialogs: constructs it in a test context), checks it, and closes it.
    // Modal dialogs that a command opens are checked while they are up.
    QStringList check(Window which, bool mnemonics)
    {
        const auto problemsOf = [mnemonics](QWidget *w) {
            QStringList p = accessibilityProblems(w);
            if (mnemonics)
                p += mnemonicProblems(w);
            return p;
        };
        const auto shown = [&](QWidget &w) {
            w.show();
            [&] { QVERIFY(QTest::qWaitForWindowExposed(&w)); }();
            return problemsOf(&w);
        };
        TfMain &main = *m_main->window;
        const QList<int> pages{0, 0, 0, 1, 2, 3, 4};
        const QList<int> reportPages{0, 1, 2, 0, 0, 0, 0};
        if (which <= MainAlarms) {
            main.pages()->setCurrentIndex(pages[which]);
            main.reportPage()->reportPages()->setCurrentIndex(reportPages[which]);
            return problemsOf(&main);
        }
        TinifilePlus &ini = *AppContext::instance().config;
        switch (which) {
        case Lan: {
            TfLAN w(context());
            return shown(w);
        }
        case ConfigurationName: {
            // The name prompt of "Zapisz jako" over the LAN window.
            TfLAN w(context());
            w.connection()->address()->setEditText(QStringLiteral("127.0.0.1"));
            w.connection()->port()->setEditText(QStringLiteral("80"));
            QStringList problems{QStringLiteral("the name prompt did not open")};
            DialogAnswerer answer([&](QWidget *dialog) {
                problems = problemsOf(dialog);
                dialog->close();
            });
            w.connection()->saveAs(QString());
            return problems;
        }
        case LoggerPassword: {
            QStringList problems{QStringLiteral("the password prompt did not open")};
            DialogAnswerer answer([&](QWidget *dialog) {
                problems = problemsOf(dialog);
                dialog->close();
            });
            lan::LoggerPasswordCheck pin(QStringLiteral("8075"), 1);
            DialogPasswordPrompt(&main).askLoggerPassword(pin);
            return problems;
        }
        case Timetable: {
            TfTimetable w(AppContext::instance().folders.dataFolder, ini);
            return shown(w);
        }
        case Download: {
            TfDownload w(context(), lan::SchedulerSettings::fromConfig(context()));
            w.showMessage = [](const QString &) {};
            return shown(w);
        }
        case PassCheck: {
            TfPassCheck w;
            return shown(w);
        }
        case Secure: {
            TfSecure w(true);
            return shown(w);
        }
        case DeletePoint: {
            TfDeletePoint w(QStringLiteral("Usunąć urządzenie?"));
            return shown(w);
        }
        case EditTemplate: {
            TfEditTemplate w;
            return shown(w);
        }
        case EditPoint: {
            TfEditPoint w(main.database(), 1002, QStringLiteral("Komora TQ152 ID=1002"));
            return shown(w);
        }
        case NewPoint: {
            TfNewPoint w(QStringLiteral("TQ152"), 4711, 2, TestEnv::binDir() + QStringLiteral("devices.xml"));
            return shown(w);
        }
        case NamesFromDevice: {
            ChannelGridRows rows(2);
            TfNamesFromDevice w(context(), rows);
            return shown(w);
        }
        case DatabaseLocation: {
            DatabaseLocationDialog w(QStringLiteral("postgresql://jan@localhost:5432/kelvara"), QString(), {});
            return shown(w);
        }
        case AlarmSettings: {
            AlarmSettingsDialog w(ini);
            return shown(w);
        }
        default:
            return {QStringLiteral("no such window")};
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The program's own style: its sizes and its password character.
        applyCarbonStyle(*qApp);
        QAccessible::setActive(true);
        m_main = std::make_unique<ReportedMainWindow>();
        m_main->window->resize(1024, 768);
        m_main->run();
        QCOMPARE(m_main->messages, QStringList());
        QCOMPARE(m_main->window->reportPage()->run().reportSeries.size(), 3);
    }
    void cleanupTestCase() { m_main.reset(); }

    // Each window as a screen reader walks it: the main window on each of its pages after a
    // report, and every dialog. Dialogs are also checked for mnemonics on their buttons and
    // field labels, none used twice.
    void everyControlNamedAndReachable_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("mnemonics");
        QTest::newRow("Raporty: Wykres") << int(MainChart) << false;
        QTest::newRow("Raporty: Tabele") << int(MainTables) << false;
        QTest::newRow("Raporty: Tabela zbiorcza") << int(MainSummary) << false;
        QTest::newRow("Baza pomiarów") << int(MainDatabase) << false;
        QTest::newRow("Opcje i narzędzia") << int(MainOptions) << false;
        QTest::newRow("Nagłówek i stopka") << int(MainTemplates) << false;
        QTest::newRow("Alarmy") << int(MainAlarms) << false;
        QTest::newRow("Pobierz przez LAN") << int(Lan) << true;
        QTest::newRow("Nazwa konfiguracji") << int(ConfigurationName) << true;
        QTest::newRow("Hasło urządzenia") << int(LoggerPassword) << true;
        QTest::newRow("Harmonogram pobierania") << int(Timetable) << true;
        QTest::newRow("Pobieranie cykliczne") << int(Download) << true;
        QTest::newRow("Hasło") << int(PassCheck) << true;
        QTest::newRow("Zmień hasło") << int(Secure) << true;
        QTest::newRow("Usuwanie") << int(DeletePoint) << true;
        QTest::newRow("Nazwa szablonu") << int(EditTemplate) << true;
        QTest::newRow("Edytuj urządzenie") << int(EditPoint) << true;
        QTest::newRow("Znaleziono nowy identyfikator") << int(NewPoint) << true;
        QTest::newRow("Pobierz nazwy kanałów") << int(NamesFromDevice) << true;
        QTest::newRow("Wczytaj bazę danych") << int(DatabaseLocation) << true;
        QTest::newRow("Ustawienia alarmów") << int(AlarmSettings) << true;
    }
    void everyControlNamedAndReachable()
    {
        QFETCH(int, window);
        QFETCH(bool, mnemonics);
        const QStringList problems = check(Window(window), mnemonics);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every password field shows "*" for each character typed, in the program's style.
    void passwordFieldsShowStars()
    {
        TfPassCheck check;
        TfSecure change(true);
        QStringList shown;
        for (QLineEdit *f : check.findChildren<QLineEdit *>() + change.findChildren<QLineEdit *>()) {
            QTest::keyClicks(f, QStringLiteral("tajne"));
            shown << f->displayText();
        }
        DialogAnswerer answer([&](QWidget *dialog) {
            if (auto *pin = dialog->findChild<QLineEdit *>(QStringLiteral("EdtPin"))) {
                QTest::keyClicks(pin, QStringLiteral("80a759")); // the logger's four digits only
                shown << pin->displayText();
            }
            dialog->close();
        });
        lan::LoggerPasswordCheck loggerPin(QStringLiteral("8075"), 1);
        QVERIFY(!DialogPasswordPrompt(nullptr).askLoggerPassword(loggerPin));
        QCOMPARE(shown, (QStringList{"*****", "*****", "*****", "*****", "****"}));
    }

    // A report with long names and thresholds on a screen 1024 × 768: no page asks the window
    // for more than 1024 × 700, in either language.
    void mainWindowFitsASmallScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Polish") << "pl";
        QTest::newRow("English") << "en";
    }
    void mainWindowFitsASmallScreen()
    {
        QFETCH(QString, language);
        m_main.reset();
        ReportedMainWindow main(language);
        main.window->resize(1024, 768);
        main.run();
        QCOMPARE(main.messages, QStringList());
        // The statistics of the first channel hold the longest excursion's times.
        QVERIFY(!main.window->reportPage()->excursionLines(0).isEmpty());
        for (int page = 0; page < main.window->pages()->count(); ++page)
            for (int report = 0; report < 3; ++report) {
                main.window->pages()->setCurrentIndex(page);
                main.window->reportPage()->reportPages()->setCurrentIndex(report);
                const QSize least = main.window->minimumSizeHint();
                QVERIFY2(least.width() <= 1024 && least.height() <= 700,
                         qPrintable(QStringLiteral("page %1/%2 needs %3 × %4")
                                        .arg(page)
                                        .arg(report)
                                        .arg(least.width())
                                        .arg(least.height())));
            }
        // Every action of the report tool bars shows: none hides behind the bar's "»".
        for (QToolBar *bar : {main.window->reportPage()->toolBar(), main.window->reportPage()->exportBar()}) {
            main.window->pages()->setCurrentIndex(0);
            QApplication::processEvents();
            for (QAction *a : bar->actions())
                QVERIFY2(bar->widgetForAction(a) && bar->widgetForAction(a)->isVisible(), qPrintable(a->text()));
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
