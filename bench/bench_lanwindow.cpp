// The LAN download window copying 20 MB from kelvara-sim (import off) beside "kelvara-cli lan
// copy" of the same files in the same run. Prints both throughputs, their ratio, and the longest
// stall of the window's event loop during the copy (a 5 ms timer's largest gap).
#include "benchfiles.h"
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "ui/tflan.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 kTotalBytes = 20LL * 1024 * 1024;
constexpr int kFiles = 4;

// Times the whole program, its start and its connection included, copying into an emptied archive.
// The old archive is removed before the clock starts. A failure or a run beyond two minutes gives
// -1, which main leaves out of the best time.
double cliRun(const QString &bin, const QString &dataDir, const QString &archive, quint16 port)
{
    QDir(archive).removeRecursively();
    QDir().mkpath(archive);
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(bin + QStringLiteral("/kelvara-cli"),
            {QStringLiteral("--data-dir"), dataDir, QStringLiteral("lan"), QStringLiteral("copy"),
             QStringLiteral("--ip"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port),
             QStringLiteral("--archive"), archive, QStringLiteral("--local-port"), QStringLiteral("0")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "kelvara-cli failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return t.elapsed() / 1000.0;
}

// The stalls are kept apart for the two phases because different work can block the event loop in
// each: receiving datagrams, then splitting and checking what arrived.
struct WindowFigures
{
    double seconds = -1;
    qint64 longestStallMs = 0; // while datagrams arrive
    qint64 splitStallMs = 0;   // longest stall from the last datagram to the end (split and check)
    qint64 splitMs = 0;        // how long the split and check took, on whatever thread
};

// Drives the real window through its own button handlers and waits in a local event loop, which
// also serves the timer that measures the stalls. Import is switched off in the settings, so the
// time covers the copy with its split and check.
WindowFigures windowRun(const QString &archive, quint16 port)
{
    QDir(archive).removeRecursively();
    QDir().mkpath(archive);
    AppContext &ctx = AppContext::instance();
    ctx.config->write(Keys::csvfolder, archive);
    ctx.config->write(Keys::Import, false);
    TfLAN w(app::JobContext{ctx.folders, ctx.config.get(), nullptr});
    w.inform = [](const QString &text) { std::fprintf(stderr, "window: %s\n", qPrintable(text)); };
    w.show();
    w.connection()->address()->setEditText(QStringLiteral("127.0.0.1"));
    w.connection()->port()->setEditText(QString::number(port));
    QEventLoop loop;
    const auto listed = QObject::connect(&w.engine(), &lan::ProtocolEngine::listReady, &loop, &QEventLoop::quit);
    w.BtnListClick();
    loop.exec();
    // The same loop waits for the copy next; a listReady arriving then would end that wait too
    // early if it were still connected.
    QObject::disconnect(listed);

    WindowFigures f;
    QElapsedTimer gap;
    QTimer ticker;
    bool transferOver = false;
    QElapsedTimer afterTransfer;
    // Each tick measures the time since the one before. The timer's own 5 ms is part of the
    // figure, so a loop blocked for 60 ms shows a gap of at least 60 ms. The gap goes to the phase
    // the copy is in.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 g = gap.restart();
        (transferOver ? f.splitStallMs : f.longestStallMs) =
            std::max(transferOver ? f.splitStallMs : f.longestStallMs, g);
    });
    QObject::connect(&w.engine(), &lan::ProtocolEngine::copyFinished, [&] {
        // The open gap is booked before the flag changes. If the last tick was 30 ms ago, those 30
        // ms belong to receiving, and the split starts again from zero.
        f.longestStallMs = std::max(f.longestStallMs, gap.restart());
        transferOver = true;
        afterTransfer.start();
    });
    QObject::connect(&w, &TfLAN::copyEnded, &loop, [&] {
        // The last gap is taken here because the timer may not have fired again after a long
        // block, which would then go unseen. A copy that ends without copyFinished has no split to
        // report, so both split figures stay zero.
        if (transferOver) {
            f.splitMs = afterTransfer.elapsed();
            f.splitStallMs = std::max(f.splitStallMs, gap.restart());
        }
        loop.quit();
    });
    QElapsedTimer t;
    t.start();
    // The gap and the ticker start before the click, so work done inside the click handler itself
    // counts as a stall too.
    gap.start();
    ticker.start(5);
    w.BtnCopyClick();
    loop.exec();
    f.seconds = t.elapsed() / 1000.0;
    ticker.stop();
    // A check on the result only: an archive more than 4096 bytes short is reported, but the run's
    // time is still returned.
    qint64 bytes = 0;
    for (const QFileInfo &fi : QDir(archive).entryInfoList(QDir::Files))
        bytes += fi.size();
    if (bytes != kTotalBytes && bytes < kTotalBytes - 4096)
        std::fprintf(stderr, "window copied only %lld bytes\n", static_cast<long long>(bytes));
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which chooses its platform plugin then;
    // the window needs no display this way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString files = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(files);
    if (!bench::writeLoggerFiles(files, 3001, kFiles, kTotalBytes / kFiles))
        return 1;
    const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    StartupOptions o = Startup::defaultOptions();
    o.programFolder = bin + QLatin1Char('/');
    o.dataDirOverride = dir.filePath(QStringLiteral("data"));
    o.langOverride = QStringLiteral("pl");
    // Has to come before AppContext's settings are used below and in windowRun. The data folder
    // lies in the temporary folder and is the same one kelvara-cli is given.
    Startup::run(o);
    AppContext::instance().config->write(Keys::LanLocalPort, 0);

    QProcess server;
    server.start(bin + QStringLiteral("/kelvara-sim"),
                 {QStringLiteral("serve"), QStringLiteral("--folder"), files, QStringLiteral("--chunk"),
                  QStringLiteral("1400"), QStringLiteral("--burst"), QStringLiteral("24")});
    if (!server.waitForReadyRead(15000))
        return 1;
    const quint16 port = quint16(QString::fromLatin1(server.readLine()).section(QLatin1Char(' '), 2, 2).toUInt());

    double bestCli = 1e9, bestWindow = 1e9;
    qint64 worstStall = 0, worstSplit = 0, longestSplit = 0;
    for (int round = 0; round < 3; ++round) {
        const double c = cliRun(bin, o.dataDirOverride, dir.filePath(QStringLiteral("cli")), port);
        const WindowFigures w = windowRun(dir.filePath(QStringLiteral("win")), port);
        if (c > 0)
            bestCli = std::min(bestCli, c);
        if (w.seconds > 0)
            bestWindow = std::min(bestWindow, w.seconds);
        // Times keep the best round but stalls keep the worst, because the goal is a limit that no
        // round may exceed.
        worstStall = std::max(worstStall, w.longestStallMs);
        worstSplit = std::max(worstSplit, w.splitStallMs);
        longestSplit = std::max(longestSplit, w.splitMs);
        std::printf("round %d: cli %.2f s, window %.2f s, longest stall while receiving %lld ms, split and check "
                    "%lld ms with a longest stall of %lld ms\n",
                    round + 1, c, w.seconds, static_cast<long long>(w.longestStallMs),
                    static_cast<long long>(w.splitMs), static_cast<long long>(w.splitStallMs));
    }
    const double mb = kTotalBytes / 1048576.0;
    std::printf("cli %.1f MB/s, window %.1f MB/s, time ratio window / cli = %.2f (goal <= 1.2)\n", mb / bestCli,
                mb / bestWindow, bestWindow / bestCli);
    std::printf("longest event-loop stall while receiving: %lld ms, during the split and check (up to %lld ms): "
                "%lld ms (goal < 50)\n",
                static_cast<long long>(worstStall), static_cast<long long>(longestSplit),
                static_cast<long long>(worstSplit));
    server.kill();
    server.waitForFinished();
    return 0;
}
