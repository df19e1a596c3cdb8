// The report run over four channels of a leap year of one-minute values each (527,040 rows per
// channel), against the floor: the same SQL statements stepped through with SQLite alone.
// Then the summary table: `kelvara-cli report --summary-csv` against the sqlite3 shell writing
// the same statement's rows as CSV, and the window's summary table (fetch once, format lazily).
// Last, the chart's repaint while panning and zooming over those 2.1 million points.
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/db/sqlconnection.h"
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/reportchart.h"
#include "core/report/reportexcursions.h"
#include "core/report/reportjob.h"
#include "core/report/reportrun.h"
#include "core/report/reportstatements.h"
#include "ui/summarytablemodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
// Row totals, the insert loop and the bytes-per-row figure all derive from these two: 4 x 527,040
// = 2,108,160 rows. 527,040 is 366 days x 24 x 60, so changing the start year in fill() would also
// change what counts as a whole year.
constexpr int kChannels = 4;
constexpr int kRows = 527040;

// Swallows every message, so opening the database needs no window and nothing mixes with the
// printed figures.
class Quiet : public DatabaseMessages
{
    void showMessage(const QString &) override {}
    void showError(const QString &, const QString &) override {}
};

// Builds one device with kChannels channels and appends each channel's rowid to pids. These ids
// are what the floor binds and what the meas rows refer to, so the channels must exist before the
// first measurement goes in.
void fill(db::Connection &db, QList<qint64> &pids)
{
    db.exec("INSERT INTO devices(deviceID,type,name) VALUES(1,'TQ152','bench')");
    for (int c = 1; c <= kChannels; ++c) {
        db.exec("INSERT INTO channels(devid,channel,munit,report,color,name) VALUES(1," + std::to_string(c)
                + ",'°C',1,255,'ch" + std::to_string(c) + "')");
        // Reads back the id of the row just inserted. This holds because the table only grows
        // here, so the newest channel has the highest rowid.
        pids << db.execAndGet("SELECT max(rowid) FROM channels").getInt64();
    }
    // Prepared once and reused for all 2.1 million rows, so SQLite parses the text a single time.
    db::Statement ins(db, "INSERT INTO meas(pid,date,event,value) VALUES(?,?,5,?)");
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    // One transaction around all inserts; without it SQLite would commit each row on its own, and
    // filling would take far longer.
    db::Transaction t(db);
    for (qint64 pid : std::as_const(pids)) {
        QDateTime d = start;
        for (int i = 0; i < kRows; ++i, d = d.addSecs(60)) {
            ins.bind(1, static_cast<int64_t>(pid));
            ins.bind(2, d.toString("yyyy-MM-dd HH:mm:ss").toStdString());
            // A slow wave with a small sawtooth on top, so neighbouring values differ and the
            // curve has real shape. Row 0 gives 20.0; row 1131 is near the crest, 20 + 5 x 1 + 4 x
            // 0.1 = 25.4. Values stay between 15 and 25.6.
            ins.bind(3, 20.0 + 5.0 * std::sin(i / 720.0) + (i % 7) * 0.1);
            ins.exec();
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            ins.reset();
        }
    }
    // The rows must be committed before the summary benchmark, where other processes open the same
    // file and see only committed data.
    t.commit();
}

// The floor: both statements of every channel prepared, bound and stepped, the columns read.
double floorRun(db::Connection &db, const QList<qint64> &pids, const ReportSettings &s)
{
    // The clock also covers building the SQL text and preparing it, since the report run pays for
    // both as well.
    QElapsedTimer t;
    t.start();
    double sink = 0;
    for (qint64 pid : pids) {
        for (int which = 0; which < 2; ++which) {
            // The SQL comes from the same builder and settings as the report, so the two sides
            // differ only in what is done with the rows.
            const BuiltStatement b =
                which == 0 ? ReportStatements::series(s, QDateTime::currentDateTime(), db::Engine::SQLite)
                           : ReportStatements::statistics(s, QDateTime::currentDateTime(), db::Engine::SQLite);
            const QByteArray sql = b.sql.toUtf8();
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), sql.constData(), int(sql.size()), &st, nullptr);
            sqlite3_bind_int64(st, 1, pid);
            while (sqlite3_step(st) == SQLITE_ROW) {
                // Fetching the columns makes SQLite decode them; stepping alone would leave that
                // cost out and make the floor too low.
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
    // Uses the sum in a visible way, so the compiler can't drop the additions as dead code.
    if (sink == 42)
        std::puts("");
    return double(t.nsecsElapsed()) / 1e6;
}

// Times everything from picking the ticked channels to a chart that has its ranges. run and chart
// are the caller's and keep the last pass's rows, which the excursion and repaint measurements
// then use.
double reportRun(db::Connection &db, const ReportSettings &s, ReportRun &run, ReportChart &chart, size_t *bytes)
{
    QElapsedTimer t;
    t.start();
    const report::ReportJob job(db);
    job.fetch(job.reportChannels(report::ReportJob::tickedChannels(db)), s, QDateTime::currentDateTime(), run);
    chart.series.clear();
    for (const seriestable &r : std::as_const(run.reportSeries)) {
        ChartSeries cs;
        // Shares ownership of the fetched rows instead of copying them, so the chart adds no
        // second set of points to the memory figure.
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
    // Counted after the time is taken, so it costs the run nothing. Capacity is used instead of
    // size, so spare room left by a growing vector counts as memory too.
    for (const seriestable &r : std::as_const(run.reportSeries))
        *bytes += r.Q->points().capacity() * sizeof(SeriesPoint) + sizeof(SeriesRows);
    return ms;
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs a program to its end; standard output into outFile when given. False on any failure.
bool runProgram(const QString &program, const QStringList &args, const QString &outFile = QString())
{
    // Waits without a time limit, so a slow machine can't cut a measurement short. A program that
    // can't be started also ends in the failure branch, as waitForFinished then returns false.
    QProcess p;
    if (!outFile.isEmpty())
        p.setStandardOutputFile(outFile);
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Compares four ways to the same summary: the sqlite3 shell as anchor, the command-line program,
// the job with the CSV writer in this process, and the table model. The first two include process
// start; the last two don't, so the gap between the second and third shows what starting the
// program costs.
void summaryBench(db::Connection &db, const QString &dbFile, const QTemporaryDir &dir)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QString cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/kelvara-cli"));
    if (shell.isEmpty() || !QFile::exists(cli)) {
        std::printf("summary table: needs the sqlite3 shell and %s\n", qPrintable(cli));
        return;
    }
    const QString dataDir = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(dataDir);
    QFile ini(dataDir + QStringLiteral("/Kelvara.ini"));
    // Comma and decimal point match what the sqlite3 shell writes with -csv, so both programs are
    // asked for the same kind of file.
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[konfiguracja]\nFieldDelimiter=,\nDecimalSeparator=.\nTextDelimiter=\"\nTab=0\n");
    ini.close();

    ReportSettings s;
    s.rangeMode = ReportSettings::All;
    const QList<qint64> all = report::ReportJob::allChannels(db);
    QList<SummaryChannel> channels;
    for (qint64 id : all)
        channels << SummaryChannel{id, QStringLiteral("ch%1").arg(id), 1};
    const QString sql = SummaryTable::statement(channels, s, QDateTime::currentDateTime(), db::Engine::SQLite);
    // QProcess hands the statement over as one argument with no command shell between, so its
    // quotes and spaces need no escaping.
    const QStringList shellArgs{QStringLiteral("-csv"), QStringLiteral("-header"), dbFile, sql};
    const QStringList cliArgs{QStringLiteral("--data-dir"),
                              dataDir,
                              QStringLiteral("report"),
                              QStringLiteral("--db"),
                              dbFile,
                              QStringLiteral("--channels"),
                              QStringLiteral("all"),
                              QStringLiteral("--all"),
                              QStringLiteral("--summary-csv"),
                              dir.filePath(QStringLiteral("cli.csv"))};

    double bestShell = 1e300, bestCli = 1e300, bestInProcess = 1e300, bestTable = 1e300;
    int rows = 0;
    for (int i = 0; i < 3; ++i) {
        bestShell =
            std::min(bestShell, msOf([&] { runProgram(shell, shellArgs, dir.filePath(QStringLiteral("shell.csv"))); }));
        bestCli = std::min(bestCli, msOf([&] { runProgram(cli, cliArgs); }));
        bestInProcess = std::min(bestInProcess, msOf([&] {
                                     const SummaryTable::Result res =
                                         report::ReportJob(db).summary(all, s, QDateTime::currentDateTime());
                                     CsvOptions o;
                                     QString error;
                                     CsvWriter::write(SummaryExportTable(res.rows),
                                                      dir.filePath(QStringLiteral("job.csv")), o, QString(), &error);
                                 }));
        bestTable =
            std::min(bestTable, msOf([&] {
                         // A new model each round, so nothing formatted in an earlier round can be
                         // reused. Only 40 rows are asked for their text, while the fetch still
                         // covers the whole table.
                         SummaryTableModel model;
                         model.setRows(report::ReportJob(db).summary(all, s, QDateTime::currentDateTime()).rows);
                         rows = model.rowCount();
                         for (int r = 0; r < 40; ++r) // the rows a grid shows
                             for (int c = 0; c < model.columnCount(); ++c)
                                 model.data(model.index(r, c), Qt::DisplayRole);
                     }));
    }
    std::printf("summary table, %d rows x %d channels:\n", rows, int(all.size()));
    std::printf("  sqlite3 shell, same statement to CSV:    %9.1f ms   (anchor)\n", bestShell);
    std::printf("  kelvara-cli report --summary-csv:        %9.1f ms   ratio %.2f (goal <= 1.50)\n", bestCli,
                bestCli / bestShell);
    std::printf("  in process, job + CSV writer:            %9.1f ms   ratio %.2f\n", bestInProcess,
                bestInProcess / bestShell);
    std::printf("  window's summary table, fetch + a screen: %8.1f ms   ratio %.2f (goal <= 1.50)\n", bestTable,
                bestTable / bestShell);
}

// Returns the mean time per frame, not the best one. step runs inside the clock before each paint,
// so the cost of moving the view counts towards the frame.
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
    // Must be set before the application object exists, because Qt picks its platform plugin in
    // that constructor; offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Declared before the database, so it is destroyed after it: the connection closes first, and
    // the folder with the file is removed then.
    QTemporaryDir dir;
    Quiet quiet;
    Database database;
    database.OpenBase(dir.filePath("bench.sqlite"), &quiet);
    db::Connection &db = database.connection();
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
        // Floor and run take turns, so that load on the machine hits both, and the best of three
        // is kept for each.
        bestFloor = std::min(bestFloor, floorRun(db, pids, s));
        bestRun = std::min(bestRun, reportRun(db, s, run, chart, &bytes));
    }
    const double rows = double(kChannels) * kRows;
    std::printf("floor (SQLite alone, both statements): %9.1f ms\n", bestFloor);
    std::printf("report run incl. chart series:          %9.1f ms   ratio %.2f (goal <= 2.00)\n", bestRun,
                bestRun / bestFloor);
    std::printf("memory per fetched row:                 %9.1f bytes (goal < 64)\n", double(bytes) / rows);
    // The audit figures over the run's own rows: both thresholds shown, temperatures in °C.
    report::ExcursionLimits limits;
    // The filled values start at 15, so every row lies above the upper limit of 8 and each channel
    // is in excursion from its first row to its last.
    limits.lower = 2;
    limits.upper = 8;
    double bestExcursions = 1e300;
    for (int i = 0; i < 3; ++i)
        bestExcursions = std::min(bestExcursions, msOf([&] {
                                      const auto figures = report::ReportExcursions::compute(
                                          db, run, s, limits, 83.144, QDateTime::currentDateTime());
                                      // One figure per series is expected; a mismatch ends the
                                      // program, because a time for incomplete work would mean
                                      // nothing.
                                      if (figures.size() != run.reportSeries.size())
                                          std::abort();
                                  }));
    std::printf("excursions and MKT after the run:       %9.1f ms   %.1f%% of the run (goal < 10%%)\n", bestExcursions,
                100 * bestExcursions / bestRun);
    summaryBench(db, database.path(), dir);

    QImage img(1600, 900, QImage::Format_RGB32);
    const double full = paintMs(chart, img, 10, [](int) {});
    // Lays the chart out for this image's size before the pixel edges are read, as the zoom
    // rectangle is given in those pixels.
    chart.layout(img.size());
    const int w = chart.xMaxPixel() - chart.xMinPixel();
    // Selects the second quarter of the width at full height. With a plot 1,500 pixels wide that
    // is from 375 to 750 pixels past the left edge.
    chart.zoomTo(QRect(QPoint(chart.xMinPixel() + w / 4, chart.yMaxPixel()),
                       QPoint(chart.xMinPixel() + w / 2, chart.yMinPixel())));
    const double zoomed = paintMs(chart, img, 10, [](int) {});
    // Starts from the zoomed view and shifts it 25 pixels before each of the 20 frames, 500 pixels
    // in all, so each frame shows a different stretch of the rows.
    const double pan = paintMs(chart, img, 20, [&chart](int) { chart.scrollBy(-25, 0); });
    chart.undoZoom();
    // Each step undoes the previous zoom first, so the steps don't multiply. The margin cut from
    // each side grows with i: none at i = 0, and at i = 9 with 1,520 pixels it is 1,520 x 9 / 40 =
    // 342, leaving 836 pixels, or 55% of the width.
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
