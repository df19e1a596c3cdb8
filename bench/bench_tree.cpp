// Filling the device tree and running the overview of "Baza pomiarów" on a large database.
//
//   bench_tree [devices=500] [channels=16] [values=10000000] [database file to keep and reuse]
//
// Anchor: one full scan of "meas" (SELECT count(*) FROM meas) on the same file in the same run.
// The tree must not depend on the number of values; the overview reads them all, on a worker
// thread, and the figure "longest event-loop stall" shows the window stays responsive meanwhile.
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "ui/databasepage.h"
#include "ui/devicetree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Returns the shortest of the repeated runs in milliseconds. Other work on the machine can only
// add time, so the minimum is the steadiest figure. The start value 1e18 is larger than any real
// run, so the first run replaces it.
double msOf(const std::function<void()> &f, int repeats = 3)
{
    double best = 1e18;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Writes devices, channels and values in one transaction, which spares a commit per row. The
// tables are expected to be empty, since the device ids start at 1000 on each call.
void fill(Database &db, int devices, int channels, qint64 values)
{
    db::Connection &c = db.connection();
    db::Transaction tr(c);
    db::Statement dev(c, "INSERT INTO devices VALUES (:id, :type, :name)");
    db::Statement ch(c, "INSERT INTO channels (devid, channel, munit, report, color, name) "
                        "VALUES (:id, :ch, '°C', 0, :color, :name)");
    for (int d = 0; d < devices; ++d) {
        Database::bindValue(dev, ":id", 1000 + d);
        // The type cycles through three texts: d = 0, 1, 2 gives TQ400, TQ450, TQ500, and d = 3
        // starts again.
        Database::bindValue(dev, ":type", QStringLiteral("TQ%1").arg(400 + d % 3 * 50));
        // Names repeat after 250 devices, so with the default 500 each name belongs to two devices
        // and only the id tells them apart.
        Database::bindValue(dev, ":name", QStringLiteral("Rejestrator %1").arg(d % 250));
        dev.exec();
        dev.reset();
        for (int k = 1; k <= channels; ++k) {
            Database::bindValue(ch, ":id", 1000 + d);
            Database::bindValue(ch, ":ch", k);
            // The mask keeps the product within 24 bits; it first matters at k = 415, where 415 *
            // 40503 = 16808745 exceeds 0xffffff.
            Database::bindValue(ch, ":color", (k * 40503) & 0xffffff);
            Database::bindValue(ch, ":name", QStringLiteral("Kanał %1").arg(k));
            ch.exec();
            ch.reset();
        }
    }
    // The values are generated inside SQLite, in key order, one minute apart.
    const qint64 perChannel = values / (qint64(devices) * channels);
    // With the defaults perChannel is 10000000 / (500 * 16) = 1250, so i runs from 0 to 1249 for
    // each channel. The division drops any remainder, and the starting SELECT 0 gives each channel
    // at least one value.
    c.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(perChannel - 1)
           + ") INSERT INTO meas SELECT ch.rowid, datetime(1700000000 + i*60, 'unixepoch'), 5, (i % 250) * 0.1 "
             "FROM channels AS ch, n ORDER BY ch.rowid, i");
    tr.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin on construction. A platform
    // already set in the environment is kept, so the windows can be watched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int devices = args.value(1, "500").toInt();
    const int channels = args.value(2, "16").toInt();
    const qint64 values = args.value(3, "10000000").toLongLong();
    QTemporaryDir tmp;
    // Without a fourth argument the database lives in the temporary folder and goes away with it
    // at exit.
    const QString path = args.size() > 4 ? args.at(4) : tmp.filePath("bench.sqlite");

    // The trailing slash lets file names be appended directly, as with rect.png below.
    const QString prog = tmp.filePath("prog") + '/';
    QDir().mkpath(prog);
    QImage rect(22, 22, QImage::Format_ARGB32);
    rect.fill(Qt::white);
    rect.save(prog + "rect.png");

    Database db;
    // Asked before OpenBase, because opening may create the file.
    const bool existed = QFile::exists(path);
    if (!db.OpenBase(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    // A kept file is reused when its channel count equals devices times channels.
    if (!existed || db.queryValue("SELECT count(*) FROM channels").toLongLong() != qint64(devices) * channels) {
        QElapsedTimer t;
        t.start();
        // Values go first and devices last, so no row is left pointing at a deleted parent.
        db.exec("DELETE FROM meas; DELETE FROM channels; DELETE FROM devices;");
        fill(db, devices, channels, values);
        std::printf("generated %s in %.1f s\n", qPrintable(path), t.elapsed() / 1000.0);
    }
    // Counted from the file, since rounding per channel or a reused file can make it differ from
    // the argument.
    const qint64 n = db.queryValue("SELECT count(*) FROM meas").toLongLong();
    std::printf("database: %d devices x %d channels, %lld values\n", devices, channels, static_cast<long long>(n));

    const double anchor = msOf([&] { db.queryValue("SELECT count(*) FROM meas"); });
    std::printf("anchor  full scan of meas (count(*))         %9.1f ms\n", anchor);

    DeviceTree tree;
    tree.setDatabase(&db);
    tree.setProgramFolder(prog);
    tree.resize(300, 700);
    tree.show();
    int nodes = 0;
    const double load = msOf([&] {
        tree.LoadTree();
        app.processEvents(); // includes the first layout and paint of the filled tree
        nodes = tree.rootNode()->childCount();
    });
    std::printf("LoadTree (%d device nodes, %d channel nodes)  %9.1f ms   ratio %.3f\n", nodes, devices * channels,
                load, load / anchor);

    DatabasePage page;
    page.setDatabase(&db);
    page.show();
    // Over the three rounds the overview keeps its best time but the stall its worst, so one
    // frozen round is enough to show.
    double overview = 1e18, stall = 0;
    for (int i = 0; i < 3; ++i) {
        QEventLoop loop;
        auto conn = QObject::connect(&page, &DatabasePage::refreshed, &loop, &QEventLoop::quit);
        QElapsedTimer gap, total;
        double longest = 0;
        QTimer tick;
        tick.setInterval(5);
        // A tick that comes late reveals how long the event loop was held up. The gap includes the
        // 5 ms interval itself, so an idle loop reads about 5 ms.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        total.start();
        // Started before refresh(), so time spent inside that call counts towards the first gap.
        gap.start();
        tick.start();
        page.refresh();
        loop.exec();
        QObject::disconnect(conn);
        tick.stop();
        overview = std::min(overview, total.nsecsElapsed() / 1e6);
        stall = std::max(stall, longest);
    }
    std::printf("overview (%d rows)                          %9.1f ms   ratio %.3f\n", page.grid()->model()->rowCount(),
                overview, overview / anchor);
    std::printf("longest event-loop stall while it ran        %9.1f ms\n", stall);
    return 0;
}
