// The report run over four channels of a year of one-minute values each (525,600 rows per
// channel), against the floor: the same SQL statements stepped through with SQLite alone.
// Then the chart's repaint while panning and zooming over those 2.1 million points.
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"
#include "core/report/reportstatements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
constexpr int kChannels = 4;
constexpr int kRows = 525600;

class Quiet : public DatabaseMessages
{
    void showMessage(const QString &) override {}
    void showError(const QString &, const QString &) override {}
};

void fill(SQLite::Database &db, QList<qint64> &pids)
{
    db.exec("INSERT INTO devices(deviceID,type,name) VALUES(1,'TQ152','bench')");
    for (int c = 1; c <= kChannels; ++c) {
        db.exec("INSERT INTO channels(devid,channel,munit,report,color,name) VALUES(1," + std::to_string(c) +
                ",'C',1,255,'ch" + std::to_string(c) + "')");
        pids << db.getLastInsertRowid();
    }
    SQLite::Statement ins(db, "INSERT INTO meas(pid,date,event,value) VALUES(?,?,5,?)");
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    SQLite::Transaction t(db);
    for (qint64 pid : std::as_const(pids)) {
        QDateTime d = start;
        for (int i = 0; i < kRows; ++i, d = d.addSecs(60)) {
            ins.bind(1, static_cast<int64_t>(pid));
            ins.bind(2, d.toString("yyyy-MM-dd HH:mm:ss").toStdString());
            ins.bind(3, 20.0 + 5.0 * std::sin(i / 720.0) + (i % 7) * 0.1);
            ins.exec();
            ins.reset();
        }
    }
    t.commit();
}

// The floor: both statements of every channel prepared, bound and stepped, the columns read.
double floorRun(SQLite::Database &db, const QList<qint64> &pids, const ReportSettings &s)
{
    QElapsedTimer t;
    t.start();
    double sink = 0;
    for (qint64 pid : pids) {
        for (int which = 0; which < 2; ++which) {
            const BuiltStatement b = which == 0 ? ReportStatements::series(s, QDateTime::currentDateTime())
                                                : ReportStatements::statistics(s, QDateTime::currentDateTime());
            const QByteArray sql = b.sql.toUtf8();
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db.getHandle(), sql.constData(), int(sql.size()), &st, nullptr);
            sqlite3_bind_int64(st, 1, pid);
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (which == 0) {
                    sink += sqlite3_column_bytes(st, 0);
                    sink += sqlite3_column_double(st, 2);
                } else {
                    sink += sqlite3_column_double(st, 1);
                }
            }
            sqlite3_finalize(st);
        }
    }
    if (sink == 42)
        std::puts("");
    return double(t.nsecsElapsed()) / 1e6;
}

double reportRun(SQLite::Database &db, const ReportSettings &s, ReportRun &run, ReportChart &chart, size_t *bytes)
{
    QElapsedTimer t;
    t.start();
    run.reset();
    const QList<ReportChannel> channels = ReportRun::loadChannels(db);
    run.fetch(db, s, channels, QDateTime::currentDateTime());
    chart.series.clear();
    for (const seriestable &r : std::as_const(run.reportSeries)) {
        ChartSeries cs;
        cs.rows = r.Q;
        cs.color = r.channel.qcolor();
        cs.title = r.displayName;
        cs.active = true;
        chart.series << cs;
    }
    chart.dataChanged();
    chart.layout(QSize(1600, 900)); // the automatic ranges come from the rows
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *bytes = 0;
    for (const seriestable &r : std::as_const(run.reportSeries))
        *bytes += r.Q->points().capacity() * sizeof(SeriesPoint) + sizeof(SeriesRows);
    return ms;
}

double paintMs(ReportChart &chart, QImage &img, int times, const std::function<void(int)> &step)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < times; ++i) {
        step(i);
        QPainter p(&img);
        chart.paint(p, img.rect());
    }
    return double(t.nsecsElapsed()) / 1e6 / times;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Quiet quiet;
    Database database;
    database.OpenBase(dir.filePath("bench.sqlite"), &quiet);
    SQLite::Database &db = database.connection();
    QList<qint64> pids;
    std::printf("filling %d channels x %d rows...\n", kChannels, kRows);
    fill(db, pids);

    ReportSettings s; // raw values, whole range
    s.rangeMode = ReportSettings::All;
    ReportRun run;
    ReportChart chart;
    size_t bytes = 0;
    floorRun(db, pids, s); // warm the page cache
    double bestFloor = 1e300, bestRun = 1e300;
    for (int i = 0; i < 3; ++i) {
        bestFloor = std::min(bestFloor, floorRun(db, pids, s));
        bestRun = std::min(bestRun, reportRun(db, s, run, chart, &bytes));
    }
    const double rows = double(kChannels) * kRows;
    std::printf("floor (SQLite alone, both statements): %9.1f ms\n", bestFloor);
    std::printf("report run incl. chart series:          %9.1f ms   ratio %.2f (goal <= 2.00)\n", bestRun,
                bestRun / bestFloor);
    std::printf("memory per fetched row:                 %9.1f bytes (goal < 64)\n", double(bytes) / rows);

    QImage img(1600, 900, QImage::Format_RGB32);
    const double full = paintMs(chart, img, 10, [](int) {});
    chart.layout(img.size());
    const int w = chart.xMaxPixel() - chart.xMinPixel();
    chart.zoomTo(QRect(QPoint(chart.xMinPixel() + w / 4, chart.yMaxPixel()), QPoint(chart.xMinPixel() + w / 2, chart.yMinPixel())));
    const double zoomed = paintMs(chart, img, 10, [](int) {});
    const double pan = paintMs(chart, img, 20, [&chart](int) { chart.scrollBy(-25, 0); });
    chart.undoZoom();
    const double zoomSteps = paintMs(chart, img, 10, [&chart](int i) {
        chart.undoZoom();
        const int ww = chart.xMaxPixel() - chart.xMinPixel();
        chart.zoomTo(QRect(QPoint(chart.xMinPixel() + ww * i / 40, chart.yMaxPixel()),
                           QPoint(chart.xMaxPixel() - ww * i / 40, chart.yMinPixel())));
    });
    std::printf("repaint, whole year in view:            %9.1f ms   (%.2f of the 50 ms budget)\n", full, full / 50);
    std::printf("repaint, zoomed to a quarter:           %9.1f ms   (%.2f)\n", zoomed, zoomed / 50);
    std::printf("repaint while panning:                  %9.1f ms   (%.2f)\n", pan, pan / 50);
    std::printf("repaint while zooming in steps:         %9.1f ms   (%.2f)\n", zoomSteps, zoomSteps / 50);
    return 0;
}
