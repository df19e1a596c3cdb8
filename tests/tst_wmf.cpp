/*
 * Draws pictures through WmfPaintDevice and examines the resulting metafile bytes in two
 * independent ways. For exact values, parse() splits the bytes into headers and records, and
 * playbackProblem() replays the object records to see that a player could follow them. For the
 * picture as a whole, readBack() hands the file to the external program wmf2svg and collects what
 * it drew. The tests look at the parsed problem text before relying on records, and initTestCase()
 * must have prepared the font map before readBack() is used.
 */
#include "core/app/textcodec.h"
#include "core/report/reportchart.h"
#include "core/report/wmfpaintdevice.h"
#include "core/report/wmfwriter.h"
#include "support/wmffontmap.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <functional>

using report::WmfPaintDevice;
namespace wmf = report::wmf;

namespace {

// One record without its size and function words. The index given to s() and u() counts 16-bit
// words, not bytes, so s(3) reads bytes 6 and 7. Neither tests the range: the caller keeps the
// index below words().
struct Record
{
    quint16 function;
    QByteArray params;
    int words() const { return int(params.size() / 2); }
    qint16 s(int i) const { return qFromLittleEndian<qint16>(params.constData() + 2 * i); }
    quint16 u(int i) const { return qFromLittleEndian<quint16>(params.constData() + 2 * i); }
    QList<int> signedWords() const
    {
        QList<int> out;
        for (int i = 0; i < words(); ++i)
            out << s(i);
        return out;
    }
};

// A metafile read back word by word, without the writer's help.
struct ParsedWmf
{
    QString problem; // empty when the structure holds together
    // Counts the whole file, the 22-byte placeable header included, unlike sizeWords, which counts
    // what follows that header.
    qsizetype fileSize = 0;
    quint32 key = 0;
    QList<quint16> placeable; // the ten words after the key... up to the checksum
    quint16 checksum = 0;
    quint16 type = 0, headerWords = 0, version = 0, objects = 0, members = 0;
    // The first two are read from the header; the last is counted while walking the records, so
    // that the header's claim can be compared with it.
    quint32 sizeWords = 0, maxRecord = 0, largestRecordSeen = 0;
    QList<Record> records; // without the end record
};

// Walks three parts: the placeable header of 22 bytes, the metafile header of 18 and the records
// from byte 40 on. Lengths are tested before the bytes are read, so a damaged file ends in a
// problem text. The records found up to that point stay in the result.
ParsedWmf parse(const QByteArray &b)
{
    ParsedWmf w;
    w.fileSize = b.size();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    // The smallest file is 46 bytes: both headers and an end record of 6. Past this test the fixed
    // offsets below, the last of them 38, are within the data.
    if (b.size() < 22 + 18 + 6) {
        w.problem = "too short";
        return w;
    }
    w.key = u32(0);
    // The ten words start at offset 0, so the key makes up the first two of them. The checksum
    // covers the key as well, which is why the words are kept together.
    for (int i = 0; i < 10; ++i)
        w.placeable << u16(2 * i);
    w.checksum = u16(20);
    w.type = u16(22);
    w.headerWords = u16(24);
    w.version = u16(26);
    w.sizeWords = u32(28);
    w.objects = u16(32);
    w.maxRecord = u32(34);
    w.members = u16(38);
    qsizetype at = 40;
    for (;;) {
        // A record begins with a size of four bytes and a function of two; all six must be there
        // before either is read.
        if (at + 6 > b.size()) {
            w.problem = QString("record at %1 runs past the end").arg(at);
            return w;
        }
        const quint32 size = u32(at);
        const quint16 function = u16(at + 4);
        // The size is in words and includes the record's own three. A size of 0 would keep the
        // loop on the same spot, and 1 or 2 would give a negative parameter length. Widening
        // before doubling matters: 0x80000000 doubled in 32 bits would be 0 and slip through.
        if (size < 3 || at + 2 * qsizetype(size) > b.size()) {
            w.problem = QString("record at %1 has size %2").arg(at).arg(size);
            return w;
        }
        w.largestRecordSeen = std::max(w.largestRecordSeen, size);
        if (function == wmf::Eof) {
            // The end record has no parameters, so the file must stop exactly six bytes after its
            // start.
            if (at + 6 != b.size())
                w.problem = "bytes after the end record";
            return w;
        }
        // A record of 7 words takes 14 bytes: 6 for size and function, and 2 * (7 - 3) = 8 for the
        // parameters.
        w.records.append({function, b.mid(at + 6, 2 * (qsizetype(size) - 3))});
        at += 2 * qsizetype(size);
    }
}

// Keeps the file's order, which the tests for split lines rely on. With no match the list is
// empty, so callers compare its size first or use value(0), which then gives a record without
// parameters.
QList<Record> recordsOf(const ParsedWmf &w, quint16 function)
{
    QList<Record> out;
    for (const Record &r : w.records)
        if (r.function == function)
            out << r;
    return out;
}

// Plays the object records the way a player's object table does and reports the first thing
// a player would trip over: a select or delete of nothing, deleting what is selected (now or in
// a saved state), a restore without a save, drawing before a pen exists, a table larger than
// the header announces.
QString playbackProblem(const ParsedWmf &w)
{
    // The file never states an object's number: a player puts a new object into the lowest free
    // slot, and later records refer to it by that slot. The table has to be replayed to know what
    // a number means.
    QList<int> table; // kind per slot, -1 free
    struct Sel
    {
        int pen = -1, brush = -1, font = -1;
    };
    Sel sel;
    // Copies of the selections, newest last. The table is not saved with them, so objects created
    // after a save still exist after the restore.
    QList<Sel> saved;
    // 0 is a pen, 1 a brush and 2 a font. The last case takes whatever remains, which is right
    // because the function is called for the three create records alone.
    auto kindOf = [](quint16 f) { return f == wmf::CreatePenIndirect ? 0 : f == wmf::CreateBrushIndirect ? 1 : 2; };
    auto isSelected = [](const Sel &s, int slot) { return s.pen == slot || s.brush == slot || s.font == slot; };
    for (int i = 0; i < w.records.size(); ++i) {
        const Record &r = w.records[i];
        const QString where = QString(" (record %1)").arg(i);
        switch (r.function) {
        case wmf::CreatePenIndirect:
        case wmf::CreateBrushIndirect:
        case wmf::CreateFontIndirect: {
            // indexOf finds the lowest free slot. After creating two objects and deleting slot 0,
            // the next create gets slot 0 again and the table stays at two.
            qsizetype slot = table.indexOf(-1);
            if (slot < 0) {
                table << kindOf(r.function);
                slot = table.size() - 1;
            } else {
                table[slot] = kindOf(r.function);
            }
            // The table never shrinks, so its size is the highest number of slots needed so far,
            // and that is what the header has to announce.
            if (table.size() > w.objects)
                return "object table larger than the header says" + where;
            break;
        }
        case wmf::SelectObject: {
            const int slot = r.u(0);
            if (slot >= table.size() || table[slot] < 0)
                return "select of an empty slot" + where;
            (table[slot] == 0 ? sel.pen : table[slot] == 1 ? sel.brush : sel.font) = slot;
            break;
        }
        case wmf::DeleteObject: {
            const int slot = r.u(0);
            if (slot >= table.size() || table[slot] < 0)
                return "delete of an empty slot" + where;
            if (isSelected(sel, slot))
                return "delete of the selected object" + where;
            // A later restore would select this object again, so it must outlive the saved states
            // that hold it, even when another one is selected now.
            for (const Sel &s : saved)
                if (isSelected(s, slot))
                    return "delete of an object a saved state selects" + where;
            // The slot is marked free, not removed, because removing it would renumber the objects
            // behind it.
            table[slot] = -1;
            break;
        }
        case wmf::SaveDc:
            saved << sel;
            break;
        case wmf::RestoreDc:
            if (saved.isEmpty())
                return "restore without save" + where;
            // The newest saved state is taken, whatever the record's parameter says.
            sel = saved.takeLast();
            break;
        case wmf::Polyline:
        case wmf::Polygon:
        case wmf::Rectangle:
        case wmf::Ellipse:
            // A pen is demanded for the filled shapes too, as their outline is drawn with it.
            if (sel.pen < 0)
                return "drawing without a pen" + where;
            break;
        case wmf::ExtTextOut:
            if (sel.font < 0)
                return "text without a font" + where;
            break;
        }
    }
    return QString();
}

// What readBack() gathers from the reader's drawing, in document order. Coordinates are in the
// reader's own scale, not in the painter's units, and have to be converted before they are
// compared.
struct SvgContent
{
    QString text; // every text element's characters, in order
    QStringList textTransforms;
    QList<QList<QPointF>> polylines;
    // Runs parallel to polylines: entry i is the stroke colour of line i, empty when the style
    // names no colour in letters.
    QStringList polylineStrokes;
    QList<QRectF> rects;
    int ellipses = 0;
};

} // namespace

class TestWmf : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set once by initTestCase() and passed to each run of the reader, which needs it to find
    // fonts.
    QString m_fontMap;

    // The painter is ended before the bytes are taken, so that they hold the finished picture. The
    // drawing is passed in as a function, which lets a test state what it paints right beside what
    // it expects.
    static QByteArray paint(const QSize &size, const std::function<void(QPainter &)> &draw, int dpi = 96)
    {
        WmfPaintDevice device(size, dpi);
        QPainter p(&device);
        draw(p);
        p.end();
        return device.bytes();
    }

    // What the metafile reader makes of the file; fails the test when it cannot read it.
    bool readBack(const QByteArray &wmfBytes, SvgContent *svg)
    {
        // The names are the same for each call, so a call overwrites the files of the one before.
        const QString in = m_dir.filePath("in.wmf"), out = m_dir.filePath("out.svg");
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(wmfBytes) != wmfBytes.size())
            return false;
        f.close();
        // Without this, a reader that wrote nothing could leave the previous test's drawing to be
        // taken for the new one.
        QFile::remove(out);
        QProcess reader;
        reader.start("wmf2svg", {"--wmf-gs-fontmap=" + m_fontMap, "-o", out, in});
        // waitForFinished() also returns false when the program could not be started, so that case
        // ends here too.
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
            qWarning() << "wmf2svg:" << reader.readAllStandardError();
            return false;
        }
        QFile s(out);
        if (!s.open(QIODevice::ReadOnly))
            return false;
        // The reader passes the text bytes through untouched, in the font's code page.
        QXmlStreamReader xml(TextCodec::decodeWindows1250(s.readAll()));
        static const QRegularExpression number("-?[0-9.]+");
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // The attributes are taken now because readElementText() below moves the reader on to
            // the closing tag.
            const auto a = xml.attributes();
            if (xml.name() == u"text") {
                svg->textTransforms << a.value("transform").toString();
                svg->text += xml.readElementText();
            } else if (xml.name() == u"polyline") {
                QList<QPointF> pts;
                auto it = number.globalMatch(a.value("points"));
                while (it.hasNext()) {
                    // Numbers are used in pairs, so "10,20 30,40" becomes the points (10,20) and
                    // (30,40). The x value is read in a statement of its own, because the order in
                    // which function arguments are evaluated is not fixed and the two could be
                    // swapped.
                    const double x = it.next().captured().toDouble();
                    pts << QPointF(x, it.next().captured().toDouble());
                }
                svg->polylines << pts;
                static const QRegularExpression stroke("stroke:([a-z]+)");
                // The pattern takes letters only: "stroke:red" gives "red", while a colour written
                // with # gives an empty string. Something is appended in both cases, which keeps
                // the two lists the same length.
                svg->polylineStrokes << stroke.match(a.value("style")).captured(1);
            } else if (xml.name() == u"rect") {
                svg->rects << QRectF(a.value("x").toDouble(), a.value("y").toDouble(), a.value("width").toDouble(),
                                     a.value("height").toDouble());
            } else if (xml.name() == u"ellipse") {
                ++svg->ellipses;
            }
        }
        if (xml.hasError())
            qWarning() << "svg:" << xml.errorString() << xml.lineNumber();
        // A drawing that breaks off in the middle counts as unreadable, even though the shapes
        // before the break were collected.
        return !xml.hasError();
    }

    // A chart as the report draws one: frame, dotted grid, right-aligned labels, a vertical
    // axis title, a legend with a Polish title, series clipped to the plot, a filled note box.
    static void drawChartLike(QPainter &p, const QSize &size, int series, int points)
    {
        // For an 800 x 500 picture this is 680 x 380 at 80,40. The expected points and rectangles
        // in readerFindsTextsSeriesAndShapes() are worked out from these offsets and must change
        // with them.
        const QRect plot(80, 40, size.width() - 120, size.height() - 120);
        // The page has to be drawn first, because that test takes the first rectangle it finds as
        // the scale of the drawing.
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        QFont label;
        label.setPixelSize(11);
        p.setFont(label);
        // Both ends are included, so there are eleven lines; with a plot 380 high they lie 38
        // apart.
        for (int i = 0; i <= 10; ++i) {
            const int y = plot.top() + i * plot.height() / 10;
            p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
            p.drawLine(plot.left(), y, plot.right(), y);
            p.setPen(Qt::black);
            // The box is 60 wide and starts 64 left of the plot, so the right-aligned numbers end
            // 4 units before it.
            p.drawText(QRect(plot.left() - 64, y - 8, 60, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(i * 5));
        }
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(plot);
        QFont title;
        title.setPixelSize(12);
        title.setBold(true);
        p.setFont(title);
        p.save();
        p.translate(30, plot.center().y());
        p.rotate(-90);
        // After the turn by -90 degrees the x axis points up the page. Starting at minus half the
        // plot's height therefore centres the title on the plot's middle, to which the origin was
        // moved.
        p.drawText(QRect(-plot.height() / 2, 0, plot.height(), 16), Qt::AlignCenter, "Temperatura");
        p.restore();
        const QColor colors[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta};
        p.save();
        // One unit is added on the right and at the bottom because the outline of a rectangle is
        // drawn that much beyond QRect's own edge.
        p.setClipRect(plot.adjusted(0, 0, 1, 1));
        for (int s = 0; s < series; ++s) {
            p.setPen(QPen(colors[s % 4], 1));
            QPolygonF line;
            // The x values go from the left edge to one step before the right one. The sine is
            // shifted by s, so the series start at different heights and can be told apart.
            for (int i = 0; i < points; ++i)
                line << QPointF(plot.left() + double(i) * plot.width() / points,
                                plot.center().y() + (plot.height() / 3.0) * std::sin(i * 0.05 + s));
            p.drawPolyline(line);
        }
        p.restore();
        p.setPen(Qt::black);
        p.drawText(QPoint(plot.left(), size.height() - 30), QString::fromUtf8("Wilgotność"));
        p.setBrush(QColor(255, 255, 225));
        // With the plot of an 800 x 500 picture, right() is 80 + 680 - 1 = 759, which puts the box
        // at 609,50.
        p.drawRect(QRect(plot.right() - 150, plot.top() + 10, 140, 30));
        p.setBrush(Qt::NoBrush);
    }

private Q_SLOTS:
    void initTestCase();
    void headerDescribesTheFile();
    void readerFindsTextsSeriesAndShapes();
    void readerFindsTheReportChart();
    void fontsFollowThePainter_data();
    void fontsFollowThePainter();
    void textIsWrittenInWindows1250();
    void shapesFollowTheTransform_data();
    void shapesFollowTheTransform();
    void coordinatesBeyond16BitsAreClamped();
    void longPolylinesAreSplitWithoutGaps();
    void repeatedPointsAreDropped();
    void unchangedObjectsAreReused();
    void objectTableStaysSmallUnderManyChanges();
    void clipIsSavedAndRestored();
    void sizeFollowsThePointsDrawn();
    void imagesBecomeBitmaps();
    void saveWritesThroughTheOutputFile();
};

void TestWmf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A missing reader fails the run instead of skipping it, and Qt Test then leaves out the tests
    // that follow.
    QVERIFY2(!QStandardPaths::findExecutable("wmf2svg").isEmpty(),
             "wmf2svg (Debian package libwmf-bin) reads the files back");
    m_fontMap = writeFontMap(m_dir.path());
}

void TestWmf::headerDescribesTheFile()
{
    const QByteArray bytes = paint(
        QSize(1600, 900), [](QPainter &p) { drawChartLike(p, QSize(1600, 900), 3, 500); }, 120);
    const ParsedWmf w = parse(bytes);
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));

    // The placeable key is D7 CD C6 9A on disk.
    QCOMPARE(bytes.left(4), QByteArray::fromHex("d7cdc69a"));
    // The same four bytes read as a little-endian number.
    QCOMPARE(w.key, 0x9AC6CDD7u);
    // After the key come the handle, the box's left, top, right and bottom, the units per inch and
    // two reserved words. The 120 is the dpi given to paint(), not a fixed value.
    QCOMPARE(w.placeable.mid(2), (QList<quint16>{0, 0, 0, 1600, 900, 120, 0, 0}));
    // The checksum is the exclusive-or of the ten words before it, the two of the key included.
    quint16 x = 0;
    for (quint16 word : w.placeable)
        x ^= word;
    QCOMPARE(w.checksum, x);

    QCOMPARE(w.type, quint16(1));
    // Nine words are the 18 bytes that parse() steps over to reach the first record.
    QCOMPARE(w.headerWords, quint16(9));
    QCOMPARE(w.version, quint16(0x0300));
    // The size counts the metafile behind the 22-byte placeable header.
    QCOMPARE(qsizetype(w.sizeWords), (w.fileSize - 22) / 2);
    // Players may set aside a buffer of this size, so it must be the real maximum: a smaller value
    // would cut a record off.
    QCOMPARE(w.maxRecord, w.largestRecordSeen);
    QCOMPARE(w.members, quint16(0));
    QCOMPARE(playbackProblem(w), QString());

    // The logical window is the picture.
    const QList<Record> ext = recordsOf(w, wmf::SetWindowExt);
    QCOMPARE(ext.size(), 1);
    // Metafile parameters are stored last argument first, so the height comes before the width.
    QCOMPARE(ext[0].signedWords(), (QList<int>{900, 1600}));
}

void TestWmf::readerFindsTextsSeriesAndShapes()
{
    const QSize size(800, 500);
    const QByteArray bytes = paint(size, [&](QPainter &p) { drawChartLike(p, size, 3, 300); });
    SvgContent svg;
    QVERIFY(readBack(bytes, &svg));

    QVERIFY2(svg.text.contains("Temperatura"), qPrintable(svg.text));
    QVERIFY2(svg.text.contains(QString::fromUtf8("Wilgotność")), qPrintable(svg.text));
    // The axis title runs upwards: the reader turns its letters by 90 degrees.
    QVERIFY(svg.textTransforms.filter(QRegularExpression("^matrix\\(0\\.0+ -1\\.0+ 1\\.0+ 0\\.0+ ")).size() >= 11);

    // The reader scales the picture to what it thinks the drawing covers; the white page drawn
    // first gives that scale, and everything is measured back in our units through it.
    QVERIFY(!svg.rects.isEmpty());
    const QRectF page = svg.rects.first();
    // If the reader drew the 800 units wide page 400 wide, sx would be 0.5 and a point 200 from
    // the page's left edge would stand for 400 of ours.
    const double sx = page.width() / size.width(), sy = page.height() / size.height();
    auto ours = [&](const QPointF &p) { return QPointF((p.x() - page.x()) / sx, (p.y() - page.y()) / sy); };
    // Up to 1.5 units per axis are allowed, since the writer stores whole units and the reader
    // rounds again when it scales.
    auto near = [](const QPointF &a, const QPointF &b) {
        return std::abs(a.x() - b.x()) <= 1.5 && std::abs(a.y() - b.y()) <= 1.5;
    };

    // One polyline per series, every point kept; plus the eleven grid lines of two points.
    QList<QList<QPointF>> seriesLines;
    // The number of points tells the two kinds apart: grid lines have two, series have hundreds.
    for (const auto &line : svg.polylines)
        if (line.size() > 2)
            seriesLines << line;
    QCOMPARE(seriesLines.size(), 3);
    for (int s = 0; s < 3; ++s) {
        // The points are 680 / 300, about 2.3 units, apart, so no two fall on the same unit and
        // none may be dropped.
        QCOMPARE(seriesLines[s].size(), 300);
        // QRect's middle of the rows 40 to 419 is 229 in whole numbers, and the swing is a third
        // of 380. Series 1 thus starts at 229 + 126.7 * 0.841, about 335.6.
        const QPointF start(80, 229 + (380 / 3.0) * std::sin(s));
        QVERIFY2(
            near(ours(seriesLines[s].first()), start),
            qPrintable(QString("%1,%2").arg(ours(seriesLines[s].first()).x()).arg(ours(seriesLines[s].first()).y())));
    }
    QCOMPARE(svg.polylines.size() - seriesLines.size(), 11);

    // The frame and the note box, where the painter put them.
    auto hasRect = [&](const QRectF &want) {
        // Comparing two opposite corners covers both position and size.
        return std::any_of(svg.rects.cbegin(), svg.rects.cend(), [&](const QRectF &r) {
            return near(ours(r.topLeft()), want.topLeft()) && near(ours(r.bottomRight()), want.bottomRight());
        });
    };
    QVERIFY(hasRect(QRectF(80, 40, 680, 380)));
    QVERIFY(hasRect(QRectF(609, 50, 140, 30)));
}

void TestWmf::readerFindsTheReportChart()
{
    ReportChart chart;
    const QColor colors[] = {Qt::red, Qt::blue};
    const char *titles[] = {"Temperatura T1", "Wilgotność H1"};
    for (int s = 0; s < 2; ++s) {
        auto rows = std::make_shared<SeriesRows>(s + 1, 0, 0, false);
        // 19 is the length of the text "2021-03-01 00:00:00".
        const qint64 t0 = SeriesRows::parseTime("2021-03-01 00:00:00", 19);
        for (int i = 0; i < 2000; ++i)
            rows->points().push_back({t0 + 60 * i, 20 + 10 * std::sin(i / 50.0 + s)});
        ChartSeries series;
        series.rows = rows;
        series.active = true;
        series.color = colors[s];
        series.title = QString::fromUtf8(titles[s]);
        chart.series << series;
    }
    chart.valueTitle = "Temperatura";
    chart.valueTitleVisible = true;
    // The series were filled through the chart's own members, so it is told of the change before
    // it paints.
    chart.dataChanged();

    const QSize size(1600, 900);
    WmfPaintDevice device(size);
    {
        // The braces matter: the painter's destructor ends the painting before bytes() is called
        // below.
        QPainter p(&device);
        chart.paint(p, QRect(QPoint(0, 0), size));
    }
    const QByteArray bytes = device.bytes();
    const ParsedWmf w = parse(bytes);
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    QCOMPARE(playbackProblem(w), QString());
    SvgContent svg;
    QVERIFY(readBack(bytes, &svg));
    QVERIFY(svg.text.contains("Temperatura"));
    QVERIFY(svg.text.contains(QString::fromUtf8("Wilgotność H1")));
    // The colours are looked for by the names the reader writes, which shows that each series kept
    // its own pen.
    QVERIFY(svg.polylineStrokes.contains("red"));
    QVERIFY(svg.polylineStrokes.contains("blue"));
    qInfo("the report chart, 2 series x 2000 points at 1600 x 900: %lld bytes", qlonglong(bytes.size()));
}

// The height is negative, which in a metafile means the height of the letters without the line's
// extra space. The escapement is in tenths of a degree and counts anticlockwise, while QPainter
// turns clockwise for positive angles.
void TestWmf::fontsFollowThePainter_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("italic");
    QTest::addColumn<int>("escapement");

    QFont plain;
    plain.setPixelSize(16);
    QFont bold = plain;
    bold.setBold(true);
    QFont italic = plain;
    italic.setItalic(true);
    QFont points;
    // 12 points * 96 / 72 = 16 pixels, so the height matches the font set in pixels.
    points.setPointSize(12); // 16 pixels at 96 dpi
    QTest::newRow("pixel size") << plain << QTransform() << -16 << 400 << 0 << 0;
    QTest::newRow("bold") << bold << QTransform() << -16 << 700 << 0 << 0;
    QTest::newRow("italic") << italic << QTransform() << -16 << 400 << 1 << 0;
    QTest::newRow("point size") << points << QTransform() << -16 << 400 << 0 << 0;
    QTest::newRow("scaled twice") << plain << QTransform::fromScale(2, 2) << -32 << 400 << 0 << 0;
    QTest::newRow("upwards") << plain << QTransform().rotate(-90) << -16 << 400 << 0 << 900;
    // A clockwise turn of 90 degrees is 270 anticlockwise, hence 2700 and not -900.
    QTest::newRow("downwards") << plain << QTransform().rotate(90) << -16 << 400 << 0 << 2700;
    QTest::newRow("slanted up") << plain << QTransform().rotate(-30) << -16 << 400 << 0 << 300;
}

void TestWmf::fontsFollowThePainter()
{
    QFETCH(QFont, font);
    QFETCH(QTransform, transform);
    const ParsedWmf w = parse(paint(QSize(400, 300), [&](QPainter &p) {
        p.translate(100, 100);
        // The second argument combines the transform with the move made before, so scaling and
        // turning happen around 100,100. The text's origin stays there in all rows, which the last
        // two comparisons rely on.
        p.setTransform(transform, true);
        p.setFont(font);
        p.drawText(QPointF(0, 0), "Ab");
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    const QList<Record> fonts = recordsOf(w, wmf::CreateFontIndirect);
    QCOMPARE(fonts.size(), 1);
    const Record &f = fonts[0];
    QTEST(int(f.s(0)), "height");
    QTEST(int(f.s(2)), "escapement");
    QTEST(int(f.s(3)), "escapement"); // orientation of each letter follows the line
    QTEST(int(f.s(4)), "weight");
    // The first five parameters are words; from byte 10 on they are single bytes: italic,
    // underline, strike-out and, at 13, the character set.
    QTEST(int(quint8(f.params[10])), "italic");
    QCOMPARE(quint8(f.params[13]), quint8(238)); // east-European charset
    // The face name starts at byte 18 and ends at the first zero byte; what pads it is left out.
    QCOMPARE(f.params.mid(18).left(f.params.mid(18).indexOf('\0')), font.family().toLatin1());

    // The text starts where the painter's origin went.
    const QList<Record> texts = recordsOf(w, wmf::ExtTextOut);
    QCOMPARE(texts.size(), 1);
    // The y coordinate comes first, then x.
    QCOMPARE(texts[0].s(0), qint16(100));
    QCOMPARE(texts[0].s(1), qint16(100));
}

void TestWmf::textIsWrittenInWindows1250()
{
    const QString text = QString::fromUtf8("Wilgotność ±5°C ā");
    QFont font;
    font.setPixelSize(20);
    const ParsedWmf w = parse(paint(QSize(400, 100), [&](QPainter &p) {
        p.setFont(font);
        p.setPen(QColor(10, 20, 30));
        p.drawText(QPointF(10, 50), text);
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    const QList<Record> texts = recordsOf(w, wmf::ExtTextOut);
    QCOMPARE(texts.size(), 1);
    const Record &t = texts[0];
    // One byte per character: 9c is ś, e6 is ć, b1 is ± and b0 is °. Windows-1250 has no ā, so a
    // question mark takes its place and the length stays 17.
    const QByteArray expected = QByteArray::fromHex("57696c676f746e6f9ce620b135b04320") + "?";
    QCOMPARE(int(t.u(2)), expected.size());
    QCOMPARE(t.u(3), quint16(0)); // no rectangle follows
    QCOMPARE(t.params.mid(8, expected.size()), expected);
    // One advance per byte; together they span the text as the painter laid it out.
    const int dxStart = 4 + (expected.size() + 1) / 2;
    QCOMPARE(t.words(), dxStart + expected.size());
    int total = 0;
    for (int i = dxStart; i < t.words(); ++i)
        total += t.s(i);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // The advances are whole units while the font's width has fractions, so the sum may differ by
    // a little.
    QVERIFY2(std::abs(total - width) <= 2, qPrintable(QString("%1 vs %2").arg(total).arg(width)));

    const QList<Record> colors = recordsOf(w, wmf::SetTextColor);
    QCOMPARE(colors.size(), 1);
    // Colours are stored with red in the lowest byte: 10, 20, 30 are 0A, 14, 1E, read as
    // 0x001E140A.
    QCOMPARE(qFromLittleEndian<quint32>(colors[0].params.constData()), 0x001E140Au);
}

void TestWmf::shapesFollowTheTransform_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("function");
    QTest::addColumn<QList<int>>("params");

    // The order must match the numbers in the switch of shapesFollowTheTransform(), which cannot
    // see these local names.
    enum { Rect, Ellipse, Line, Point };
    // Parameters run backwards: bottom 20 + 40 = 60, right 10 + 30 = 40, then top and left.
    QTest::newRow("rectangle") << QTransform() << int(Rect) << int(wmf::Rectangle) << QList<int>{60, 40, 20, 10};
    QTest::newRow("rectangle moved") << QTransform::fromTranslate(5, 7) << int(Rect) << int(wmf::Rectangle)
                                     << QList<int>{67, 45, 27, 15};
    QTest::newRow("rectangle scaled") << QTransform::fromScale(2, 3) << int(Rect) << int(wmf::Rectangle)
                                      << QList<int>{180, 80, 60, 20};
    // A rectangle record can describe only upright sides, so a turned one becomes a polygon. The
    // turn maps x,y to -y,x: corner 10,20 becomes -20,10. Points, unlike other parameters, are
    // stored in order, x before y, after their count.
    QTest::newRow("rectangle turned") << QTransform().rotate(90) << int(Rect) << int(wmf::Polygon)
                                      << QList<int>{4, -20, 10, -20, 40, -60, 40, -60, 10};
    QTest::newRow("ellipse moved") << QTransform::fromTranslate(100, 0) << int(Ellipse) << int(wmf::Ellipse)
                                   << QList<int>{60, 140, 20, 110};
    QTest::newRow("line scaled") << QTransform::fromScale(2, 2) << int(Line) << int(wmf::Polyline)
                                 << QList<int>{2, 20, 40, 80, 120};
    // Red fills two words, 0x00FF and 0, with the low word first; then come y = 20 + 2 and x = 10
    // + 1.
    QTest::newRow("point moved") << QTransform::fromTranslate(1, 2) << int(Point) << int(wmf::SetPixel)
                                 << QList<int>{0x00FF, 0, 22, 11};
}

void TestWmf::shapesFollowTheTransform()
{
    QFETCH(QTransform, transform);
    QFETCH(int, shape);
    QFETCH(int, function);
    QFETCH(QList<int>, params);
    const ParsedWmf w = parse(paint(QSize(400, 300), [&](QPainter &p) {
        p.setTransform(transform);
        p.setPen(Qt::red);
        switch (shape) {
        case 0:
            p.drawRect(QRectF(10, 20, 30, 40));
            break;
        case 1:
            p.drawEllipse(QRectF(10, 20, 30, 40));
            break;
        case 2:
            p.drawLine(QLineF(10, 20, 40, 60));
            break;
        default:
            p.drawPoint(QPointF(10, 20));
        }
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    const QList<Record> drawn = recordsOf(w, quint16(function));
    // Exactly one record is expected, so a shape written twice fails as well as one that is
    // missing.
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(drawn[0].signedWords(), params);
}

void TestWmf::coordinatesBeyond16BitsAreClamped()
{
    const ParsedWmf w = parse(paint(QSize(400, 300), [](QPainter &p) {
        p.drawLine(QPointF(10, 10), QPointF(100000, -100000));
        p.drawRect(QRectF(-70000, 5, 140000, 10));
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    // Clamping keeps the direction of the line. Cutting 100000 down to its low 16 bits would give
    // -31072 and send it the other way.
    QCOMPARE(recordsOf(w, wmf::Polyline).value(0).signedWords(), (QList<int>{2, 10, 10, 32767, -32768}));
    // The sides at -70000 and 70000 stop at the ends of the range, while 5 and 15 stay exact.
    QCOMPARE(recordsOf(w, wmf::Rectangle).value(0).signedWords(), (QList<int>{15, 32767, 5, -32768}));
}

void TestWmf::longPolylinesAreSplitWithoutGaps()
{
    QPolygon line;
    // Neighbouring points always differ, so none is dropped as a repeat. The y value also
    // alternates by one, which keeps the points off a straight line.
    for (int i = 0; i < 40000; ++i)
        line << QPoint(i % 1000, i / 1000 * 20 + (i % 2));
    const ParsedWmf w = parse(paint(QSize(1000, 900), [&](QPainter &p) { p.drawPolyline(line); }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    const QList<Record> pieces = recordsOf(w, wmf::Polyline);
    QCOMPARE(pieces.size(), 3);
    QList<QPoint> joined;
    for (const Record &r : pieces) {
        QCOMPARE(r.words(), 1 + 2 * r.u(0));
        QVERIFY(r.u(0) <= wmf::MaxPointsPerRecord);
        QList<QPoint> pts;
        for (int i = 0; i < r.u(0); ++i)
            pts << QPoint(r.s(1 + 2 * i), r.s(2 + 2 * i));
        if (!joined.isEmpty()) {
            QCOMPARE(pts.first(), joined.last()); // each piece starts where the last ended
            // The shared point is in the file twice but was drawn once, so it is removed before
            // the pieces are joined.
            pts.removeFirst();
        }
        joined << pts;
    }
    QCOMPARE(joined, QList<QPoint>(line.cbegin(), line.cend()));
    // The largest record is a full piece: three words of size and function, one for the count and
    // two for each point.
    QCOMPARE(w.maxRecord, quint32(3 + 1 + 2 * wmf::MaxPointsPerRecord));
}

void TestWmf::repeatedPointsAreDropped()
{
    // Ten thousand points over twenty units: the file holds the twenty-one units, not the points.
    QPolygonF dense;
    // The x values run from 10 to 30 in steps of 0.002 and round to the 21 whole units 10 to 30.
    for (int i = 0; i <= 10000; ++i)
        dense << QPointF(10 + i * 0.002, 50);
    // All three points round to 5,5, so nothing is left to draw a line between. That is why one
    // polyline record is expected below, not two.
    QPolygonF onePixel{QPointF(5.1, 5.2), QPointF(5.3, 4.9), QPointF(4.8, 5.0)};
    const ParsedWmf w = parse(paint(QSize(100, 100), [&](QPainter &p) {
        p.drawPolyline(dense);
        p.drawPolyline(onePixel);
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    const QList<Record> lines = recordsOf(w, wmf::Polyline);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(int(lines[0].u(0)), 21);
    // A line that shrinks to one unit is still a dot.
    QCOMPARE(recordsOf(w, wmf::SetPixel).value(0).signedWords().mid(2), (QList<int>{5, 5}));
}

void TestWmf::unchangedObjectsAreReused()
{
    const ParsedWmf w = parse(paint(QSize(400, 300), [](QPainter &p) {
        for (int i = 0; i < 500; ++i) {
            p.setPen(QPen(i % 2 ? Qt::black : Qt::red, 1));
            p.drawLine(0, i % 300, 399, i % 300);
        }
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    QCOMPARE(recordsOf(w, wmf::CreatePenIndirect).size(), 2);
    // Each line changes the colour, so each needs a select, but the two pens are created once and
    // stay available.
    QCOMPARE(recordsOf(w, wmf::SelectObject).size(), 500);
    QCOMPARE(recordsOf(w, wmf::DeleteObject).size(), 0);

    const ParsedWmf same = parse(paint(QSize(400, 300), [](QPainter &p) {
        for (int i = 0; i < 500; ++i) {
            p.setPen(QPen(Qt::blue, 2)); // set again, unchanged
            p.drawLine(0, i % 300, 399, i % 300);
        }
    }));
    QCOMPARE(recordsOf(same, wmf::CreatePenIndirect).size(), 1);
    QCOMPARE(recordsOf(same, wmf::SelectObject).size(), 1);
}

void TestWmf::objectTableStaysSmallUnderManyChanges()
{
    const QByteArray bytes = paint(QSize(800, 600), [](QPainter &p) {
        for (int i = 0; i < 3000; ++i) {
            // Hue, width and style repeat together only after 360 steps, so 360 different pens are
            // asked for, more than the writer keeps at a time.
            p.setPen(QPen(QColor::fromHsv(i * 7 % 360, 255, 200), 1 + i % 3, i % 2 ? Qt::DashLine : Qt::SolidLine));
            p.setBrush(QColor::fromHsv(i * 13 % 360, 100, 255));
            QFont f;
            f.setPixelSize(8 + i % 17);
            f.setBold(i % 3 == 0);
            p.setFont(f);
            p.drawRect(i % 700, i % 500, 40, 20);
            p.drawText(QPoint(i % 700, i % 500), "x");
        }
    });
    const ParsedWmf w = parse(bytes);
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    QCOMPARE(playbackProblem(w), QString());
    QVERIFY(recordsOf(w, wmf::CreatePenIndirect).size() > 100);
    QVERIFY(recordsOf(w, wmf::DeleteObject).size() > 100);
    // Pens, brushes and fonts each have their own limit, so the header may announce at most three
    // times that. playbackProblem() has already shown that the announced number is enough.
    QVERIFY2(w.objects <= 3 * report::WmfWriter::ObjectsPerKind, qPrintable(QString::number(w.objects)));
    SvgContent svg;
    QVERIFY(readBack(bytes, &svg));
    // Nothing else here draws rectangles, so each of the 3000 must come back; one lost with a
    // discarded pen or brush would show in the count.
    QCOMPARE(svg.rects.size(), 3000);
}

void TestWmf::clipIsSavedAndRestored()
{
    const QPen a(Qt::red), b(Qt::blue);
    const ParsedWmf w = parse(paint(QSize(400, 300), [&](QPainter &p) {
        p.setPen(a);
        p.drawLine(0, 0, 10, 10);
        p.save();
        p.translate(10, 20);
        p.setClipRect(QRect(0, 0, 100, 50));
        p.setPen(b);
        p.drawLine(0, 0, 10, 10);
        // Enough other pens that the cache must let some go while the clip's saved state
        // still selects the red pen.
        for (int i = 0; i < 30; ++i) {
            p.setPen(QColor(i, i, i));
            p.drawLine(0, i, 10, i);
        }
        p.setPen(b);
        p.drawLine(0, 0, 10, 10);
        p.restore(); // red again, and no clip
        p.drawLine(0, 0, 10, 10);
    }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    QCOMPARE(playbackProblem(w), QString());
    const QList<Record> clips = recordsOf(w, wmf::IntersectClipRect);
    QCOMPARE(clips.size(), 1);
    // The clip was set after the move by 10,20, so it spans 10 to 110 and 20 to 70, stored as
    // bottom, right, top, left.
    QCOMPARE(clips[0].signedWords(), (QList<int>{70, 110, 20, 10}));
    QCOMPARE(recordsOf(w, wmf::SaveDc).size(), 1);
    QCOMPARE(recordsOf(w, wmf::RestoreDc).size(), 1);
    // After the restore the player has the red pen back; the last line is red without a select.
    int restoredAt = -1;
    for (int i = 0; i < w.records.size(); ++i)
        if (w.records[i].function == wmf::RestoreDc)
            restoredAt = i;
    // A select at this place would mean that the writer had forgotten which pen the restore brings
    // back. The count of one restore above makes sure the index was found.
    QCOMPARE(w.records[restoredAt + 1].function, quint16(wmf::Polyline));
}

void TestWmf::sizeFollowsThePointsDrawn()
{
    auto manyLines = [](int lines, int points) {
        return paint(QSize(1600, 900), [=](QPainter &p) {
            p.setPen(Qt::black);
            for (int l = 0; l < lines; ++l) {
                QPolygon line;
                for (int i = 0; i < points; ++i)
                    line << QPoint(i * 2, (l * 7 + i * 13) % 900);
                p.drawPolyline(line);
            }
        });
    };
    const qsizetype big = manyLines(2000, 800).size();
    const qsizetype half = manyLines(1000, 800).size();
    const qsizetype pointBytes = 2000 * 800 * 4;
    // Four bytes a point and a few words a line: no more.
    QVERIFY2(big >= pointBytes && big <= pointBytes + 2000 * 8 + 4096, qPrintable(QString::number(big)));
    QVERIFY(std::abs(double(big) / half - 2.0) < 0.01);

    const QSize size(1600, 900);
    const QByteArray chart = paint(size, [&](QPainter &p) { drawChartLike(p, size, 4, 1600); });
    // 4 series of 1600 points need at most 25,600 bytes for their points, so the limit leaves
    // ample room for grid, labels and clipping.
    QVERIFY2(chart.size() < 100 * 1024, qPrintable(QString::number(chart.size())));
    qInfo("2000 polylines x 800 points: %lld bytes; chart of 4 series x 1600 points at 1600 px: %lld bytes",
          qlonglong(big), qlonglong(chart.size()));
}

void TestWmf::imagesBecomeBitmaps()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0)); // transparent shows the paper
    const ParsedWmf w = parse(paint(QSize(100, 100), [&](QPainter &p) { p.drawImage(QRect(10, 20, 8, 6), image); }));
    QVERIFY2(w.problem.isEmpty(), qPrintable(w.problem));
    const QList<Record> dibs = recordsOf(w, wmf::StretchDib);
    QCOMPARE(dibs.size(), 1);
    // Colour use, source height and width, source origin, target height and width, target origin.
    QCOMPARE(dibs[0].signedWords().mid(2, 9), (QList<int>{0, 2, 2, 0, 0, 6, 8, 20, 10}));
    // The bitmap follows 11 parameter words, which are 22 bytes. Its own header takes 40 more and
    // there is no palette, so the pixels start at byte 40.
    const QByteArray dib = dibs[0].params.mid(22);
    QCOMPARE(qFromLittleEndian<qint32>(dib.constData() + 8), 2); // bottom-up rows
    QCOMPARE(qFromLittleEndian<quint16>(dib.constData() + 14), quint16(24));
    // Rows of 6 bytes padded to 8, the bottom row first, blue-green-red.
    QCOMPARE(dib.mid(40, 16), QByteArray::fromHex("ff0000ffffff0000"
                                                  "0000ff00ff000000"));
}

void TestWmf::saveWritesThroughTheOutputFile()
{
    WmfPaintDevice device(QSize(50, 50));
    {
        QPainter p(&device);
        p.drawLine(0, 0, 49, 49);
    }
    QString error;
    const QString path = m_dir.filePath("chart.wmf");
    QVERIFY2(device.save(path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), device.bytes());

    // The database is never the target, whatever the name typed.
    const QString db = m_dir.filePath("data.db");
    QFile dbFile(db);
    QVERIFY(dbFile.open(QIODevice::WriteOnly));
    dbFile.write("SQLite");
    dbFile.close();
    // The third argument names the file that must not be written, here the very path given as the
    // target.
    QVERIFY(!device.save(db, &error, db));
    QVERIFY(!error.isEmpty());
    QVERIFY(dbFile.open(QIODevice::ReadOnly));
    // Reading the content back shows that the refusal came before the file was opened for writing,
    // which would have emptied it.
    QCOMPARE(dbFile.readAll(), QByteArray("SQLite"));
    // A folder that does not exist makes the save fail and report it.
    QVERIFY(!device.save(m_dir.filePath("missing/folder/x.wmf"), &error));
}

// Fonts and text drawing need a GUI application object, which this macro creates before the tests
// run.
QTEST_MAIN(TestWmf)
#include "tst_wmf.moc"
