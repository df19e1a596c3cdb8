// The report chart written as a Windows metafile, against the anchor of the same chart painted
// into a bitmap of the same size: four channels of a year of one-minute values (525,600 points
// each) and of a day (1,440 each), and the file sizes that come out. (The PNG export has a
// benchmark of its own.)
#include "benchchart.h"
#include "core/report/wmfpaintdevice.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(1600, 900);
    for (const int points : {1440, 525600}) {
        ReportChart chart = bench::loggerChart(4, points);
        QImage image(size, QImage::Format_RGB32);
        qsizetype bytes = 0;
        const std::vector<bench::Best> t = bench::bestInTurns(10, {[&] {
                                                                       QPainter p(&image);
                                                                       chart.paint(p, image.rect());
                                                                   },
                                                                   [&] {
                                                                       report::WmfPaintDevice device(size);
                                                                       QPainter p(&device);
                                                                       chart.paint(p, QRect(QPoint(0, 0), size));
                                                                       p.end();
                                                                       bytes = device.bytes().size();
                                                                   }});
        const double bitmap = t[0].wall, metafile = t[1].wall;
        std::printf("4 x %6d points: bitmap %8.1f ms, metafile %8.1f ms, ratio %.2f; file %lld bytes\n", points, bitmap,
                    metafile, metafile / bitmap, qlonglong(bytes));
    }
    return 0;
}
