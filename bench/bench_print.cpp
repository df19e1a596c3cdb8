// Printing and the chart exports against anchors measured in the same run:
//  - a channel table of a year of one-minute values (525,600 rows) printed to PDF, against a
//    bare QPdfWriter loop drawing the same text lines at the same places on the same pages (the
//    floor), with the peak memory of both beside the rows themselves;
//  - a chart of two million values exported as PNG and WMF, against one repaint of the chart
//    into a bitmap of the same size (what the screen costs).
#include "core/app/formats.h"
#include "core/report/chartexport.h"
#include "core/report/reportchart.h"
#include "core/report/reportprinter.h"
#include "core/report/seriesrows.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

std::shared_ptr<SeriesRows> yearOfMinutes(int rows, int channel)
{
    auto r = std::make_shared<SeriesRows>(channel, 0, 0, false);
    r->points().reserve(size_t(rows));
    const qint64 t0 = SeriesRows::parseTime("2021-01-01 00:00:00", 19);
    for (int i = 0; i < rows; ++i)
        r->points().push_back({t0 + 60 * i, 20 + 8 * std::sin(i / 700.0 + channel) + std::sin(i * 0.37)});
    return r;
}

// Peak resident memory of the process so far, in MB (VmHWM).
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Resets the peak to the current resident size (Linux 4.0 and later).
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void setUpWriter(QPdfWriter &w)
{
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

double ms(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Formats::setDecimalMark(QLatin1Char(','));
    QTemporaryDir dir;

    std::printf("channel table to PDF (A4, 1200 dpi)\n");
    for (const int rows : {52560, 525600}) {
        const auto series = yearOfMinutes(rows, 1);
        const QDateTime printed(QDate(2024, 3, 5), QTime(14, 7));
        const QString ours = dir.filePath(QStringLiteral("ours.pdf")),
                      floor = dir.filePath(QStringLiteral("floor.pdf"));
        resetPeak();
        const double base = peakMb();
        int pages = 0;
        const double tOurs = ms([&] {
            QPdfWriter w(ours);
            setUpWriter(w);
            QPainter p(&w);
            report::PrintSheet sheet(w, p, printed);
            report::ReportPrinter::PrintText(sheet, {QStringLiteral("Hala-T1"),
                                                     {QStringLiteral("Firma")},
                                                     QStringLiteral("°C"),
                                                     {QStringLiteral("Ilość pomiarów: 525600")},
                                                     series.get(),
                                                     nullptr});
            pages = sheet.page();
        });
        const double peakOurs = peakMb() - base;

        // The floor: the same lines at the same places, with the layout's numbers taken as given
        // (lines per column, columns per page, the column step), and nothing measured.
        resetPeak();
        const double base2 = peakMb();
        const double tFloor = ms([&] {
            QPdfWriter w(floor);
            setUpWriter(w);
            QPainter p(&w);
            QFont f(QStringLiteral("Arial"));
            f.setKerning(false);
            f.setPixelSize(int(std::nearbyint(8 * w.logicalDpiY() / 72.0)));
            p.setFont(f);
            const QFontMetrics fm(f, &w);
            const double mm = w.logicalDpiX() / 25.4;
            const int step = int(std::nearbyint(1.1 * fm.height()));
            const int limit = w.height() - int(std::nearbyint(22 * mm));
            const int colStep =
                fm.horizontalAdvance(QStringLiteral("525600)  2021-12-31 23:59:00     28,9999999999999"))
                + int(10 * mm);
            int x = int(15 * mm), y = int(10 * mm);
            for (int i = 0; i < series->size(); ++i) {
                if (y + fm.height() > limit) {
                    y = int(10 * mm);
                    x += colStep;
                    if (x + colStep > w.width()) {
                        w.newPage();
                        x = int(15 * mm);
                    }
                }
                p.drawText(QPoint(x, y + fm.ascent()), QString::number(i + 1) + QLatin1String(")  ") + series->dText(i)
                                                           + QLatin1String("     ")
                                                           + Formats::formatGeneral(series->value(i)));
                y += step;
            }
        });
        const double peakFloor = peakMb() - base2;
        const double rowsMb = double(rows) * sizeof(SeriesPoint) / 1e6;
        std::printf(
            "  %7d rows, %4d pages: ours %8.0f ms, floor %8.0f ms, ratio %.2f; peak memory growth ours %.1f MB, "
            "floor %.1f MB (rows %.1f MB); files %.1f / %.1f MB\n",
            rows, pages, tOurs, tFloor, tOurs / tFloor, peakOurs, peakFloor, rowsMb, QFileInfo(ours).size() / 1e6,
            QFileInfo(floor).size() / 1e6);
    }

    std::printf("chart of 2,000,000 values (two channels), exports against one repaint at the same size\n");
    ReportChart chart;
    for (int c = 0; c < 2; ++c) {
        ChartSeries s;
        s.rows = yearOfMinutes(1000000, c);
        s.active = true;
        s.color = c ? Qt::blue : Qt::red;
        s.title = QStringLiteral("T%1").arg(c + 1);
        chart.series << s;
    }
    chart.valueTitle = QStringLiteral("°C");
    chart.valueTitleVisible = true;
    chart.dataChanged();
    for (const QSize size : {QSize(800, 450), QSize(1600, 900)}) {
        QImage screen(size, QImage::Format_ARGB32_Premultiplied);
        QString error;
        const QString png = dir.filePath(QStringLiteral("c.png")), wmf = dir.filePath(QStringLiteral("c.wmf"));
        // The three take turns, so that a machine busy with other work slows them alike.
        double tPaint = 1e300, tPng = 1e300, tWmf = 1e300;
        for (int round = 0; round < 10; ++round) {
            tPaint = std::min(tPaint, ms([&] {
                                  QPainter p(&screen);
                                  chart.paint(p, QRect(QPoint(0, 0), size));
                              }));
            tPng = std::min(tPng, ms([&] { report::ChartExport::savePng(chart, size, png, QString(), &error); }));
            tWmf = std::min(tWmf, ms([&] { report::ChartExport::saveWmf(chart, size, wmf, QString(), &error); }));
        }
        std::printf("  %4dx%-4d repaint %6.1f ms; PNG %6.1f ms (%.2fx, %.0f kB); WMF %6.1f ms (%.2fx, %.0f kB)\n",
                    size.width(), size.height(), tPaint, tPng, tPng / tPaint, QFileInfo(png).size() / 1e3, tWmf,
                    tWmf / tPaint, QFileInfo(wmf).size() / 1e3);
    }
    return 0;
}
