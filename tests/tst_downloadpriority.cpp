// The priority a copy runs at: raised when the system allows it, and always put back.
#include "platform/processpriority.h"

#include <QtTest>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

class TestDownloadPriority : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void raisedWhileCopyingAndPutBackAfter()
    {
#ifdef Q_OS_WIN
        QSKIP("the priority class is not read here");
#else
        const int before = getpriority(PRIO_PROCESS, 0);
        const ProcessPriority::Result raised = ProcessPriority::raise();
        // Without the right to raise it the system refuses, and that is told apart from a fault.
        QVERIFY(raised != ProcessPriority::Result::Failed);
        if (raised == ProcessPriority::Result::Changed) {
            QVERIFY(getpriority(PRIO_PROCESS, 0) < before);
            QCOMPARE(ProcessPriority::raise(), ProcessPriority::Result::Changed); // still raised once
        } else {
            QCOMPARE(getpriority(PRIO_PROCESS, 0), before);
        }
        QCOMPARE(ProcessPriority::restore(), ProcessPriority::Result::Changed);
        QCOMPARE(getpriority(PRIO_PROCESS, 0), before);
        QCOMPARE(ProcessPriority::restore(), ProcessPriority::Result::Changed);
        QCOMPARE(getpriority(PRIO_PROCESS, 0), before);
#endif
    }
};

QTEST_MAIN(TestDownloadPriority)
#include "tst_downloadpriority.moc"
