// A scheduled pass over N simulated loggers (kelvara-sim serve on loopback, 1 MB of files each,
// both families) beside the same N download jobs run bare, one after another; then the resident
// size after the first and the last of P passes. The loggers answer every delete with
// "fileabsent" and keep their files, so every pass copies the same bytes.
//
//   bench_schedule [loggers=20] [passes=50]
#include "core/lan/scheduler.h"

#include "benchfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

constexpr qint64 kBytesPerLogger = 1024 * 1024;
constexpr int kFilesPerLogger = 4;

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

struct Sim
{
    std::unique_ptr<QProcess> proc;
    quint16 port = 0;
};

bool startSim(Sim &sim, const QString &folder, bool perFile)
{
    sim.proc = std::make_unique<QProcess>();
    QStringList args{"serve", "--folder", folder, "--delete-reply", "fileabsent"};
    if (perFile)
        args << "--family" << "perfile" << "--password" << "off";
    sim.proc->start(QCoreApplication::applicationDirPath() + "/../bin/kelvara-sim", args);
    if (!sim.proc->waitForStarted(10000))
        return false;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (sim.port == 0 && t.elapsed() < 15000) {
        sim.proc->waitForReadyRead(100);
        out += sim.proc->readAllStandardOutput();
        const int at = int(out.indexOf("listening "));
        const int nl = int(out.indexOf('\n', at));
        if (at >= 0 && nl > at)
            sim.port = quint16(out.mid(at, nl - at).split(' ').value(2).toUInt());
    }
    return sim.port != 0;
}

lan::ProtocolTimings timings()
{
    return lan::ProtocolTimings::forReplyMs(2000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int loggers = argc > 1 ? atoi(argv[1]) : 20;
    const int passes = argc > 2 ? atoi(argv[2]) : 50;
    QTemporaryDir dir;
    const QString data = dir.filePath("data/"), storage = dir.filePath("storage");
    QDir().mkpath(data);
    QDir().mkpath(storage);

    std::vector<Sim> sims;
    sims.resize(size_t(loggers));
    QByteArray timetable, cfglan;
    for (int i = 0; i < loggers; ++i) {
        const QString folder = dir.filePath(QStringLiteral("logger%1").arg(i));
        const bool perFile = i % 2 == 1;
        if (!bench::writeLoggerFiles(folder, 1000 + i * 10, kFilesPerLogger, kBytesPerLogger / kFilesPerLogger)
            || !startSim(sims[size_t(i)], folder, perFile)) {
            std::fprintf(stderr, "cannot start logger %d\n", i);
            return 1;
        }
        const QByteArray name = "logger" + QByteArray::number(i);
        timetable += "[" + name + "]\nIP=127.0.0.1\nct=" + (perFile ? "TCP" : "UDP") + "\n";
        cfglan += "[" + name + "]\nState=1\nPort=" + QByteArray::number(sims[size_t(i)].port) + "\n";
    }
    {
        QFile t(data + "timetable.ini");
        t.open(QIODevice::WriteOnly);
        t.write(timetable);
        QFile c(data + "cfglan.ini");
        c.open(QIODevice::WriteOnly);
        c.write(cfglan);
    }
    app::JobContext context;
    context.folders.dataFolder = data;

    // The anchor: the same jobs, bare, one after another, on one engine.
    QElapsedTimer clock;
    qint64 copied = 0;
    {
        lan::ProtocolEngine engine;
        engine.setLocalPort(0);
        engine.setTimings(timings());
        clock.start();
        for (int i = 0; i < loggers; ++i) {
            lan::DownloadJob job(engine, context);
            QEventLoop loop;
            QObject::connect(&job, &lan::DownloadJob::finished, &loop, &QEventLoop::quit);
            lan::DownloadRequest request;
            request.address = "127.0.0.1";
            request.portText = QString::number(sims[size_t(i)].port);
            request.archiveFolder = storage;
            request.deleteAfter = true;
            job.start(request);
            loop.exec();
            for (const auto &f : job.result().files)
                copied += f.arrivedBytes;
        }
        engine.close();
    }
    const double bare = clock.nsecsElapsed() / 1e9;

    auto schedulerRun = [&](int gapMs, int count, long *firstRss, long *lastRss) {
        lan::SchedulerSettings s;
        s.storageFolder = storage;
        s.localPort = 0;
        s.timings = timings();
        s.taskGapMs = gapMs;
        s.intervalMs = 0;
        lan::Scheduler scheduler(context, s);
        QEventLoop loop;
        int done = 0;
        QObject::connect(&scheduler, &lan::Scheduler::passFinished, [&] {
            ++done;
            if (done == 1 && firstRss)
                *firstRss = residentKb();
            if (done == count) {
                if (lastRss)
                    *lastRss = residentKb();
                loop.quit();
            }
        });
        clock.restart();
        scheduler.start(count == 1);
        loop.exec();
        const double secs = clock.nsecsElapsed() / 1e9;
        scheduler.close();
        return secs;
    };
    const double noGap = schedulerRun(0, 1, nullptr, nullptr);
    const double withGap = schedulerRun(100, 1, nullptr, nullptr);
    long first = 0, last = 0;
    const double many = schedulerRun(0, passes, &first, &last);

    std::printf("loggers %d, %.1f MB copied per pass\n", loggers, copied / 1048576.0);
    std::printf("bare download jobs, one after another: %.2f s\n", bare);
    std::printf("scheduled pass, no wait between tasks: %.2f s (%.2fx)\n", noGap, noGap / bare);
    std::printf("scheduled pass, 100 ms wait before each task: %.2f s (%.2fx)\n", withGap, withGap / bare);
    std::printf("%d passes in %.1f s; resident size after pass 1: %ld kB, after pass %d: %ld kB\n", passes, many, first,
                passes, last);
    for (Sim &sim : sims) {
        sim.proc->kill();
        sim.proc->waitForFinished(5000);
    }
    return 0;
}
