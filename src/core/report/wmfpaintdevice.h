#pragma once
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

namespace report {

class WmfWriter;
class WmfPaintEngine;

// A paint device whose QPainter output becomes a placeable Windows metafile, so the chart's
// own painting code writes the WMF export. One logical unit is one pixel of sizePixels; the
// placeable header says how many of them make an inch (dpi), which sets the printed size.
//
// Lines, rectangles, ellipses, points, polygons and paths become vector records; text becomes
// text records in Windows-1250 with an east-European font, turned with the painter (a rotated
// axis title keeps its angle); images become bitmaps. Pens, brushes and fonts are written as
// graphics objects only when they change, and clips to rectangles are kept.
class WmfPaintDevice : public QPaintDevice
{
public:
    explicit WmfPaintDevice(const QSize &sizePixels, int dpi = 96);
    ~WmfPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // The file as painted so far (complete and valid even while a painter is still active).
    QByteArray bytes() const;
    // Writes bytes() to path through the program's safe output; false with *error on failure.
    bool save(const QString &path, QString *error, const QString &databasePath = QString()) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<WmfWriter> m_writer;
    std::unique_ptr<WmfPaintEngine> m_engine;
};

} // namespace report
