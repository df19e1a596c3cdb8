// Copying 20 MB from kelvara-sim over loopback in datagrams of 1400 bytes: the protocol engine
// (temporary download file, markers, progress signal) beside a bare receive loop on a
// QUdpSocket that only counts the same datagrams (the floor). Prints throughput and CPU time
// per MB of this process for both, and their ratio.
#include "benchfiles.h"
#include "core/lan/protocolengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

// Divided by kFiles this makes four files of 5,242,880 bytes. At 1400 bytes a datagram the whole
// copy is roughly 15,000 datagrams, so one datagram's cost is small beside the totals that are
// divided per MB.
constexpr qint64 kTotalBytes = 20LL * 1024 * 1024;
constexpr int kFiles = 4;
constexpr int kDatagram = 1400;

// User and system time together, because most of a bare receive loop's work happens inside the
// kernel. RUSAGE_SELF leaves the simulator out: it is a child process still running while this is
// read.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A high-water mark of the whole process that never falls, so a difference of two readings shows
// only growth beyond the earlier peak.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Figures
{
    qint64 bytes = 0;
    double wall = 0;
    double cpu = 0;
    bool complete = false;
};

// Sends the copy command from its own socket and counts what comes back until a datagram ends with
// the marker. If the marker is lost, the silence timer ends the loop instead; complete then stays
// false and wall includes the two seconds of waiting.
Figures floorRun(quint16 port)
{
    QUdpSocket socket;
    socket.bind(QHostAddress::AnyIPv4, 0);
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    Figures f;
    QEventLoop loop;
    QByteArray buffer(15000, Qt::Uninitialized);
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        // Drains the socket completely: QUdpSocket does not announce further datagrams while one
        // it has announced is still unread.
        while (socket.hasPendingDatagrams()) {
            const qint64 n = socket.readDatagram(buffer.data(), buffer.size());
            if (n <= 0)
                break;
            f.bytes += n;
            // The marker is looked for in the last nine bytes, so it may follow file data in the
            // same datagram. A full datagram of 1400 bytes is compared from offset 1391; the
            // length test keeps a shorter one from being read before the buffer's start.
            if (n >= 9 && memcmp(buffer.constData() + n - 9, "EndOfCopy", 9) == 0) {
                f.complete = true;
                loop.quit();
            }
        }
        silence.start(2000);
    });
    const double cpu0 = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    socket.writeDatagram("CopyFil", QHostAddress::LocalHost, port);
    silence.start(5000);
    loop.exec();
    f.wall = clock.elapsed() / 1000.0;
    f.cpu = cpuSeconds() - cpu0;
    return f;
}

// Lists the files first and copies them afterwards, as two turns of the same event loop. The
// clocks start after the listing, and dataReceived is connected only then, so the figures hold the
// copy alone. A refusal or a missing reply also ends the loop, with complete left false.
Figures engineRun(quint16 port)
{
    lan::ProtocolEngine engine;
    engine.setLocalPort(0);
    Figures f;
    QEventLoop loop;
    QObject::connect(&engine, &lan::ProtocolEngine::listReady, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &lan::ProtocolEngine::noReply, &loop, &QEventLoop::quit);
    engine.listRequest(lan::LoggerTarget{QStringLiteral("127.0.0.1"), quint16(port)});
    loop.exec();
    QObject::connect(&engine, &lan::ProtocolEngine::dataReceived, [&](int n) { f.bytes += n; });
    QObject::connect(&engine, &lan::ProtocolEngine::copyFinished, [&] {
        f.complete = true;
        loop.quit();
    });
    QObject::connect(&engine, &lan::ProtocolEngine::copyRefused, &loop, &QEventLoop::quit);
    const double cpu0 = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    engine.bulkCopy();
    loop.exec();
    f.wall = clock.elapsed() / 1000.0;
    f.cpu = cpuSeconds() - cpu0;
    return f;
}

void print(const char *what, const Figures &f)
{
    const double mb = double(f.bytes) / (1024.0 * 1024.0);
    std::printf("%-8s %8.1f MB  %7.3f s  %8.1f MB/s  %7.2f ms CPU/MB%s\n", what, mb, f.wall, mb / f.wall,
                1000.0 * f.cpu / mb, f.complete ? "" : "  (incomplete: datagrams lost)");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!bench::writeLoggerFiles(dir.path(), 3001, kFiles, kTotalBytes / kFiles)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    QString sim = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/kelvara-sim");
    if (argc > 1)
        sim = QString::fromLocal8Bit(argv[1]);
    QProcess server;
    server.start(sim, {QStringLiteral("serve"), QStringLiteral("--folder"), dir.path(), QStringLiteral("--chunk"),
                       QString::number(kDatagram), QStringLiteral("--burst"), QStringLiteral("24")});
    if (!server.waitForReadyRead(15000)) {
        std::fprintf(stderr, "kelvara-sim did not start (%s)\n", qPrintable(sim));
        return 1;
    }
    // The port is the third word of the simulator's first line: "a b 4000" would give 4000.
    const quint16 port = quint16(QString::fromLatin1(server.readLine()).section(QLatin1Char(' '), 2, 2).toUInt());

    std::printf("bench_lan: %d files, %.0f MB, datagrams of %d bytes, 3 rounds each, best round shown\n", kFiles,
                kTotalBytes / 1048576.0, kDatagram);
    Figures bestFloor, bestEngine;
    bestFloor.cpu = bestEngine.cpu = 1e9;
    const long rssBefore = peakRssKb();
    for (int round = 0; round < 3; ++round) {
        const Figures fl = floorRun(port);
        const Figures en = engineRun(port);
        // The best round is the one with the least CPU time, and its wall time comes along with
        // it. Incomplete rounds are left out, since lost datagrams would make them look cheaper.
        if (fl.complete && fl.cpu < bestFloor.cpu)
            bestFloor = fl;
        if (en.complete && en.cpu < bestEngine.cpu)
            bestEngine = en;
        if (!fl.complete)
            print("floor?", fl);
        if (!en.complete)
            print("engine?", en);
    }
    print("floor", bestFloor);
    print("engine", bestEngine);
    std::printf("ratio    CPU/MB engine / floor = %.2f (goal <= 1.5), wall = %.2f\n", bestEngine.cpu / bestFloor.cpu,
                bestEngine.wall / bestFloor.wall);
    std::printf("peak RSS grew by %ld kB over the runs\n", peakRssKb() - rssBefore);
    server.kill();
    server.waitForFinished();
    return 0;
}
