/*
 * Shows the tasks of a ScheduleTable in a grid and lets the user tick or remove them and choose a
 * common interval. Each showEvent loads the interval and the tasks afresh. Ticks and removals go
 * to the table at once, found by the task's name and not by its row, while the interval goes to
 * the configuration in BtnOkClick.
 */
#include "ui/tftimetable.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "ui/accessnames.h"
#include "ui/settingsbinding.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels and the texts built in GetTimetable. ColumnCount stays
// last, so that it equals the number of columns, 5.
enum Column { RowNumber, Name, Address, Port, Ticked, ColumnCount };
}

TfTimetable::TfTimetable(const QString &dataFolder, TinifilePlus &config, QWidget *parent)
    : QDialog(parent), m_table(dataFolder), m_config(config)
{
    setObjectName(QStringLiteral("TfTimetable"));
    setWindowTitle(tr("Harmonogram pobierania"));
    auto *layout = new QVBoxLayout(this);

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setObjectName(QStringLiteral("grd"));
    m_grid->setAccessibleName(tr("Zadania pobierania"));
    m_grid->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move in it
    //: Column: ordinal number
    m_grid->setHorizontalHeaderLabels({tr("Lp."), tr("Nazwa"), tr("Adres IP/ NETBIOS"), tr("Port"), tr("Pobieraj")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(Address, QHeaderView::Stretch);
    // The tick says whether the pass downloads the task: its column is as wide as its title.
    m_grid->horizontalHeader()->setSectionResizeMode(Ticked, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(RowNumber, QHeaderView::ResizeToContents);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *remove = new QAction(tr("Usuń"), this);
    remove->setObjectName(QStringLiteral("Usu1"));
    connect(remove, &QAction::triggered, this, [this] { removeRow(m_grid->currentRow()); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint &pos) {
        // Below the last row rowAt gives -1, and no menu opens. The position is relative to the
        // viewport, which is why the viewport maps it to the screen.
        if (m_grid->rowAt(pos.y()) < 0)
            return;
        QMenu menu(this);
        menu.addAction(remove);
        menu.exec(m_grid->viewport()->mapToGlobal(pos));
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged also fires when the program sets an item; without the m_filling test,
        // loading the grid would write every tick back to the schedule.
        if (m_filling || item->column() != Ticked)
            return;
        const QString name = m_grid->item(item->row(), Name)->text();
        const bool on = item->checkState() == Qt::Checked;
        SettingsBinding::guardedWrite(this, [&] { m_table.setTicked(name, on); });
    });
    layout->addWidget(m_grid, 1);

    auto *form = new QFormLayout;
    m_interval = new QComboBox(this);
    m_interval->setObjectName(QStringLiteral("CmbTime"));
    // The setting stores the position in this list, not the text, so a changed order of items
    // would give stored values another meaning.
    m_interval->addItems(lan::ScheduleTable::intervalItems());
    form->addRow(tr("&Interwał pobierania"), m_interval);
    AccessNames::name(m_interval, tr("Interwał pobierania"));
    layout->addLayout(form);

    auto *ok = new QPushButton(tr("&Zamknij"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    connect(ok, &QPushButton::clicked, this, &TfTimetable::BtnOkClick);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(560, 360);
}

void TfTimetable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An index outside the list selects no item.
    m_interval->setCurrentIndex(m_config.read(Keys::pobieranie));
    GetTimetable();
}

void TfTimetable::GetTimetable()
{
    m_filling = true;
    const QList<lan::ScheduledTask> tasks = m_table.tasks();
    m_grid->setRowCount(int(tasks.size()));
    for (int i = 0; i < tasks.size(); ++i) {
        const lan::ScheduledTask &t = tasks.at(i);
        const QStringList texts{QString::number(i + 1), t.name, m_table.connectionAddress(t.name), t.portText};
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts.at(c));
            // No editable flag: the texts are for reading, and the name must stay as stored
            // because it is the key for ticking and removing.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(i, c, item);
        }
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(t.ticked ? Qt::Checked : Qt::Unchecked);
        m_grid->setItem(i, Ticked, tick);
    }
    m_filling = false;
}

void TfTimetable::removeRow(int row)
{
    // The menu action passes currentRow(), which is -1 when no row is current.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const QString name = m_grid->item(row, Name)->text();
    SettingsBinding::guardedWrite(this, [&] { m_table.removeTask(name); });
    // Filling the grid again closes the gap in the numbering: with the second of three tasks gone,
    // the third becomes 2.
    GetTimetable();
}

void TfTimetable::BtnOkClick()
{
    // With no item selected the index is -1 and nothing is written, so a stored index outside the
    // list survives until the user picks an interval.
    if (m_interval->currentIndex() >= 0)
        SettingsBinding::guardedWrite(this, [&] { m_config.write(Keys::pobieranie, m_interval->currentIndex()); });
    accept();
}
