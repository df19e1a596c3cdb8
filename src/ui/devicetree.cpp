/*
 * Fills a tree of one root, its devices and their channels from database rows, and keeps the ticks
 * in step with the stored report flags. LoadTree() takes the channels' ticks from the rows and
 * derives those of the parents. A tick by the user goes through onItemChanged() to the nodes below
 * and above, and storeTicks() then writes it. m_updating marks changes made by the code itself, so
 * that they are neither spread nor stored.
 */
#include "ui/devicetree.h"

#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/db/devicetreequery.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <stdexcept>

DeviceTree::DeviceTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(22, 22));
    m_programFolder = AppContext::instance().folders.programFolder;

    m_menu = new QMenu(this);
    m_actEdit = m_menu->addAction(tr("Edytuj dane"));
    m_actEdit->setObjectName(QStringLiteral("Edytujdane1"));
    m_actDelete = m_menu->addAction(tr("Usuń urządzenie"));
    m_actDelete->setObjectName(QStringLiteral("Usuurzdzenie1"));
    m_actDeleteAll = m_menu->addAction(tr("Usuń wszystkie urządzenia"));
    m_menu->addSeparator();
    m_actSchedule = m_menu->addAction(tr("Dodaj do pobierania cyklicznego"));
    // The menu works on the current item, which contextMenuEvent() sets before it opens the menu.
    connect(m_actSchedule, &QAction::triggered, this, [this] {
        if (auto id = deviceIdOf(currentItem()))
            Q_EMIT addToScheduleRequested(*id);
    });

    connect(this, &QTreeWidget::itemChanged, this, &DeviceTree::onItemChanged);
}

// A null item, as when nothing is current, counts as the root.
DeviceTree::NodeKind DeviceTree::kind(const QTreeWidgetItem *item)
{
    return item ? NodeKind(item->data(0, KindRole).toInt()) : RootNode;
}

// A channel node gives the id of its device, because LoadTree() stores that id on both kinds of
// node.
std::optional<qint64> DeviceTree::deviceIdOf(const QTreeWidgetItem *item)
{
    if (!item || kind(item) == RootNode)
        return std::nullopt;
    return item->data(0, DeviceIdRole).toLongLong();
}

// The name Freezer, type T1 and id 7 give "Freezer T1 ID=7".
QString DeviceTree::deviceText(const QString &name, const QString &type, qint64 deviceId)
{
    return name + QLatin1Char(' ') + type + QStringLiteral(" ID=") + QString::number(deviceId);
}

// Channel 3 named Door with the unit V gives "3. Door [V]"; without a unit it is "3. Door".
QString DeviceTree::channelText(qint64 channel, const QString &name, const QString &unit)
{
    QString t = QString::number(channel) + QStringLiteral(". ") + name;
    if (!unit.isEmpty())
        t += QStringLiteral(" [") + unit + QLatin1Char(']');
    return t;
}

// The colour has red in its lowest byte and blue in its third: 0x0000ff is pure red, and 0xff8000
// gives red 0, green 128, blue 255. The drawing goes into a converted copy, so one template serves
// all channels.
QImage DeviceTree::colourSquare(const QImage &rectTemplate, qint64 windowsColour)
{
    QImage img = rectTemplate.convertToFormat(QImage::Format_ARGB32);
    const QColor colour(int(windowsColour & 0xff), int((windowsColour >> 8) & 0xff), int((windowsColour >> 16) & 0xff));
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(colour);
    // Corners (4, 2) and (18, 20), right and bottom exclusive: the outline covers columns 4 to
    // 17 and rows 2 to 19.
    p.drawRect(QRect(4, 2, 13, 17));
    return img;
}

// The item is in the tree from its creation on, so the settings made here raise itemChanged; the
// caller must have m_updating set.
QTreeWidgetItem *DeviceTree::newNode(QTreeWidgetItem *parent, const QString &text, NodeKind k)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, KindRole, int(k));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// Files the icons by lower-case base name, so that a device type finds its icon whatever its
// letter case. Both stores are emptied first, so an icon whose file has been removed does not
// survive a reload.
void DeviceTree::loadIcons()
{
    m_typeIcons.clear();
    m_genericIcon = QIcon();
    const QDir dir(m_programFolder + QStringLiteral("icons"));
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QFileInfo &fi : files) {
        const QIcon icon(fi.absoluteFilePath());
        // Only the last suffix is cut, so a type with a dot in it keeps it: X1.5.png gives X1.5.
        const QString name = fi.completeBaseName();
        if (name.compare(QLatin1String(GenericIconName), Qt::CaseInsensitive) == 0)
            m_genericIcon = icon;
        else
            m_typeIcons.insert(name.toLower(), icon);
    }
}

QIcon DeviceTree::deviceIcon(const QString &type) const
{
    // An unknown type gets the generic icon, which is empty when the folder has no file for it.
    return m_typeIcons.value(type.toLower(), m_genericIcon);
}

// Rebuilds everything, so item pointers kept from before are invalid afterwards. Returns false,
// with the reason in m_lastError, when no database is open, the rows cannot be read or the
// template image does not load. treeLoaded() is emitted in either case.
bool DeviceTree::LoadTree()
{
    m_updating = true;
    clear();
    QTreeWidgetItem *root = newNode(nullptr, tr("Lista urządzeń"), RootNode);
    m_lastError.clear();
    bool ok = true;
    try {
        if (!m_db || !m_db->isOpen())
            throw std::runtime_error("no database is open");
        const std::vector<DeviceTreeQuery::Row> rows = DeviceTreeQuery::read(m_db->connection());

        const QString rectPath = m_programFolder + QStringLiteral("rect.png");
        QImage rect;
        if (!rect.load(rectPath))
            throw std::runtime_error("cannot read the template image "
                                     + QDir::toNativeSeparators(rectPath).toStdString());
        loadIcons();

        QTreeWidgetItem *device = nullptr;
        for (size_t i = 0; i < rows.size(); ++i) {
            const DeviceTreeQuery::Row &r = rows[i];
            // Rows of one device must stand next to each other: the ids 7, 7, 9 give two device
            // nodes, the first with two channels. The first row opens a device in any case, so
            // device is set before a channel is hung below it.
            if (i == 0 || r.deviceId != rows[i - 1].deviceId) {
                device = newNode(root, deviceText(r.deviceName, r.type, r.deviceId), DeviceNode);
                device->setData(0, DeviceIdRole, r.deviceId);
                device->setIcon(0, deviceIcon(r.type));
            }
            QTreeWidgetItem *ch = newNode(device, channelText(r.channel, r.channelName, r.unit), ChannelNode);
            ch->setData(0, RowidRole, r.rowid);
            ch->setData(0, DeviceIdRole, r.deviceId);
            ch->setIcon(0, QIcon(QPixmap::fromImage(colourSquare(rect, r.color))));
            ch->setCheckState(0, r.report ? Qt::Checked : Qt::Unchecked);
        }
        // A device whose channels are all ticked shows ticked, and so does the root.
        for (int d = 0; d < root->childCount(); ++d)
            root->child(d)->setCheckState(0, childrenState(root->child(d)));
        // Without devices the root stays unticked, whereas childrenState() would call an empty
        // node ticked.
        if (root->childCount())
            root->setCheckState(0, childrenState(root));
    } catch (const std::exception &e) {
        // Only the root stays; say why, so that a broken installation can be diagnosed.
        m_lastError = QString::fromUtf8(e.what());
        qWarning("Device tree not filled: %s", e.what());
        // takeChildren() only detaches the nodes and passes their ownership here, so they are
        // deleted one by one.
        for (QTreeWidgetItem *c : root->takeChildren())
            delete c;
        ok = false;
    }
    expandAll();
    m_updating = false;
    Q_EMIT treeLoaded();
    return ok;
}

// There is no partly ticked state: one unticked child makes the parent unticked. A node without
// children counts as ticked.
Qt::CheckState DeviceTree::childrenState(const QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->checkState(0) != Qt::Checked)
            return Qt::Unchecked;
    return Qt::Checked;
}

void DeviceTree::setSubtree(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, state);
        setSubtree(item->child(i), state);
    }
}

// Goes from the nearest parent upwards, since each level is worked out from the one below it,
// which has to be right first.
void DeviceTree::updateAncestors(QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setCheckState(0, childrenState(p));
}

// Spreads a tick in both directions. With channels 1 and 2 of a device ticked, unticking channel 2
// unticks the device and the root but leaves channel 1 alone; only channel 2 is then written.
void DeviceTree::onItemChanged(QTreeWidgetItem *item, int column)
{
    if (m_updating || column != 0)
        return;
    m_updating = true;
    const Qt::CheckState state = item->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    setSubtree(item, state);
    updateAncestors(item);
    m_updating = false;
    // Comes after the spreading, because for a device storeTicks() reads the new ticks from its
    // channel nodes.
    storeTicks(item);
}

void DeviceTree::storeTicks(QTreeWidgetItem *item)
{
    if (!m_db || !m_db->isOpen())
        return; // no database: the tree holds the root only and there is nothing to store
    try {
        db::Connection &db = m_db->connection();
        const bool ticked = item->checkState(0) == Qt::Checked;
        // The ticks of devices are not stored themselves: a device writes those of its channels,
        // and the root sets all flags in one call.
        switch (kind(item)) {
        case RootNode:
            DeviceTreeQuery::setAllReports(db, ticked);
            break;
        case ChannelNode:
            DeviceTreeQuery::setChannelReport(db, item->data(0, RowidRole).toLongLong(), ticked);
            break;
        case DeviceNode:
            for (int i = 0; i < item->childCount(); ++i) {
                const QTreeWidgetItem *ch = item->child(i);
                const qint64 rowid = ch->data(0, RowidRole).toLongLong();
                // A channel that has gone from the database since the tree was filled is skipped.
                if (DeviceTreeQuery::channelExists(db, rowid))
                    DeviceTreeQuery::setChannelReport(db, rowid, ch->checkState(0) == Qt::Checked);
            }
            break;
        }
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        if (m_messages)
            m_messages->showError(tr("Błąd"), text);
        else
            qWarning("Tick not stored: %s", e.what());
        // Show what the database holds again. Not from inside the item's change signal: the
        // filling deletes the item that is being changed.
        QTimer::singleShot(0, this, [this] { LoadTree(); });
    }
}

void DeviceTree::contextMenuEvent(QContextMenuEvent *event)
{
    // A click on empty space leaves the current item as it was, and the menu then applies to that
    // one.
    if (QTreeWidgetItem *item = itemAt(viewport()->mapFromGlobal(event->globalPos())))
        setCurrentItem(item);
    // Off for the root or with no current item, as neither has a device id to put in the schedule.
    m_actSchedule->setEnabled(deviceIdOf(currentItem()).has_value());
    m_menu->popup(event->globalPos());
}
