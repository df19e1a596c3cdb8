/*
 * Edits and deletes what is ticked or selected in the device tree. build() connects the buttons of
 * the options page, the tree's menu and a report tool button to the commands, and registers the
 * deleting controls with the restrictions. Each deletion keeps one order: the restriction is
 * checked, the user confirms, a reason is asked for, and the work runs through a second Database
 * that the worker opens from the path of the window's own. Deleting devices also updates the
 * download schedule and reloads the tree.
 */
#include "ui/devicecommands.h"

#include "core/admin/devicedeletion.h"
#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/db/devicetreequery.h"
#include "core/db/sqlconnection.h"
#include "core/report/reportsettings.h"
#include "ui/devicetree.h"
#include "ui/modaldialogs.h"
#include "ui/reasondialog.h"
#include "ui/reportpage.h"
#include "ui/restrictioncommands.h"
#include "ui/tfdeletepoint.h"
#include "ui/tfeditpoint.h"
#include "ui/tfmain.h"
#include "ui/workerrun.h"
#include "ui/yesnoquestion.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using admin::Restriction;

namespace {

// The nodes a command works on, in tree order: the ticked ones (from the buttons) or the
// selected one (from the tree's menu).
QList<QTreeWidgetItem *> chosenNodes(DeviceTree *tree, bool selectedOnly)
{
    // Stays empty when nothing is ticked, or when selectedOnly is set and the tree has no current
    // item.
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (selectedOnly ? *it == tree->currentItem() : (*it)->checkState(0) == Qt::Checked)
            nodes << *it;
    return nodes;
}

} // namespace

DeviceCommands::DeviceCommands(TfMain *main, RestrictionCommands &restrictions)
    : QObject(main), m_main(main), m_restrictions(restrictions)
{}

void DeviceCommands::build()
{
    auto *group = new QGroupBox(tr("Urządzenia"));
    auto *layout = new QVBoxLayout(group);
    const auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, 0, Qt::AlignLeft);
        return b;
    };
    connect(button(tr("Edytuj dane urządzenia"), "btnEditDevice"), &QPushButton::clicked, this,
            [this] { EdytujPunktExecute(false); });
    QPushButton *del = button(tr("Usuń wybrane urządzenie"), "btnDeleteDevice");
    connect(del, &QPushButton::clicked, this, [this] { UsunPunktExecute(false); });
    QPushButton *all = button(tr("Usuń wszystkie"), "btnDeleteAll");
    connect(all, &QPushButton::clicked, this, &DeviceCommands::DeleteAllDevice);
    // The button here and the menu action below lead to the same deletion, so both are registered.
    // The commands check the restriction once more when they run.
    m_restrictions.addControl(Restriction::DeleteData, del);
    m_restrictions.addControl(Restriction::DeleteData, all);
    m_main->addOptionsGroup(group);

    DeviceTree *tree = m_main->deviceTree();
    connect(tree->editAction(), &QAction::triggered, this, [this] { EdytujPunktExecute(true); });
    connect(tree->deleteDeviceAction(), &QAction::triggered, this, [this] { UsunPunktExecute(true); });
    connect(tree->deleteAllAction(), &QAction::triggered, this, &DeviceCommands::DeleteAllDevice);
    m_restrictions.addControl(Restriction::DeleteData, tree->deleteDeviceAction());
    m_restrictions.addControl(Restriction::DeleteData, tree->deleteAllAction());

    // A report page without a tool bar gets no button for deleting measurements; the other
    // commands do not depend on it.
    if (QToolBar *bar = m_main->reportPage()->toolBar()) {
        QAction *measurements = bar->addAction(tr("Usuń pomiary"));
        measurements->setObjectName(QStringLiteral("btnUsunPomiary"));
        measurements->setToolTip(tr("Usuń pomiary dla wybranych kanałów i zakresu czasu"));
        connect(measurements, &QAction::triggered, this, &DeviceCommands::btnUsunPomiaryClick);
        m_restrictions.addControl(Restriction::DeleteData, measurements);
    }
}

// Collects the ids and texts first and opens the dialogs afterwards, so that no tree item is held
// while a dialog is open. A ticked channel counts for its device here. The tree is reloaded at the
// end whether or not anything was edited.
void DeviceCommands::EdytujPunktExecute(bool selectedOnly)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<qint64> previous;
    QList<std::pair<qint64, QString>> nodes;
    for (QTreeWidgetItem *node : chosenNodes(m_main->deviceTree(), selectedOnly)) {
        const std::optional<qint64> id = DeviceTree::deviceIdOf(node);
        // A device met again (its ticked channels after its own node) is edited once; the walk
        // goes on with the devices below it.
        if (!id || id == previous)
            continue;
        // With device 7, its channels 1 and 2, and device 9 ticked, the walk meets the ids 7, 7,
        // 7, 9 and the list gets 7, 9. Comparing with the last id is enough, because a device's
        // channels follow its own node directly.
        previous = id;
        nodes.append({*id, node->text(0)});
    }
    QApplication::restoreOverrideCursor();
    for (const auto &[id, text] : nodes) {
        TfEditPoint dialog(m_main->database(), id, text, m_main);
        // A device whose dialog did not load is passed over, and the next one gets its turn.
        if (dialog.loaded())
            ModalDialogs::exec(dialog);
    }
    m_main->deviceTree()->LoadTree();
}

// Deletes the chosen devices one at a time, each after its own question. A declined question or a
// failed deletion moves on to the next device, and the tree is reloaded at the end in either case.
void DeviceCommands::UsunPunktExecute(bool selectedOnly)
{
    if (m_restrictions.refused(Restriction::DeleteData))
        return;
    bool offered = false;
    const QList<QTreeWidgetItem *> chosen = chosenNodes(m_main->deviceTree(), selectedOnly);
    QList<std::pair<qint64, QString>> devices;
    // Only device nodes count here, unlike in the edit command: with one channel of device 7
    // ticked but not the device itself, nothing is offered for deletion.
    for (QTreeWidgetItem *node : chosen) {
        if (DeviceTree::kind(node) == DeviceTree::DeviceNode && DeviceTree::deviceIdOf(node))
            devices.append({*DeviceTree::deviceIdOf(node), node->text(0)});
    }
    AppContext &ctx = AppContext::instance();
    const QString path = m_main->database().path();
    // One reason for the whole walk, asked at the first device confirmed; cancelling it ends
    // the walk.
    bool reasonAsked = false;
    std::optional<QString> reason;
    for (const auto &[id, text] : devices) {
        offered = true;
        TfDeletePoint confirm(tr("Usunąć urządzenie") + QStringLiteral(" \"") + text + QStringLiteral("\"?"), m_main);
        if (ModalDialogs::exec(confirm) != QDialog::Accepted)
            continue;
        if (!reasonAsked) {
            if (!ReasonDialog::ask(m_main, &reason))
                break;
            reasonAsked = true;
        }
        QString name;
        // The name is read before the deletion, because the schedule task is removed by name and
        // the device can no longer be looked up once it is gone.
        admin::DeviceDeletion(m_main->database()).deviceExists(id, &name);
        admin::DeletionResult result;
        // The lambda works on locals by reference and result is read right after the call, so this
        // relies on runOnWorker() returning only when the lambda has finished. The database is
        // opened inside the lambda, which keeps the window's connection out of the worker.
        runOnWorker([&] {
            Database worker;
            if (!worker.OpenBase(path)) {
                result.ok = false;
                result.error = tr("Brak bazy");
                return;
            }
            admin::DeviceDeletion deletion(worker);
            deletion.setReason(reason);
            result = deletion.deleteDevice(id, nullptr);
        });
        // After a failed deletion the walk goes on from here, so the device keeps its schedule
        // task.
        if (!result.ok) {
            ModalDialogs::critical(m_main, QStringLiteral("Kelvara"),
                                   tr("Błąd usuwania") + QLatin1Char(' ') + result.error);
            continue;
        }
        // Reached only for a device that has been deleted. An error in the schedule is shown, but
        // it neither brings the device back nor ends the walk.
        if (ctx.schedule) {
            try {
                admin::removeScheduleTask(*ctx.schedule, name);
            } catch (const std::exception &e) {
                ModalDialogs::critical(m_main, QStringLiteral("Kelvara"), QString::fromUtf8(e.what()));
            }
        }
    }
    // True only when no device node was among the chosen ones, so the hint does not follow a
    // declined question. The second line is added when something else was chosen, such as a
    // channel.
    if (!offered) {
        QString text = tr("Zaznacz urządzenie do usunięcia");
        if (!chosen.isEmpty())
            text += QLatin1Char('\n') + tr("UWAGA: nie można usuwać pojedynczych kanałów");
        ModalDialogs::information(m_main, QStringLiteral("Kelvara"), text);
    }
    m_main->deviceTree()->LoadTree();
}

// Deletes every device after one question and one reason. Cancelling either leaves the tree as it
// is; once the deletion has been tried, the tree is reloaded even if it failed, to show what the
// database holds.
void DeviceCommands::DeleteAllDevice()
{
    if (m_restrictions.refused(Restriction::DeleteData))
        return;
    // The chart goes before the question and stays hidden whatever the answer, until the next
    // report shows it.
    m_main->reportPage()->hideChart();
    TfDeletePoint confirm(tr("Usunąć wszystkie urządzenia?"), m_main);
    if (ModalDialogs::exec(confirm) != QDialog::Accepted)
        return;
    std::optional<QString> reason;
    if (!ReasonDialog::ask(m_main, &reason))
        return;
    const QString path = m_main->database().path();
    // Filled on the worker and read after the run. A database that does not open there is reported
    // like a failed deletion.
    admin::DeletionResult result;
    runOnWorker([&] {
        Database worker;
        if (worker.OpenBase(path)) {
            admin::DeviceDeletion deletion(worker);
            deletion.setReason(reason);
            result = deletion.deleteAllDevices(nullptr);
        } else
            result = admin::DeletionResult{false, tr("Brak bazy")};
    });
    // The schedule is erased only after a success, since devices it names may still exist after a
    // failure.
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
    m_main->deviceTree()->LoadTree();
}

// Deletes the measurements of the ticked channels within the time range of the report. The ticks
// are first written to the database and the list of channels is then read back from it. The tree
// is not reloaded and the schedule is not touched.
void DeviceCommands::btnUsunPomiaryClick()
{
    if (m_restrictions.refused(Restriction::DeleteData))
        return;
    Database &db = m_main->database();
    QList<qint64> channels;
    // Unticked channels are written too: a report flag still set in the database would otherwise
    // bring such a channel into the list read below.
    try {
        // The channels deleted are exactly the ticked channel nodes.
        for (QTreeWidgetItemIterator it(m_main->deviceTree()); *it; ++it)
            if (DeviceTree::kind(*it) == DeviceTree::ChannelNode)
                DeviceTreeQuery::setChannelReport(db.connection(), (*it)->data(0, DeviceTree::RowidRole).toLongLong(),
                                                  (*it)->checkState(0) == Qt::Checked);
        channels = admin::DeviceDeletion(db).reportChannels();
    } catch (const std::exception &e) {
        // If the ticks cannot be stored or read back, the command ends before anything is asked or
        // deleted.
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
    // The range is fixed before the question and the same object goes to the deletion, so the time
    // spent in the dialogs does not move it.
    const admin::MeasurementRange range = admin::MeasurementRange::fromReportSettings(settings, now);
    QString question;
    if (range.all) {
        question = tr("Czy usunąć wszystkie dane pomiarowe dla wybranych kanałów?");
    } else {
        // The seconds are cut for display only: 2024-03-05 14:30:59 is shown as 2024-03-05 14:30,
        // while the deletion gets the full range.
        const auto shown = [](const QString &dbText) { return dbText.left(16); }; // "yyyy-MM-dd HH:mm"
        question = tr("Czy usunąć dane pomiarowe") + QLatin1Char('\n') + tr("dla wybranych kanałów") + QLatin1Char('\n')
                   + tr("oraz dla zakresu czasu") + QStringLiteral(":\n")
                   + /*: Start of the range of measurements to delete: "from [date]" */ tr("od")
                   + QLatin1Char(' ')
                   //: End of the range of measurements to delete: "to [date]"
                   + shown(range.from) + QLatin1Char('\n') + tr("do") + QLatin1Char(' ') + shown(range.to)
                   + QLatin1Char('?');
    }
    if (!YesNoQuestion::ask(m_main, tr("Potwierdź usunięcie danych pomiarowych dla wybranych kanałów"), question))
        return;
    std::optional<QString> reason;
    if (!ReasonDialog::ask(m_main, &reason))
        return;
    const QString path = db.path();
    // The worker reads channels, range and reason by reference; they must stay unchanged until the
    // run has ended.
    admin::DeletionResult result;
    runOnWorker([&] {
        Database worker;
        if (worker.OpenBase(path)) {
            admin::DeviceDeletion deletion(worker);
            deletion.setReason(reason);
            result = deletion.deleteMeasurements(channels, range);
        } else
            result = admin::DeletionResult{false, tr("Brak bazy")};
    });
    if (!result.ok)
        ModalDialogs::critical(m_main, QStringLiteral("Kelvara"),
                               tr("Błąd usuwania") + QLatin1Char(' ') + result.error);
}
