#include "core/report/wmfpaintdevice.h"

#include "core/app/outputfile.h"
#include "core/app/textcodec.h"
#include "core/report/wmfwriter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace report {

namespace {

// Pen styles, end caps and joins, and brush styles of the metafile's create records.
constexpr quint16 kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5;
constexpr quint16 kPsEndcapSquare = 0x0100, kPsEndcapFlat = 0x0200;
constexpr quint16 kPsJoinBevel = 0x1000, kPsJoinMiter = 0x2000;
constexpr quint16 kBsSolid = 0, kBsNull = 1;
constexpr quint8 kFfRoman = 0x10, kFfSwiss = 0x20, kFfModern = 0x30;

int toCoord(double v)
{
    if (!qIsFinite(v))
        return 0;
    return qRound(std::clamp(v, double(wmf::CoordMin), double(wmf::CoordMax)));
}

// Texts go out in Windows-1250, the code page of the east-European font charset, so that
// Polish letters survive; a character outside it becomes '?', one byte per character.
QByteArray toWindows1250(const QList<uint> &codePoints)
{
    static const QHash<uint, char> table = [] {
        QHash<uint, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString s = TextCodec::decodeWindows1250(QByteArray(1, char(b)));
            if (s.size() == 1 && s[0] != QChar::ReplacementCharacter)
                t.insert(s[0].unicode(), char(b));
        }
        return t;
    }();
    QByteArray out;
    out.reserve(codePoints.size());
    for (uint cp : codePoints)
        out.append(cp < 0x80 ? char(cp) : table.value(cp, '?'));
    return out;
}

QColor brushColor(const QBrush &brush)
{
    if (const QGradient *g = brush.gradient(); g && !g->stops().isEmpty())
        return g->stops().first().second;
    return brush.color();
}

} // namespace

// Turns the painter's calls into metafile records. The painter's transform is applied here
// (the engine claims to handle transforms itself), so QPainter never falls back to rasterising.
class WmfPaintEngine : public QPaintEngine
{
public:
    explicit WmfPaintEngine(WmfWriter &writer)
        : QPaintEngine(PaintEngineFeatures(AllFeatures & ~PerspectiveTransform)), m_writer(writer)
    {}

    bool begin(QPaintDevice *) override
    {
        m_clipRects.clear();
        m_clipEnabled = false;
        return true;
    }
    bool end() override
    {
        m_writer.resetClip();
        return true;
    }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawEllipse(const QRectF &rect) override;
    void drawPoints(const QPointF *points, int pointCount) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPath(const QPainterPath &path) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override;

    // Make the compiler see the integer overloads too; QPaintEngine turns them into the above.
    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

private:
    QPoint map(const QPointF &p) const
    {
        const QPointF m = m_transform.map(p);
        return QPoint(toCoord(m.x()), toCoord(m.y()));
    }
    // The device rectangle covering r: exact when the transform keeps axes upright.
    QRect deviceRect(const QRectF &r) const
    {
        const QRectF m = m_transform.mapRect(r.normalized());
        const int l = toCoord(m.left()), t = toCoord(m.top());
        return QRect(l, t, toCoord(m.right()) - l, toCoord(m.bottom()) - t);
    }
    // Consecutive points that land on the same unit say nothing more; dropping them keeps the
    // file in proportion to what is visible, however dense the painter's points.
    QList<QPoint> mapPoints(const QPointF *points, int count) const
    {
        QList<QPoint> out;
        out.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QPoint p = map(points[i]);
            if (out.isEmpty() || out.constLast() != p)
                out.append(p);
        }
        return out;
    }
    QList<QPoint> mapPolygon(const QPolygonF &polygon) const
    {
        // Already transformed (by QPainterPath): round and drop repeats only.
        QList<QPoint> out;
        out.reserve(polygon.size());
        for (const QPointF &m : polygon) {
            const QPoint p(toCoord(m.x()), toCoord(m.y()));
            if (out.isEmpty() || out.constLast() != p)
                out.append(p);
        }
        return out;
    }
    bool axisAligned() const { return m_transform.type() <= QTransform::TxScale; }
    double scale() const { return std::sqrt(std::abs(m_transform.determinant())); }
    bool penVisible() const { return m_pen.style() != Qt::NoPen && m_pen.color().alpha() != 0; }
    int penWidth() const
    {
        double w = m_pen.widthF();
        if (!m_pen.isCosmetic())
            w *= scale();
        return std::max(1, toCoord(w));
    }

    void usePen();
    void useBrush();
    void strokePolyline(const QList<QPoint> &points);
    void fillPolygons(const QList<QList<QPoint>> &polygons, bool winding);
    void applyClip();

    WmfWriter &m_writer;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QList<QRect> m_clipRects; // device rectangles whose intersection is the clip
    bool m_clipEnabled = false;
};

void WmfPaintEngine::updateState(const QPaintEngineState &changed)
{
    const DirtyFlags flags = changed.state();
    // The transform first: a clip arrives in the coordinates of the transform sent with it.
    if (flags & DirtyTransform)
        m_transform = changed.transform();
    if (flags & DirtyPen)
        m_pen = changed.pen();
    if (flags & DirtyBrush)
        m_brush = changed.brush();

    bool clipChanged = false;
    if (flags & (DirtyClipRegion | DirtyClipPath)) {
        // A clip that is not a rectangle is kept as its bounding rectangle: never hides what
        // the screen shows, and stays one cheap record.
        const QRect r = (flags & DirtyClipPath) ? deviceRect(changed.clipPath().boundingRect())
                                                : deviceRect(QRectF(changed.clipRegion().boundingRect()));
        switch (changed.clipOperation()) {
        case Qt::NoClip:
            m_clipRects.clear();
            m_clipEnabled = false;
            break;
        case Qt::ReplaceClip:
            m_clipRects = {r};
            m_clipEnabled = true;
            break;
        case Qt::IntersectClip:
            m_clipRects.append(r);
            m_clipEnabled = true;
            break;
        }
        clipChanged = true;
    }
    if (flags & DirtyClipEnabled) {
        m_clipEnabled = changed.isClipEnabled() && !m_clipRects.isEmpty();
        clipChanged = true;
    }
    if (clipChanged)
        applyClip();
}

void WmfPaintEngine::applyClip()
{
    m_writer.resetClip();
    if (m_clipEnabled)
        for (const QRect &r : std::as_const(m_clipRects))
            m_writer.intersectClip(r);
}

void WmfPaintEngine::usePen()
{
    if (!penVisible()) {
        m_writer.selectObject(WmfWriter::Pen, WmfWriter::penParams(kPsNull, 0, 0));
        return;
    }
    quint16 style;
    switch (m_pen.style()) {
    case Qt::DashLine:
    case Qt::CustomDashLine:
        style = kPsDash;
        break;
    case Qt::DotLine:
        style = kPsDot;
        break;
    case Qt::DashDotLine:
        style = kPsDashDot;
        break;
    case Qt::DashDotDotLine:
        style = kPsDashDotDot;
        break;
    default:
        style = kPsSolid;
        break;
    }
    if (m_pen.capStyle() == Qt::FlatCap)
        style |= kPsEndcapFlat;
    else if (m_pen.capStyle() == Qt::SquareCap)
        style |= kPsEndcapSquare;
    if (m_pen.joinStyle() == Qt::BevelJoin)
        style |= kPsJoinBevel;
    else if (m_pen.joinStyle() == Qt::MiterJoin || m_pen.joinStyle() == Qt::SvgMiterJoin)
        style |= kPsJoinMiter;
    m_writer.selectObject(WmfWriter::Pen, WmfWriter::penParams(style, penWidth(), m_pen.color().rgb()));
}

void WmfPaintEngine::useBrush()
{
    // The metafile knows solid brushes; patterns and gradients become their main colour.
    const QColor c = brushColor(m_brush);
    if (m_brush.style() == Qt::NoBrush || c.alpha() == 0)
        m_writer.selectObject(WmfWriter::Brush, WmfWriter::brushParams(kBsNull, 0));
    else
        m_writer.selectObject(WmfWriter::Brush, WmfWriter::brushParams(kBsSolid, c.rgb()));
}

void WmfPaintEngine::strokePolyline(const QList<QPoint> &points)
{
    if (!penVisible() || points.isEmpty())
        return;
    if (points.size() == 1) {
        // Everything fell on one unit: still a visible dot, as on the screen.
        const QPointF p = points.first();
        drawPoints(&p, 1);
        return;
    }
    usePen();
    m_writer.polyline(points);
}

void WmfPaintEngine::fillPolygons(const QList<QList<QPoint>> &polygons, bool winding)
{
    QList<QList<QPoint>> shapes;
    for (QList<QPoint> p : polygons) {
        if (p.size() > 1 && p.constFirst() == p.constLast())
            p.removeLast(); // a polygon closes itself
        if (p.size() >= 2)
            shapes.append(p);
    }
    if (shapes.isEmpty())
        return;
    m_writer.setPolyFillMode(winding);
    usePen();
    useBrush();
    m_writer.polyPolygon(shapes);
}

void WmfPaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i) {
        const QPointF ends[2] = {lines[i].p1(), lines[i].p2()};
        strokePolyline(mapPoints(ends, 2));
    }
}

void WmfPaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        if (axisAligned()) {
            usePen();
            useBrush();
            m_writer.rectangle(deviceRect(rects[i]));
        } else {
            const QPolygonF corners = m_transform.map(QPolygonF(rects[i]));
            fillPolygons({mapPolygon(corners)}, false);
        }
    }
}

void WmfPaintEngine::drawEllipse(const QRectF &rect)
{
    if (axisAligned()) {
        usePen();
        useBrush();
        m_writer.ellipse(deviceRect(rect));
        return;
    }
    QPainterPath path;
    path.addEllipse(rect);
    fillPolygons({mapPolygon(path.toFillPolygon(m_transform))}, false);
}

void WmfPaintEngine::drawPoints(const QPointF *points, int pointCount)
{
    if (!penVisible())
        return;
    const int width = penWidth();
    for (int i = 0; i < pointCount; ++i) {
        const QPoint p = map(points[i]);
        if (width <= 1) {
            m_writer.setPixel(p, m_pen.color().rgb());
        } else {
            // A zero-length line draws nothing in a player; one unit long, the pen's own width
            // makes the dot.
            usePen();
            m_writer.polyline({p, p + QPoint(1, 0)});
        }
    }
}

void WmfPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    const QList<QPoint> mapped = mapPoints(points, pointCount);
    if (mode == PolylineMode)
        strokePolyline(mapped);
    else
        fillPolygons({mapped}, mode == WindingMode);
}

void WmfPaintEngine::drawPath(const QPainterPath &path)
{
    const QList<QPolygonF> subpaths = path.toSubpathPolygons(m_transform);
    if (m_brush.style() == Qt::NoBrush) {
        for (const QPolygonF &s : subpaths)
            strokePolyline(mapPolygon(s));
        return;
    }
    QList<QList<QPoint>> polygons;
    for (const QPolygonF &s : subpaths)
        polygons.append(mapPolygon(s));
    fillPolygons(polygons, path.fillRule() == Qt::WindingFill);
}

void WmfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty() || !penVisible())
        return;
    const QFont font = textItem.font();
    const int dpi = paintDevice() ? paintDevice()->logicalDpiY() : 96;
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi / 72.0;
    const double s = scale();

    WmfWriter::FontSpec spec;
    spec.height = -std::max(1, toCoord(pixelSize * s));
    // The painter's angle is clockwise on a y-down surface; the font's is counter-clockwise.
    const double angle = qRadiansToDegrees(std::atan2(m_transform.m12(), m_transform.m11()));
    spec.escapement = (qRound(-angle * 10) % 3600 + 3600) % 3600;
    spec.weight = font.weight();
    spec.italic = font.style() != QFont::StyleNormal;
    switch (font.styleHint()) {
    case QFont::Serif:
        spec.pitchAndFamily = kFfRoman;
        break;
    case QFont::Monospace:
    case QFont::TypeWriter:
        spec.pitchAndFamily = kFfModern;
        break;
    case QFont::SansSerif:
        spec.pitchAndFamily = kFfSwiss;
        break;
    default:
        break;
    }
    spec.faceName = toWindows1250(font.family().toUcs4());
    m_writer.selectObject(WmfWriter::Font, WmfWriter::fontParams(spec));
    m_writer.setTextColor(m_pen.color().rgb());

    // Each character's advance as the painter laid it out, so that a player with another face
    // of the font still puts right-aligned and centred labels where the screen has them.
    const QList<uint> codePoints = text.toUcs4();
    const QFontMetricsF fm(font, paintDevice());
    QList<double> advances;
    advances.reserve(codePoints.size());
    double total = 0;
    for (uint cp : codePoints) {
        const char32_t c = cp;
        advances.append(fm.horizontalAdvance(QString::fromUcs4(&c, 1)));
        total += advances.constLast();
    }
    const double fit = (total > 0 && textItem.width() > 0) ? textItem.width() / total : 1.0;
    QList<int> dx;
    dx.reserve(advances.size());
    double x = 0;
    int written = 0;
    for (double a : std::as_const(advances)) {
        x += a * fit * s;
        dx.append(toCoord(x) - written);
        written += dx.constLast();
    }
    m_writer.extTextOut(map(p), toWindows1250(codePoints), dx);
}

void WmfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags)
{
    const QImage part = image.copy(sr.toAlignedRect());
    if (part.isNull())
        return;
    // A metafile bitmap has no transparency: what is transparent shows the white paper.
    QImage opaque(part.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter p(&opaque);
        p.drawImage(0, 0, part);
    }
    m_writer.stretchDib(deviceRect(r), opaque);
}

void WmfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

WmfPaintDevice::WmfPaintDevice(const QSize &sizePixels, int dpi)
    : m_writer(std::make_unique<WmfWriter>(sizePixels, dpi)), m_engine(std::make_unique<WmfPaintEngine>(*m_writer))
{
    // The writer keeps the picture within what 16-bit coordinates can hold.
    m_size = m_writer->size();
    m_dpi = std::clamp(dpi, 1, wmf::CoordMax);
}

WmfPaintDevice::~WmfPaintDevice() = default;

QPaintEngine *WmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

QByteArray WmfPaintDevice::bytes() const
{
    return m_writer->bytes();
}

bool WmfPaintDevice::save(const QString &path, QString *error, const QString &databasePath) const
{
    return app::OutputFile::writeAll(path, bytes(), databasePath, error);
}

int WmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return qRound(m_size.width() * 25.4 / m_dpi);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / m_dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

} // namespace report
