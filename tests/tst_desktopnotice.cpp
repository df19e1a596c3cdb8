// The desktop notice of raised and cleared alarms, against a notification service of the test's
// own on the private session bus that CTest starts for it (dbus-run-session), and on a bus where
// no such service runs.
#include "core/app/formats.h"
#include "ui/desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

namespace {

// What a freedesktop notification service receives.
struct Notice
{
    // Keeps four of the eight arguments that Notify takes. The replaced id, the icon, the action
    // list and the timeout go unchecked by these tests.
    QString app;
    QString summary;
    QString body;
    QVariantMap hints;
};

// The class info sets the D-Bus interface under which the slots are exported. Without it Qt would
// derive an interface name from the class, and a call addressed to org.freedesktop.Notifications
// would not find Notify.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QList<Notice> received;

public Q_SLOTS:
    // The parameter types form the D-Bus signature of the call, unnamed ones included, so dropping
    // or retyping one would stop the call from matching. The returned id is the list size after
    // appending, so 1 and then 2.
    uint Notify(const QString &app, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        received.append({app, summary, body, hints});
        return uint(received.size());
    }
};

// Start and raised differ (01:00 and 01:20), and so do end and cleared (01:40 and 01:45), so a
// notice that took the wrong one of a pair would fail the text comparisons.
alarms::Change change(alarms::Change::Type type)
{
    alarms::Alarm a;
    a.id = 7;
    a.kind = alarms::Kind::Limit;
    a.deviceId = 1001;
    a.deviceName = QStringLiteral("Chłodnia");
    a.channelName = QStringLiteral("Temp");
    a.side = QStringLiteral("upper");
    a.limit = 8;
    a.extreme = 9.5;
    a.start = QDateTime(QDate(2026, 12, 16), QTime(1, 0));
    a.raised = QDateTime(QDate(2026, 12, 16), QTime(1, 20));
    if (type == alarms::Change::Cleared) {
        a.end = QDateTime(QDate(2026, 12, 16), QTime(1, 40));
        a.cleared = QDateTime(QDate(2026, 12, 16), QTime(1, 45));
    }
    return {type, a};
}

} // namespace

class TestDesktopNotice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Never the user's desktop: CTest runs this program under dbus-run-session.
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run through ctest (dbus-run-session)");
        // The expected body says "9,5", so the mark is fixed here and does not depend on the
        // machine's locale.
        Formats::setDecimalMark(QLatin1Char(','));
    }

    void raisedAndClearedReachTheService()
    {
        // The service on a connection of its own, as another program on the bus would be.
        QDBusConnection serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake"));
        FakeNotifications fake;
        // Declared after the fake service, so it runs before that object is destroyed, and also
        // when a QVERIFY returns early. The other test needs the service name to be free again.
        const auto unregister = qScopeGuard([&] {
            serviceBus.unregisterService(QLatin1String(DesktopNotifier::Service));
            serviceBus.unregisterObject(QLatin1String(DesktopNotifier::Path));
            QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
        });
        // The object is exported before the name is claimed, so whoever sees the name on the bus
        // can already call it.
        QVERIFY(
            serviceBus.registerObject(QLatin1String(DesktopNotifier::Path), &fake, QDBusConnection::ExportAllSlots));
        QVERIFY(serviceBus.registerService(QLatin1String(DesktopNotifier::Service)));

        DesktopNotifier notifier;
        QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
        QSignalSpy failed(&notifier, &DesktopNotifier::failed);
        notifier.notify({change(alarms::Change::Raised), change(alarms::Change::Cleared)});
        // The wait processes events, which the fake needs because its slots run in this same
        // thread.
        QTRY_COMPARE(delivered.size(), 2);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(fake.received.size(), 2);

        const Notice &raised = fake.received[0];
        QCOMPARE(raised.app, QStringLiteral("Kelvara"));
        QCOMPARE(raised.summary, QStringLiteral("Alarm: Chłodnia (ID 1001)"));
        QCOMPARE(
            raised.body,
            QStringLiteral(
                "Chłodnia (ID 1001), kanał Temp: powyżej limitu 8, najwyższa wartość 9,5, od 2026-12-16 01:00:00"));
        // The hint is read as one byte, as the notification standard has it: 2 is critical, 1 is
        // normal. A missing hint would read as 0 and fail both checks.
        QCOMPARE(raised.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(2));

        const Notice &cleared = fake.received[1];
        QCOMPARE(cleared.summary, QStringLiteral("Koniec alarmu: Chłodnia (ID 1001)"));
        QVERIFY2(cleared.body.endsWith(QStringLiteral("do 2026-12-16 01:40:00")), qPrintable(cleared.body));
        QCOMPARE(cleared.hints.value(QStringLiteral("urgency")).value<uchar>(), uchar(1));
    }

    void noServiceCostsOneLogLine()
    {
        // The result below means something only while nobody owns the service name.
        QVERIFY(
            !QDBusConnection::sessionBus().interface()->isServiceRegistered(QLatin1String(DesktopNotifier::Service)));
        DesktopNotifier notifier;
        QSignalSpy failed(&notifier, &DesktopNotifier::failed);
        // Uses up one matching warning, and fails the test if none comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Powiadomienia na pulpicie niedostępne")));
        // The second failure would log a second line; that fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        notifier.notify(change(alarms::Change::Raised));
        notifier.notify(change(alarms::Change::Raised));
        // Both calls must still report their failure by signal, though one warning is allowed.
        QTRY_COMPARE(failed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotice)
#include "tst_desktopnotice.moc"
