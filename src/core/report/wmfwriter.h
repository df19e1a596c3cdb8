#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace report {

// Record numbers of the 16-bit Windows metafile format that this program writes.
namespace wmf {
enum Function : quint16 {
    Eof = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    PolyPolygon = 0x0538,
    ExtTextOut = 0x0A32,
    StretchDib = 0x0F43,
};
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableBytes = 22;
constexpr int HeaderWords = 9;
// Polygon and polyline records count their points in 16 bits, and some players keep a record
// in one 64 KiB block: a record never carries more points than this.
constexpr int MaxPointsPerRecord = 16380;
constexpr int CoordMin = -32768;
constexpr int CoordMax = 32767;
} // namespace wmf

// Writes the records of a placeable Windows metafile and keeps the playback state it implies:
// the graphics objects alive in the player's object table, which are selected, the text colour
// and fill mode, and the clip, so that a record is written only when something changes.
//
// Pens, brushes and fonts are kept in a small cache per kind: selecting one that is already
// alive costs a select record, and the least recently used one is deleted when a kind holds
// more than ObjectsPerKind, so the object table stays small however often the drawing switches.
class WmfWriter
{
public:
    enum ObjectKind { Pen, Brush, Font, KindCount };
    static constexpr int ObjectsPerKind = 8;

    // size: the picture in logical units; unitsPerInch: how many of them make an inch.
    WmfWriter(const QSize &size, int unitsPerInch);

    // The whole file: placeable header, metafile header, the records so far, end record.
    QByteArray bytes() const;
    QSize size() const { return m_size; }
    int objectTableSize() const { return m_slots.size(); }

    // Selects a pen, brush or font described by the parameters of its create record,
    // creating it only when no living object has the same description.
    void selectObject(ObjectKind kind, const QByteArray &createParams);
    void setTextColor(QRgb color);
    void setPolyFillMode(bool winding);

    // Clipping: each call narrows the clip to the rectangle; resetClip() removes it.
    void intersectClip(const QRect &rect);
    void resetClip();
    bool clipped() const { return m_dcSaved; }

    // Drawing with the selected objects. Coordinates beyond 16 bits are clamped.
    void polyline(const QList<QPoint> &points);
    void polygon(const QList<QPoint> &points);
    void polyPolygon(const QList<QList<QPoint>> &polygons);
    void rectangle(const QRect &rect);
    void ellipse(const QRect &rect);
    void setPixel(const QPoint &at, QRgb color);
    // text: bytes in the selected font's code page; dx: the advance after each byte.
    void extTextOut(const QPoint &at, const QByteArray &text, const QList<int> &dx);
    void stretchDib(const QRect &target, const QImage &image);

    // Parameter blocks of the create records, for selectObject().
    static QByteArray penParams(quint16 style, int width, QRgb color);
    static QByteArray brushParams(quint16 style, QRgb color);
    struct FontSpec
    {
        int height = 0;     // negative: character height without internal leading
        int escapement = 0; // tenths of a degree, counter-clockwise
        int weight = 400;
        bool italic = false;
        quint8 charset = 238; // EASTEUROPE_CHARSET
        quint8 pitchAndFamily = 0;
        QByteArray faceName; // in the charset's code page
    };
    static QByteArray fontParams(const FontSpec &font);

private:
    class Record;
    struct CachedObject
    {
        ObjectKind kind;
        QByteArray params;
        int slot;
        quint64 lastUse;
    };
    // What SaveDC keeps and RestoreDC brings back.
    struct DcState
    {
        int selected[KindCount] = {-1, -1, -1};
        QRgb textColor = 0;
        bool winding = false;
    };

    void writePoints(Record &r, const QList<QPoint> &points, qsizetype from, qsizetype count);
    int allocateSlot();
    void evictFrom(ObjectKind kind, int keep);

    QSize m_size;
    int m_unitsPerInch;
    QByteArray m_records;
    quint32 m_maxRecordWords = 3;
    QList<bool> m_slots; // the player's object table: true where an object lives
    QList<CachedObject> m_objects;
    quint64 m_useClock = 0;
    DcState m_dc;
    DcState m_savedDc;
    bool m_dcSaved = false;
};

} // namespace report
