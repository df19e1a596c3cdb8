// Splitting, parsing and checking the records of a measurement file, against the floor of merely
// reading the file's lines, in one run. A generated file of 1,000,000 values (4 channels x
// 250,000 records) is read several times; the best pass of each kind counts.
#include "core/logfile/linesplitter.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"
#include "sim/support/loggerfilegenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Reads the file line by line as the readers of measurement files do: bytes up to LF, the text
// ending at the first CR, each byte one character (the loggers write single bytes).
template <typename PerLine> qint64 readLines(const QString &path, PerLine perLine)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QByteArray raw(1 << 16, Qt::Uninitialized);
    QString line;
    qint64 lines = 0;
    while (true) {
        const qint64 n = f.readLine(raw.data(), raw.size());
        if (n <= 0)
            break;
        qint64 len = n;
        if (const char *cr = static_cast<const char *>(memchr(raw.constData(), '\r', size_t(n))))
            len = cr - raw.constData();
        else if (raw[n - 1] == '\n')
            --len;
        line.resize(len);
        QChar *out = line.data();
        for (qint64 i = 0; i < len; ++i)
            out[i] = QChar(uchar(raw[i]));
        perLine(line);
        ++lines;
    }
    return lines;
}

double bestOf(int runs, const std::function<void()> &pass)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        pass();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    LoggerFileGenerator::Options o;
    o.channels = 4;
    o.records = 250000;
    o.checksumOrder = LoggerFileGenerator::ChecksumOrder::Alternating;
    const QString path = dir.filePath(LoggerFileGenerator::fileName(o));
    QElapsedTimer gen;
    gen.start();
    const LoggerFileGenerator::Result r = LoggerFileGenerator(o).writeFile(path);
    if (!r.ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("generated %lld values, %lld lines, %lld bytes in %.3f s\n", r.values, r.lines, r.bytes,
                gen.nsecsElapsed() / 1e9);

    // The passes take turns, and the best of each kind counts, so that a busy machine slows
    // the floor and the parsing alike.
    qint64 checksum = 0; // keeps the floor's loop from being optimised away
    const LineSplitter::Mode modes[] = {LineSplitter::Mode::Strict, LineSplitter::Mode::Loose,
                                        LineSplitter::Mode::Plain};
    const char *names[] = {"strict", "loose", "plain"};
    double floor = 1e300, parse[3] = {1e300, 1e300, 1e300}, splitOnly = 1e300, splitParse = 1e300;
    qint64 errors[3] = {}, values[3] = {};
    tmeasrec rec;
    rec.setValueCount(o.channels);
    RecordFields fields;
    for (int run = 0; run < 7; ++run) {
        floor =
            std::min(floor, bestOf(1, [&] { readLines(path, [&](const QString &line) { checksum += line.size(); }); }));
        // Where the time goes, for the strict way: splitting, then parsing, then the check.
        splitOnly = std::min(splitOnly, bestOf(1, [&] {
                                 readLines(path, [&](const QString &line) {
                                     LineSplitter::splitStrict(line, fields);
                                     checksum += fields.size();
                                 });
                             }));
        splitParse = std::min(splitParse, bestOf(1, [&] {
                                  readLines(path, [&](const QString &line) {
                                      LineSplitter::splitStrict(line, fields);
                                      rec.ReadFromLst(fields);
                                      checksum += rec.nrofvalue;
                                  });
                              }));
        for (int m = 0; m < 3; ++m) {
            parse[m] = std::min(parse[m], bestOf(1, [&] {
                                    errors[m] = values[m] = 0;
                                    readLines(path, [&](const QString &line) {
                                        LineSplitter::split(modes[m], line, fields);
                                        rec.ReadFromLst(fields);
                                        errors[m] += !rec.Error.isEmpty() + CRCCheck(fields, rec);
                                        values[m] += rec.nrofvalue;
                                    });
                                }));
        }
    }
    std::printf("floor (read lines): %6.1f ns/line\n", floor * 1e9 / r.lines);
    std::printf("strict split only:  %6.1f ns/line (ratio %.2f); split+parse: %6.1f ns/line (ratio %.2f)\n",
                splitOnly * 1e9 / r.lines, splitOnly / floor, splitParse * 1e9 / r.lines, splitParse / floor);
    for (int m = 0; m < 3; ++m)
        std::printf("%-6s split+parse+check: %7.1f ns/record  %6.2f Mvalues/s   ratio to floor %.2f   (%lld values, "
                    "%lld errors)\n",
                    names[m], parse[m] * 1e9 / r.lines, values[m] / parse[m] / 1e6, parse[m] / floor, values[m],
                    errors[m]);
    std::printf("(line characters read: %lld)\n", checksum);
    return 0;
}
