#include "core/report/pngwriter.h"

#include <QtEndian>
#include <array>
#include <bit>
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

// Adler-32 as the zlib format ends with it, taking the runs of zero bytes that filtered chart
// rows are mostly made of eight at a time (a zero byte leaves the first sum as it is).
quint32 adler32Of(quint32 adler, const uchar *p, size_t n)
{
    constexpr quint32 kBase = 65521;
    constexpr size_t kMaxRun = 5552; // the most bytes before the sums could overflow 32 bits
    quint32 a = adler & 0xFFFF, b = adler >> 16;
    while (n > 0) {
        size_t block = std::min(n, kMaxRun);
        n -= block;
        for (; block >= 8; block -= 8, p += 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word == 0) {
                b += 8 * a;
            } else {
                for (int k = 0; k < 8; ++k) {
                    a += p[k];
                    b += a;
                }
            }
        }
        for (; block > 0; --block) {
            a += *p++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return (b << 16) | a;
}

// Deflate (RFC 1951) of the kind a chart needs, written here because it is the whole cost of
// the file: after the filter a chart is mostly runs of zero bytes (a row like the one above) and
// of repeated pixels, so the only matches sought are a byte repeated (distance 1) and a pixel
// repeated (distance of one pixel), found eight bytes at a time, and everything goes into one
// block with the fixed codes. That is several times faster than a general compressor's run
// search, for a file somewhat larger than its best.
class RunDeflater
{
public:
    explicit RunDeflater(int pixelBytes) : m_pixel(pixelBytes)
    {
        m_out.append("\x78\x01", 2); // zlib header: deflate, 32 KiB window, no dictionary
        put(3, 3);                   // the last block, fixed codes
    }
    // Compresses the next bytes of the stream; they may stop anywhere, as bands of rows do.
    void add(const uchar *p, size_t n)
    {
        m_adler = adler32Of(m_adler, p, n);
        room(n + n / 8 + 16); // at worst nine bits a byte
        const Codes &c = codes();
        size_t i = 0;
        while (i < n) {
            size_t run = 0;
            quint32 distance = 0;
            if (i >= 1 && p[i] == p[i - 1]) {
                run = sameBytes(p + i, p + i - 1, n - i);
                distance = 0; // code 0: distance 1
            } else if (m_pixel > 1 && i >= size_t(m_pixel) && p[i] == p[i - size_t(m_pixel)]) {
                run = sameBytes(p + i, p + i - size_t(m_pixel), n - i);
                distance = kReversed5[m_pixel - 1];
            }
            if (run >= 3) {
                while (run >= 3) {
                    const size_t len = std::min<size_t>(run, 258);
                    put(c.length[len].bits | (distance << c.length[len].count), c.length[len].count + 5);
                    i += len;
                    run -= len;
                }
                continue; // one or two bytes left over go as literals next
            }
            put(c.literal[p[i]].bits, c.literal[p[i]].count);
            ++i;
        }
    }
    QByteArray finish()
    {
        room(16);
        put(0, 7); // end of block
        while (m_bits > 0) {
            m_out.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_bits = std::max(0, m_bits - 8);
        }
        char sum[4];
        qToBigEndian(m_adler, sum);
        m_out.append(sum, 4);
        return m_out;
    }

private:
    struct Code
    {
        quint32 bits = 0; // already reversed: deflate sends a code's first bit first
        int count = 0;
    };
    struct Codes
    {
        std::array<Code, 256> literal;
        std::array<Code, 259> length; // code and extra bits of each match length 3-258
    };
    static constexpr quint32 kReversed5[4] = {0, 16, 8, 24}; // distance codes 0-3: distances 1-4

    static quint32 reversed(quint32 code, int count)
    {
        quint32 r = 0;
        for (int i = 0; i < count; ++i, code >>= 1)
            r = (r << 1) | (code & 1);
        return r;
    }
    // The fixed literal/length code of a symbol.
    static Code fixed(int symbol)
    {
        if (symbol < 144)
            return {reversed(0x30 + quint32(symbol), 8), 8};
        if (symbol < 256)
            return {reversed(0x190 + quint32(symbol - 144), 9), 9};
        if (symbol < 280)
            return {reversed(quint32(symbol - 256), 7), 7};
        return {reversed(0xC0 + quint32(symbol - 280), 8), 8};
    }
    static const Codes &codes()
    {
        static const Codes table = [] {
            Codes t;
            for (int v = 0; v < 256; ++v)
                t.literal[size_t(v)] = fixed(v);
            static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
            static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
            for (int len = 3; len <= 258; ++len) {
                int k = 28;
                while (base[k] > len)
                    --k;
                const Code code = fixed(257 + k);
                t.length[size_t(len)] = {code.bits | (quint32(len - base[k]) << code.count), code.count + extra[k]};
            }
            return t;
        }();
        return table;
    }
    // How many bytes from a on equal those from b on (b before a, so the run may overlap a).
    static size_t sameBytes(const uchar *a, const uchar *b, size_t max)
    {
        size_t k = 0;
        for (; k + 8 <= max; k += 8) {
            quint64 x, y;
            std::memcpy(&x, a + k, 8);
            std::memcpy(&y, b + k, 8);
            if (x != y)
                return k + size_t(std::countr_zero(qFromLittleEndian(x ^ y)) / 8);
        }
        while (k < max && a[k] == b[k])
            ++k;
        return k;
    }
    void room(size_t bytes)
    {
        if (size_t(m_out.capacity() - m_out.size()) < bytes)
            m_out.reserve(std::max(m_out.capacity() * 2, m_out.size() + qsizetype(bytes)));
    }
    // At most 32 bits at a time; room() has been made for them.
    void put(quint32 bits, int count)
    {
        m_acc |= quint64(bits) << m_bits;
        m_bits += count;
        if (m_bits >= 32) {
            char b[4];
            qToLittleEndian(quint32(m_acc), b);
            m_out.append(b, 4);
            m_acc >>= 32;
            m_bits -= 32;
        }
    }

    int m_pixel;
    quint64 m_acc = 0;
    int m_bits = 0;
    quint32 m_adler = 1;
    QByteArray m_out;
};

// The scanlines compressed as they are made, a band of rows at a time, so that they are still in
// the cache and no second copy of the whole picture is kept.
class ScanlineDeflater
{
public:
    ScanlineDeflater(size_t rowBytes, int pixelBytes) : m_rowBytes(rowBytes), m_deflater(pixelBytes)
    {
        m_bandRows = int(std::max<size_t>(1, (64 * 1024) / (rowBytes + 1)));
        m_band.reset(new uchar[(rowBytes + 1) * size_t(m_bandRows)]);
    }
    // The next scanline to fill: a filter-type byte and rowBytes of data.
    uchar *next() { return m_band.get() + size_t(m_filled) * (m_rowBytes + 1); }
    void done()
    {
        if (++m_filled == m_bandRows)
            flush();
    }
    // The zlib stream.
    QByteArray finish()
    {
        flush();
        return m_deflater.finish();
    }

private:
    void flush()
    {
        m_deflater.add(m_band.get(), size_t(m_filled) * (m_rowBytes + 1));
        m_filled = 0;
    }

    size_t m_rowBytes;
    int m_bandRows = 1;
    int m_filled = 0;
    std::unique_ptr<uchar[]> m_band;
    RunDeflater m_deflater;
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

    ScanlineDeflater rows(rowBytes, indexed ? 1 : 3);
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
            palette.append(char(qRed(table.colour(i)))).append(char(qGreen(table.colour(i)))).append(char(qBlue(table.colour(i))));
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
