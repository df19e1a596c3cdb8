#include "ui/tfmain.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/startup.h"
#include "core/app/textutils.h"
#include "core/db/database.h"
#include "ui/alarmsettingsdialog.h"
#include "ui/alarmspage.h"
#include "ui/chartview.h"
#include "ui/csvoptionsbox.h"
#include "ui/databasefilecommands.h"
#include "ui/databasemessageboxes.h"
#include "ui/databasepage.h"
#include "ui/desktopnotifier.h"
#include "ui/devicecommands.h"
#include "ui/devicetree.h"
#include "ui/fileopener.h"
#include "ui/firststepshint.h"
#include "ui/importcommands.h"
#include "ui/keyhints.h"
#include "ui/modaldialogs.h"
#include "ui/reportoptionsbox.h"
#include "ui/reportpage.h"
#include "ui/restrictioncommands.h"
#include "ui/settingsbinding.h"
#include "ui/templatespage.h"
#include "ui/tfdownload.h"
#include "ui/tflan.h"
#include "ui/tftimetable.h"
#include "ui/windowposition.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor; not owned here.
static TfMain *s_main = nullptr;

// Null before a window is constructed and after it is destroyed, so callers that can run at those
// times have to check.
TfMain *TfMain::instance()
{
    return s_main;
}

TfMain::TfMain(QWidget *parent) : QMainWindow(parent)
{
    s_main = this;
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(QStringLiteral("Kelvara RQ7 ") + TextUtils::versionText(3));
    AppContext::instance().deviceTransport = DeviceTransport::None;
    buildWindow();
    m_importCommands = new ImportCommands(this);
    m_restrictionCommands = new RestrictionCommands(this);
    m_deviceCommands = new DeviceCommands(this, *m_restrictionCommands);
    m_databaseFileCommands = new DatabaseFileCommands(this, *m_restrictionCommands);
    m_deviceCommands->build();
    m_databaseFileCommands->build();
    // Reads the restriction state, which switches the guarded controls off before the window
    // shows: last, once the other commands have registered theirs.
    m_restrictionCommands->build();
    buildMenus();
    readOptions();
    prepareTemplates();
    // The window opens where it was closed, in the size it had, corrected to the screen it
    // opens on: never larger than the screen's free area and never beyond its edges.
    if (AppContext::instance().config)
        RestorePosition(*AppContext::instance().config, this, DesignedWidth, DesignedHeight);
    m_starting = false;
}

TfMain::~TfMain()
{
    // If another TfMain was constructed after this one, s_main points to that one and has to stay.
    if (s_main == this)
        s_main = nullptr;
}

void TfMain::buildWindow()
{
    resize(DesignedWidth, DesignedHeight);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    setCentralWidget(m_splitter);

    // Left: the tool bar above the device tree.
    auto *left = new QWidget(m_splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 0, 4);
    m_toolBar = new QToolBar(left);
    // Captions under the icons: both buttons fit the narrow column of a small screen.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction *load = m_toolBar->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("Wczytaj pliki"));
    load->setObjectName(QStringLiteral("BtnWczytajplik"));
    load->setToolTip(tr("Wczytaj plik z danymi pomiarowymi"));
    KeyHints::setKeys(load, KeyHints::standardKeys(QKeySequence::Open));
    connect(load, &QAction::triggered, this, [this] { m_importCommands->BtnWczytajplikClick(); });
    m_actLoad = load;
    QAction *lan = m_toolBar->addAction(style()->standardIcon(QStyle::SP_DriveNetIcon), tr("Pobierz przez LAN"));
    lan->setObjectName(QStringLiteral("BtnLAN"));
    lan->setToolTip(tr("Pobierz pliki pomiarowe z rejestratora w sieci"));
    KeyHints::setKeys(lan, {QKeySequence(Qt::CTRL | Qt::Key_L)});
    m_actLan = lan;
    lan->setEnabled(!TfLAN::lanDownloadRestricted());
    connect(lan, &QAction::triggered, this, [this] {
        AppContext &ctx = AppContext::instance();
        TfLAN window(app::JobContext{ctx.folders, ctx.config.get(), m_database.get()}, this);
        window.openSchedule = [&window, &ctx] {
            TfTimetable schedule(ctx.folders.dataFolder, *ctx.config, &window);
            ModalDialogs::exec(schedule);
        };
        ModalDialogs::exec(window);
        if (m_deviceTree)
            m_deviceTree->LoadTree();
    });
    leftLayout->addWidget(m_toolBar);
    m_treeHost = new QVBoxLayout;
    m_treeHost->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(m_treeHost, 1);
    m_database = std::make_unique<Database>();
    m_databaseMessages = std::make_unique<DatabaseMessageBoxes>(this);
    m_deviceTree = new DeviceTree(left);
    m_deviceTree->setObjectName(QStringLiteral("TreeView1"));
    m_deviceTree->setAccessibleName(tr("Drzewo urządzeń"));
    m_deviceTree->setMinimumWidth(DeviceTreeWidth);
    m_deviceTree->setDatabase(m_database.get());
    m_deviceTree->setMessages(m_databaseMessages.get());
    m_treeHost->addWidget(m_deviceTree);

    // Right: the pages, then the import progress panel.
    auto *right = new QWidget(m_splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 4, 4, 4);
    m_pages = new QTabWidget(right);
    m_pageReports = new QWidget;
    new QVBoxLayout(m_pageReports);
    m_pageReports->layout()->setContentsMargins(4, 4, 4, 4);
    m_reportPage = new ReportPage(m_pageReports);
    m_reportPage->setDatabase(m_database.get());
    m_reportPage->setDeviceTree(m_deviceTree);
    m_pageReports->layout()->addWidget(m_reportPage);
    m_reportPage->readOptions();
    const QAction *run = m_reportPage->findChild<QAction *>(QStringLiteral("BtnWykonajRaport"));
    // Over the chart's page rather than the chart itself: deleting every device hides the chart,
    // and that is exactly when the steps are needed again.
    m_firstSteps = new FirstStepsHint(m_reportPage->chartView()->parentWidget(), load->iconText(), lan->iconText(),
                                      run ? run->iconText() : QString());
    m_firstSteps->hide();
    connect(m_deviceTree, &DeviceTree::treeLoaded, this, &TfMain::showFirstStepsWhileEmpty);
    // Another database opened, devices deleted: a report of data that is gone is cleared.
    connect(m_deviceTree, &DeviceTree::treeLoaded, m_reportPage, &ReportPage::databaseReloaded);
    m_pageDatabase = new QWidget;
    new QVBoxLayout(m_pageDatabase);
    m_databasePage = new DatabasePage(m_pageDatabase);
    m_databasePage->setDatabase(m_database.get());
    m_databasePage->setMessages(m_databaseMessages.get());
    m_pageDatabase->layout()->addWidget(m_databasePage);
    m_pageOptions = buildOptionsPage();
    ScheduleCommands::install(*this);
    m_pageTemplates = new QWidget;
    new QVBoxLayout(m_pageTemplates);
    m_templatesPage = new TemplatesPage(
        &m_reportPage->chart(), [this] { m_reportPage->chartView()->update(); }, m_pageTemplates);
    m_pageTemplates->layout()->addWidget(m_templatesPage);
    m_reportPage->setTemplatesPage(m_templatesPage);
    m_pages->addTab(m_pageReports, tr("Raporty"));
    m_pages->addTab(m_pageDatabase, tr("Baza pomiarów"));
    m_pages->addTab(m_pageOptions, tr("Opcje i narzędzia"));
    m_pages->addTab(m_pageTemplates, tr("Nagłówek i stopka"));
    m_alarmList = new AlarmsPage;
    m_alarmList->setDatabase(m_database.get());
    m_alarmList->setMessages(m_databaseMessages.get());
    m_pages->addTab(m_alarmList, tr("Alarmy"));
    connect(m_alarmList, &AlarmsPage::openUnacknowledgedChanged, this, &TfMain::showAlarmCount);
    m_notifier = new DesktopNotifier(this);
    // Another database opened, a scheduled pass done (it reloads the tree): the log again.
    connect(m_deviceTree, &DeviceTree::treeLoaded, m_alarmList, &AlarmsPage::refresh);
    m_pages->setCurrentIndex(0);

    m_actHelp = new QAction(style()->standardIcon(QStyle::SP_DialogHelpButton), tr("Pomoc"), this);
    m_actHelp->setObjectName(QStringLiteral("ActPomoc"));
    m_actHelp->setToolTip(tr("Pomoc"));
    KeyHints::setKeys(m_actHelp, KeyHints::standardKeys(QKeySequence::HelpContents));
    connect(m_actHelp, &QAction::triggered, this, &TfMain::BtnHelpClick);
    auto *help = new QToolButton(m_pages);
    help->setObjectName(QStringLiteral("BtnHelp"));
    help->setDefaultAction(m_actHelp);
    help->setToolButtonStyle(Qt::ToolButtonIconOnly);
    help->setAutoRaise(true);
    help->setFocusPolicy(Qt::TabFocus);
    m_pages->setCornerWidget(help, Qt::TopRightCorner);
    rightLayout->addWidget(m_pages, 1);

    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({300, 900});
}

void TfMain::buildMenus()
{
    // Every action of the tool bars in a menu too: the desktop's usual way to reach them from
    // the keyboard (Alt or F10), with their keys shown beside them.
    QMenuBar *bar = menuBar();
    QMenu *file = bar->addMenu(tr("&Plik"));
    file->setObjectName(QStringLiteral("MenuPlik"));
    file->addAction(m_actLoad);
    file->addAction(m_actLan);
    file->addSeparator();
    QAction *quit = file->addAction(tr("Zakończ"));
    quit->setObjectName(QStringLiteral("ActZakoncz"));
    quit->setMenuRole(QAction::QuitRole);
    // Ctrl+Q also where the desktop names no key for quitting (there Alt+F4 closes the window too).
    KeyHints::setKeys(quit, KeyHints::standardKeys(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    QMenu *report = bar->addMenu(tr("&Raport"));
    report->setObjectName(QStringLiteral("MenuRaport"));
    report->addActions(m_reportPage->toolBar()->actions());
    report->addSeparator();
    report->addActions(m_reportPage->exportBar()->actions());
    QMenu *base = bar->addMenu(tr("&Baza danych"));
    base->setObjectName(QStringLiteral("MenuBaza"));
    base->addActions(m_databasePage->toolBar()->actions());
    // Device editing, which otherwise hides in the tree's context menu and the options page.
    QMenu *devices = bar->addMenu(tr("&Urządzenia"));
    devices->setObjectName(QStringLiteral("MenuUrzadzenia"));
    QAction *edit = m_deviceTree->editAction();
    devices->addAction(edit);
    // It edits the device of the tree's current node: without one there is nothing to edit.
    const auto editable = [this, edit] {
        edit->setEnabled(DeviceTree::deviceIdOf(m_deviceTree->currentItem()).has_value());
    };
    connect(m_deviceTree, &QTreeWidget::currentItemChanged, this, editable);
    editable();
    QMenu *alarmMenu = bar->addMenu(tr("&Alarmy"));
    alarmMenu->setObjectName(QStringLiteral("MenuAlarmy"));
    QAction *alarmSettings = alarmMenu->addAction(tr("Ustawienia alarmów…"));
    alarmSettings->setObjectName(QStringLiteral("ActUstawieniaAlarmow"));
    connect(alarmSettings, &QAction::triggered, this, [this] { AlarmSettingsDialog::run(this); });
    QMenu *help = bar->addMenu(tr("Po&moc"));
    help->setObjectName(QStringLiteral("MenuPomoc"));
    help->addAction(m_actHelp);

    // The tool bars' buttons in the Tab order too, in the order they are shown: the buttons
    // added to a bar after the window was built would otherwise come last.
    for (QToolBar *toolBar : {m_toolBar, m_reportPage->toolBar(), m_reportPage->exportBar(), m_databasePage->toolBar()})
        KeyHints::reachableByTab(toolBar);
    const auto chain = [](const QList<QToolBar *> &bars) {
        QWidget *previous = nullptr;
        for (QToolBar *toolBar : bars)
            for (QAction *a : toolBar->actions()) {
                QWidget *button = toolBar->widgetForAction(a);
                if (!button)
                    continue;
                if (previous)
                    QWidget::setTabOrder(previous, button);
                previous = button;
            }
    };
    chain({m_reportPage->toolBar(), m_reportPage->exportBar()});
    chain({m_databasePage->toolBar()});
}

QWidget *TfMain::buildOptionsPage()
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    m_optionsColumn = new QVBoxLayout;
    columns->addLayout(m_optionsColumn);
    columns->addStretch(1);

    auto *langGroup = new QGroupBox(tr("Język programu"));
    auto *langLayout = new QHBoxLayout(langGroup);
    m_language = new QComboBox(langGroup);
    m_language->setObjectName(QStringLiteral("CmBxLang"));
    m_language->setAccessibleName(tr("Język programu"));
    // The order is a contract: readOptions() and CmBxLangChange() both take index 0 as "pl" and
    // index 1 as "en".
    m_language->addItems({QStringLiteral("Polski"), QStringLiteral("English")});
    langLayout->addWidget(m_language);
    langLayout->addStretch(1);
    // Connected after the items are added, since the first item put into an empty box becomes
    // current and emits this signal.
    connect(m_language, &QComboBox::currentIndexChanged, this, &TfMain::CmBxLangChange);
    m_optionsColumn->addWidget(langGroup);
    m_optionsColumn->addWidget(buildImportOptions());
    m_optionsColumn->addWidget(new ReportOptionsBox);
    m_optionsColumn->addWidget(new CsvOptionsBox);
    // This stretch must stay the column's last item: it pushes the groups to the top, and
    // addOptionsGroup() inserts just before it.
    m_optionsColumn->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QGroupBox *TfMain::buildImportOptions()
{
    auto *group = new QGroupBox(tr("Weryfikacja sumy kontrolnej"));
    group->setObjectName(QStringLiteral("GrBxCRC"));
    auto *layout = new QVBoxLayout(group);
    SettingsBinding::addCheckBoxes(group, {
                                              {"ChBxSaveLog", tr("Zapisuj log przy weryfikacji"), Keys::SaveLog},
                                              {"ChBxShowLog", tr("Pokazuj log po utworzeniu"), Keys::ShowLog},
                                              {"ChBxCRCCheck", tr("Weryfikuj CRC przy imporcie"), Keys::CRCCheck},
                                              {"ChBxNoImport", tr("Nie importuj błędnych"), Keys::NoImport},
                                          });
    auto *verify = new QPushButton(tr("Weryfikuj plik"), group);
    verify->setObjectName(QStringLiteral("BtnWeryfikuj"));
    connect(verify, &QPushButton::clicked, this, [this] { m_importCommands->BtnWeryfikujClick(); });
    layout->addWidget(verify, 0, Qt::AlignLeft);
    return group;
}

// Inserts before the closing stretch, so groups appear in the order they are added. With the four
// built-in groups and the stretch, count() is 5 and the first added group gets index 4, below the
// CSV options; the next one gets index 5. The column's widget becomes the group's parent and
// owner.
void TfMain::addOptionsGroup(QWidget *group)
{
    m_optionsColumn->insertWidget(m_optionsColumn->count() - 1, group);
}

void TfMain::readOptions()
{
    const AppContext &ctx = AppContext::instance();
    // Any language code other than "pl" is shown as English.
    m_language->setCurrentIndex(ctx.language == QLatin1String("pl") ? 0 : 1);
}

// The template folders are dealt with before startUp(), so that the lists filled there can include
// whatever ensureTemplates() puts into them.
void TfMain::prepareTemplates()
{
    const AppFolders &f = AppContext::instance().folders;
    Startup::ensureTemplates(f.headTemplateFolder(), tr("Nagłówek"), QStringLiteral("head1.txt"));
    Startup::ensureTemplates(f.footTemplateFolder(), tr("Stopka"), QStringLiteral("footer1.txt"));
    // The templates page fills the template lists and their selection.
    m_templatesPage->startUp();
}

// Show events also come when a hidden window is shown again, so the flag limits start-up to the
// first one. It is set before FormActivate(), which can open message boxes that run their own
// event loop; a further show event arriving then does not start it twice. As a result
// firstActivationDone() is already true while start-up is running.
void TfMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfMain::FormActivate()
{
    AppContext &ctx = AppContext::instance();
    ctx.openSchedule();
    // OpenBase shows its own messages. A database that opened but whose tree cannot be read is
    // told by the same route: the tree then holds its root only.
    connect(m_deviceTree, &DeviceTree::treeLoaded, m_pages, qOverload<>(&QWidget::setFocus));
    if (m_database->OpenBase(ctx.databaseFile(), m_databaseMessages.get()))
        Formats::useLanguageDecimalMark(); // numbers shown take the language's decimal mark
    if (!m_deviceTree->LoadTree() && m_database->isOpen())
        m_databaseMessages->showError(tr("Błąd"), m_deviceTree->lastError());
    // The chart's labels follow the decimal mark just settled.
    m_reportPage->followDecimalMark();
    m_deviceTree->collapseAll();
    m_deviceTree->expandAll();
    Q_EMIT firstActivation();
    ScheduleCommands::autostart(*this);
}

// Called after a tree load. A missing root counts as an empty tree, but a database that is not
// open keeps the hint hidden, since an empty tree then says nothing about the loggers stored.
void TfMain::showFirstStepsWhileEmpty()
{
    const QTreeWidgetItem *root = m_deviceTree->rootNode();
    m_firstSteps->setVisible(m_database->isOpen() && (!root || root->childCount() == 0));
}

void TfMain::showAlarmCount(int openUnacknowledged)
{
    // The page's tab tells how many open alarms wait for an acknowledgement, whichever page is shown.
    const int index = m_pages->indexOf(m_alarmList);
    // With 3 open alarms the tab reads "Alarmy (3)"; at zero the number is dropped. The tab is
    // found through its widget, so reordering the pages does not affect this.
    m_pages->setTabText(index, openUnacknowledged > 0 ? tr("Alarmy (%1)").arg(openUnacknowledged) : tr("Alarmy"));
}

// An empty list ends here, so a pass without changes causes neither a notice nor another read of
// the log.
void TfMain::showAlarmChanges(const QList<alarms::Change> &changes)
{
    if (changes.isEmpty())
        return;
    m_notifier->notify(changes);
    m_alarmList->refresh();
}

void TfMain::closeEvent(QCloseEvent *event)
{
    AppContext &ctx = AppContext::instance();
    try {
        // The report page stores "NaglowekNr", "StopkaNr" and "Precision".
        m_reportPage->storeOnClose();
        m_templatesPage->storeOnClose();
        SavePosition(*ctx.config, this);
    } catch (...) {
        ModalDialogs::critical(this, tr("Błąd"), tr("Błąd zapisu pliku INI"));
    }
    event->accept();
}

void TfMain::CmBxLangChange(int index)
{
    if (m_starting)
        return;
    AppContext &ctx = AppContext::instance();
    const QString code = index == 0 ? QStringLiteral("pl") : QStringLiteral("en");
    if (code == ctx.language)
        return;
    if (SettingsBinding::guardedWrite(this, [&] { ctx.config->write(Keys::Lang, code); }))
        ModalDialogs::information(this, QStringLiteral("Kelvara"),
                                  tr("Język zostanie zmieniony po restarcie programu"));
}

void TfMain::BtnHelpClick()
{
    FileOpener::open(this, Startup::helpFile());
}
