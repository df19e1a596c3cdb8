// The report chart written as a Windows metafile, against the anchor of the same chart painted
// into a bitmap of the same size: four channels of a year of one-minute values (525,600 points
// each) and of a day (1,440 each), and the file sizes that come out.
#include "core/report/reportchart.h"
#include "core/report/wmfpaintdevice.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

ReportChart chartOf(int channels, int points)
{
    ReportChart chart;
    const QColor colors[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta};
    const qint64 t0 = SeriesRows::parseTime("2021-01-01 00:00:00", 19);
    for (int c = 0; c < channels; ++c) {
        auto rows = std::make_shared<SeriesRows>(c + 1, 0, 0, false);
        rows->points().reserve(size_t(points));
        for (int i = 0; i < points; ++i)
            rows->points().push_back({t0 + 60 * i, 20 + 8 * std::sin(i / 700.0 + c) + std::sin(i * 0.37)});
        ChartSeries s;
        s.rows = rows;
        s.active = true;
        s.color = colors[c % 4];
        s.title = QString::fromUtf8("Wilgotność %1").arg(c + 1);
        chart.series << s;
    }
    chart.valueTitle = QStringLiteral("Temperatura");
    chart.valueTitleVisible = true;
    chart.dataChanged();
    return chart;
}

double bestMs(int times, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(1600, 900);
    for (const int points : {1440, 525600}) {
        ReportChart chart = chartOf(4, points);
        QImage image(size, QImage::Format_RGB32);
        const double bitmap = bestMs(5, [&] {
            QPainter p(&image);
            chart.paint(p, image.rect());
        });
        qsizetype bytes = 0;
        const double metafile = bestMs(5, [&] {
            report::WmfPaintDevice device(size);
            QPainter p(&device);
            chart.paint(p, QRect(QPoint(0, 0), size));
            p.end();
            bytes = device.bytes().size();
        });
        std::printf("4 x %6d points: bitmap %8.1f ms, metafile %8.1f ms, ratio %.2f; file %lld bytes\n", points, bitmap,
                    metafile, metafile / bitmap, qlonglong(bytes));
    }
    return 0;
}
