#pragma once
#include <QIcon>
#include <QImage>
#include <QString>
#include <QTreeWidget>

#include <optional>

class Database;
class DatabaseMessages;
class QAction;
class QMenu;

// The device tree at the left of the main window: the root "Lista urządzeń", one node per
// logger and below it one node per channel. A channel's tick is its "report" flag: ticking
// stores the flag at once. Ticks propagate down to every node below, and up: a node is ticked
// exactly when all its children are.
class DeviceTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum NodeKind { RootNode = 1, DeviceNode = 2, ChannelNode = 3 };
    // Item data roles (column 0).
    static constexpr int KindRole = Qt::UserRole + 1;
    static constexpr int RowidRole = Qt::UserRole;        // channel nodes: the channel's rowid
    static constexpr int DeviceIdRole = Qt::UserRole + 2; // device and channel nodes
    // The icon file (without ".png") of devices whose type has no icon of its own.
    static constexpr const char *GenericIconName = "device";

    explicit DeviceTree(QWidget *parent = nullptr);

    void setDatabase(Database *db) { m_db = db; }
    // Where "rect.png" and the folder "icons" are (default: the program folder).
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // Where database errors of a tick change are shown; without one they go to standard error.
    void setMessages(DatabaseMessages *messages) { m_messages = messages; }

    // Fills the tree from the database. Returns false when it failed (the tree then holds the
    // root only); lastError() tells why, and standard error has it too.
    bool LoadTree();
    QString lastError() const { return m_lastError; }

    QTreeWidgetItem *rootNode() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    static NodeKind kind(const QTreeWidgetItem *item);
    // The logger's identification number of a device node or of a channel node's device.
    static std::optional<qint64> deviceIdOf(const QTreeWidgetItem *item);

    // The context menu's items; their actions are connected by the windows that own them.
    QAction *editAction() const { return m_actEdit; }
    QAction *deleteDeviceAction() const { return m_actDelete; }
    QAction *deleteAllAction() const { return m_actDeleteAll; }
    QAction *addToScheduleAction() const { return m_actSchedule; }
    QMenu *contextMenu() const { return m_menu; }

    static QString deviceText(const QString &name, const QString &type, qint64 deviceId);
    static QString channelText(qint64 channel, const QString &name, const QString &unit);
    // A copy of the template with the rectangle (4, 2)-(18, 20) filled with the colour
    // (red + 256 * green + 65536 * blue) and outlined in black.
    static QImage colourSquare(const QImage &rectTemplate, qint64 windowsColour);

Q_SIGNALS:
    // After every filling, successful or not.
    void treeLoaded();
    // "Dodaj do pobierania cyklicznego" on a node that belongs to a device.
    void addToScheduleRequested(qint64 deviceId);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void onItemChanged(QTreeWidgetItem *item, int column);
    void setSubtree(QTreeWidgetItem *item, Qt::CheckState state);
    void updateAncestors(QTreeWidgetItem *item);
    static Qt::CheckState childrenState(const QTreeWidgetItem *item);
    void storeTicks(QTreeWidgetItem *item);
    void loadIcons();
    QIcon deviceIcon(const QString &type) const;
    QTreeWidgetItem *newNode(QTreeWidgetItem *parent, const QString &text, NodeKind k);

    Database *m_db = nullptr;
    DatabaseMessages *m_messages = nullptr;
    QString m_programFolder;
    QString m_lastError;
    bool m_updating = false;
    QIcon m_genericIcon;
    QHash<QString, QIcon> m_typeIcons; // lower-case type -> icon

    QMenu *m_menu;
    QAction *m_actEdit;
    QAction *m_actDelete;
    QAction *m_actDeleteAll;
    QAction *m_actSchedule;
};
