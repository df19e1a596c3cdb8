/*
 * Runs the scheduled downloads in a window with a log, and connects them to the main window's
 * options page and device tree. startCommand() checks the schedule, creates the window and hooks
 * in the report, tree and alarm steps; showing the window then starts the scheduler. The
 * scheduler's signals drive the log, the busy cursor and the steps after a pass. When it reports
 * the end of the mode, a short timer closes the window, and closing shuts the scheduler down.
 * ScheduleCommands holds the buttons, the automatic start and the adding of a device to the
 * schedule.
 */
#include "ui/tfdownload.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/devicetask.h"
#include "core/lan/schedulerimport.h"
#include "ui/devicetree.h"
#include "ui/modaldialogs.h"
#include "ui/reportpage.h"
#include "ui/restrictioncommands.h"
#include "ui/settingsbinding.h"
#include "ui/tfmain.h"
#include "ui/tftimetable.h"
#include "ui/windowposition.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>

TfDownload::TfDownload(const app::JobContext &context, const lan::SchedulerSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("fDownload"));
    setWindowTitle(tr("Pobieranie cykliczne"));
    // A window of its own: the main window stays usable while the passes run (the alarms they
    // raise are acknowledged there); what would race a pass is switched off meanwhile.
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    m_stop = new QPushButton(tr("&Zatrzymaj tryb pobierania cyklicznego"), this);
    m_stop->setObjectName(QStringLiteral("BtnZatrzymaj"));
    layout->addWidget(m_stop);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setAccessibleName(tr("Dziennik pobierania"));
    m_memo->setTabChangesFocus(true);
    // A long line (a logger's message, a path) wraps at the window's edge instead of being cut.
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_memo, 1);
    resize(640, 420);

    // The slot below looks this member up for each message, so a replacement set later takes
    // effect.
    showMessage = [this](const QString &text) { ModalDialogs::warning(this, windowTitle(), text); };
    m_scheduler = std::make_unique<lan::Scheduler>(m_context, settings);
    // The import's lines go into the same log. They are added with replaceLast false, so they do
    // not overwrite a line already there.
    m_scheduler->setImportStep(
        lan::ScheduledImport(m_context, false, AppContext::instance().helpLanguage(),
                             [this](const QString &line, app::LogLevel) { addLine(line, false); }));
    // m_alarms is declared before m_scheduler, so on destruction the scheduler goes first and the
    // service attached to it is still there.
    m_alarms = std::make_unique<alarms::AlarmService>(m_context, settings.decimalMark);
    m_alarms->attach(*m_scheduler);
    connect(m_scheduler.get(), &lan::Scheduler::logged, this, &TfDownload::addLine);
    connect(m_scheduler.get(), &lan::Scheduler::message, this, [this](const QString &text) {
        if (showMessage)
            showMessage(text);
    });
    // Each override cursor set here must be taken off once: by passFinished, or by closeEvent() or
    // the destructor when the window goes during a pass.
    connect(m_scheduler.get(), &lan::Scheduler::passStarted, this,
            [] { QApplication::setOverrideCursor(Qt::BusyCursor); });
    connect(m_scheduler.get(), &lan::Scheduler::passFinished, this, [this] {
        QApplication::restoreOverrideCursor();
        if (m_afterPass)
            m_afterPass();
    });
    // The close runs from the event loop a moment later, not inside the scheduler's own ended
    // signal.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(10);
    connect(&m_closeTimer, &QTimer::timeout, this, &QDialog::close);
    connect(m_scheduler.get(), &lan::Scheduler::ended, &m_closeTimer, qOverload<>(&QTimer::start));
    connect(m_stop, &QPushButton::clicked, this, &TfDownload::BtnZatrzymajClick);
}

// Covers a window destroyed without a close event, for example together with its parent. After an
// ordinary close the scheduler's close() is called here a second time.
TfDownload::~TfDownload()
{
    if (m_scheduler->passRunning())
        QApplication::restoreOverrideCursor();
    m_scheduler->close();
}

void TfDownload::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; only the first time clears the log and starts the
    // scheduler.
    if (!m_started) {
        m_started = true;
        m_memo->clear();
        m_scheduler->start();
    }
}

// Stamps the text with the current time and appends it, or puts it in place of the last line. With
// the lines A and B in the log, C with replaceLast leaves A and C. In an empty log there is
// nothing to replace, so the line is appended.
void TfDownload::addLine(const QString &text, bool replaceLast)
{
    const QString line = lan::Scheduler::stamped(QDateTime::currentDateTime(), text);
    if (replaceLast && !m_memo->document()->isEmpty()) {
        QTextCursor c(m_memo->document());
        // Selects from the end of the text back to the start of the last block; insertText() then
        // replaces that selection.
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        c.insertText(line);
        return;
    }
    m_memo->appendPlainText(line);
}

void TfDownload::BtnZatrzymajClick()
{
    // Stopping need not be immediate, so the button is disabled against a second press.
    m_stop->setEnabled(false);
    m_scheduler->stop(); // the window closes when the scheduler says the mode ended
}

void TfDownload::closeEvent(QCloseEvent *event)
{
    // A close already on its way from the timer is not needed any more.
    m_closeTimer.stop();
    // Asked before close(), while the scheduler can still tell that a pass is running and its busy
    // cursor is set.
    if (m_scheduler->passRunning())
        QApplication::restoreOverrideCursor();
    m_scheduler->close();
    if (m_context.config)
        SettingsBinding::guardedWrite(this, [&] { SavePosition(*m_context.config, this, true); });
    event->accept();
}

// Both checks of the schedule come before the search for a running window, so a start with nothing
// ticked is refused with a message even while a download is open. True means that a window is
// open, whether new or already there.
bool TfDownload::startCommand(TfMain &main)
{
    AppContext &ctx = AppContext::instance();
    const lan::ScheduleTable table(ctx.folders.dataFolder);
    if (table.taskNames().isEmpty()) {
        ModalDialogs::information(&main, QStringLiteral("Kelvara"),
                                  tr("Dodaj zadania pobierania w oknie ") + QLatin1Char('"') + tr("Pobierz przez LAN")
                                      + QLatin1Char('"'));
        return false;
    }
    if (table.tickedCount() == 0) {
        ModalDialogs::information(&main, QStringLiteral("Kelvara"),
                                  tr("Zaznacz w harmonogramie zadania do pobierania"));
        return false;
    }
    // One scheduled download at a time: a second start brings the running one to the front.
    if (auto *running = main.findChild<TfDownload *>()) {
        running->raise();
        running->activateWindow();
        return true;
    }
    const app::JobContext context{ctx.folders, ctx.config.get(), &main.database()};
    lan::SchedulerSettings settings = lan::SchedulerSettings::fromConfig(context);
    settings.decimalMark = Formats::decimalMark();
    auto *window = new TfDownload(context, settings, &main);
    // Deleting on close matters beyond memory: the search above finds windows by their parent, and
    // the destroyed signal below ends the schedule state.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The steps are set before show(), because showEvent() starts the scheduler.
    window->setReportStep([&main] {
        main.pages()->setCurrentIndex(0);
        main.reportPage()->WykonajRaportExecute();
    });
    window->setAfterPass([&main] { main.deviceTree()->LoadTree(); });
    window->setAlarmNotice([&main](const QList<alarms::Change> &changes) { main.showAlarmChanges(changes); });
    QPointer<RestrictionCommands> admin = main.restrictionCommands();
    if (admin)
        admin->setScheduleRunning(true);
    // Tied to destruction and not to closing, so the flag is also cleared when the window is
    // deleted without being closed. The QPointer covers the case that the commands object went
    // first.
    QObject::connect(window, &QObject::destroyed, admin, [admin] {
        if (admin)
            admin->setScheduleRunning(false);
    });
    window->show();
    return true;
}

namespace ScheduleCommands {

void install(TfMain &main)
{
    auto *group = new QGroupBox(TfDownload::tr("Pobieranie cykliczne"));
    group->setObjectName(QStringLiteral("GrBxPobieranie"));
    auto *g = new QVBoxLayout(group);
    auto *show = new QPushButton(TfDownload::tr("Pokaż harmonogram"), group);
    show->setObjectName(QStringLiteral("PngBitBtn1"));
    auto *start = new QPushButton(TfDownload::tr("Uruchom pobieranie"), group);
    start->setObjectName(QStringLiteral("PngBitBtn4"));
    g->addWidget(show);
    g->addWidget(start);
    // These boxes read and write their keys by themselves; autostart() later reads the same
    // Autostart key.
    SettingsBinding::addCheckBoxes(
        group, {
                   {"ChbxTimeRaport", TfDownload::tr("Po pobraniu uruchom raport"), Keys::TimeRaport},
                   {"ChbxAutostart", TfDownload::tr("Uruchom pobieranie przy starcie"), Keys::Autostart},
               });
    main.addOptionsGroup(group);

    QObject::connect(show, &QPushButton::clicked, &main, [&main] {
        AppContext &c = AppContext::instance();
        TfTimetable window(c.folders.dataFolder, *c.config, &main);
        ModalDialogs::exec(window);
    });
    QObject::connect(start, &QPushButton::clicked, &main, [&main] { TfDownload::startCommand(main); });
    // The context is put together for each request, from the configuration and database in use at
    // that moment. No ask or inform is passed, so the user gets the dialogs.
    QObject::connect(main.deviceTree(), &DeviceTree::addToScheduleRequested, &main, [&main](qint64 id) {
        AppContext &ctx = AppContext::instance();
        addDevice(&main, app::JobContext{ctx.folders, ctx.config.get(), &main.database()}, id);
    });
}

void autostart(TfMain &main)
{
    if (AppContext::instance().config->read(Keys::Autostart))
        QTimer::singleShot(0, &main, [&main] { TfDownload::startCommand(main); });
}

// Looks up the device's task, asks the warning and only then writes to the schedule. Each step
// that fails or is declined ends the call with the schedule unchanged by it.
void addDevice(QWidget *parent, const app::JobContext &context, qint64 deviceId, const ScheduleWarning::Ask &ask,
               const std::function<void(const QString &)> &inform)
{
    const auto tell = [&](const QString &text) {
        if (inform)
            inform(text);
        else
            ModalDialogs::information(parent, QStringLiteral("Kelvara"), text);
    };
    lan::DeviceTask task;
    try {
        task = lan::DeviceTask::forDevice(context, deviceId);
    } catch (const std::exception &e) {
        // This error is shown in a message box even when inform is given.
        ModalDialogs::critical(parent, TfDownload::tr("Błąd"), QString::fromUtf8(e.what()));
        return;
    }
    if (task.problem != lan::DeviceTask::Problem::None) {
        tell(TfDownload::tr("Brak konfiguracji połączenia o nazwie %1. Zapisz ją w oknie \"Pobierz przez LAN\".")
                 .arg(task.name));
        return;
    }
    // Without a configuration the warning cannot be asked, so nothing is added.
    if (!context.config || !ScheduleWarning::confirm(parent, *context.config, ask))
        return;
    // The success message depends on the write; on a failure guardedWrite() has already told the
    // user.
    if (SettingsBinding::guardedWrite(
            parent, [&] { lan::ScheduleTable(context.folders.dataFolder).addTask(task.name, task.address, task.ct); }))
        tell(TfDownload::tr("Dodano do harmonogramu pobierania: %1").arg(task.name));
}

} // namespace ScheduleCommands
