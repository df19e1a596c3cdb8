/*
 * Checks a chart of time series from its data to its pixels: layout, zoom, scroll and cursor, the
 * thinning of dense data, marks, thresholds and the language of its texts. Most tests build a
 * chart with rows() and chartWith(), then call layout() or paint it before they read pixel
 * positions, since those belong to the size last laid out. Results are read either as colours from
 * a QImage or as the shapes and texts that a DrawnItems device collects. Paints that could run
 * without end are guarded by a Watchdog. Locale, language and decimal mark are program-wide, so
 * the tests that change them set them again for the tests that follow.
 */
#include "core/app/formats.h"
#include "core/app/translation.h"
#include "core/report/chartexport.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"
#include "core/report/seriesenvelope.h"
#include "ui/chartview.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace {
// Ends the test program when the watched work does not come back in time: a chart that never
// finishes painting must fail the run, not block it.
class Watchdog
{
public:
    // The waiting thread starts in the initialiser list, so the time runs from construction until
    // the end of the enclosing scope.
    Watchdog(int seconds, QByteArray what)
        : m_what(std::move(what)), m_thread([this, seconds] {
              std::unique_lock lock(m_mutex);
              // With a predicate, wait_for() ignores spurious wake-ups and returns at once if
              // m_done was set before the wait began. It returns false only when the time is up
              // and the flag is still unset; qFatal() then ends the whole process, since a stuck
              // paint cannot be interrupted.
              if (!m_cv.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
                  qFatal("%s did not finish within %d s", m_what.constData(), seconds);
          })
    {}
    // Work that came back in time ends the wait here, quietly, and the thread is joined because
    // destroying a joinable std::thread terminates the program.
    ~Watchdog()
    {
        {
            // The flag changes under the mutex, or the notification could fall between the
            // waiter's check and its sleep and be lost. The lock is released before join(),
            // because the waiter needs the mutex to leave wait_for().
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

private:
    QByteArray m_what;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    // Must stay the last member: members are initialised in declaration order, and the thread uses
    // the text, mutex, condition and flag as soon as it runs.
    std::thread m_thread;
};

// A paint device that keeps what the chart drew on it: ellipses, rectangles and texts with
// where they went. Lines and paths are let go.
class DrawnItems : public QPaintDevice
{
public:
    struct Text
    {
        // The start of the text's baseline in the painter's logical coordinates, not the corner of
        // its box.
        QPointF at;
        QString text;
    };
    explicit DrawnItems(QSize size) : m_size(size), m_engine(this) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QSize size() const { return m_size; }

    // The lists grow in drawing order and are not cleared when a new painter begins, so each paint
    // that is to be counted needs its own device.
    QList<QRectF> ellipses;
    QList<QRectF> rects;
    QList<Text> texts;

    // Picks texts by their anchor point, rounded to whole pixels, not by their extent: a label
    // that starts left of the area is left out even if it reaches in. The order of drawing is
    // kept.
    QStringList textsWithin(const QRect &area) const
    {
        QStringList out;
        for (const Text &t : texts)
            if (area.contains(t.at.toPoint()))
                out << t.text;
        return out;
    }

protected:
    // Painter and fonts ask for these figures. Fixed ones, at 96 dpi, keep text sizes independent
    // of the screen the tests run on.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        // An inch is 25.4 mm, so pixels * 254 / 960 is the width in millimetres at 96 dpi, in
        // whole numbers: 800 pixels give 211.
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio of 1 again, in the fixed-point scale in which Qt asks for fractional
            // ratios.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature keeps the painter from emulating what an engine lacks. It could
        // otherwise turn ellipses and rectangles into paths, which are dropped here and would be
        // missing from the lists.
        explicit Engine(DrawnItems *d) : QPaintEngine(AllFeatures), m_d(d) {}
        // Must be true: with false the painter would stay inactive and nothing would be recorded.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // Pen, brush, clip and transform are ignored, so items are recorded with the coordinates
        // the chart passed, also where a clip would have hidden them.
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawLines(const QLineF *, int) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawEllipse(const QRectF &r) override { m_d->ellipses << r; }
        // Both overloads record, because the painter calls the one that fits the caller's
        // rectangle type.
        void drawRects(const QRectF *r, int n) override
        {
            for (int i = 0; i < n; ++i)
                m_d->rects << r[i];
        }
        void drawRects(const QRect *r, int n) override
        {
            for (int i = 0; i < n; ++i)
                m_d->rects << QRectF(r[i]);
        }
        void drawTextItem(const QPointF &p, const QTextItem &ti) override { m_d->texts << Text{p, ti.text()}; }

    private:
        // Not owned: the engine is a member of the device it points to, so the two live equally
        // long.
        DrawnItems *m_d;
    };
    QSize m_size;
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed.
    mutable Engine m_engine;
};

// Marks a gap in a series, and "automatic axis" in the table of extreme series. NaN is unequal
// even to itself, so it has to be tested with std::isnan().
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// QTest runs the private slots one after another in a single process; a slot named after a test
// with _data added fills that test's table first. Charts are built anew in each test, so a zoom or
// a setting on one does not reach the next.
class TestChart : public QObject
{
    Q_OBJECT
    static std::shared_ptr<SeriesRows> rows(const QList<std::pair<const char *, double>> &pts, bool desc = false)
    {
        // The points are stored in the order given, so a caller that passes desc has to list the
        // newest first.
        auto r = std::make_shared<SeriesRows>(1, 0, 0, desc);
        for (const auto &[d, v] : pts)
            r->points().push_back({SeriesRows::parseTime(d, int(strlen(d))), v});
        return r;
    }
    static ReportChart chartWith(std::shared_ptr<SeriesRows> r)
    {
        ReportChart c;
        ChartSeries s;
        s.rows = r;
        s.active = true;
        // The tests find the series in an image by looking for exactly this blue.
        s.color = Qt::blue;
        s.title = "T";
        c.series << s;
        // Has to follow a change of the series list; a test that adds a series later calls it
        // again.
        c.dataChanged();
        return c;
    }
    // Paints at the given size and leaves the chart laid out for it, so callers may read pixel
    // positions right afterwards. The image is not filled first: the white that tests compare with
    // has to come from paint().
    static QImage render(ReportChart &c, QSize size = QSize(800, 400))
    {
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        c.paint(p, QRect(QPoint(0, 0), size));
        return img;
    }
private Q_SLOTS:
    void marginTenPercentOf400();
    void cursorValueAndTimeAtPixel();
    void cursorOnlyInsidePlot();
    void thresholdsOutsideTheAxisStillDrawn();
    void zoomWritesBoundsAndUndoRestores();
    void scrollMovesBothAxes();
    void reductionDrawsEveryExtreme();
    void markTexts_data();
    void markTexts();
    void extremeSeriesPaintInTime_data();
    void extremeSeriesPaintInTime();
    void axisTicks_data();
    void axisTicks();
    void pointsAndMarksOnADaysValues();
    void marksAtEveryKthPoint();
    void denseDataDrawsBoundedMarkers();
    void subfooterFollowsTheView();
    void cursorBoxStaysInsidePlot_data();
    void cursorBoxStaysInsidePlot();
    void wheelZoomsAroundPointer();
    void excursionsShadedOnlyWhenAsked();
    void envelopeLines_data();
    void envelopeLines();
    void envelopeKeepsEveryExtremeOfManyPoints();
    void numbersTakeTheChartsMark();
    void datesFollowTheLanguageNotTheLocale();
    void valueAxisShowsTheSharedUnit_data();
    void valueAxisShowsTheSharedUnit();
};

// A day of five-minute values, as a logger keeps them: 288 points.
static std::shared_ptr<SeriesRows> dayOfValues(double value)
{
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    // 19 is the length of the text, which rows() gets from strlen().
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    // 288 steps of 300 s make 86400 s, one day; the last point is at 287 * 300 = 86100 s, or
    // 23:55.
    for (int i = 0; i < 288; ++i)
        r->points().push_back({t0 + 300 * i, value});
    return r;
}

void TestChart::marginTenPercentOf400()
{
    // The margin is a share of the chart's whole height, not of its width or of the smaller plot:
    // 10 percent of 400 is 40 pixels, kept free at the top and at the bottom.
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 10}, {"2020-01-01 01:00:00", 30}}));
    c.marginPercent = 10;
    c.layout(QSize(800, 400));
    QCOMPARE(c.marginPixels(), 40);
    QCOMPARE(c.yMaxPixel(), c.plotRect().top() + 40);
    QCOMPARE(c.yMinPixel(), c.plotRect().bottom() - 40);
    // Automatic range: the data's extremes sit exactly at the margins.
    QCOMPARE(c.yOfValue(30), double(c.plotRect().top() + 40));
    QCOMPARE(c.yOfValue(10), double(c.plotRect().bottom() - 40));
}

void TestChart::cursorValueAndTimeAtPixel()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 5}}));
    // A fixed range of 0 to 100 makes a value the percentage of the axis height; the automatic
    // range would follow the data, 0 to 5.
    c.setValueRange(0, 100);
    c.layout(QSize(1000, 500));
    const int h = c.yMinPixel() - c.yMaxPixel();
    const int w = c.xMaxPixel() - c.xMinPixel();
    const QPoint at(c.xMinPixel() + w / 4, c.yMinPixel() - h / 4);
    double value = 0;
    QDateTime time;
    QVERIFY(c.cursorAt(at, &value, &time));
    // The whole-number h / 4 is the offset actually pointed at, so the expected value uses it too.
    // With h = 430 it is 107 pixels and the value 24.88, not 25.
    QCOMPARE(value, double(h / 4) * 100.0 / h);
    // The axis spans 10 hours, 36000 s, and the read-out drops fractions of a second. With w = 910
    // the offset is 227 pixels, 8980.2 s, shown as 02:29:40.
    const qint64 expected = qint64(std::floor(double(w / 4) * 36000.0 / w));
    QCOMPARE(time.toString("yyyy-MM-dd HH:mm:ss"),
             QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(expected).toString("yyyy-MM-dd HH:mm:ss"));
    // The corners are inside; the axis minimum's pixel gives the axis minimum.
    QVERIFY(c.cursorAt(QPoint(c.xMinPixel(), c.yMinPixel()), &value, &time));
    QCOMPARE(value, 0.0);
    QCOMPARE(time.toString("HH:mm:ss"), QString("00:00:00"));
    // The maximum pixels belong to the plot too: the range is closed at both ends.
    QVERIFY(c.cursorAt(QPoint(c.xMaxPixel(), c.yMaxPixel()), &value, &time));
    QCOMPARE(value, 100.0);
    QCOMPARE(time.toString("HH:mm:ss"), QString("10:00:00"));
}

void TestChart::cursorOnlyInsidePlot()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 5}}));
    c.cursorEnabled = true;
    // Laid out first to learn the edge pixels; render() uses the same 800 by 400, so they still
    // hold when the image is read.
    c.layout(QSize(800, 400));
    const QPoint edge(c.xMaxPixel(), c.yMaxPixel());
    c.mouse = edge;
    QImage img = render(c);
    QCOMPARE(img.pixelColor(c.xMinPixel() + 1, edge.y()), QColor(128, 128, 128)); // the horizontal line
    QCOMPARE(img.pixelColor(edge.x() - 4, edge.y() + 20),
             QColor(128, 128, 128)); // the box's right edge, left of the cursor
    // One pixel to the right of the plot is enough to switch the cursor off: no line in the image,
    // and cursorAt() refuses the position.
    c.mouse = QPoint(c.xMaxPixel() + 1, c.yMaxPixel());
    img = render(c);
    QVERIFY(img.pixelColor(c.xMinPixel() + 1, c.yMaxPixel()) != QColor(128, 128, 128));
    double v;
    QDateTime t;
    QVERIFY(!c.cursorAt(c.mouse, &v, &t));
}

void TestChart::thresholdsOutsideTheAxisStillDrawn()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 10}, {"2020-01-01 10:00:00", 20}}));
    c.setValueRange(10, 20);
    // Four title lines push the plot down, so that a line just above the axis maximum still falls
    // on the image.
    c.title = QStringList{"x", "y", "z", "w"};
    c.titleVisible = true; // room above the plot
    c.showLowerThreshold = true;
    c.lowerThreshold = 21; // above the axis maximum: drawn, above the plot
    c.lowerThresholdColor = QColor(0, 200, 0);
    c.showUpperThreshold = true;
    c.upperThreshold = 25; // above the maximum: not drawn
    c.upperThresholdColor = QColor(200, 0, 200);
    QImage img = render(c);
    const int x = (c.xMinPixel() + c.xMaxPixel()) / 2;
    // yOfValue() carries the scale on beyond the axis, so 21 on an axis of 10 to 20 gives a row
    // above the plot instead of being cut to its edge.
    const int yLo = int(std::lround(c.yOfValue(21)));
    QVERIFY(yLo < c.plotRect().top());
    QCOMPARE(img.pixelColor(x, yLo), QColor(0, 200, 0));
    // A threshold is a horizontal line, so one column in the middle, searched over the full image
    // height, would meet it wherever it was drawn.
    bool magenta = false;
    for (int y = 0; y < img.height(); ++y)
        magenta |= img.pixelColor(x, y) == QColor(200, 0, 200);
    QVERIFY(!magenta);
}

void TestChart::zoomWritesBoundsAndUndoRestores()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 100}}));
    c.subfooter = QStringList{"start", "end"};
    c.layout(QSize(1000, 500));
    const double tmin = c.timeMin(), vmax = c.valueMax();
    const int w = c.xMaxPixel() - c.xMinPixel();
    // Selects the left half of the time axis over the full height. The value range stays about the
    // same, yet it becomes a manual one, which the check of valueAutomatic() shows.
    c.zoomTo(QRect(QPoint(c.xMinPixel(), c.yMaxPixel()), QPoint(c.xMinPixel() + w / 2, c.yMinPixel())));
    QVERIFY(c.zoomed());
    QVERIFY(!c.valueAutomatic());
    // The new bounds are read after another layout(), as they would be when the chart is next
    // painted.
    c.layout(QSize(1000, 500));
    QCOMPARE(c.timeMin(), tmin);
    // The right edge of the selection is w / 2 whole pixels from the left, so the expected time is
    // derived from that offset and not from exactly 5 hours.
    QVERIFY(std::fabs(c.timeMax() - (tmin + double(w / 2) * 36000.0 / w)) < 1e-6);
    QCOMPARE(c.subfooter.size(), 2);
    QVERIFY(c.subfooter[0].startsWith("Początek: "));
    QVERIFY(c.subfooter[1].startsWith("Koniec: "));
    c.undoZoom();
    QVERIFY(!c.zoomed());
    QVERIFY(c.valueAutomatic());
    c.layout(QSize(1000, 500));
    QCOMPARE(c.valueMax(), vmax);
    QCOMPARE(c.subfooter, (QStringList{"start", "end"})); // the whole report again, and its lines
}

void TestChart::scrollMovesBothAxes()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 100}}));
    c.layout(QSize(1000, 500));
    const double t0 = c.timeMin(), v0 = c.valueMin();
    // Seconds per pixel. On a plot 900 pixels wide, 36000 s give 40 s, and a drag of 10 pixels
    // moves the view by 400 s.
    const double perPx = (c.timeMax() - c.timeMin()) / (c.xMaxPixel() - c.xMinPixel());
    c.scrollBy(10, 0); // dragging right shows earlier times
    c.layout(QSize(1000, 500));
    QVERIFY(std::fabs(c.timeMin() - (t0 - 10 * perPx)) < 1e-6);
    // Only the distance along x was given, so the value axis must not move.
    QCOMPARE(c.valueMin(), v0);
    // undoZoom() also takes back a scroll that had no zoom before it.
    c.undoZoom();
    c.layout(QSize(1000, 500));
    QCOMPARE(c.timeMin(), t0);
}

void TestChart::reductionDrawsEveryExtreme()
{
    // Many points per pixel column: a single spike must still reach the screen.
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    // 200000 points on at most 800 columns are 250 or more to a column. Drawing every n-th point
    // would almost certainly miss the single 100 among the zeros.
    for (int i = 0; i < 200000; ++i)
        r->points().push_back({t0 + i, i == 123457 ? 100.0 : 0.0});
    ReportChart c = chartWith(r);
    c.legendVisible = false;
    QImage img = render(c);
    // The spike is the maximum of the automatic range, so it has a row of its own, far from the
    // line at zero.
    const int ySpike = int(std::lround(c.yOfValue(100)));
    bool found = false;
    for (int x = c.xMinPixel(); x <= c.xMaxPixel(); ++x)
        found |= img.pixelColor(x, ySpike) == QColor(Qt::blue);
    QVERIFY(found);
}

void TestChart::markTexts_data()
{
    QTest::addColumn<double>("value");
    // True chooses the "#.#" form, as firstSeriesMarks does on a chart; false chooses the one with
    // up to three decimals.
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("text");
    QTest::newRow("#.# one decimal") << 21.46 << true << "21.5";
    QTest::newRow("#.# whole") << 21.0 << true << "21";
    QTest::newRow("#.# no leading zero") << 0.5 << true << ".5";
    // The pattern "#.#" forces no digit on either side of the mark, so a zero leaves nothing to
    // write.
    QTest::newRow("#.# zero is empty") << 0.0 << true << "";
    QTest::newRow("default") << 21.4567 << false << "21.457";
}

void TestChart::markTexts()
{
    QFETCH(double, value);
    QFETCH(bool, first);
    QFETCH(QString, text);
    // The decimal mark is an argument, so the result does not depend on the program's setting.
    QCOMPARE(ReportChart::markText(value, first, QLatin1Char('.')), text);
}

void TestChart::extremeSeriesPaintInTime_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<double>("manualMin"); // NaN: automatic axis
    QTest::addColumn<double>("manualMax");
    QTest::addColumn<bool>("lineVisible"); // some finite value lies inside the axis range

    // Equal values give an automatic axis no span, so the chart has to widen it, and by more than
    // the distance between neighbouring doubles: 0.5 at 3e15, 2 at 1e16, 16 at 1e17. Adding 1 to
    // 1e17 changes nothing, and a loop that steps along such an axis would never end.
    QTest::newRow("huge constant 3e15") << QList<double>{3e15, 3e15, 3e15} << false << kNaN << kNaN << true;
    QTest::newRow("huge constant 1e16") << QList<double>{1e16, 1e16, 1e16} << false << kNaN << kNaN << true;
    QTest::newRow("huge constant 1e17") << QList<double>{1e17, 1e17, 1e17} << false << kNaN << kNaN << true;
    // 16 is the distance to the next double here, so no other number lies between minimum and
    // maximum.
    QTest::newRow("huge nearly constant") << QList<double>{1e17, 1e17 + 16, 1e17} << false << kNaN << kNaN << true;
    // Doubles near 1e16 are 2 apart: the whole axis holds just the three values of this series.
    QTest::newRow("manual 1e16 to 1e16+4")
        << QList<double>{1e16, 1e16 + 2, 1e16 + 4} << false << 1e16 << 1e16 + 4 << true;
    // The chart must spread equal bounds, since the test asks for a minimum below the maximum.
    QTest::newRow("manual equal bounds") << QList<double>{5, 6} << false << 5.0 << 5.0 << true;
    QTest::newRow("manual infinite bounds") << QList<double>{5, 6} << false << -kInf << kInf << true;
    QTest::newRow("tiny values") << QList<double>{1e-300, 3e-300, 2e-300} << false << kNaN << kNaN << true;
    // 1.0 + 2e-16 rounds to the next double after 1, about 2.2e-16 away, the smallest span
    // possible above 1.
    QTest::newRow("tiny differences") << QList<double>{1.0, 1.0 + 2e-16, 1.0} << false << kNaN << kNaN << true;
    QTest::newRow("equal") << QList<double>{20, 20, 20, 20} << false << kNaN << kNaN << true;
    // Each finite value stands alone between two gaps and has no neighbour to be joined to, yet
    // something must be drawn.
    QTest::newRow("NaN gaps") << QList<double>{10, kNaN, 20, kNaN, 30} << false << kNaN << kNaN << true;
    QTest::newRow("infinities") << QList<double>{10, kInf, 20, -kInf, 30} << false << kNaN << kNaN << true;
    QTest::newRow("nothing finite") << QList<double>{kInf, kNaN, -kInf} << false << kNaN << kNaN << false;
    // The span, 3.4e308, is more than a double can hold and would become infinite, while the test
    // asks for a finite one. The axis therefore cannot simply run from the smallest to the largest
    // value; the 0 must remain visible.
    QTest::newRow("whole double range") << QList<double>{-1.7e308, 0, 1.7e308} << false << kNaN << kNaN << true;
    QTest::newRow("descending") << QList<double>{30, 25, 20, 15} << true << kNaN << kNaN << true;
}

void TestChart::extremeSeriesPaintInTime()
{
    QFETCH(QList<double>, values);
    QFETCH(bool, descending);
    QFETCH(double, manualMin);
    QFETCH(double, manualMax);
    QFETCH(bool, lineVisible);

    auto r = std::make_shared<SeriesRows>(1, 0, 0, descending);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    for (int i = 0; i < values.size(); ++i) {
        // A descending series gets its times backwards: of four values the first is at t0 + 1800
        // and the last at t0, so the newest comes first.
        const int k = descending ? int(values.size()) - 1 - i : i;
        r->points().push_back({t0 + 600 * k, values[i]});
    }
    ReportChart c = chartWith(r);
    c.legendVisible = false;
    if (!std::isnan(manualMin))
        c.setValueRange(manualMin, manualMax);
    QImage img;
    {
        // The scope covers the painting alone; the checks of the pixels below are not timed.
        Watchdog watchdog(60, "painting the chart for \"" + QByteArray(QTest::currentDataTag()) + '"');
        img = render(c);
    }
    QVERIFY(std::isfinite(c.valueMin()));
    QVERIFY(std::isfinite(c.valueMax()));
    QVERIFY(c.valueMin() < c.valueMax());
    // Two finite bounds can still have an infinite difference, and every scale is divided by it.
    QVERIFY(std::isfinite(c.valueMax() - c.valueMin()));
    QVERIFY(c.yMinPixel() > c.yMaxPixel());
    const QRect plot = c.plotRect();
    // Room must be left beside and below the plot even when the axis numbers are very long.
    QVERIFY(plot.left() > 0 && plot.right() < img.width() && plot.bottom() < img.height());
    int blue = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            blue += img.pixelColor(x, y) == QColor(Qt::blue);
    // With no finite value there is no line to expect; such a row tests that the axes stay usable.
    if (lineVisible)
        QVERIFY2(blue > 0, "the series' line is missing");
}

void TestChart::axisTicks_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("plain") << 0.0 << 1.0 << 0.25 << 10 << QList<double>{0, 0.25, 0.5, 0.75, 1};
    // Ticks are multiples of the step, not counted from the minimum: from 0.1 the first is 0.25.
    QTest::newRow("ends between steps") << 0.1 << 0.9 << 0.25 << 10 << QList<double>{0.25, 0.5, 0.75};
    QTest::newRow("negative") << -3.0 << -1.0 << 1.0 << 10 << QList<double>{-3, -2, -1};
    // Step 1 would give 11 ticks and step 2 still 6; step 4 gives 0, 4 and 8, which is within the
    // limit of 4.
    QTest::newRow("too many: the step doubles") << 0.0 << 10.0 << 1.0 << 4 << QList<double>{0, 4, 8};
    // Adding 0.5 to 1e16 gives 1e16 again. The step has to grow to 2, the distance between doubles
    // here, before the ticks move on.
    QTest::newRow("step below the numbers' resolution")
        << 1e16 << 1e16 + 4 << 0.5 << 20 << QList<double>{1e16, 1e16 + 2, 1e16 + 4};
    // The only multiple of 0.1 nearby is 0, and it lies below the minimum.
    QTest::newRow("range inside one step") << 1e-300 << 3e-300 << 0.1 << 10 << QList<double>{};
    QTest::newRow("zero span") << 5.0 << 5.0 << 1.0 << 10 << QList<double>{5};
    // A range or step that cannot be walked from minimum to maximum gives no ticks instead of an
    // endless loop; the rows below are of the same kind.
    QTest::newRow("reversed") << 5.0 << 1.0 << 1.0 << 10 << QList<double>{};
    QTest::newRow("infinite") << 0.0 << kInf << 1.0 << 10 << QList<double>{};
    QTest::newRow("NaN step") << 0.0 << 1.0 << kNaN << 10 << QList<double>{};
    QTest::newRow("zero step") << 0.0 << 1.0 << 0.0 << 10 << QList<double>{};
}

void TestChart::axisTicks()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(int, maxTicks);
    QFETCH(QList<double>, expected);
    const std::vector<double> got = ReportChart::ticks(min, max, step, maxTicks);
    // Copied into a QList because QCOMPARE wants both sides to be of one type.
    QCOMPARE(QList<double>(got.begin(), got.end()), expected);
}

void TestChart::pointsAndMarksOnADaysValues()
{
    // "Pokaż punkty" and "Pokaż wartości co 1" on one channel's day: a marker on every point,
    // and value marks wherever they fit, also where the points lie closer than two pixels.
    ReportChart c = chartWith(dayOfValues(21.5));
    c.legendVisible = false;
    // Places the line at 21.5 low in the plot, with room above it for the marks' boxes.
    c.setValueRange(0, 100);
    c.series[0].circleMarkers = true;
    c.series[0].firstSeriesMarks = true;
    c.series[0].showPoints = true;
    c.series[0].showMarks = true;
    c.series[0].drawEvery = 1;
    // At 1200 pixels the 288 points are roughly 4 pixels apart, so none of the markers may be left
    // out.
    DrawnItems wide(QSize(1200, 400));
    {
        QPainter p(&wide);
        c.paint(p, QRect(QPoint(0, 0), wide.size()));
    }
    QCOMPARE(wide.ellipses.size(), 288);

    // At half the width the points lie at most about 2 pixels apart and neighbours may share a
    // marker, but at least 288 / 2 = 144 must remain.
    const QSize size(600, 300);
    DrawnItems drawn(size);
    {
        QPainter p(&drawn);
        c.paint(p, QRect(QPoint(0, 0), size));
    }
    QVERIFY2(drawn.ellipses.size() >= 144,
             qPrintable(QString::number(drawn.ellipses.size()))); // two points a column at most
    const QStringList marks = drawn.textsWithin(c.plotRect());
    QVERIFY2(marks.size() >= 8, qPrintable(QString::number(marks.size())));
    // The test is about the value, so a decimal comma is accepted as well as a point.
    for (const QString &m : marks)
        QCOMPARE(QString(m).replace(',', '.'), QString("21.5"));

    // On a bitmap: the markers reach below the line, the marks' boxes stand above it.
    const QImage img = render(c, size);
    const int y = int(std::lround(c.yOfValue(21.5)));
    int belowLine = 0, markFill = 0;
    for (int x = c.xMinPixel() + 1; x < c.xMaxPixel(); ++x) {
        // Two pixels under a level line there is no blue from the line itself, only from the
        // markers around its points.
        belowLine += img.pixelColor(x, y + 2) == QColor(Qt::blue);
        // Counts the pale yellow with which the marks' boxes are filled, from the top of the axis
        // down to the line.
        for (int yy = c.yMaxPixel(); yy < y; ++yy)
            markFill += img.pixelColor(x, yy) == QColor(255, 255, 225);
    }
    QVERIFY2(belowLine > (c.xMaxPixel() - c.xMinPixel()) / 2, qPrintable(QString::number(belowLine)));
    QVERIFY(markFill > 0);

    // Off again: a plain line.
    c.series[0].showPoints = c.series[0].showMarks = false;
    // A new device, because the lists of the earlier ones still hold their items.
    DrawnItems plain(size);
    {
        QPainter p(&plain);
        c.paint(p, QRect(QPoint(0, 0), size));
    }
    QVERIFY(plain.ellipses.isEmpty());
    QVERIFY(plain.textsWithin(c.plotRect()).isEmpty());
}

void TestChart::marksAtEveryKthPoint()
{
    // Ten points far apart, marks every third, counted from the first point; the second series
    // keeps three decimals and draws square markers.
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    for (int i = 0; i < 10; ++i)
        r->points().push_back({t0 + 3600 * i, 10.25 + i});
    ReportChart c = chartWith(r);
    c.legendVisible = false;
    c.series[0].showMarks = true;
    c.series[0].drawEvery = 3;
    // The copy takes over the colour and the mark settings; its rows and what it shows are
    // replaced below.
    ChartSeries second = c.series[0];
    auto wider = std::make_shared<SeriesRows>(1, 0, 0, false);
    // Twelve points, from an hour before the first series to an hour after it, so the first
    // series' end points stand well inside the plot.
    for (int i = -1; i <= 10; ++i)
        wider->points().push_back({t0 + 3600 * i, 100.0 + i});
    second.rows = wider;
    second.showPoints = true;
    second.showMarks = false;
    c.series << second;
    c.dataChanged();
    const QSize size(800, 400);
    DrawnItems drawn(size);
    {
        QPainter p(&drawn);
        c.paint(p, QRect(QPoint(0, 0), size));
    }
    QStringList marks = drawn.textsWithin(c.plotRect());
    marks.replaceInStrings(",", ".");
    // The points 0, 3, 6 and 9, in the order drawn: 10.25, 13.25, 16.25, 19.25. Both decimals are
    // kept because firstSeriesMarks is off.
    QCOMPARE(marks, (QStringList{"10.25", "13.25", "16.25", "19.25"}));
    QVERIFY(drawn.ellipses.isEmpty());
    int markers = 0;
    // Rectangles of 6 by 6 are the square markers; the size tells them from others drawn on the
    // chart, such as the boxes of the marks.
    for (const QRectF &rc : drawn.rects)
        markers += rc.size() == QSizeF(6, 6);
    QCOMPARE(markers, 12);
}

void TestChart::denseDataDrawsBoundedMarkers()
{
    // Two million points: markers and marks must not be drawn point by point.
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    r->points().reserve(2000000);
    // The values climb from 0 to 999 again and again. With 2500 or more points to a column, each
    // one spans the full height, the worst case for thinning.
    for (int i = 0; i < 2000000; ++i)
        r->points().push_back({t0 + i, double(i % 1000)});
    ReportChart c = chartWith(r);
    c.legendVisible = false;
    c.series[0].circleMarkers = true;
    c.series[0].showPoints = true;
    c.series[0].showMarks = true;
    c.series[0].drawEvery = 1;
    const QSize size(800, 400);
    DrawnItems drawn(size);
    {
        // Declared before the painter and so destroyed after it: the end of the painting is still
        // within the time limit.
        Watchdog watchdog(120, "painting two million points with markers");
        QPainter p(&drawn);
        c.paint(p, QRect(QPoint(0, 0), size));
    }
    const int columns = c.plotRect().width();
    QVERIFY(!drawn.ellipses.isEmpty());
    // The limit depends on the width and not on the number of points: four markers a column, with
    // four columns to spare.
    QVERIFY2(drawn.ellipses.size() <= 4 * (columns + 4), qPrintable(QString::number(drawn.ellipses.size())));
    const qsizetype marks = drawn.textsWithin(c.plotRect()).size();
    QVERIFY(marks > 0);
    // On average a mark needs at least 4 pixels of width, so marks that would overlap must have
    // been skipped.
    QVERIFY2(marks <= columns / 4, qPrintable(QString::number(marks)));
}

void TestChart::subfooterFollowsTheView()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 100}}));
    c.subfooter = QStringList{"start", "end"};
    const QSize size(1000, 500);
    c.layout(size);
    // Builds the expected lines from the bounds the chart has at the moment of the call, cut to
    // whole seconds, so it is to be called after layout().
    auto shown = [&c] {
        return QStringList{"Początek: " + Formats::dateTime(SeriesRows::toDateTime(qint64(std::floor(c.timeMin())))),
                           "Koniec: " + Formats::dateTime(SeriesRows::toDateTime(qint64(std::floor(c.timeMax()))))};
    };
    const int w = c.xMaxPixel() - c.xMinPixel();
    // The second quarter of the report, so there is hidden time on both sides to scroll into.
    c.zoomTo(QRect(QPoint(c.xMinPixel() + w / 4, c.yMaxPixel()), QPoint(c.xMinPixel() + w / 2, c.yMinPixel())));
    c.layout(size);
    QCOMPARE(c.subfooter, shown());
    const QStringList zoomed = c.subfooter;
    c.scrollBy(-100, 0);
    c.layout(size);
    QVERIFY(c.subfooter != zoomed);
    QCOMPARE(c.subfooter, shown());
    // One call takes back the zoom and the scroll after it, and the chart's own lines are there at
    // once, without another layout().
    c.undoZoom();
    QCOMPARE(c.subfooter, (QStringList{"start", "end"}));
    // A scroll without a zoom before it moves the view too.
    c.layout(size);
    c.scrollBy(50, 0);
    c.layout(size);
    QCOMPARE(c.subfooter, shown());
    c.undoZoom();
    QCOMPARE(c.subfooter, (QStringList{"start", "end"}));
}

void TestChart::cursorBoxStaysInsidePlot_data()
{
    QTest::addColumn<int>("corner"); // 0 top left, 1 top right, 2 bottom left, 3 bottom right, 4 middle
    for (int i = 0; i < 5; ++i)
        QTest::newRow(QByteArrayList{"top left", "top right", "bottom left", "bottom right", "middle"}[i].constData())
            << i;
}

void TestChart::cursorBoxStaysInsidePlot()
{
    QFETCH(int, corner);
    // A value with a long read-out, for the widest box.
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", -123456.5}, {"2020-01-01 10:00:00", 5}}));
    c.legendVisible = false;
    c.cursorEnabled = true;
    const QSize size(800, 400);
    c.layout(size);
    const QRect plot = c.plotRect();
    // Odd numbers are the right side, 2 and 3 the bottom: corner 3 gives the maximum x and the
    // minimum of the value axis.
    const int x = corner == 4 ? plot.center().x() : corner % 2 ? c.xMaxPixel() : c.xMinPixel();
    const int y = corner == 4 ? plot.center().y() : corner >= 2 ? c.yMinPixel() : c.yMaxPixel();
    // Painted before the pointer is placed, as a reference: grey that is already in this image
    // does not belong to the cursor.
    const QImage without = render(c, size);
    c.mouse = QPoint(x, y);
    const QImage img = render(c, size);
    const QColor grey(128, 128, 128);
    int boxPixels = 0;
    for (int yy = 0; yy < img.height(); ++yy)
        for (int xx = 0; xx < img.width(); ++xx) {
            if (img.pixelColor(xx, yy) != grey || without.pixelColor(xx, yy) == grey)
                continue;
            QVERIFY2(plot.contains(xx, yy), qPrintable(QString("grey at %1,%2 outside the plot").arg(xx).arg(yy)));
            // Pixels in the pointer's own row or column are the cross lines; grey elsewhere is the
            // outline of the box.
            boxPixels += xx != x && yy != y;
        }
    QVERIFY2(boxPixels > 2 * 34, qPrintable(QString::number(boxPixels))); // the box's outline is there
}

void TestChart::wheelZoomsAroundPointer()
{
    ReportChart chart = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 100}}));
    chart.subfooter = QStringList{"start", "end"};
    // The view works on the test's chart through the pointer, so the chart is declared first and
    // outlives it.
    ChartView view(&chart);
    view.resize(800, 400);
    // The view is not shown in this test, so the layout is made by hand, here and after each turn
    // of the wheel.
    chart.layout(view.size());
    const double t0 = chart.timeMin(), t1 = chart.timeMax(), v0 = chart.valueMin(), v1 = chart.valueMax();
    // A quarter from the left, so a zoom about the middle of the plot instead of the pointer would
    // move the time under it and fail.
    const QPoint at(chart.xMinPixel() + (chart.xMaxPixel() - chart.xMinPixel()) / 4,
                    (chart.yMinPixel() + chart.yMaxPixel()) / 2);
    double vAt = 0;
    QDateTime tAt;
    QVERIFY(chart.cursorAt(at, &vAt, &tAt));
    // Wheel angles come in eighths of a degree: 120 is 15 degrees, one notch. sendEvent() returns
    // after the view has handled the event, so the result can be read at once.
    auto wheel = [&](int degreesTimes8) {
        QWheelEvent e(QPointF(at), QPointF(view.mapToGlobal(at)), QPoint(), QPoint(0, degreesTimes8), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &e);
        chart.layout(view.size());
    };
    QSignalSpy zoomed(&view, &ChartView::zoomed);
    wheel(120); // one notch away: in
    QCOMPARE(zoomed.size(), 1);
    QVERIFY(chart.zoomed());
    // A notch leaves 0.8 of the range on both axes: of 10 hours, 8 remain.
    QVERIFY(std::fabs((chart.timeMax() - chart.timeMin()) - 0.8 * (t1 - t0)) < 1e-6);
    QVERIFY(std::fabs((chart.valueMax() - chart.valueMin()) - 0.8 * (v1 - v0)) < 1e-9);
    double v = 0;
    QDateTime t;
    QVERIFY(chart.cursorAt(at, &v, &t));
    QVERIFY(std::fabs(v - vAt) < 1e-9);
    // The value axis' labels may change width with the range and move the plot by a few pixels.
    const double perPixel = (chart.timeMax() - chart.timeMin()) / (chart.xMaxPixel() - chart.xMinPixel());
    QVERIFY2(std::fabs(double(t.secsTo(tAt))) <= 10 * perPixel, qPrintable(t.toString() + " " + tAt.toString()));
    QVERIFY(chart.subfooter[0].startsWith("Początek: "));
    // Fine wheels report parts of a notch. They add up, 60 and 60 to one step of 120, so the
    // second half makes the zoom and sends the signal.
    wheel(60); // half a notch: nothing yet
    QCOMPARE(zoomed.size(), 1);
    wheel(60);
    QCOMPARE(zoomed.size(), 2);
    // Out again, past the whole report: back to the unzoomed view and its lines.
    wheel(-3 * 120);
    // Two notches in and three out would go past the whole report. The view must then count as
    // unzoomed, not as a zoom to the full range, or the chart's own lines would stay replaced.
    QVERIFY(!chart.zoomed());
    QCOMPARE(chart.timeMin(), t0);
    QCOMPARE(chart.timeMax(), t1);
    QCOMPARE(chart.subfooter, (QStringList{"start", "end"}));
    wheel(-120); // no further out than the whole report
    QVERIFY(!chart.zoomed());
}

// Values 0, 50, 100, 50, 0 against thresholds 20 and 80: with shading on, the columns around the
// peak are tinted between the line and the upper threshold, the rest of the plot stays white;
// with shading off nothing is tinted.
void TestChart::excursionsShadedOnlyWhenAsked()
{
    auto r = rows({{"2020-01-01 00:00:00", 0},
                   {"2020-01-01 01:00:00", 50},
                   {"2020-01-01 02:00:00", 100},
                   {"2020-01-01 03:00:00", 50},
                   {"2020-01-01 04:00:00", 0}});
    QImage images[2];
    int x90 = 0, yAbove = 0, yBelow = 0;
    // False comes first, so images[0] is the plain chart and images[1] the shaded one; as indices
    // the two values are 0 and 1.
    for (bool shade : {false, true}) {
        ReportChart c = chartWith(r);
        c.showUpperThreshold = true;
        c.upperThreshold = 80;
        c.upperThresholdColor = Qt::red;
        c.showLowerThreshold = true;
        // Below the smallest value, 0, so any tint found comes from the upper threshold.
        c.lowerThreshold = -10; // nothing below it
        c.shadeExcursions = shade;
        images[shade] = render(c);
        const int xPeak = int(std::lround((c.xMinPixel() + c.xMaxPixel()) / 2.0));
        // A fortieth of the 4 hours is 6 minutes, and the line falls by 50 an hour: it stands at
        // about 95 there, so 84 lies between it and the threshold at 80.
        x90 = xPeak + (c.xMaxPixel() - c.xMinPixel()) / 40; // on the way down from the peak: the line near 90
        yAbove = int(std::lround(c.yOfValue(84)));          // under the line, above the threshold
        yBelow = int(std::lround(c.yOfValue(63)));          // under the threshold
    }
    QCOMPARE(images[0].pixelColor(x90, yAbove), QColor(Qt::white));
    // More blue than red: the tint follows the colour of the series, not the red of the threshold.
    const QColor tinted = images[1].pixelColor(x90, yAbove);
    QVERIFY2(tinted != QColor(Qt::white) && tinted.blue() > tinted.red(), qPrintable(tinted.name()));
    // Under the threshold the shading changes nothing.
    QCOMPARE(images[1].pixelColor(x90, yBelow), images[0].pixelColor(x90, yBelow));
}

// The reduction without a painter: the pixel map puts 2 seconds in a column and a value v at
// y = 100 - v.
void TestChart::envelopeLines_data()
{
    QTest::addColumn<QList<double>>("values"); // one a second from 00:00:00
    QTest::addColumn<QList<QPolygonF>>("lines");
    // A column gives its first, highest, lowest and last value: 5 and 9 become y 95, 91, 95, 91.
    // The NaN at second 4 ends the line, and 7 at second 5, in column 2, starts another that has
    // two corners because it is a single value.
    QTest::newRow("corners of each column, a gap breaks the line")
        << QList<double>{5, 9, 1, 3, kNaN, 7}
        << QList<QPolygonF>{QPolygonF{{0, 95}, {0, 91}, {0, 95}, {0, 91}, {1, 99}, {1, 97}, {1, 99}, {1, 97}},
                            QPolygonF{{2, 93}, {2, 93}}};
    // First and last are enough where highest and lowest are equal; 6 at second 2 falls in column
    // 1.
    QTest::newRow("a flat column has two corners")
        << QList<double>{4, 4, 6} << QList<QPolygonF>{QPolygonF{{0, 96}, {0, 96}, {1, 94}, {1, 94}}};
    QTest::newRow("nothing but gaps") << QList<double>{kNaN, kNaN} << QList<QPolygonF>{};
}

void TestChart::envelopeLines()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<QPolygonF>, lines);
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    for (int i = 0; i < values.size(); ++i)
        r->points().push_back({t0 + i, values[i]});
    report::PixelMap map;
    map.tMin = double(t0);
    // Half a pixel a second. The vertical scale keeps its default, and the expected y values need
    // that to be one pixel a unit.
    map.xs = 0.5;
    map.y0 = 100;
    const report::SeriesEnvelope envelope(r);
    // The two numbers are indices into the points, the end not included.
    const std::vector<QPolygonF> got = envelope.lines(map, 0, int(values.size()));
    // Compared as text, so that a failure shows the corners themselves.
    auto text = [](const auto &polylines) {
        QStringList out;
        for (const QPolygonF &line : polylines) {
            QStringList corners;
            for (const QPointF &at : line)
                corners << QString("%1 %2").arg(at.x()).arg(at.y());
            out << corners.join(", ");
        }
        return out;
    };
    QCOMPARE(text(got), text(lines));
}

// 200000 values a second apart across 800 columns: one spike inside a run that the envelope
// summarises must still give its column its top, and the line stays a few corners per column.
void TestChart::envelopeKeepsEveryExtremeOfManyPoints()
{
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    // Zeros and ones alternate, so no column is flat and the spike sits among values that change
    // all the time.
    for (int i = 0; i < 200000; ++i)
        r->points().push_back({t0 + i, i == 123457 ? 100.0 : (i % 2 ? 1.0 : 0.0)});
    report::PixelMap map;
    map.tMin = double(t0);
    // 0.004 pixels a second, which puts 250 points in each of the 800 columns.
    map.xs = 800.0 / 200000;
    map.y0 = 500;
    map.ys = 4;
    const report::SeriesEnvelope envelope(r);
    // One point beyond the view on either side is included, so the line runs on to the edges of
    // the plot: the view from 1000 to 2000 gives the points 999 to 2001, and end is one past them.
    const auto [begin, end] = envelope.inView(double(t0 + 1000), double(t0 + 2000));
    QCOMPARE(begin, 999);
    QCOMPARE(end, 2002);
    const std::vector<QPolygonF> lines = envelope.lines(map, 0, 200000);
    // No gaps in the values, so a single unbroken line.
    QCOMPARE(lines.size(), size_t(1));
    const QPolygonF &line = lines.front();
    QVERIFY2(line.size() <= 4 * 800, qPrintable(QString::number(line.size())));
    double top = 1e9, bottom = -1e9;
    for (int i = 0; i < line.size(); ++i) {
        top = std::min(top, line[i].y());
        bottom = std::max(bottom, line[i].y());
        if (i > 0)
            QVERIFY(line[i].x() >= line[i - 1].x());
        // 123457 / 250 is 493.8, and a column is named by its whole part.
        if (line[i].y() == 100) // the spike's column: 123457 / 250
            QCOMPARE(line[i].x(), 493.0);
    }
    QCOMPARE(top, 100.0);    // 500 - 4 * 100
    QCOMPARE(bottom, 500.0); // the zeros
}

// The axis labels and the value marks write the chart's own decimal mark, not the program's.
void TestChart::numbersTakeTheChartsMark()
{
    const QChar before = Formats::decimalMark();
    for (const QChar mark : {QLatin1Char(','), QLatin1Char('.')}) {
        const QChar other = mark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // The program gets the opposite mark on purpose: a number written with the program's
        // setting would then show the wrong one.
        Formats::setDecimalMark(other);
        ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 20.5}, {"2020-01-01 01:00:00", 21.5}}));
        c.series[0].showMarks = true;
        c.series[0].firstSeriesMarks = true;
        c.decimalMark = mark;
        DrawnItems items(QSize(800, 400));
        {
            QPainter p(&items);
            c.paint(p, QRect(0, 0, 800, 400));
        }
        QStringList numbers;
        // Takes the texts that are nothing but a number with a decimal part; titles, dates and
        // whole numbers say nothing about the mark.
        for (const DrawnItems::Text &t : items.texts)
            if (t.text.contains(QRegularExpression("^-?[0-9]*[.,][0-9]+$")))
                numbers << t.text;
        QVERIFY2(numbers.contains(QString("20") + mark + "5"), qPrintable(numbers.join(' ')));
        for (const QString &n : numbers)
            QVERIFY2(!n.contains(other), qPrintable(n));
    }
    // Later tests use the same program-wide setting.
    Formats::setDecimalMark(before);
}

// In Polish on a machine whose locale is English, every date the chart writes (the times under
// it, the time axis, the cursor) is Polish: no month names, no AM/PM, no zone, and the time of
// day is there at midnight too.
void TestChart::datesFollowTheLanguageNotTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Translation::select(QStringLiteral("pl"), QString());
    ReportChart c;
    ChartSeries s;
    // Runs across midnight, so the time axis has a change of day to label.
    s.rows = rows({{"2026-12-08 22:00:00", 1}, {"2026-12-09 00:00:00", 3}, {"2026-12-09 02:00:00", 2}});
    s.active = true;
    s.title = "T";
    ReportRun run;
    run.startTime = QDateTime(QDate(2026, 12, 8), QTime(22, 0));
    run.endTime = QDateTime(QDate(2026, 12, 9), QTime(0, 0));
    report::ChartExport::showRun(c, run, {s});
    c.cursorEnabled = true;
    c.layout(QSize(800, 400));
    // The middle of the plot, so the cursor and its time are drawn as well.
    c.mouse = QPoint((c.xMinPixel() + c.xMaxPixel()) / 2, (c.yMinPixel() + c.yMaxPixel()) / 2);
    DrawnItems items(QSize(800, 400));
    {
        QPainter p(&items);
        c.paint(p, QRect(0, 0, 800, 400));
    }
    // Set back after the painting but before the checks: a failed check leaves the function at
    // once and would otherwise hand Polish and the English locale on to later tests.
    Translation::select(QStringLiteral("en"), QString());
    QLocale::setDefault(QLocale::c());

    QCOMPARE(c.subfooter, (QStringList{"Czas rozpoczęcia pomiarów: 08.12.2026 22:00:00",
                                       "Czas zakończenia pomiarów: 09.12.2026 00:00:00"}));
    QStringList texts;
    for (const DrawnItems::Text &t : items.texts)
        texts << t.text;
    // The word boundaries keep the short names from matching inside longer words.
    const QRegularExpression english("\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|AM|PM|UTC)\\b");
    for (const QString &t : std::as_const(texts))
        QVERIFY2(!english.match(t).hasMatch(), qPrintable(t));
    // A day label of the time axis, and the cursor's time, both in the one Polish form.
    QVERIFY2(texts.contains("09.12.2026"), qPrintable(texts.join(" | ")));
    // Date and time alone from start to end, which is the cursor's text; the lines under the chart
    // have words before their dates and do not match.
    QVERIFY2(!texts.filter(QRegularExpression("^\\d\\d\\.12\\.2026 \\d\\d:\\d\\d:\\d\\d$")).isEmpty(),
             qPrintable(texts.join(" | ")));
}

void TestChart::valueAxisShowsTheSharedUnit_data()
{
    QTest::addColumn<QString>("label"); // the unit label chosen; shown when not empty
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QString>("title");
    // The rule of the table: a unit that all series share is shown, alone or in brackets after the
    // label, unless the label has it already. If units differ or one is empty, the label stays as
    // it is.
    QTest::newRow("no label, one unit") << "" << QStringList{"°C", "°C"} << "°C";
    QTest::newRow("label names the unit") << "Temperatura [°C]" << QStringList{"°C", "°C"} << "Temperatura [°C]";
    QTest::newRow("label without the unit") << "Temperatura" << QStringList{"°C"} << "Temperatura [°C]";
    QTest::newRow("units differ") << "Wartość" << QStringList{"°C", "%RH"} << "Wartość";
    QTest::newRow("units differ, no label") << "" << QStringList{"°C", "%RH"} << "";
    QTest::newRow("a series without a unit") << "" << QStringList{"°C", ""} << "";
    // Blanks at the ends are removed before units are compared and shown.
    QTest::newRow("blanks around a unit") << "" << QStringList{" °C", "°C "} << "°C";
    QTest::newRow("no series") << "Temperatura" << QStringList{} << "Temperatura";
}

void TestChart::valueAxisShowsTheSharedUnit()
{
    QFETCH(QString, label);
    QFETCH(QStringList, units);
    ReportChart c;
    for (const QString &u : units) {
        ChartSeries s;
        s.rows = rows({{"2020-01-01 00:00:00", 1}, {"2020-01-01 01:00:00", 2}});
        s.active = true;
        s.title = "T";
        s.unit = u;
        c.series << s;
    }
    c.dataChanged();
    c.valueTitle = label;
    // Without a label the title is switched off, and the shared unit must be drawn all the same.
    c.valueTitleVisible = !label.isEmpty();
    QTEST(c.valueAxisTitle(), "title");
    // The title is what the chart draws beside the value axis.
    DrawnItems items(QSize(800, 400));
    {
        QPainter p(&items);
        c.paint(p, QRect(0, 0, 800, 400));
    }
    QStringList texts;
    for (const DrawnItems::Text &t : items.texts)
        texts << t.text;
    QFETCH(QString, title);
    // An empty title cannot be looked for among the drawn texts, so those rows end with the
    // comparison above.
    if (!title.isEmpty())
        QVERIFY2(texts.contains(title), qPrintable(texts.join(" | ")));
}

// Creates the QApplication that ChartView, a widget, and the fonts need, and then runs the slots.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
