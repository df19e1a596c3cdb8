#pragma once
#include "core/alarms/alarm.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QSplitter;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class QGroupBox;
class Database;
class DatabaseMessages;
class DatabasePage;
class ReportPage;
class TemplatesPage;
class DeviceTree;
class ImportCommands;
class DeviceCommands;
class DatabaseFileCommands;
class RestrictionCommands;
class AlarmsPage;
class DesktopNotifier;

// The main window: the tool bar and the device tree on the left, the five pages on the right,
// and the import progress panel below them. It owns the program-wide objects of a running
// program (configuration, database, report state) and runs start-up, first activation and shutdown.
class TfMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfMain(QWidget *parent = nullptr);
    ~TfMain() override;

    static TfMain *instance();

    QTabWidget *pages() const { return m_pages; }
    QComboBox *languageBox() const { return m_language; }
    // Adds a group box to the page "Opcje i narzędzia".
    void addOptionsGroup(QWidget *group);
    bool firstActivationDone() const { return m_activated; }
    // The measurement database (open after the first activation), the device tree and the
    // content of the page "Baza pomiarów".
    Database &database() const { return *m_database; }
    DatabaseMessages *databaseMessages() const { return m_databaseMessages.get(); }
    DeviceTree *deviceTree() const { return m_deviceTree; }
    DatabasePage *databasePage() const { return m_databasePage; }
    // The page "Raporty" (WykonajRaportExecute) and the page "Nagłówek i stopka".
    ReportPage *reportPage() const { return m_reportPage; }
    TemplatesPage *templatesPage() const { return m_templatesPage; }
    // "Wczytaj pliki" and "Weryfikuj plik"; the LAN window imports through it too.
    ImportCommands *importCommands() const { return m_importCommands; }
    // Device editing and deletion, the database file commands and the access restrictions.
    DeviceCommands *deviceCommands() const { return m_deviceCommands; }
    DatabaseFileCommands *databaseFileCommands() const { return m_databaseFileCommands; }
    RestrictionCommands *restrictionCommands() const { return m_restrictionCommands; }
    // The page "Alarmy": the alarm log with "Potwierdź".
    AlarmsPage *alarmList() const { return m_alarmList; }
    // What a scheduled pass raised or cleared: a desktop notice each, and the page read again.
    void showAlarmChanges(const QList<alarms::Change> &changes);
    DesktopNotifier *desktopNotifier() const { return m_notifier; }
    // What to do first, over the chart while the database holds no logger.
    QWidget *firstStepsHint() const { return m_firstSteps; }

    // The size the window is designed for; on a smaller screen it opens smaller.
    static constexpr int DesignedWidth = 1200;
    static constexpr int DesignedHeight = 760;
    // The device tree's least width: long logger names stay readable on a small screen.
    static constexpr int DeviceTreeWidth = 160;

Q_SIGNALS:
    void firstActivation();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildMenus();
    QWidget *buildOptionsPage();
    QGroupBox *buildImportOptions();
    void readOptions();
    void prepareTemplates();
    void FormActivate();
    void CmBxLangChange(int index);
    void BtnHelpClick();
    void showFirstStepsWhileEmpty();
    void showAlarmCount(int openUnacknowledged);

    QSplitter *m_splitter = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_actLoad = nullptr;      // "Wczytaj pliki"
    QAction *m_actLan = nullptr;       // "Pobierz przez LAN"
    QAction *m_actHelp = nullptr;      // "Pomoc"; the button at the pages' corner shows it
    QVBoxLayout *m_treeHost = nullptr; // the device tree goes here
    QTabWidget *m_pages = nullptr;
    QWidget *m_pageReports = nullptr;   // "Raporty"
    QWidget *m_pageDatabase = nullptr;  // "Baza pomiarów"
    QWidget *m_pageOptions = nullptr;   // "Opcje i narzędzia"
    QWidget *m_pageTemplates = nullptr; // "Nagłówek i stopka"
    AlarmsPage *m_alarmList = nullptr;  // "Alarmy"
    DesktopNotifier *m_notifier = nullptr;
    QVBoxLayout *m_optionsColumn = nullptr;
    QComboBox *m_language = nullptr;
    bool m_starting = true;
    bool m_activated = false;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<DatabaseMessages> m_databaseMessages;
    DeviceTree *m_deviceTree = nullptr;
    DatabasePage *m_databasePage = nullptr;
    ReportPage *m_reportPage = nullptr;
    TemplatesPage *m_templatesPage = nullptr;
    ImportCommands *m_importCommands = nullptr;
    DeviceCommands *m_deviceCommands = nullptr;
    DatabaseFileCommands *m_databaseFileCommands = nullptr;
    RestrictionCommands *m_restrictionCommands = nullptr;
    QWidget *m_firstSteps = nullptr;
};
