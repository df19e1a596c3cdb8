#include "core/report/reportchart.h"
#include "core/report/reporttext.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

class TestChart : public QObject
{
    Q_OBJECT
    static std::shared_ptr<SeriesRows> rows(const QList<std::pair<const char *, double>> &pts, bool desc = false)
    {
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
        s.color = Qt::blue;
        s.title = "T";
        c.series << s;
        c.dataChanged();
        return c;
    }
    static QImage render(ReportChart &c, QSize size = QSize(800, 400))
    {
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        c.paint(p, QRect(QPoint(0, 0), size));
        return img;
    }
private slots:
    void marginTenPercentOf400();
    void cursorValueAndTimeAtPixel();
    void cursorOnlyInsidePlot();
    void thresholdsOutsideTheAxisStillDrawn();
    void zoomWritesBoundsAndUndoRestores();
    void scrollMovesBothAxes();
    void reductionDrawsEveryExtreme();
    void markTexts_data();
    void markTexts();
};

void TestChart::marginTenPercentOf400()
{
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
    c.setValueRange(0, 100);
    c.layout(QSize(1000, 500));
    const int h = c.yMinPixel() - c.yMaxPixel();
    const int w = c.xMaxPixel() - c.xMinPixel();
    const QPoint at(c.xMinPixel() + w / 4, c.yMinPixel() - h / 4);
    double value = 0;
    QDateTime time;
    QVERIFY(c.cursorAt(at, &value, &time));
    QCOMPARE(value, double(h / 4) * 100.0 / h);
    const qint64 expected = qint64(std::floor(double(w / 4) * 36000.0 / w));
    QCOMPARE(time.toString("yyyy-MM-dd HH:mm:ss"),
             QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(expected).toString("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(ReportText::cursorTime(QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6))), QString("21.02.03, 04:05:06"));
    // The corners are inside; the axis minimum's pixel gives the axis minimum.
    QVERIFY(c.cursorAt(QPoint(c.xMinPixel(), c.yMinPixel()), &value, &time));
    QCOMPARE(value, 0.0);
    QCOMPARE(time.toString("HH:mm:ss"), QString("00:00:00"));
    QVERIFY(c.cursorAt(QPoint(c.xMaxPixel(), c.yMaxPixel()), &value, &time));
    QCOMPARE(value, 100.0);
    QCOMPARE(time.toString("HH:mm:ss"), QString("10:00:00"));
}

void TestChart::cursorOnlyInsidePlot()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 5}}));
    c.cursorEnabled = true;
    c.layout(QSize(800, 400));
    const QPoint edge(c.xMaxPixel(), c.yMaxPixel());
    c.mouse = edge;
    QImage img = render(c);
    QCOMPARE(img.pixelColor(c.xMinPixel() + 1, edge.y()), QColor(128, 128, 128)); // the horizontal line
    QCOMPARE(img.pixelColor(edge.x() + 4, edge.y() + 20), QColor(128, 128, 128)); // the box's left edge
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
    c.title = QStringList{"x", "y", "z", "w"};
    c.titleVisible = true; // room above the plot
    c.showAlarmLo = true;
    c.alarmLo = 21; // above the axis maximum: drawn, above the plot
    c.alarmLoColor = QColor(0, 200, 0);
    c.showAlarmHi = true;
    c.alarmHi = 25; // above the maximum: not drawn
    c.alarmHiColor = QColor(200, 0, 200);
    QImage img = render(c);
    const int x = (c.xMinPixel() + c.xMaxPixel()) / 2;
    const int yLo = int(std::lround(c.yOfValue(21)));
    QVERIFY(yLo < c.plotRect().top());
    QCOMPARE(img.pixelColor(x, yLo), QColor(0, 200, 0));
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
    c.zoomTo(QRect(QPoint(c.xMinPixel(), c.yMaxPixel()), QPoint(c.xMinPixel() + w / 2, c.yMinPixel())));
    QVERIFY(c.zoomed());
    QVERIFY(!c.valueAutomatic());
    c.layout(QSize(1000, 500));
    QCOMPARE(c.timeMin(), tmin);
    QVERIFY(std::fabs(c.timeMax() - (tmin + double(w / 2) * 36000.0 / w)) < 1e-6);
    QCOMPARE(c.subfooter.size(), 2);
    QVERIFY(c.subfooter[0].startsWith("Początek: "));
    QVERIFY(c.subfooter[1].startsWith("Koniec: "));
    c.undoZoom();
    QVERIFY(!c.zoomed());
    QVERIFY(c.valueAutomatic());
    c.layout(QSize(1000, 500));
    QCOMPARE(c.valueMax(), vmax);
    QVERIFY(c.subfooter[0].startsWith("Początek: ")); // the zoom's lines stay until the next run
}

void TestChart::scrollMovesBothAxes()
{
    ReportChart c = chartWith(rows({{"2020-01-01 00:00:00", 0}, {"2020-01-01 10:00:00", 100}}));
    c.layout(QSize(1000, 500));
    const double t0 = c.timeMin(), v0 = c.valueMin();
    const double perPx = (c.timeMax() - c.timeMin()) / (c.xMaxPixel() - c.xMinPixel());
    c.scrollBy(10, 0); // dragging right shows earlier times
    c.layout(QSize(1000, 500));
    QVERIFY(std::fabs(c.timeMin() - (t0 - 10 * perPx)) < 1e-6);
    QCOMPARE(c.valueMin(), v0);
    c.undoZoom();
    c.layout(QSize(1000, 500));
    QCOMPARE(c.timeMin(), t0);
}

void TestChart::reductionDrawsEveryExtreme()
{
    // Many points per pixel column: a single spike must still reach the screen.
    auto r = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::parseTime("2020-01-01 00:00:00", 19);
    for (int i = 0; i < 200000; ++i)
        r->points().push_back({t0 + i, i == 123457 ? 100.0 : 0.0});
    ReportChart c = chartWith(r);
    c.legendVisible = false;
    QImage img = render(c);
    const int ySpike = int(std::lround(c.yOfValue(100)));
    bool found = false;
    for (int x = c.xMinPixel(); x <= c.xMaxPixel(); ++x)
        found |= img.pixelColor(x, ySpike) == QColor(Qt::blue);
    QVERIFY(found);
}

void TestChart::markTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("first");
    QTest::addColumn<QString>("text");
    QTest::newRow("#.# one decimal") << 21.46 << true << "21.5";
    QTest::newRow("#.# whole") << 21.0 << true << "21";
    QTest::newRow("#.# no leading zero") << 0.5 << true << ".5";
    QTest::newRow("#.# zero is empty") << 0.0 << true << "";
    QTest::newRow("default") << 21.4567 << false << "21.457";
}

void TestChart::markTexts()
{
    QFETCH(double, value);
    QFETCH(bool, first);
    QFETCH(QString, text);
    QCOMPARE(ReportChart::markText(value, first).replace(',', '.'), text);
}

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
