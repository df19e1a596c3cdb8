#include "core/report/wmfwriter.h"

#include <QtEndian>

#include <algorithm>

namespace report {

namespace {

constexpr quint16 kTransparent = 1; // background mode: text leaves the background alone
constexpr quint16 kTaBaseline = 24; // text alignment: the reference point is on the baseline
constexpr quint16 kAlternate = 1;   // polygon fill modes
constexpr quint16 kWinding = 2;
constexpr quint32 kSrcCopy = 0x00CC0020;

quint16 clampedCoord(int v)
{
    return quint16(qint16(std::clamp(v, wmf::CoordMin, wmf::CoordMax)));
}

quint32 colorRef(QRgb c)
{
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

void put16(QByteArray &out, quint16 v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

} // namespace

// One record being written at the end of the record stream; its size is filled in when it
// goes out of scope.
class WmfWriter::Record
{
public:
    Record(WmfWriter &w, quint16 function) : m_w(w), m_start(w.m_records.size())
    {
        put32(m_w.m_records, 0);
        put16(m_w.m_records, function);
    }
    ~Record()
    {
        const quint32 words = quint32((m_w.m_records.size() - m_start) / 2);
        qToLittleEndian<quint32>(words, m_w.m_records.data() + m_start);
        m_w.m_maxRecordWords = std::max(m_w.m_maxRecordWords, words);
    }
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;

    void word(quint16 v) { put16(m_w.m_records, v); }
    void dword(quint32 v) { put32(m_w.m_records, v); }
    void coord(int v) { word(clampedCoord(v)); }
    // Rectangles are written bottom, right, top, left.
    void rect(const QRect &r)
    {
        coord(r.top() + r.height());
        coord(r.left() + r.width());
        coord(r.top());
        coord(r.left());
    }
    // Byte strings are padded to a whole word.
    void bytes(const QByteArray &b)
    {
        m_w.m_records.append(b);
        if (b.size() % 2)
            m_w.m_records.append('\0');
    }
    void reserve(qsizetype words) { m_w.m_records.reserve(m_w.m_records.size() + 2 * words); }

private:
    WmfWriter &m_w;
    qsizetype m_start;
};

WmfWriter::WmfWriter(const QSize &size, int unitsPerInch)
    : m_size(std::clamp(size.width(), 1, wmf::CoordMax), std::clamp(size.height(), 1, wmf::CoordMax)),
      m_unitsPerInch(std::clamp(unitsPerInch, 1, wmf::CoordMax))
{
    m_dc.textColor = qRgb(0, 0, 0);
    // The logical window is the picture itself; a player maps it onto the placeable header's box.
    {
        Record r(*this, wmf::SetWindowOrg);
        r.coord(0);
        r.coord(0);
    }
    {
        Record r(*this, wmf::SetWindowExt);
        r.coord(m_size.height());
        r.coord(m_size.width());
    }
    {
        Record r(*this, wmf::SetBkMode);
        r.word(kTransparent);
    }
    {
        Record r(*this, wmf::SetTextAlign);
        r.word(kTaBaseline);
    }
}

QByteArray WmfWriter::bytes() const
{
    QByteArray out;
    out.reserve(wmf::PlaceableBytes + 2 * wmf::HeaderWords + m_records.size() + 6);

    put32(out, wmf::PlaceableKey);
    put16(out, 0); // no handle: the metafile is on disk
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(m_size.width()));
    put16(out, quint16(m_size.height()));
    put16(out, quint16(m_unitsPerInch));
    put32(out, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(out.constData() + 2 * i);
    put16(out, checksum);

    // The sizes count the metafile proper: the header, the records and the end record, not
    // the placeable header in front of it.
    const quint32 eofWords = 3;
    const quint32 totalWords = wmf::HeaderWords + quint32(m_records.size() / 2) + eofWords;
    put16(out, 1); // memory-type metafile, what players expect of a placeable file
    put16(out, wmf::HeaderWords);
    put16(out, 0x0300);
    put32(out, totalWords);
    put16(out, quint16(m_slots.size()));
    put32(out, std::max(m_maxRecordWords, eofWords));
    put16(out, 0);

    out.append(m_records);
    put32(out, eofWords);
    put16(out, wmf::Eof);
    return out;
}

int WmfWriter::allocateSlot()
{
    // A player puts each new object into the lowest free entry of its table; so do we.
    const qsizetype free = m_slots.indexOf(false);
    if (free >= 0) {
        m_slots[free] = true;
        return int(free);
    }
    m_slots.append(true);
    return int(m_slots.size() - 1);
}

void WmfWriter::selectObject(ObjectKind kind, const QByteArray &createParams)
{
    auto found = std::find_if(m_objects.begin(), m_objects.end(),
                              [&](const CachedObject &o) { return o.kind == kind && o.params == createParams; });
    int slot;
    if (found != m_objects.end()) {
        found->lastUse = ++m_useClock;
        slot = found->slot;
        if (m_dc.selected[kind] == slot)
            return;
    } else {
        static const quint16 createFunction[KindCount] = {wmf::CreatePenIndirect, wmf::CreateBrushIndirect,
                                                          wmf::CreateFontIndirect};
        // Room first, so that the new object takes the freed entry and the table never grows
        // past the cache.
        evictFrom(kind, ObjectsPerKind - 1);
        slot = allocateSlot();
        {
            Record r(*this, createFunction[kind]);
            r.bytes(createParams);
        }
        m_objects.append({kind, createParams, slot, ++m_useClock});
    }
    {
        Record r(*this, wmf::SelectObject);
        r.word(quint16(slot));
    }
    m_dc.selected[kind] = slot;
}

void WmfWriter::evictFrom(ObjectKind kind, int keep)
{
    for (;;) {
        const auto count =
            std::count_if(m_objects.cbegin(), m_objects.cend(), [&](const CachedObject &o) { return o.kind == kind; });
        if (count <= keep)
            return;
        // Neither the selected object nor the one a saved state will select again may go:
        // a player must never be left holding a deleted object.
        qsizetype oldest = -1;
        for (qsizetype i = 0; i < m_objects.size(); ++i) {
            const CachedObject &o = m_objects[i];
            if (o.kind != kind || o.slot == m_dc.selected[kind] || (m_dcSaved && o.slot == m_savedDc.selected[kind]))
                continue;
            if (oldest < 0 || o.lastUse < m_objects[oldest].lastUse)
                oldest = i;
        }
        if (oldest < 0)
            return;
        {
            Record r(*this, wmf::DeleteObject);
            r.word(quint16(m_objects[oldest].slot));
        }
        m_slots[m_objects[oldest].slot] = false;
        m_objects.removeAt(oldest);
    }
}

void WmfWriter::setTextColor(QRgb color)
{
    if (colorRef(color) == colorRef(m_dc.textColor))
        return;
    Record r(*this, wmf::SetTextColor);
    r.dword(colorRef(color));
    m_dc.textColor = color;
}

void WmfWriter::setPolyFillMode(bool winding)
{
    if (winding == m_dc.winding)
        return;
    Record r(*this, wmf::SetPolyFillMode);
    r.word(winding ? kWinding : kAlternate);
    m_dc.winding = winding;
}

void WmfWriter::intersectClip(const QRect &rect)
{
    // There is no record that removes a clip, so the state before the first narrowing is saved
    // and restored when the clip goes.
    if (!m_dcSaved) {
        Record r(*this, wmf::SaveDc);
        m_savedDc = m_dc;
        m_dcSaved = true;
    }
    Record r(*this, wmf::IntersectClipRect);
    r.rect(rect);
}

void WmfWriter::resetClip()
{
    if (!m_dcSaved)
        return;
    {
        Record r(*this, wmf::RestoreDc);
        r.word(quint16(qint16(-1)));
    }
    m_dc = m_savedDc;
    m_dcSaved = false;
}

void WmfWriter::writePoints(Record &r, const QList<QPoint> &points, qsizetype from, qsizetype count)
{
    r.reserve(2 * count);
    for (qsizetype i = from; i < from + count; ++i) {
        r.coord(points[i].x());
        r.coord(points[i].y());
    }
}

void WmfWriter::polyline(const QList<QPoint> &points)
{
    // A long line goes out in pieces that share their end points, so it stays unbroken.
    for (qsizetype from = 0; from + 1 < points.size(); from += wmf::MaxPointsPerRecord - 1) {
        const qsizetype count = std::min<qsizetype>(wmf::MaxPointsPerRecord, points.size() - from);
        Record r(*this, wmf::Polyline);
        r.word(quint16(count));
        writePoints(r, points, from, count);
    }
}

void WmfWriter::polygon(const QList<QPoint> &points)
{
    if (points.size() < 2)
        return;
    if (points.size() > wmf::MaxPointsPerRecord) {
        // A polygon cannot be split; an outline this dense is thinned evenly to fit one record.
        QList<QPoint> thinned;
        const double step = double(points.size()) / wmf::MaxPointsPerRecord;
        for (int i = 0; i < wmf::MaxPointsPerRecord; ++i)
            thinned.append(points[qsizetype(i * step)]);
        polygon(thinned);
        return;
    }
    Record r(*this, wmf::Polygon);
    r.word(quint16(points.size()));
    writePoints(r, points, 0, points.size());
}

void WmfWriter::polyPolygon(const QList<QList<QPoint>> &polygons)
{
    qsizetype total = 0;
    for (const QList<QPoint> &p : polygons)
        total += p.size();
    if (polygons.size() == 1 || total > wmf::MaxPointsPerRecord) {
        // One outline, or too many points for one record: each outline on its own (holes of
        // such an oversized shape are then filled).
        for (const QList<QPoint> &p : polygons)
            polygon(p);
        return;
    }
    Record r(*this, wmf::PolyPolygon);
    r.word(quint16(polygons.size()));
    for (const QList<QPoint> &p : polygons)
        r.word(quint16(p.size()));
    for (const QList<QPoint> &p : polygons)
        writePoints(r, p, 0, p.size());
}

void WmfWriter::rectangle(const QRect &rect)
{
    Record r(*this, wmf::Rectangle);
    r.rect(rect);
}

void WmfWriter::ellipse(const QRect &rect)
{
    Record r(*this, wmf::Ellipse);
    r.rect(rect);
}

void WmfWriter::setPixel(const QPoint &at, QRgb color)
{
    Record r(*this, wmf::SetPixel);
    r.dword(colorRef(color));
    r.coord(at.y());
    r.coord(at.x());
}

void WmfWriter::extTextOut(const QPoint &at, const QByteArray &text, const QList<int> &dx)
{
    if (text.isEmpty())
        return;
    Record r(*this, wmf::ExtTextOut);
    r.coord(at.y());
    r.coord(at.x());
    r.word(quint16(text.size()));
    r.word(0); // no clipping or opaque rectangle
    r.bytes(text);
    for (qsizetype i = 0; i < text.size(); ++i)
        r.coord(i < dx.size() ? dx[i] : 0);
}

void WmfWriter::stretchDib(const QRect &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    const int stride = (w * 3 + 3) & ~3;
    Record r(*this, wmf::StretchDib);
    r.dword(kSrcCopy);
    r.word(0); // colours are RGB values
    r.word(quint16(h));
    r.word(quint16(w));
    r.word(0);
    r.word(0);
    r.coord(target.height());
    r.coord(target.width());
    r.coord(target.top());
    r.coord(target.left());
    // A bottom-up 24-bit device-independent bitmap.
    QByteArray dib;
    dib.reserve(40 + qsizetype(stride) * h);
    put32(dib, 40);
    put32(dib, quint32(w));
    put32(dib, quint32(h));
    put16(dib, 1);
    put16(dib, 24);
    put32(dib, 0);
    put32(dib, quint32(stride * h));
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    put32(dib, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const char px[3] = {char(qBlue(line[x])), char(qGreen(line[x])), char(qRed(line[x]))};
            dib.append(px, 3);
        }
        dib.append(QByteArray(stride - w * 3, '\0'));
    }
    r.bytes(dib);
}

QByteArray WmfWriter::penParams(quint16 style, int width, QRgb color)
{
    QByteArray p;
    put16(p, style);
    put16(p, clampedCoord(width));
    put16(p, 0);
    put32(p, colorRef(color));
    return p;
}

QByteArray WmfWriter::brushParams(quint16 style, QRgb color)
{
    QByteArray p;
    put16(p, style);
    put32(p, colorRef(color));
    put16(p, 0); // no hatch
    return p;
}

QByteArray WmfWriter::fontParams(const FontSpec &font)
{
    QByteArray p;
    put16(p, clampedCoord(font.height));
    put16(p, 0); // width: the face's own proportions
    put16(p, quint16(font.escapement));
    put16(p, quint16(font.escapement));
    put16(p, quint16(std::clamp(font.weight, 0, 1000)));
    p.append(char(font.italic ? 1 : 0));
    p.append('\0'); // underline and strike-out lines are drawn as lines by the painter
    p.append('\0');
    p.append(char(font.charset));
    p.append('\0'); // default output and clip precision, default quality
    p.append('\0');
    p.append('\0');
    p.append(char(font.pitchAndFamily));
    // The face name is a 32-byte field that must end with a zero byte.
    p.append(font.faceName.left(31));
    p.append(QByteArray(32 - std::min<qsizetype>(font.faceName.size(), 31), '\0'));
    return p;
}

} // namespace report
