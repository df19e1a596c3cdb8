// A scheduled pass over N simulated loggers (kelvara-sim serve on loopback, 1 MB of files each,
// both families) beside the same N download jobs run bare, one after another; then the resident
// size after the first and the last of P passes. The loggers answer every delete with
// "fileabsent" and keep their files, so every pass copies the same bytes.
//
// Then the same passes with the alarm step: a database file holds the loggers' channels, each
// with limits, and before each pass's evaluation as many new values per channel as a logger's
// megabyte holds records are written (not timed: that is the import's work), some of them
// outside the limits. The passes here import nothing, so the alarm step's share is measured
// against a pass smaller than a real one.
//
//   bench_schedule [loggers=20] [passes=50] [alarm passes=3]
#include "benchfiles.h"
#include "core/alarms/alarmservice.h"
#include "core/alarms/alarmstore.h"
#include "core/app/formats.h"
#include "core/db/database.h"
#include "core/lan/scheduler.h"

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
#include <unistd.h>
#include <vector>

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
        args << "--family"
             << "perfile"
             << "--password"
             << "off";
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

// The loggers' channels with limits on every one, and the values each pass brings.
struct AlarmData
{
    Database db;
    QList<qint64> pids;
    int pass = 0;
    qint64 recordsPerPass = 0;
    double stepSecs = 0; // the alarm steps themselves

    bool open(const QString &path, int loggers, qint64 records)
    {
        recordsPerPass = records;
        if (!db.OpenBase(path))
            return false;
        db::Connection &c = db.connection();
        db::Transaction t(c);
        for (int i = 0; i < loggers; ++i) {
            c.exec(QStringLiteral("INSERT INTO devices (deviceID, type, name) VALUES (%1, 'TQ152', 'logger %2')")
                       .arg(1000 + i * 10)
                       .arg(i));
            for (int ch = 1; ch <= 2; ++ch)
                c.exec(QStringLiteral("INSERT INTO channels (devid, channel, name) VALUES (%1, %2, 'ch%2')")
                           .arg(1000 + i * 10)
                           .arg(ch));
        }
        t.commit();
        db::Statement q(c, "SELECT rowid FROM channels");
        while (q.executeStep())
            pids << q.getColumn(0).getInt64();
        alarms::AlarmStore store(c);
        for (qint64 pid : pids)
            store.setLimits({pid, 2.0, 8.0, 10});
        return true;
    }
    // One value a minute per channel, mostly inside; every 1000th minute a 15-minute excursion.
    void addPassValues()
    {
        const QDateTime base(QDate(2024, 1, 1), QTime(0, 0));
        db::Connection &c = db.connection();
        db::Transaction t(c);
        db::Statement insert(c, "INSERT INTO meas (pid, date, value) VALUES (?, ?, ?)");
        for (qint64 pid : std::as_const(pids))
            for (qint64 r = 0; r < recordsPerPass; ++r) {
                const qint64 minute = pass * recordsPerPass + r;
                insert.reset();
                insert.bind(1, pid);
                insert.bind(2, Formats::formatDateTime(base.addSecs(minute * 60)));
                insert.bind(3, minute % 1000 < 15 ? 9.5 : 5.0);
                insert.exec();
            }
        t.commit();
        ++pass;
    }
};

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

    auto schedulerRun = [&](int gapMs, int count, long *firstRss, long *lastRss, AlarmData *alarms = nullptr,
                            double *untimed = nullptr) {
        lan::SchedulerSettings s;
        s.storageFolder = storage;
        s.localPort = 0;
        s.timings = timings();
        s.taskGapMs = gapMs;
        s.intervalMs = 0;
        lan::Scheduler scheduler(context, s);
        app::JobContext alarmContext = context;
        alarmContext.db = alarms ? &alarms->db : nullptr;
        alarms::AlarmService service(alarmContext, QLatin1Char('.'));
        if (alarms)
            scheduler.setAlarmStep([&](const lan::Scheduler::PassResult &pass, const lan::Scheduler::LogLine &log) {
                QElapsedTimer t;
                t.start();
                alarms->addPassValues();
                *untimed += t.nsecsElapsed() / 1e9;
                t.restart();
                service.afterPass(pass, log);
                alarms->stepSecs += t.nsecsElapsed() / 1e9;
            });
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

    // With and without the alarm step, alternately, so that the machine's drift hits both alike:
    // as many values per channel as the copied bytes hold records, and an hour of a logger that
    // records every minute.
    const int alarmPasses = argc > 3 ? atoi(argv[3]) : 3;
    struct AlarmFigures
    {
        qint64 records = 0;
        double plain = 0, withAlarms = 0;
        qint64 alarms = 0;
        double step = 0;
    };
    QList<AlarmFigures> figures;
    for (const qint64 records : {kBytesPerLogger / 40, qint64(60)}) {
        AlarmData alarms;
        if (!alarms.open(dir.filePath(QStringLiteral("alarms%1.sqlite").arg(records)), loggers, records)) {
            std::fprintf(stderr, "cannot open the alarm database\n");
            return 1;
        }
        alarms.addPassValues(); // the history before the first judged pass
        AlarmFigures f;
        f.records = records;
        double untimed = 0;
        for (int i = 0; i < alarmPasses; ++i) {
            f.plain += schedulerRun(0, 1, nullptr, nullptr);
            f.withAlarms += schedulerRun(0, 1, nullptr, nullptr, &alarms, &untimed);
        }
        f.withAlarms -= untimed;
        f.alarms = alarms::AlarmStore(alarms.db.connection()).list().size();
        f.step = alarms.stepSecs;
        figures << f;
    }

    std::printf("loggers %d, %.1f MB copied per pass\n", loggers, copied / 1048576.0);
    std::printf("bare download jobs, one after another: %.2f s\n", bare);
    std::printf("scheduled pass, no wait between tasks: %.2f s (%.2fx)\n", noGap, noGap / bare);
    std::printf("scheduled pass, 100 ms wait before each task: %.2f s (%.2fx)\n", withGap, withGap / bare);
    std::printf("%d passes in %.1f s; resident size after pass 1: %ld kB, after pass %d: %ld kB\n", passes, many, first,
                passes, last);
    for (const AlarmFigures &f : std::as_const(figures))
        std::printf("alarm step, %d channels with limits, %lld new values per channel and pass (%lld alarms in "
                    "all): pass %.3f s, with the alarm step %.3f s, ratio %.3f; the step alone %.3f s, "
                    "pass + step / pass %.3f\n",
                    loggers * 2, static_cast<long long>(f.records), static_cast<long long>(f.alarms),
                    f.plain / alarmPasses, f.withAlarms / alarmPasses, f.withAlarms / f.plain, f.step / alarmPasses,
                    (f.plain + f.step) / f.plain);
    for (Sim &sim : sims) {
        sim.proc->kill();
        sim.proc->waitForFinished(5000);
    }
    return 0;
}
