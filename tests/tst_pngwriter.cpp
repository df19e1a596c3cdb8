// The PNG encoder, read back two ways: Qt's PNG reader for the pixels, and a reading of the
// file's own structure (chunk order, CRC-32 of each chunk, the header's depth and colour type,
// the zlib stream inflated by zlib with its checksum, one filter byte and the packed row per line).
#include "core/report/pngwriter.h"

#include <QImage>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <zlib.h>

using report::PngWriter;

namespace {

struct PngFile
{
    QString fault; // empty when the structure is sound
    QByteArrayList chunks;
    int width = 0, height = 0, bits = 0, colourType = 0;
    int paletteEntries = 0;
};

PngFile readStructure(const QByteArray &png)
{
    PngFile f;
    if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
        f.fault = "signature";
        return f;
    }
    QByteArray idat;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 size = qFromBigEndian<quint32>(png.constData() + at);
        if (at + 12 + qsizetype(size) > png.size()) {
            f.fault = "chunk runs past the end";
            return f;
        }
        const QByteArray type = png.mid(at + 4, 4), data = png.mid(at + 8, size);
        const quint32 crc = qFromBigEndian<quint32>(png.constData() + at + 8 + size);
        if (crc != crc32(0, reinterpret_cast<const Bytef *>(png.constData() + at + 4), size + 4)) {
            f.fault = "CRC of " + QString::fromLatin1(type);
            return f;
        }
        f.chunks << type;
        if (type == "IHDR") {
            f.width = int(qFromBigEndian<quint32>(data.constData()));
            f.height = int(qFromBigEndian<quint32>(data.constData() + 4));
            f.bits = data[8];
            f.colourType = data[9];
        } else if (type == "PLTE") {
            f.paletteEntries = int(size / 3);
        } else if (type == "IDAT") {
            idat += data;
        }
        at += 12 + size;
    }
    if (at != png.size()) {
        f.fault = "bytes after the last chunk";
        return f;
    }
    const int pixelBits = f.colourType == 2 ? 24 : f.bits;
    const qsizetype rowBytes = (qsizetype(f.width) * pixelBits + 7) / 8;
    QByteArray raw((rowBytes + 1) * f.height + 1, '\0');
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(reinterpret_cast<Bytef *>(raw.data()), &rawSize, reinterpret_cast<const Bytef *>(idat.constData()),
                   uLong(idat.size()))
        != Z_OK)
        f.fault = "zlib stream";
    else if (qsizetype(rawSize) != (rowBytes + 1) * f.height)
        f.fault = QString("%1 bytes of scanlines, %2 expected").arg(rawSize).arg((rowBytes + 1) * f.height);
    return f;
}

// Pictures made to reach each depth and each kind of run the encoder looks for.
QImage picture(const QString &kind, int w, int h, int colours)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = 0;
            if (kind == "stripes") // runs along rows and rows repeating
                c = (x / 3 * 7 + y / 2) % colours;
            else if (kind == "noise") // few runs of any kind
                c = int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 7) % colours;
            else if (kind == "band") // a long run of one colour between rows of another
                c = y % 3 == 1 ? 1 : 0;
            else if (kind == "detail in turns") // blocks of noisy rows between blocks of flat ones
                c = (y / 150) % 2 ? int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 7) % colours : 0;
            img.setPixel(x, y, qRgb((c * 37) & 0xFF, (c * 11 + c / 256) & 0xFF, (c * 5 + 80) & 0xFF));
        }
    return img;
}

} // namespace

class TestPngWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesToTheSamePixels_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("colourType");
        QTest::newRow("1x1") << picture("stripes", 1, 1, 1) << 1 << 3;
        QTest::newRow("2 colours, width not a multiple of 8") << picture("stripes", 13, 9, 2) << 1 << 3;
        QTest::newRow("4 colours, odd width") << picture("noise", 7, 5, 4) << 2 << 3;
        QTest::newRow("16 colours, odd width") << picture("noise", 31, 17, 16) << 4 << 3;
        QTest::newRow("17 colours") << picture("stripes", 40, 30, 17) << 8 << 3;
        QTest::newRow("256 colours") << picture("noise", 200, 100, 256) << 8 << 3;
        QTest::newRow("257 colours") << picture("noise", 200, 100, 257) << 8 << 2;
        QTest::newRow("many colours in runs") << picture("stripes", 300, 40, 1000) << 8 << 2;
        // Runs of 258 and more, ending one or two bytes past a whole match, at depths 1 and 24.
        QTest::newRow("long runs, 2 colours") << picture("band", 8 * 259 + 16, 7, 2) << 1 << 3;
        // Several bands of rows, detailed and flat in turns, each compressed its own way.
        QTest::newRow("detail in turns, RGB") << picture("detail in turns", 400, 600, 1000) << 8 << 2;
        QTest::newRow("detail in turns, 16 colours") << picture("detail in turns", 1000, 600, 16) << 4 << 3;
        QTest::newRow("long runs, RGB") << [] {
            QImage img = picture("band", 347, 7, 2);
            img.setPixel(0, 0, qRgb(1, 2, 3));
            for (int c = 0; c < 300; ++c)
                img.setPixel(c % 347, 3 + c / 347, qRgb(c & 0xFF, 7, 9));
            return img;
        }() << 8 << 2;
    }
    void decodesToTheSamePixels()
    {
        QFETCH(QImage, image);
        QFETCH(int, bits);
        QFETCH(int, colourType);
        const QByteArray png = PngWriter::encode(image);
        const PngFile f = readStructure(png);
        QVERIFY2(f.fault.isEmpty(), qPrintable(f.fault));
        const QByteArrayList chunks =
            colourType == 3 ? QByteArrayList{"IHDR", "PLTE", "IDAT", "IEND"} : QByteArrayList{"IHDR", "IDAT", "IEND"};
        QCOMPARE(f.chunks, chunks);
        QCOMPARE(QSize(f.width, f.height), image.size());
        QCOMPARE(f.bits, bits);
        QCOMPARE(f.colourType, colourType);
        const QImage back = QImage::fromData(png, "PNG");
        QVERIFY(!back.isNull());
        QVERIFY(back.convertToFormat(QImage::Format_RGB32) == image);
    }

    void colourTableHoldsEachColourOnce()
    {
        const PngFile f = readStructure(PngWriter::encode(picture("noise", 64, 64, 200)));
        QVERIFY2(f.fault.isEmpty(), qPrintable(f.fault));
        QCOMPARE(f.paletteEntries, 200);
    }

    void rowsLikeTheOneAboveCostAlmostNothing()
    {
        // A chart's plot area: rows repeating the row above, which has no run of its own.
        QImage img(1600, 900, QImage::Format_RGB32);
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, 0, qRgb(x % 200, 255 - x % 200, 7));
        for (int y = 1; y < img.height(); ++y)
            std::memcpy(img.scanLine(y), img.constScanLine(0), size_t(img.bytesPerLine()));
        const QByteArray png = PngWriter::encode(img);
        QVERIFY2(png.size() < 16 * 1024, qPrintable(QString::number(png.size())));
        QVERIFY(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32) == img);
    }

    void otherFormatsAreWrittenOpaque()
    {
        QImage argb(5, 3, QImage::Format_ARGB32);
        argb.fill(qRgba(10, 20, 30, 128));
        QImage rgb888 = picture("noise", 9, 4, 300).convertToFormat(QImage::Format_RGB888);
        QCOMPARE(QImage::fromData(PngWriter::encode(argb), "PNG").pixel(4, 2), qRgb(10, 20, 30));
        QVERIFY(QImage::fromData(PngWriter::encode(rgb888), "PNG").convertToFormat(QImage::Format_RGB888) == rgb888);
        QVERIFY(PngWriter::encode(QImage()).isEmpty());
    }
};

QTEST_MAIN(TestPngWriter)
#include "tst_pngwriter.moc"
