#pragma once
#include "core/alarms/alarm.h"

#include <QDBusConnection>
#include <QObject>

// The desktop's notice of each raised and cleared alarm while the window runs, through the
// freedesktop notification service (org.freedesktop.Notifications on the session bus). A raised
// alarm is critical, so that the desktop keeps it up until it is seen. The calls do not wait for
// the service: a desktop without one (a bare session, a server) costs one log line, nothing
// else.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *Service = "org.freedesktop.Notifications";
    static constexpr const char *Path = "/org/freedesktop/Notifications";
    // The urgency hint's values.
    enum Urgency : uchar { Low = 0, Normal = 1, Critical = 2 };

    explicit DesktopNotifier(QObject *parent = nullptr);
    // On another bus (the tests' private one).
    explicit DesktopNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    // One notice per change, in order.
    void notify(const QList<alarms::Change> &changes);
    void notify(const alarms::Change &change);

    // The notice's texts: the summary says raised or cleared and names the logger, the body is
    // the alarm's text.
    static QString summary(const alarms::Change &change);
    static QString body(const alarms::Change &change);

Q_SIGNALS:
    // The service took the notice (id: its number), or refused it / is not there (error).
    void delivered(uint id);
    void failed(const QString &error);

private:
    QDBusConnection m_bus;
    bool m_failureLogged = false;
};
