// The report chart written as a Windows metafile and as PNG, against the anchor of the same
// chart painted into a bitmap of the same size: four channels of a year of one-minute values
// (525,600 points each) and of a day (1,440 each), and the file sizes that come out. The PNG
// time is split into the picture's rendering and its encoding, with Qt's own PNG writer on the
// same picture beside it.
#include "core/app/outputfile.h"
#include "core/report/chartexport.h"
#include "core/report/pngwriter.h"
#include "core/report/reportchart.h"
#include "core/report/wmfpaintdevice.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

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

// The best time of each piece of work over several rounds, the pieces taking turns within a
// round, so that a machine busy with other work slows the anchor and the measured work alike.
std::vector<double> bestInTurns(int rounds, const std::vector<std::function<void()>> &works)
{
    std::vector<double> best(works.size(), 1e300);
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < works.size(); ++i) {
            QElapsedTimer t;
            t.start();
            works[i]();
            best[i] = std::min(best[i], double(t.nsecsElapsed()) / 1e6);
        }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(1600, 900);
    QTemporaryDir dir;
    for (const int points : {1440, 525600}) {
        ReportChart chart = chartOf(4, points);
        QImage image(size, QImage::Format_RGB32);
        qsizetype bytes = 0;
        const QString file = dir.filePath(QStringLiteral("chart.png"));
        QString error;
        QImage rendered = report::ChartExport::image(chart, size);
        QByteArray encoded, qtBytes;
        const std::vector<double> t = bestInTurns(
            10, {[&] {
                     QPainter p(&image);
                     chart.paint(p, image.rect());
                 },
                 [&] {
                     report::WmfPaintDevice device(size);
                     QPainter p(&device);
                     chart.paint(p, QRect(QPoint(0, 0), size));
                     p.end();
                     bytes = device.bytes().size();
                 },
                 [&] { report::ChartExport::savePng(chart, size, file, QString(), &error); },
                 [&] { rendered = report::ChartExport::image(chart, size); },
                 [&] { encoded = report::PngWriter::encode(rendered); },
                 [&] { app::OutputFile::writeAll(file, encoded, QString(), &error); },
                 [&] {
                     qtBytes.clear();
                     QBuffer buffer(&qtBytes);
                     buffer.open(QIODevice::WriteOnly);
                     rendered.save(&buffer, "PNG", 80);
                 }});
        const double bitmap = t[0], metafile = t[1], png = t[2];
        std::printf("4 x %6d points: bitmap %8.1f ms, metafile %8.1f ms, ratio %.2f; file %lld bytes\n", points, bitmap,
                    metafile, metafile / bitmap, qlonglong(bytes));
        std::printf("                   PNG %8.1f ms, ratio %.2f (render %.1f ms, encode %.1f ms, write %.1f ms); file %lld "
                    "bytes; Qt's writer on the same picture %.1f ms, %lld bytes\n",
                    png, png / bitmap, t[3], t[4], t[5], qlonglong(QFileInfo(file).size()), t[6], qlonglong(qtBytes.size()));
    }
    return 0;
}
