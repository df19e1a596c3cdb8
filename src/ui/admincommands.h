#pragma once
#include "core/admin/accessrestrictions.h"

#include <QList>
#include <QObject>

class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;
class TfMain;

// The main window's maintenance commands: editing and deleting devices, deleting measurements,
// choosing, backing up and compacting the database file, and the access restrictions that
// switch these (and the import and the LAN download) off behind a password.
class AdminCommands : public QObject
{
    Q_OBJECT
public:
    explicit AdminCommands(TfMain *main);

    // Adds the groups "Urządzenia", "Baza danych" and "Ograniczenia dostępu" to the options
    // page and the tool buttons to their pages, and reads the restrictions (start-up).
    void build();

    // Edit and delete walk the ticked nodes (from the buttons) or the selected node only
    // (from the tree's menu).
    void EdytujPunktExecute(bool selectedOnly);
    void UsunPunktExecute(bool selectedOnly);
    void DeleteAllDevice();
    void btnUsunPomiaryClick();
    void WybierzBazeExecute();
    void KopiaZapasowaExecute();
    void KompaktujExecute();
    void WlaczOgraniczeniaExecute();
    void ZmienHasloExecute();

    bool locked() const { return m_locked; }
    QCheckBox *restrictionBox(admin::Restriction r) const { return m_boxes[int(r)]; }
    QPushButton *lockButton() const { return m_lock; }
    QPushButton *passwordButton() const { return m_password; }
    // The controls a restriction switches off (the LAN window adds its own while open).
    QList<QObject *> controlsOf(admin::Restriction r) const { return m_controls[int(r)]; }
    void addControl(admin::Restriction r, QObject *control);
    // While the scheduled download runs, the import, the LAN download and the device and
    // database commands are off as well: they would write beside a pass, or talk to its loggers.
    void setScheduleRunning(bool running);
    bool scheduleRunning() const { return m_scheduleRunning; }

private:
    QGroupBox *buildDevicesGroup();
    QGroupBox *buildDatabaseGroup();
    QGroupBox *buildRestrictionsGroup();
    void readRestrictions();
    void applyRestriction(admin::Restriction r);
    void restrictionClicked(admin::Restriction r);
    // True (after saying why) when r is on now, or the per-user store cannot be read.
    bool refused(admin::Restriction r);
    void reloadTree();

    TfMain *m_main;
    QCheckBox *m_boxes[4] = {};
    QList<QObject *> m_controls[4];
    QPushButton *m_lock = nullptr;
    QPushButton *m_password = nullptr;
    bool m_locked = true;
    bool m_scheduleRunning = false;
};
