#pragma once
#include "core/admin/accessrestrictions.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QPushButton;
class TfMain;

// The access restrictions of the main window: the group "Ograniczenia dostępu" with its boxes,
// the lock and the password, and the controls each restriction switches off behind the password
// (the device and database commands register theirs, the import and the LAN download are found
// on the window).
class RestrictionCommands : public QObject
{
    Q_OBJECT
public:
    explicit RestrictionCommands(TfMain *main);

    // Adds the group "Ograniczenia dostępu" to the options page and reads the restrictions
    // (start-up). Built after the other commands, so that the state read switches their
    // controls off too.
    void build();

    void WlaczOgraniczeniaExecute();
    void ZmienHasloExecute();

    // True (after saying why) when r is on now, or the per-user store cannot be read.
    bool refused(admin::Restriction r) const;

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
    void readRestrictions();
    void applyRestriction(admin::Restriction r);
    void restrictionClicked(admin::Restriction r);

    TfMain *m_main;
    QCheckBox *m_boxes[4] = {};
    QList<QObject *> m_controls[4];
    QPushButton *m_lock = nullptr;
    QPushButton *m_password = nullptr;
    bool m_locked = true;
    bool m_scheduleRunning = false;
};
