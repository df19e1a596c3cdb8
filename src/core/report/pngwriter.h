#pragma once
#include <QByteArray>
#include <QImage>

namespace report {

// A PNG encoder made for charts: a few flat colours on white, written quickly.
//
// A picture of at most 256 colours is written with a colour table, packed to 1, 2 or 4 bits a
// pixel when it has that few colours; every colour keeps its exact value, so the file decodes
// to the very pixels painted. A picture with more colours is written as 8-bit RGB. Alpha is
// not kept: the picture is taken as opaque. The filtered rows are deflated by zlib with its
// run-length strategy, which is where a chart's redundancy lies (runs of background and of grid
// lines, rows repeating the row above), at a fraction of the cost of a full search.
class PngWriter
{
public:
    // The whole file; empty when the image is null or zlib fails (out of memory).
    static QByteArray encode(const QImage &image);
};

} // namespace report
