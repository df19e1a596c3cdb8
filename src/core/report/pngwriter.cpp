#include "core/report/pngwriter.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <memory>
#include <zlib.h>

namespace report {

namespace {

// The picture's colours and their places in the colour table: open addressing over the opaque
// colour value, at most a quarter full.
class ColourTable
{
public:
    ColourTable() { m_slot.fill(-1); }
    // The colour's index, adding it when new; -1 when the table is full (a 257th colour).
    int indexOf(QRgb c)
    {
        quint32 h = (c * 2654435761u) >> 22;
        while (m_slot[h] >= 0 && m_colours[size_t(m_slot[h])] != c)
            h = (h + 1) & (kSlots - 1);
        if (m_slot[h] < 0) {
            if (m_count == 256)
                return -1;
            m_slot[h] = short(m_count);
            m_colours[size_t(m_count++)] = c;
        }
        return m_slot[h];
    }
    int count() const { return m_count; }
    QRgb colour(int i) const { return m_colours[size_t(i)]; }

private:
    static constexpr int kSlots = 1024;
    std::array<short, kSlots> m_slot;
    std::array<QRgb, 256> m_colours{};
    int m_count = 0;
};

// One row's colour indices, one byte each (out may be null: only the table grows). Charts are
// long runs of one colour, so the table is searched only where the colour changes. False as
// soon as the row brings a 257th colour.
bool indexRow(const QRgb *in, int w, ColourTable &table, uchar *out)
{
    QRgb last = ~in[0] | 0xFF000000u;
    int index = 0;
    for (int x = 0; x < w; ++x) {
        const QRgb c = in[x] | 0xFF000000u;
        if (c != last) {
            index = table.indexOf(c);
            if (index < 0)
                return false;
            last = c;
        }
        if (out)
            out[x] = uchar(index);
    }
    return true;
}

int bitsFor(int colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// One-byte indices packed at the given depth, most significant bits first.
void pack(const uchar *in, int w, int bits, uchar *out)
{
    if (bits == 8) {
        std::memcpy(out, in, size_t(w));
        return;
    }
    const int perByte = 8 / bits;
    for (int x = 0; x < w; x += perByte) {
        unsigned b = 0;
        for (int k = 0; k < perByte; ++k)
            b = (b << bits) | (x + k < w ? in[x + k] : 0u);
        *out++ = uchar(b);
    }
}

// A row of RGB bytes minus the row above (filter "Up"): a row like the one above becomes zeros,
// which the compression takes in long runs. The first row has zeros above it.
void rgbUpRow(const QRgb *cur, const QRgb *above, int w, uchar *out)
{
    int x = 0;
    if (above) {
        for (; x + 8 <= w; x += 8, out += 24) {
            if (std::memcmp(cur + x, above + x, 8 * sizeof(QRgb)) == 0) {
                std::memset(out, 0, 24);
                continue;
            }
            for (int k = 0; k < 8; ++k) {
                const QRgb c = cur[x + k], a = above[x + k];
                out[3 * k] = uchar(qRed(c) - qRed(a));
                out[3 * k + 1] = uchar(qGreen(c) - qGreen(a));
                out[3 * k + 2] = uchar(qBlue(c) - qBlue(a));
            }
        }
    }
    for (; x < w; ++x) {
        const QRgb c = cur[x], a = above ? above[x] : 0;
        *out++ = uchar(qRed(c) - qRed(a));
        *out++ = uchar(qGreen(c) - qGreen(a));
        *out++ = uchar(qBlue(c) - qBlue(a));
    }
}

// The scanlines compressed by zlib as they are made, a band of rows at a time, so that they are
// still in the cache and no second copy of the whole picture is kept.
//
// Each band gets the strategy that suits it. After the filter most of a chart is zeros (rows like
// the one above, flat areas), with a few bytes where the lines cross: zlib's run-length strategy
// takes such a band at a fraction of the cost of a search for matches, and the search would find
// little more. Bands with text and fine detail hold pieces that repeat (letters, pixels of a
// colour along a row), which only the search finds: they get zlib's default level. On charts
// this comes within a few per cent of the default level everywhere, at little more than the
// cost of run-length alone.
class ScanlineDeflater
{
public:
    ScanlineDeflater(size_t rowBytes, int rows) : m_rowBytes(rowBytes)
    {
        m_bandRows = int(std::max<size_t>(1, (64 * 1024) / (rowBytes + 1)));
        m_band.reset(new uchar[(rowBytes + 1) * size_t(m_bandRows)]);
        m_open = deflateInit2(&m_z, kRunLevel, Z_DEFLATED, 15, 9, Z_RLE) == Z_OK;
        m_ok = m_open;
        // A chart shrinks to a few per cent; the output grows when a picture does not.
        m_out.resize(qsizetype(std::min<size_t>(size_t(rows) * (rowBytes + 1) / 16 + 4096, size_t(1) << 30)));
    }
    ~ScanlineDeflater()
    {
        if (m_open)
            deflateEnd(&m_z);
    }
    ScanlineDeflater(const ScanlineDeflater &) = delete;
    ScanlineDeflater &operator=(const ScanlineDeflater &) = delete;

    // The next scanline to fill: a filter-type byte and rowBytes of data.
    uchar *next() { return m_band.get() + size_t(m_filled) * (m_rowBytes + 1); }
    void done()
    {
        if (++m_filled == m_bandRows)
            flush(Z_NO_FLUSH);
    }
    // The zlib stream; empty when zlib failed.
    QByteArray finish()
    {
        flush(Z_FINISH);
        if (!m_ok)
            return QByteArray();
        m_out.truncate(qsizetype(m_z.total_out));
        return m_out;
    }

private:
    static constexpr int kRunLevel = 1;
    static constexpr int kSearchLevel = 6;
    // A band is detailed when more than one byte in this many is not zero.
    static constexpr size_t kDetailShare = 48;

    static size_t nonZeroBytes(const uchar *p, size_t n)
    {
        size_t count = 0, i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (word != 0)
                for (size_t k = 0; k < 8; ++k)
                    count += p[i + k] != 0;
        }
        for (; i < n; ++i)
            count += p[i] != 0;
        return count;
    }

    // Points zlib at the free end of the output, making it larger when little is left.
    void makeRoom()
    {
        if (m_out.size() - qsizetype(m_z.total_out) < 64 * 1024)
            m_out.resize(m_out.size() * 2);
        m_z.next_out = reinterpret_cast<Bytef *>(m_out.data()) + m_z.total_out;
        m_z.avail_out = uInt(std::min<qsizetype>(m_out.size() - qsizetype(m_z.total_out), 1 << 30));
    }

    void chooseStrategy(size_t bytes)
    {
        const bool detailed = nonZeroBytes(m_band.get(), bytes) * kDetailShare > bytes;
        if (detailed == m_detailed)
            return;
        // Changing the strategy ends zlib's current block, which needs room in the output.
        for (;;) {
            makeRoom();
            const int rc =
                deflateParams(&m_z, detailed ? kSearchLevel : kRunLevel, detailed ? Z_DEFAULT_STRATEGY : Z_RLE);
            if (rc == Z_OK)
                break;
            if (rc != Z_BUF_ERROR) {
                m_ok = false;
                return;
            }
        }
        m_detailed = detailed;
    }

    void flush(int mode)
    {
        const size_t bytes = size_t(m_filled) * (m_rowBytes + 1);
        m_filled = 0;
        if (m_ok && bytes > 0)
            chooseStrategy(bytes);
        m_z.next_in = m_band.get();
        m_z.avail_in = uInt(bytes);
        while (m_ok) {
            makeRoom();
            const int rc = deflate(&m_z, mode);
            if (rc == Z_STREAM_END)
                return;
            if (rc == Z_STREAM_ERROR || (m_z.avail_out > 0 && mode == Z_FINISH))
                m_ok = false; // with room left over, a finished stream would have ended
            else if (m_z.avail_out > 0)
                return; // the band is taken in; zlib holds back what it has not written yet
        }
    }

    size_t m_rowBytes;
    int m_bandRows = 1;
    int m_filled = 0;
    std::unique_ptr<uchar[]> m_band;
    z_stream m_z{};
    bool m_open = false;
    bool m_ok = false;
    bool m_detailed = false;
    QByteArray m_out;
};

void putBig32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void chunk(QByteArray &out, const char *type, const char *data, qsizetype size)
{
    putBig32(out, quint32(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    putBig32(out, quint32(crc32(0, reinterpret_cast<const Bytef *>(out.constData() + start), uInt(size + 4))));
}

} // namespace

QByteArray PngWriter::encode(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    const auto line = [&rgb](int y) { return reinterpret_cast<const QRgb *>(rgb.constScanLine(y)); };

    // A first look gathers the colours, which decide between a colour table and its depth, or
    // RGB. It stops at the 257th colour, which text drawn smooth usually brings in the first rows.
    ColourTable table;
    bool indexed = true;
    for (int y = 0; y < h && indexed; ++y)
        indexed = indexRow(line(y), w, table, nullptr);
    const int bits = indexed ? bitsFor(table.count()) : 8;
    const size_t rowBytes = indexed ? (size_t(w) * size_t(bits) + 7) / 8 : size_t(w) * 3;

    ScanlineDeflater rows(rowBytes, h);
    if (indexed) {
        // Filter "Up" here too, over the packed bytes: against each other the indices mean
        // nothing, but a byte equal to the one above still becomes zero.
        std::unique_ptr<uchar[]> indices(new uchar[size_t(w)]), cur(new uchar[rowBytes]), above(new uchar[rowBytes]);
        std::memset(above.get(), 0, rowBytes);
        for (int y = 0; y < h; ++y) {
            indexRow(line(y), w, table, indices.get());
            pack(indices.get(), w, bits, cur.get());
            uchar *out = rows.next();
            out[0] = 2;
            for (size_t i = 0; i < rowBytes; ++i)
                out[i + 1] = uchar(cur[i] - above[i]);
            std::swap(cur, above);
            rows.done();
        }
    } else {
        for (int y = 0; y < h; ++y) {
            uchar *out = rows.next();
            out[0] = 2;
            rgbUpRow(line(y), y > 0 ? line(y - 1) : nullptr, w, out + 1);
            rows.done();
        }
    }
    const QByteArray data = rows.finish();
    if (data.isEmpty())
        return QByteArray();

    QByteArray out;
    out.reserve(data.size() + 3 * 256 + 64);
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putBig32(header, quint32(w));
    putBig32(header, quint32(h));
    header.append(char(bits));
    header.append(char(indexed ? 3 : 2)); // colour type: colour table or RGB
    header.append(3, '\0');               // deflate, filter method 0, no interlace
    chunk(out, "IHDR", header.constData(), header.size());
    if (indexed) {
        QByteArray palette;
        for (int i = 0; i < table.count(); ++i)
            palette.append(char(qRed(table.colour(i))))
                .append(char(qGreen(table.colour(i))))
                .append(char(qBlue(table.colour(i))));
        chunk(out, "PLTE", palette.constData(), palette.size());
    }
    // A chunk holds at most 2^31 - 1 bytes; a huge picture's data goes into several.
    constexpr qsizetype kMaxChunk = qsizetype(1) << 30;
    for (qsizetype at = 0; at < data.size(); at += kMaxChunk)
        chunk(out, "IDAT", data.constData() + at, std::min(kMaxChunk, data.size() - at));
    chunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace report
