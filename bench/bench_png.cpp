// The chart's PNG export against two anchors measured in the same run:
//  - time: the export (render, encode, write the file) against one repaint of the same chart into
//    a bitmap of the same size, which is what the screen costs;
//  - size: the file against what libpng writes with its default settings for the same pixels,
//    both in the same form (the export's colour table and depth, or RGB) and as plain RGB, which
//    is what a program handing libpng the bitmap gets.
// Four channels of a year of one-minute values (525,600 points each) and of a day (1,440 each).
#include "benchchart.h"
#include "core/report/chartexport.h"
#include "core/report/pngwriter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <png.h>

namespace {

// A PNG image as libpng reads it: the header's fields, the colour table and the rows as stored
// (packed indices or RGB bytes), without any transformation.
struct Stored
{
    png_uint_32 width = 0, height = 0;
    int bits = 0, colourType = 0;
    std::vector<png_color> palette;
    std::vector<std::vector<png_byte>> rows;
};

struct Reader
{
    const QByteArray *data;
    qsizetype at = 0;
};

bool readStored(const QByteArray &file, Stored &out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&file};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep to, size_t n) {
        auto *r = static_cast<Reader *>(png_get_io_ptr(p));
        if (r->at + qsizetype(n) > r->data->size())
            png_error(p, "short file");
        std::memcpy(to, r->data->constData() + r->at, n);
        r->at += qsizetype(n);
    });
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &out.width, &out.height, &out.bits, &out.colourType, &interlace, nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count))
        out.palette.assign(colours, colours + count);
    out.rows.assign(out.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    std::vector<png_bytep> rows;
    for (auto &r : out.rows)
        rows.push_back(r.data());
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// What libpng writes with every setting left at its default (compression level, filter choice).
QByteArray libpngDefault(const Stored &in)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            static_cast<QByteArray *>(png_get_io_ptr(p))->append(reinterpret_cast<const char *>(data), qsizetype(n));
        },
        nullptr);
    png_set_IHDR(png, info, in.width, in.height, in.bits, in.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!in.palette.empty())
        png_set_PLTE(png, info, in.palette.data(), int(in.palette.size()));
    std::vector<png_bytep> rows;
    for (const auto &r : in.rows)
        rows.push_back(const_cast<png_bytep>(r.data()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Stored rgbOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Stored s;
    s.width = png_uint_32(rgb.width());
    s.height = png_uint_32(rgb.height());
    s.bits = 8;
    s.colourType = PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < rgb.height(); ++y)
        s.rows.emplace_back(rgb.constScanLine(y), rgb.constScanLine(y) + 3 * rgb.width());
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(1600, 900);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.png"));
    std::printf(
        "PNG export of a %dx%d chart; bounds: export within 2x one repaint, file within 1.3x libpng's default\n",
        size.width(), size.height());
    for (const int points : {1440, 525600}) {
        ReportChart chart = bench::loggerChart(4, points);
        QImage screen(size, QImage::Format_RGB32);
        const QImage rendered = report::ChartExport::image(chart, size);
        QString error;
        Stored same;
        if (!readStored(report::PngWriter::encode(rendered), same)) {
            std::printf("the export's file does not read back\n");
            return 1;
        }
        const Stored rgb = rgbOf(rendered);
        QByteArray encoded, libSame, libRgb;
        QImage again;
        const std::vector<bench::Best> t =
            bench::bestInTurns(10, {[&] {
                                        QPainter p(&screen);
                                        chart.paint(p, screen.rect());
                                    },
                                    [&] { report::ChartExport::savePng(chart, size, file, QString(), &error); },
                                    [&] { again = report::ChartExport::image(chart, size); },
                                    [&] { encoded = report::PngWriter::encode(rendered); },
                                    [&] { libSame = libpngDefault(same); }, [&] { libRgb = libpngDefault(rgb); }});
        const qint64 bytes = QFileInfo(file).size();
        std::printf("4 x %6d points, %s %d bits (%s)\n", points,
                    same.colourType == PNG_COLOR_TYPE_PALETTE ? "colour table" : "RGB", same.bits,
                    points == 525600 ? "the bounds' case" : "for comparison");
        for (const bool cpu : {false, true}) {
            const auto ms = [cpu](const bench::Best &b) { return cpu ? b.cpu : b.wall; };
            std::printf("    %s: repaint %6.1f ms; export %6.1f ms, ratio %.2f (render %.1f ms, encode %.1f ms); "
                        "libpng's default %.1f ms\n",
                        cpu ? "processor" : "clock    ", ms(t[0]), ms(t[1]), ms(t[1]) / ms(t[0]), ms(t[2]), ms(t[3]),
                        ms(t[4]));
        }
        std::printf("    file %lld bytes; libpng's default, same form: %lld bytes, ratio %.2f; as RGB: %lld bytes, "
                    "ratio %.2f\n",
                    qlonglong(bytes), qlonglong(libSame.size()), double(bytes) / double(libSame.size()),
                    qlonglong(libRgb.size()), double(bytes) / double(libRgb.size()));
        if (!error.isEmpty() || encoded.size() != bytes) {
            std::printf("the export failed or differs from the encoding: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
