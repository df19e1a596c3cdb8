// SIGINT and SIGTERM turned into a Qt signal while a StopSignals lives, and given back their
// default action when it goes.
#include "platform/stopsignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

class TestStopSignals : public QObject
{
    Q_OBJECT

    static bool hasDefaultAction(int sig)
    {
        struct sigaction current = {};
        return ::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
    }

private Q_SLOTS:
    void eachSignalArrivesThroughTheEventLoop_data()
    {
        QTest::addColumn<int>("sig");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }

    void eachSignalArrivesThroughTheEventLoop()
    {
        QFETCH(int, sig);
        {
            StopSignals stop;
            QSignalSpy received(&stop, &StopSignals::received);
            QVERIFY(!hasDefaultAction(sig));
            // The process would end here if the handler were not in place.
            QCOMPARE(std::raise(sig), 0);
            QCOMPARE(received.count(), 0); // never from inside the handler
            QVERIFY(received.wait(5000));
            QCOMPARE(std::raise(sig), 0);
            QVERIFY(received.wait(5000));
            QCOMPARE(received.count(), 2);
        }
        QVERIFY(hasDefaultAction(sig));
    }
};

QTEST_MAIN(TestStopSignals)
#include "tst_stopsignals.moc"
