/*
 * Turns each alarm change into one asynchronous Notify call on D-Bus and reports the outcome by
 * signal. The list form of notify() hands the changes one by one to the single form, which builds
 * the message from summary() and body(). m_failureLogged holds back repeated warnings: the first
 * failure sets it and the next delivery clears it, while failed() is emitted each time.
 */
#include "ui/desktopnotifier.h"

#include "core/alarms/alarmtext.h"
#include "core/app/formats.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QVariantMap>

DesktopNotifier::DesktopNotifier(QObject *parent) : DesktopNotifier(QDBusConnection::sessionBus(), parent)
{}

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{}

QString DesktopNotifier::summary(const alarms::Change &change)
{
    // The words of the change's line, with only the logger: the body says the rest.
    return (change.type == alarms::Change::Raised ? tr("Alarm: %1") : tr("Koniec alarmu: %1"))
        .arg(alarms::AlarmText::deviceText(change.alarm));
}

QString DesktopNotifier::body(const alarms::Change &change)
{
    return alarms::AlarmText::describe(change.alarm, Formats::decimalMark());
}

void DesktopNotifier::notify(const QList<alarms::Change> &changes)
{
    for (const alarms::Change &c : changes)
        notify(c);
}

void DesktopNotifier::notify(const alarms::Change &change)
{
    // Without a bus failed() is emitted before notify() returns; the outcome of a call that was
    // sent arrives later, through the event loop.
    if (!m_bus.isConnected()) {
        if (!m_failureLogged)
            qWarning().noquote() << tr("Powiadomienia na pulpicie niedostępne: brak magistrali sesji D-Bus");
        m_failureLogged = true;
        Q_EMIT failed(QStringLiteral("no session bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                       QLatin1String(Service), QStringLiteral("Notify"));
    const Urgency urgency = change.type == alarms::Change::Raised ? Critical : Normal;
    QVariantMap hints;
    // The service expects the urgency as a byte, and a plain enum or int would travel with another
    // D-Bus type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(urgency)));
    hints.insert(QStringLiteral("category"), QStringLiteral("device"));
    // The 0 asks for a new notice instead of replacing an earlier one, and the -1 leaves the
    // display time to the service.
    call << QStringLiteral("Kelvara") << uint(0) << QStringLiteral("dialog-warning") << summary(change) << body(change)
         << QStringList() << hints << int(-1);
    // The watcher is a child of this object, so an answer that comes after the notifier is gone
    // reaches nobody.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            // A desktop without the service stays quiet after the first line.
            if (!m_failureLogged)
                qWarning().noquote() << tr("Powiadomienia na pulpicie niedostępne:") << reply.error().message();
            m_failureLogged = true;
            Q_EMIT failed(reply.error().message());
            return;
        }
        m_failureLogged = false;
        Q_EMIT delivered(reply.value());
    });
}
