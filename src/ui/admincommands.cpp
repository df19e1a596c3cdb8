/*
 * Adds the device, database and restriction controls to the main window and carries out their
 * commands. Controls are listed per restriction in m_controls and switched off while that
 * restriction's box is ticked or the schedule runs. The disabled state is only the visible half:
 * the deleting and database-file commands ask the stored restrictions again through refused()
 * before they act. Deletion, backup and compaction then run in runOnWorker() on the database's
 * path, not on the window's Database, and leave an outcome that is shown afterwards. build() has
 * to come first, as it makes the boxes and buttons the other methods use.
 */
#include "ui/admincommands.h"

#include "core/admin/devicedeletion.h"
#include "core/admin/passworddigest.h"
#include "core/app/appcontext.h"
#include "core/app/outputfile.h"
#include "core/app/userstore.h"
#include "core/db/database.h"
#include "core/db/databasefileops.h"
#include "core/db/databasemessages.h"
#include "core/db/devicetreequery.h"
#include "core/db/sqlconnection.h"
#include "core/report/reportsettings.h"
#include "ui/databaselocationdialog.h"
#include "ui/databasepage.h"
#include "ui/devicetree.h"
#include "ui/modaldialogs.h"
#include "ui/reportpage.h"
#include "ui/settingsbinding.h"
#include "ui/tfdeletepoint.h"
#include "ui/tfeditpoint.h"
#include "ui/tfmain.h"
#include "ui/tfpasscheck.h"
#include "ui/tfsecure.h"
#include "ui/workerrun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using admin::Restriction;

namespace {

// A yes/no question before something is deleted or overwritten, with the program's own button
// captions; true on "&Tak". Enter and Escape answer "&Nie".
bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(AdminCommands::tr("&Tak"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(AdminCommands::tr("&Nie"), QMessageBox::NoRole);
    // An auto-default button would take Enter while it has the focus. Without that, Enter goes to
    // the default button, "&Nie", even then.
    yes->setAutoDefault(false);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    ModalDialogs::exec(box);
    // The button is compared because the return value of exec() is not meaningful for buttons
    // added with a role.
    return box.clickedButton() == yes;
}

// What opening a database would show, held back so that a failed change of file is told once.
class HeldMessages : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override { m_held.append({QString(), text}); }
    void showError(const QString &title, const QString &text) override { m_held.append({title, text}); }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &[title, text] : m_held)
            out << text;
        return out;
    }
    void replay(DatabaseMessages &to) const
    {
        // An empty title marks an entry that came through showMessage(), so the pair alone tells
        // which call to repeat.
        for (const auto &[title, text] : m_held)
            title.isEmpty() ? to.showMessage(text) : to.showError(title, text);
    }

private:
    // Title and text in the order they arrived, kept over several openings since nothing clears
    // the list.
    QList<std::pair<QString, QString>> m_held;
};

// The program's own databases and backups end in ".sqlite", older ones in ".db": one filter
// shows both.
QStringList databaseFilters()
{
    return {AdminCommands::tr("Baza danych (*.sqlite *.db)"), AdminCommands::tr("Wszystkie pliki (*)")};
}

// Buttons and toolbar actions share one list of QObject pointers, and their common base has no
// setEnabled(). An object of another kind is left alone.
void setEnabled(QObject *control, bool enabled)
{
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setEnabled(enabled);
}

} // namespace

AdminCommands::AdminCommands(TfMain *main) : QObject(main), m_main(main)
{}

void AdminCommands::build()
{
    // The order matters: the groups create the restriction boxes, the toolbar actions are
    // registered next, and readRestrictions() at the end ticks the boxes and applies them to the
    // controls registered by then.
    m_main->addOptionsGroup(buildDevicesGroup());
    m_main->addOptionsGroup(buildDatabaseGroup());
    m_main->addOptionsGroup(buildRestrictionsGroup());

    DeviceTree *tree = m_main->deviceTree();
    // The tree's own actions pass true and work on the current node; the buttons of the options
    // group pass false and work on the ticked nodes.
    connect(tree->editAction(), &QAction::triggered, this, [this] { EdytujPunktExecute(true); });
    connect(tree->deleteDeviceAction(), &QAction::triggered, this, [this] { UsunPunktExecute(true); });
    connect(tree->deleteAllAction(), &QAction::triggered, this, &AdminCommands::DeleteAllDevice);
    addControl(Restriction::DeleteData, tree->deleteDeviceAction());
    addControl(Restriction::DeleteData, tree->deleteAllAction());

    if (QToolBar *bar = m_main->reportPage()->toolBar()) {
        QAction *del = bar->addAction(tr("Usuń pomiary"));
        del->setObjectName(QStringLiteral("btnUsunPomiary"));
        del->setToolTip(tr("Usuń pomiary dla wybranych kanałów i zakresu czasu"));
        connect(del, &QAction::triggered, this, &AdminCommands::btnUsunPomiaryClick);
        addControl(Restriction::DeleteData, del);
    }
    QToolBar *dbBar = m_main->databasePage()->toolBar();
    // The toolbar actions call the same slots as the buttons of the database group and sit under
    // the same restriction, so both are switched off together.
    const auto tool = [&](const QString &text, const QString &hint, const char *name, void (AdminCommands::*slot)()) {
        QAction *a = dbBar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty())
            a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
        addControl(Restriction::DatabaseFile, a);
    };
    tool(tr("Wczytaj bazę"), QString(), "tbWczytajBaze", &AdminCommands::WybierzBazeExecute);
    tool(tr("Kopia zapasowa"), tr("Wykonaj kopię zapasową bazy danych"), "tbKopiaZapasowa",
         &AdminCommands::KopiaZapasowaExecute);
    tool(tr("Kompaktuj bazę"), QString(), "tbKompaktuj", &AdminCommands::KompaktujExecute);
    // The import and download actions are found by object name. Renaming either would silently
    // take it out of its restriction, as a missing action is just skipped.
    if (auto *load = m_main->findChild<QAction *>(QStringLiteral("BtnWczytajplik")))
        addControl(Restriction::ImportFile, load);
    if (auto *lan = m_main->findChild<QAction *>(QStringLiteral("BtnLAN")))
        addControl(Restriction::LanDownload, lan);
    readRestrictions();
}

// Registers a control and sets its state at once, so it is right even when added after the
// restrictions were read. A box that does not exist yet counts as not ticked.
void AdminCommands::addControl(Restriction r, QObject *control)
{
    m_controls[int(r)].append(control);
    setEnabled(control, !m_scheduleRunning && !(m_boxes[int(r)] && m_boxes[int(r)]->isChecked()));
}

QGroupBox *AdminCommands::buildDevicesGroup()
{
    auto *group = new QGroupBox(tr("Urządzenia"));
    auto *layout = new QVBoxLayout(group);
    const auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, 0, Qt::AlignLeft);
        return b;
    };
    // The edit button is put under no restriction, so it also stays enabled while the schedule
    // runs.
    connect(button(tr("Edytuj dane urządzenia"), "btnEditDevice"), &QPushButton::clicked, this,
            [this] { EdytujPunktExecute(false); });
    QPushButton *del = button(tr("Usuń wybrane urządzenie"), "btnDeleteDevice");
    connect(del, &QPushButton::clicked, this, [this] { UsunPunktExecute(false); });
    QPushButton *all = button(tr("Usuń wszystkie"), "btnDeleteAll");
    connect(all, &QPushButton::clicked, this, &AdminCommands::DeleteAllDevice);
    // Appended without setting a state, as the restriction boxes are built later;
    // readRestrictions() sets it at the end of build().
    m_controls[int(Restriction::DeleteData)] << del << all;
    return group;
}

QGroupBox *AdminCommands::buildDatabaseGroup()
{
    auto *group = new QGroupBox(tr("Baza danych"));
    auto *layout = new QVBoxLayout(group);
    const auto button = [&](const QString &text, const char *name, void (AdminCommands::*slot)()) {
        auto *b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, slot);
        // Registered here so that a new button in this group cannot miss the restriction; its
        // state follows in readRestrictions().
        m_controls[int(Restriction::DatabaseFile)] << b;
        return b;
    };
    button(tr("Wczytaj bazę danych"), "btnOtworzBaze", &AdminCommands::WybierzBazeExecute)
        ->setToolTip(tr("Otwórz bazę z pliku"));
    button(tr("Wykonaj kopię zapasową"), "btnKopiaZapasowa", &AdminCommands::KopiaZapasowaExecute);
    button(tr("Kompaktuj bazę danych"), "btnKompaktuj", &AdminCommands::KompaktujExecute);
    return group;
}

// Builds one box per restriction plus the two password buttons. The table ties a box to its
// restriction by value, so its order sets only the layout, not the index in m_boxes.
QGroupBox *AdminCommands::buildRestrictionsGroup()
{
    auto *group = new QGroupBox(tr("Ograniczenia dostępu"));
    auto *layout = new QVBoxLayout(group);
    const struct
    {
        Restriction r;
        const char *name;
    } boxes[] = {{Restriction::DeleteData, "ChBxDeleteMeas"},
                 {Restriction::ImportFile, "ChBxWczytywaniezpliku"},
                 {Restriction::LanDownload, "ChbxPobieraniePrzezLAN"},
                 {Restriction::DatabaseFile, "ChbxKopiazapasowa"}};
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(admin::restrictionCaption(b.r), group);
        box->setObjectName(QString::fromLatin1(b.name));
        // Boxes start disabled, matching m_locked; WlaczOgraniczeniaExecute() enables them after
        // the password prompt.
        box->setEnabled(false);
        // clicked, unlike toggled, is not emitted by setChecked(), so loading the stored state
        // does not write it back box by box. r is copied because the table is gone when the slot
        // runs.
        connect(box, &QCheckBox::clicked, this, [this, r = b.r] { restrictionClicked(r); });
        m_boxes[int(b.r)] = box;
        layout->addWidget(box);
    }
    m_lock = new QPushButton(tr("Odblokuj zmiany"), group);
    m_lock->setObjectName(QStringLiteral("BtnZmienOgraniczenia"));
    m_lock->setEnabled(false);
    connect(m_lock, &QPushButton::clicked, this, &AdminCommands::WlaczOgraniczeniaExecute);
    m_password = new QPushButton(tr("Zmień hasło"), group);
    m_password->setObjectName(QStringLiteral("BtnZmienHaslo"));
    connect(m_password, &QPushButton::clicked, this, &AdminCommands::ZmienHasloExecute);
    layout->addWidget(m_lock, 0, Qt::AlignLeft);
    layout->addWidget(m_password, 0, Qt::AlignLeft);
    return group;
}

// Brings boxes, controls and password buttons in line with the stored restrictions and starts in
// the locked state.
void AdminCommands::readRestrictions()
{
    QString problem;
    const admin::RestrictionSet set = admin::AccessRestrictions::load(&problem);
    if (!problem.isEmpty())
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), problem);
    // The index is cast straight to Restriction, here and in the other loops, so its values must
    // stay 0 to 3 and match the size of m_boxes.
    for (int i = 0; i < 4; ++i) {
        m_boxes[i]->setChecked(set.isOn(Restriction(i)));
        applyRestriction(Restriction(i));
    }
    m_locked = true;
    // Written back normalised: a value that was not valid becomes "everything restricted". A
    // store that cannot be read takes no write (and was reported above).
    admin::AccessRestrictions::save(set);
    const bool hasPassword = admin::PasswordDigest::hasPassword();
    // Without a password there is nothing to unlock with, so the boxes cannot be changed until one
    // has been set in ZmienHasloExecute().
    m_lock->setEnabled(hasPassword);
    m_password->setText(hasPassword ? tr("Zmień hasło") : tr("Ustaw hasło"));
}

// Recomputes the state from both causes instead of toggling it: when the schedule stops, a control
// under a ticked box stays disabled. Needs the box to exist.
void AdminCommands::applyRestriction(Restriction r)
{
    const bool off = m_scheduleRunning || m_boxes[int(r)]->isChecked();
    for (QObject *control : m_controls[int(r)])
        setEnabled(control, !off);
}

// While the schedule runs, the controls under all four restrictions are disabled, whatever the
// boxes say.
void AdminCommands::setScheduleRunning(bool running)
{
    m_scheduleRunning = running;
    for (int r = 0; r < 4; ++r)
        if (m_boxes[r])
            applyRestriction(Restriction(r));
}

// Runs after a user's click, when the box already has its new state. The four boxes are saved
// together as one set, so the store is rewritten whole.
void AdminCommands::restrictionClicked(Restriction r)
{
    applyRestriction(r);
    admin::RestrictionSet set;
    for (int i = 0; i < 4; ++i)
        set.set(Restriction(i), m_boxes[i]->isChecked());
    if (!admin::AccessRestrictions::save(set))
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), UserStore::writeFailure());
}

// Returns true when the command must stop; the user has been told why by then, so callers just
// return. An empty text from refusal() means the command may go on.
bool AdminCommands::refused(Restriction r)
{
    // Asked afresh: another program may have set the lock, or the store may have become unreadable.
    const QString why = admin::AccessRestrictions::refusal(r);
    if (why.isEmpty())
        return false;
    ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), why);
    return true;
}

// Switches between locked and unlocked, and asks for the password in both directions. Just the
// right to change the boxes is switched; the restrictions themselves stay in force.
void AdminCommands::WlaczOgraniczeniaExecute()
{
    TfPassCheck prompt(m_main);
    ModalDialogs::exec(prompt);
    // The prompt's own accepted() decides, so the result of exec() is not used.
    if (!prompt.accepted())
        return;
    m_locked = !m_locked;
    m_lock->setText(m_locked ? tr("Odblokuj zmiany") : tr("Zablokuj zmiany"));
    for (QCheckBox *box : m_boxes)
        box->setEnabled(!m_locked);
}

void AdminCommands::ZmienHasloExecute()
{
    // The enabled state of m_lock doubles as the record that a password exists. Disabling that
    // button for another reason would change what this dialog is told.
    TfSecure dialog(m_lock->isEnabled(), m_main);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return;
    // An accepted dialog means a password is set now, so the boxes can be unlocked without reading
    // the store again.
    m_lock->setEnabled(true);
    m_password->setText(tr("Zmień hasło"));
}

void AdminCommands::reloadTree()
{
    m_main->deviceTree()->LoadTree();
}

// Edits the current node's device (selectedOnly) or the devices of the ticked nodes, one dialog
// after another. The tree is read in full before the first dialog opens, so no iterator is held
// while dialogs handle events.
void AdminCommands::EdytujPunktExecute(bool selectedOnly)
{
    DeviceTree *tree = m_main->deviceTree();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<qint64> previous;
    QList<std::pair<qint64, QString>> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        const bool counts = selectedOnly ? node == tree->currentItem() : node->checkState(0) == Qt::Checked;
        if (!counts)
            continue;
        const std::optional<qint64> id = DeviceTree::deviceIdOf(node);
        // A device met again (its ticked channels after its own node) is edited once; the walk
        // goes on with the devices below it.
        if (!id || id == previous)
            continue;
        previous = id;
        nodes.append({*id, node->text(0)});
    }
    // Put back before the dialogs, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    for (const auto &[id, text] : nodes) {
        TfEditPoint dialog(m_main->database(), id, text, m_main);
        // A dialog that could not load its device is not shown, and the loop goes on with the next
        // one.
        if (dialog.loaded())
            ModalDialogs::exec(dialog);
    }
    reloadTree();
}

// Deletes the current device (selectedOnly) or the ticked devices, with a question for each. A
// refusal or a failure concerns that one device; the loop then continues with the others.
void AdminCommands::UsunPunktExecute(bool selectedOnly)
{
    if (refused(Restriction::DeleteData))
        return;
    DeviceTree *tree = m_main->deviceTree();
    // chosen means some node was picked, offered that at least one was a device. Picking only
    // channels leaves chosen true and offered false, which adds the remark about single channels
    // to the hint below.
    bool offered = false;
    bool chosen = false;
    QList<std::pair<qint64, QString>> devices;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        const bool counts = selectedOnly ? node == tree->currentItem() : node->checkState(0) == Qt::Checked;
        if (!counts)
            continue;
        chosen = true;
        if (DeviceTree::kind(node) == DeviceTree::DeviceNode && DeviceTree::deviceIdOf(node))
            devices.append({*DeviceTree::deviceIdOf(node), node->text(0)});
    }
    AppContext &ctx = AppContext::instance();
    // Read before the worker starts, so that the lambda needs nothing from the window's Database.
    const QString path = m_main->database().path();
    for (const auto &[id, text] : devices) {
        offered = true;
        TfDeletePoint confirm(tr("Usunąć urządzenie") + QStringLiteral(" \"") + text + QStringLiteral("\"?"), m_main);
        if (ModalDialogs::exec(confirm) != QDialog::Accepted)
            continue;
        // Looked up before the deletion, because the schedule's task is removed by this name and
        // the device is gone afterwards.
        QString name;
        admin::DeviceDeletion(m_main->database()).deviceExists(id, &name);
        admin::DeletionResult result;
        // The lambda writes to result by reference and result is read right after, so
        // runOnWorker() must not return before the work is done. The same holds for the other
        // worker calls here.
        runOnWorker([&] {
            Database worker;
            if (!worker.OpenBase(path)) {
                result.ok = false;
                result.error = tr("Brak bazy");
                return;
            }
            result = admin::DeviceDeletion(worker).deleteDevice(id, nullptr);
        });
        if (!result.ok) {
            ModalDialogs::critical(m_main, QStringLiteral("Kelvara"),
                                   tr("Błąd usuwania") + QLatin1Char(' ') + result.error);
            continue;
        }
        // Reached only after a successful deletion, so a device that is still in the database
        // keeps its task. An error here is shown and does not stop the loop.
        if (ctx.schedule) {
            try {
                admin::removeScheduleTask(*ctx.schedule, name);
            } catch (const std::exception &e) {
                ModalDialogs::critical(m_main, QStringLiteral("Kelvara"), QString::fromUtf8(e.what()));
            }
        }
    }
    if (!offered) {
        QString text = tr("Zaznacz urządzenie do usunięcia");
        if (chosen)
            text += QLatin1Char('\n') + tr("UWAGA: nie można usuwać pojedynczych kanałów");
        ModalDialogs::information(m_main, QStringLiteral("Kelvara"), text);
    }
    reloadTree();
}

// Deletes the devices after a single question. The schedule is erased only if the deletion
// succeeded, and the tree is reloaded in both cases.
void AdminCommands::DeleteAllDevice()
{
    if (refused(Restriction::DeleteData))
        return;
    // The chart goes before the question and stays hidden whatever the answer, until the next
    // report shows it.
    m_main->reportPage()->hideChart();
    TfDeletePoint confirm(tr("Usunąć wszystkie urządzenia?"), m_main);
    if (ModalDialogs::exec(confirm) != QDialog::Accepted)
        return;
    const QString path = m_main->database().path();
    admin::DeletionResult result;
    runOnWorker([&] {
        Database worker;
        // A database that does not open is turned into an ordinary failed result, so one test
        // after the run covers both failures.
        if (worker.OpenBase(path))
            result = admin::DeviceDeletion(worker).deleteAllDevices(nullptr);
        else
            result = admin::DeletionResult{false, tr("Brak bazy")};
    });
    if (!result.ok) {
        ModalDialogs::critical(m_main, QStringLiteral("Kelvara"),
                               tr("Błąd usuwania") + QLatin1Char(' ') + result.error);
    } else if (AppContext::instance().schedule) {
        // The whole download schedule goes with the devices.
        try {
            AppContext::instance().schedule->EraseAllSections();
        } catch (const std::exception &e) {
            ModalDialogs::critical(m_main, QStringLiteral("Kelvara"), QString::fromUtf8(e.what()));
        }
    }
    reloadTree();
}

// Deletes measurements of the ticked channels within the report page's time range. The devices and
// channels themselves stay, so the tree is not reloaded.
void AdminCommands::btnUsunPomiaryClick()
{
    if (refused(Restriction::DeleteData))
        return;
    Database &db = m_main->database();
    QList<qint64> channels;
    // The ticks are first stored as report marks, unticked channels included so that an old mark
    // does not survive, and the list is then read back from the database. The marks stay stored
    // even if the user answers no below. An exception ends the command before anything is deleted.
    try {
        // The channels deleted are exactly the ticked channel nodes.
        for (QTreeWidgetItemIterator it(m_main->deviceTree()); *it; ++it)
            if (DeviceTree::kind(*it) == DeviceTree::ChannelNode)
                DeviceTreeQuery::setChannelReport(db.connection(), (*it)->data(0, DeviceTree::RowidRole).toLongLong(),
                                                  (*it)->checkState(0) == Qt::Checked);
        channels = admin::DeviceDeletion(db).reportChannels();
    } catch (const std::exception &e) {
        ModalDialogs::critical(m_main, tr("Błąd"), QString::fromUtf8(e.what()));
        return;
    }
    if (channels.isEmpty()) {
        ModalDialogs::information(m_main, QStringLiteral("Kelvara"), tr("Wybierz punkty do raportu"));
        return;
    }
    // The range the report would show: the pickers' date and time, not the dates alone that the
    // configuration file keeps.
    const QDateTime now = QDateTime::currentDateTime();
    const ReportSettings settings = m_main->reportPage()->currentSettings();
    // Worked out once, from one value of now, and used for both the question and the deletion, so
    // the range that was confirmed is the range deleted.
    const admin::MeasurementRange range = admin::MeasurementRange::fromReportSettings(settings, now);
    QString question;
    if (range.all) {
        question = tr("Czy usunąć wszystkie dane pomiarowe dla wybranych kanałów?");
    } else {
        // Shortens only the text in the question: "2024-01-05 08:30:59" is shown as "2024-01-05
        // 08:30". deleteMeasurements() gets the full values.
        const auto shown = [](const QString &dbText) { return dbText.left(16); }; // "yyyy-MM-dd HH:mm"
        question = tr("Czy usunąć dane pomiarowe") + QLatin1Char('\n') + tr("dla wybranych kanałów") + QLatin1Char('\n')
                   + tr("oraz dla zakresu czasu") + QStringLiteral(":\n")
                   + /*: Start of the range of measurements to delete: "from [date]" */ tr("od")
                   + QLatin1Char(' ')
                   //: End of the range of measurements to delete: "to [date]"
                   + shown(range.from) + QLatin1Char('\n') + tr("do") + QLatin1Char(' ') + shown(range.to)
                   + QLatin1Char('?');
    }
    if (!askYesNo(m_main, tr("Potwierdź usunięcie danych pomiarowych dla wybranych kanałów"), question))
        return;
    const QString path = db.path();
    admin::DeletionResult result;
    runOnWorker([&] {
        Database worker;
        if (worker.OpenBase(path))
            result = admin::DeviceDeletion(worker).deleteMeasurements(channels, range);
        else
            result = admin::DeletionResult{false, tr("Brak bazy")};
    });
    if (!result.ok)
        ModalDialogs::critical(m_main, QStringLiteral("Kelvara"),
                               tr("Błąd usuwania") + QLatin1Char(' ') + result.error);
}

// Switches the window to another database and goes back to the former one if that fails. The
// location is stored only after the new database has opened.
void AdminCommands::WybierzBazeExecute()
{
    if (refused(Restriction::DatabaseFile))
        return;
    Database &db = m_main->database();
    // The previous location keeps a typed password, which lives only in memory.
    const QString previous = db.path();
    AppContext &ctx = AppContext::instance();
    DatabaseLocationDialog dialog(previous, ctx.folders.databaseFolder(*ctx.config), databaseFilters(), m_main);
    // An accepted dialog with an empty location counts as cancelled, so the open database is not
    // touched.
    if (ModalDialogs::exec(dialog) != QDialog::Accepted || dialog.location().isEmpty())
        return;
    const QString chosen = dialog.location();
    HeldMessages opening;
    // On success the held messages go to the normal place one by one; on failure they are joined
    // into the single box at the end.
    if (db.OpenBase(chosen, &opening) && db.isOpen()) {
        opening.replay(*m_main->databaseMessages());
        try {
            // The display form is written instead of chosen, which may hold a typed password. If
            // the write fails, the error is shown and the new database stays open.
            AppContext::instance().config->write(Keys::BaseFile, Database::displayLocation(chosen));
        } catch (const std::exception &e) {
            ModalDialogs::critical(m_main, tr("Błąd"), QString::fromUtf8(e.what()));
        }
        reloadTree();
        return;
    }
    // The previous file is opened again, and the whole failure (with what opening said about
    // either file) is told in one box.
    db.OpenBase(previous, &opening);
    // opening now holds the texts of both attempts, the chosen location's first, below a line that
    // names the failure.
    const QStringList lines = QStringList{tr("Błąd zmiany pliku bazy danych")} + opening.texts();
    ModalDialogs::critical(m_main, tr("Błąd"), lines.join(QLatin1Char('\n')));
    reloadTree();
}

// Asks for a target file, turns down the open database's own file, asks before overwriting and
// then copies on the worker.
void AdminCommands::KopiaZapasowaExecute()
{
    if (refused(Restriction::DatabaseFile))
        return;
    AppContext &ctx = AppContext::instance();
    const QString path = m_main->database().path();
    QFileDialog dialog(m_main, tr("Wpisz nazwę pliku kopii zapasowej"),
                       ctx.config->readString(Keys::copyfolder, ctx.folders.dataFolder));
    dialog.setObjectName(QStringLiteral("SaveDialogBackup"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A server's backup is pg_dump's archive (pg_restore reads it), not a database file.
    if (Database::isServer(path)) {
        // The suffix is added to a name typed without one: "copy" becomes "copy.dump" here and
        // "copy.sqlite" in the other branch.
        dialog.setDefaultSuffix(QStringLiteral("dump"));
        dialog.setNameFilters({tr("Archiwum pg_dump bazy na serwerze (*.dump)")});
    } else {
        dialog.setDefaultSuffix(QStringLiteral("sqlite"));
        dialog.setNameFilters(databaseFilters());
    }
    // The dialog's own overwrite question is switched off because askYesNo() asks below, after the
    // check for a refused target; otherwise the user would be asked twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString target = dialog.selectedFiles().first();
    // Remembers the folder for the next backup. It is called on each path after a file was picked,
    // including a refusal, a "no" to overwriting and a failed backup, but not when the dialog is
    // cancelled.
    const auto storeFolder = [&] {
        SettingsBinding::guardedWrite(m_main,
                                      [&] { ctx.config->write(Keys::copyfolder, QFileInfo(target).absolutePath()); });
    };
    const QString refusal = app::OutputFile::refusal(target, path);
    if (!refusal.isEmpty()) {
        // Asked a second time without the database's path: if nothing speaks against the target
        // then, the reason was that it is the open database, which gets its own wording. Any other
        // reason is shown as it came.
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"),
                              app::OutputFile::refusal(target, QString()).isEmpty()
                                  ? tr("Został wybrany aktualny plik bazy danych. Wpisz inną nazwę.")
                                  : refusal);
        storeFolder();
        return;
    }
    if (QFileInfo::exists(target)
        && !askYesNo(m_main, tr("Potwierdź nadpisanie pliku"),
                     tr("Wybrany plik istnieje") + QLatin1Char('\n') + tr("Czy chcesz go nadpisać?"))) {
        storeFolder();
        return;
    }
    QString error;
    // A returned text and an exception both end up in error, so an empty error after the run means
    // success.
    runOnWorker([&] {
        try {
            auto source = Database::openConnection(path, true);
            error = db::DatabaseFileOps::backup(*source, path, target);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    });
    storeFolder();
    if (!error.isEmpty())
        ModalDialogs::critical(m_main, tr("Błąd"), tr("Błąd kopii zapasowej") + QStringLiteral(": ") + error);
}

// Compacts the open database without a question first, as nothing is chosen or replaced by the
// user.
void AdminCommands::KompaktujExecute()
{
    if (refused(Restriction::DatabaseFile))
        return;
    const QString path = m_main->database().path();
    QString error;
    // compact() is given just the path and reports failure by a non-empty text, shown once the
    // worker is done.
    runOnWorker([&] { error = db::DatabaseFileOps::compact(path); });
    if (!error.isEmpty())
        ModalDialogs::critical(m_main, tr("Błąd"), tr("Błąd sqlite") + QStringLiteral(": ") + error);
}
