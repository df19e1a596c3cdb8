// The priority a copy runs at: raised when the system allows it, and always put back.
#include "core/lan/downloadjob.h"
#include "platform/processpriority.h"
#include "support/fasttimings.h"
#include "support/loggersimprocess.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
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

    // Every copy goes through the download job (the window's, "lan copy", the scheduled pass):
    // the job itself raises the priority for the transfer and puts it back for the split and
    // the imports. The priority is read on this thread, the one the job runs on.
    void theDownloadJobRaisesItForTheTransferOnly()
    {
#ifdef Q_OS_WIN
        QSKIP("the priority class is not read here");
#else
        const int before = getpriority(PRIO_PROCESS, 0);
        if (ProcessPriority::raise() != ProcessPriority::Result::Changed)
            QSKIP("this system does not let the tests raise their priority");
        QCOMPARE(ProcessPriority::restore(), ProcessPriority::Result::Changed);

        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("logger"));
        const QString archive = dir.filePath(QStringLiteral("archive"));
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(archive));
        QFile file(source + QStringLiteral("/a.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("100;aaaa\r\n").repeated(2000));
        file.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", source, "--chunk", "1400"}));

        lan::ProtocolEngine engine;
        engine.setLocalPort(0);
        engine.setTimings(fastTimings());
        lan::DownloadJob job(engine, app::JobContext{});
        QList<int> whileCopying;
        int whileChecking = before - 100;
        QObject::connect(&engine, &lan::ProtocolEngine::dataReceived,
                         [&] { whileCopying << getpriority(PRIO_PROCESS, 0); });
        QObject::connect(&job, &lan::DownloadJob::phaseChanged, [&](lan::DownloadJob::Phase p) {
            if (p == lan::DownloadJob::Phase::Checking)
                whileChecking = getpriority(PRIO_PROCESS, 0);
        });
        QSignalSpy failed(&job, &lan::DownloadJob::priorityChangeFailed);
        QSignalSpy finished(&job, &lan::DownloadJob::finished);
        lan::DownloadRequest request;
        request.address = QStringLiteral("127.0.0.1");
        request.portText = sim.portText();
        request.archiveFolder = archive;
        job.start(request);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

        QCOMPARE(job.result().outcome, lan::DownloadJob::Outcome::Done);
        QVERIFY(!whileCopying.isEmpty());
        for (int nice : std::as_const(whileCopying))
            QVERIFY2(nice < before,
                     qPrintable(QStringLiteral("nice %1 during the copy, %2 before").arg(nice).arg(before)));
        QCOMPARE(whileChecking, before);
        QCOMPARE(getpriority(PRIO_PROCESS, 0), before);
        QCOMPARE(failed.count(), 0);
#endif
    }
};

QTEST_MAIN(TestDownloadPriority)
#include "tst_downloadpriority.moc"
