// The chart's picture exports and the one-file PDF report, read back by real readers: Qt's PNG
// reader, libwmf's wmf2svg and poppler's pdftotext.
#include "core/app/formats.h"
#include "core/app/textcodec.h"
#include "core/report/chartexport.h"
#include "core/report/chartsettings.h"
#include "core/report/pdfreport.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"
#include "core/report/summarytable.h"
#include "support/pdfreader.h"
#include "support/wmffontmap.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using report::ChartExport;
using report::PdfReport;

namespace {
// Builds reports in memory, exports them as PNG, WMF and PDF, and checks what independent readers
// find in the files. Data goes from channel() through run() into a ReportRun, setUp() puts that on
// a chart, and ChartExport or PdfReport writes it into the test's temporary directory. The tests
// share that directory, the font map and the program-wide decimal mark, which initTestCase()
// prepares before the others run. The fixed printing time makes the page footers predictable.
const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 7, 31));

// Makes a series with a reading every 30 seconds from midnight, gathering minimum, maximum and sum
// in the same pass so that the statistics agree with the points.
seriestable channel(qint64 rowid, const QString &name, quint32 color, int count, double base)
{
    auto rows = std::make_shared<SeriesRows>(rowid, 0, 0, false);
    const qint64 t0 = SeriesRows::fromDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    double sum = 0, mn = 1e300, mx = -1e300;
    for (int i = 0; i < count; ++i) {
        // The first value is exactly base, and also the minimum of a short series; the second is
        // base + 0.001 + 0.1, so 20.101 for a base of 20. The tests below expect these numbers in
        // the PDF.
        const double v = base + 5 * std::sin(i / 5000.0) + (i % 7) * 0.1;
        rows->points().push_back({t0 + 30 * i, v});
        sum += v;
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    seriestable t;
    t.Q = rows;
    t.c = count;
    t.ymin = mn;
    t.ymax = mx;
    t.ysum = sum;
    // Guards the division for a series without points.
    t.yavg = count ? sum / count : 0;
    t.channel.rowid = rowid;
    t.channel.color = color;
    t.channel.chname = name;
    t.displayName = name;
    return t;
}

ReportRun run(int count)
{
    ReportRun r;
    // Read from either end, these two colours are pure red and pure blue, the ones the picture
    // tests search for.
    r.reportSeries << channel(1, "T1", 0x0000FF, count, 20) << channel(2, "T2", 0xFF0000, count, 5);
    r.reportChannelCount = 2;
    // The range takes in both series: T2 can fall to 5 - 5 = 0 and T1 can rise to 20 + 5 + 0.6 =
    // 25.6.
    r.yMinAll = 0;
    r.yMaxAll = 26;
    r.empty = false;
    r.startTime = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    // There is one interval fewer than there are points: 300 points end 299 * 30 = 8970 seconds
    // after the start, at 02:29:30.
    r.endTime = r.startTime.addSecs(30LL * (count - 1));
    return r;
}
} // namespace

class TestExport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_fontMap;

    // Gives the charts the same heading, footer line, unit and upper threshold. The threshold of
    // 24 lies inside the range of run(), so its line is part of the picture.
    static void setUp(ReportChart &chart, const ReportRun &r)
    {
        ChartSettings s;
        s.showUpperThreshold = true;
        s.upperThreshold = 24;
        ChartExport::setUp(chart, r, s, "°C", {"Firma ACME"}, {"Sprawdził: J. Kowalski"});
    }
    // Converts a metafile to SVG and returns its text, or an empty string when the reader cannot
    // start, fails, takes over two minutes or leaves no file to open; callers must check for that.
    QString svgOf(const QString &wmf)
    {
        const QString out = m_dir.filePath("out.svg");
        // Removes the result of an earlier conversion, which would otherwise be read as this one's
        // if the reader wrote nothing.
        QFile::remove(out);
        QProcess reader;
        reader.start("wmf2svg", {"--wmf-gs-fontmap=" + m_fontMap, "-o", out, wmf});
        if (!reader.waitForFinished(120000) || reader.exitCode() != 0)
            return QString();
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? TextCodec::decodeWindows1250(f.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() keeps Qt Test from running the other slots, so a missing
        // tool is reported once and by name.
        QVERIFY2(!QStandardPaths::findExecutable("wmf2svg").isEmpty(), "wmf2svg (libwmf-bin) reads the metafiles back");
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext (poppler-utils) reads the PDF back");
        m_fontMap = writeFontMap(m_dir.path());
        // The comma holds for the whole program; the summary test expects 20,5 because of it, and
        // the test of the given mark checks that it is still set afterwards.
        Formats::setDecimalMark(QLatin1Char(','));
    }

    void pngHasTheChartsSizeAndNoCursor()
    {
        const ReportRun r = run(2000);
        ReportChart chart;
        setUp(chart, r);
        // The cursor is switched on and the mouse placed inside the picture, so an export that
        // drew the cursor would differ from the plain chart.
        chart.cursorEnabled = true;
        chart.mouse = QPoint(300, 200);
        const QString file = m_dir.filePath("chart.png");
        QString error;
        QVERIFY2(ChartExport::savePng(chart, QSize(640, 400), file, QString(), &error), qPrintable(error));
        QImage png(file);
        QCOMPARE(png.size(), QSize(640, 400));
        // Both series' colours are in the picture, and no cursor: it is the picture drawn without one.
        bool red = false, blue = false;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                red |= png.pixel(x, y) == qRgb(255, 0, 0);
                blue |= png.pixel(x, y) == qRgb(0, 0, 255);
            }
        QVERIFY(red && blue);
        ReportChart plain;
        setUp(plain, r);
        // QImage counts images of different formats as unequal, so the PNG is converted to the
        // format of the other image before comparing.
        QVERIFY(png.convertToFormat(QImage::Format_RGB32) == ChartExport::image(plain, QSize(640, 400)));
        QImage withCursor(QSize(640, 400), QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is compared.
            QPainter p(&withCursor);
            chart.paint(p, QRect(0, 0, 640, 400));
        }
        QVERIFY(withCursor != png.convertToFormat(QImage::Format_RGB32)); // the cursor would show
        QVERIFY(chart.cursorEnabled);                                     // the chart keeps its own setting
    }

    void wmfReadsBackWithTitlesAndOnePolylinePerSeries()
    {
        const ReportRun r = run(5000);
        ReportChart chart;
        setUp(chart, r);
        const QString file = m_dir.filePath("chart.wmf");
        QString error;
        QVERIFY2(ChartExport::saveWmf(chart, QSize(800, 500), file, QString(), &error), qPrintable(error));
        const QString svg = svgOf(file);
        QVERIFY(!svg.isEmpty());
        // The reader writes one text element per character: their contents in order are the texts.
        QString text;
        // Polylines of more than two points in a series pen: legend symbols and threshold lines
        // are single strokes.
        QMap<QString, int> seriesLines;
        QXmlStreamReader xml(svg);
        static const QRegularExpression stroke("stroke:(\\w+)");
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // The pattern needs a colon right after "stroke", so "stroke-width:" does not match,
            // and the captured word is the colour's name.
            const QString style = xml.attributes().value(QLatin1String("style")).toString();
            if (xml.name() == QLatin1String("text"))
                text += xml.readElementText();
            else if (xml.name() == QLatin1String("polyline")
                     && xml.attributes().value(QLatin1String("points")).count(QLatin1Char(',')) > 2)
                ++seriesLines[stroke.match(style).captured(1)];
        }
        for (const char *expected : {"Firma ACME", "Czas", "°C", "T1", "T2", "Sprawdził: J. Kowalski"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // A colour that never occurred gives 0 and a series broken into pieces gives more than 1,
        // so both fail here.
        QCOMPARE(seriesLines.value("red"), 1);
        QCOMPARE(seriesLines.value("blue"), 1);
    }

    void wmfSizeFollowsTheWidthNotTheRowCount()
    {
        const ReportRun r = run(1000000); // two series: two million values
        ReportChart chart;
        setUp(chart, r);
        QString error;
        const QString wide = m_dir.filePath("wide.wmf"), narrow = m_dir.filePath("narrow.wmf");
        QVERIFY(ChartExport::saveWmf(chart, QSize(1600, 900), wide, QString(), &error));
        QVERIFY(ChartExport::saveWmf(chart, QSize(800, 900), narrow, QString(), &error));
        // A million bytes for two million values is half a byte each, which a file holding every
        // point could not keep to.
        QVERIFY2(QFileInfo(wide).size() < 1000000, qPrintable(QString::number(QFileInfo(wide).size())));
        // Half the width should nearly halve the drawn lines; three quarters leaves room for the
        // texts and axes, which do not shrink along with them.
        QVERIFY(QFileInfo(narrow).size() < QFileInfo(wide).size() * 3 / 4);
    }

    void pdfReportHoldsChartStatisticsAndTables()
    {
        const ReportRun r = run(300);
        ReportChart chart;
        setUp(chart, r);
        PdfReport::Input in;
        // The input holds plain pointers, so the chart and the run must live until write()
        // returns.
        in.chart = &chart;
        in.run = &r;
        in.unit = "°C";
        in.decimals = 2;
        in.printed = kPrinted;
        const QString file = m_dir.filePath("report.pdf");
        QString error;
        QVERIFY2(PdfReport::write(in, file, QString(), &error), qPrintable(error));
        const PdfContent pdf = readPdf(file);
        QVERIFY(pdf.ok);
        // Chart page (landscape), statistics, then each channel's table on pages of its own.
        QVERIFY(pdf.pages.size() >= 4);
        QVERIFY(pdf.pageSizes[0].width() > pdf.pageSizes[0].height());
        QVERIFY(pdf.pageSizes[1].width() < pdf.pageSizes[1].height());
        QVERIFY(pdf.pages[0].contains("Firma ACME"));
        QVERIFY(pdf.pages[0].contains("Czas"));
        QVERIFY2(pdf.pages[1].contains("Punkt pomiarowy: T1\nIlość pomiarów: 300\nMinimum: 20"),
                 qPrintable(pdf.pages[1]));
        QVERIFY(pdf.pages[1].contains("Punkt pomiarowy: T2\nIlość pomiarów: 300\n"));
        QVERIFY(pdf.all().contains("1) 2020-01-01 00:00:00 20\n"));
        QVERIFY(pdf.all().contains("300) 2020-01-01 02:29:30 "));
        for (int page = 0; page < pdf.pages.size(); ++page) {
            QVERIFY(pdf.pages[page].contains("Wydrukowano: 2024-03-05 14:07"));
            QVERIFY(pdf.pages[page].contains(QString("Strona %1").arg(page + 1)));
            // The chart carries this line itself, so a count of one also shows that its page does
            // not print it a second time.
            QVERIFY2(pdf.pages[page].count("Sprawdził: J. Kowalski") == 1, qPrintable(pdf.pages[page]));
        }
    }

    void pdfReportPrintsTheSummaryTableWhenAsked()
    {
        const ReportRun r = run(50);
        SummaryRows sum;
        sum.columns = QStringList{"Data", "T1", "T2"};
        sum.data << "2020-01-01 00:00:00"
                 << "2020-01-01 00:00:30";
        // Cells go row by row without the date column: 20.5 and 5.25 belong to the first time, 21
        // and NaN to the second. The NaN is printed as nothing, so the second row ends after 21.
        sum.cells = {20.5, 5.25, 21, std::nan("")};
        ReportChart chart;
        setUp(chart, r);
        PdfReport::Input in;
        in.chart = &chart;
        in.run = &r;
        in.summary = &sum;
        in.printed = kPrinted;
        const QString file = m_dir.filePath("summary.pdf");
        QString error;
        QVERIFY2(PdfReport::write(in, file, QString(), &error), qPrintable(error));
        const PdfContent pdf = readPdf(file);
        // Chart, statistics and summary: the summary takes the place of the channel tables, whose
        // numbering "1) 2020" must not appear.
        QCOMPARE(pdf.pages.size(), 3);
        QVERIFY2(pdf.pages[2].contains("Lp Data T1 T2\n1 2020-01-01 00:00:00 20,5 5,25\n2 2020-01-01 00:00:30 21\n"),
                 qPrintable(pdf.pages[2]));
        QVERIFY(!pdf.all().contains("1) 2020"));
    }

    // The tables of the PDF write numbers with the mark the report is given, whatever the
    // program-wide mark is at the time.
    void pdfTablesTakeTheGivenMark()
    {
        const ReportRun r = run(3);
        SummaryRows sum;
        sum.columns = QStringList{"Data", "T1", "T2"};
        sum.data << "2020-01-01 00:00:00";
        sum.cells = {20.5, 5.25};
        ReportChart chart;
        setUp(chart, r);
        PdfReport::Input in;
        in.chart = &chart;
        in.run = &r;
        in.printed = kPrinted;
        in.mark = QLatin1Char('.');
        const QString tables = m_dir.filePath("tables.pdf"), summary = m_dir.filePath("summary-mark.pdf");
        QString error;
        QVERIFY2(PdfReport::write(in, tables, QString(), &error), qPrintable(error));
        // Setting the summary on the same input switches the second file from channel tables to
        // the summary table, so both kinds are tried with the full stop.
        in.summary = &sum;
        QVERIFY2(PdfReport::write(in, summary, QString(), &error), qPrintable(error));
        QCOMPARE(Formats::decimalMark(), QLatin1Char(','));
        const QString channelText = readPdf(tables).all();
        QVERIFY2(QRegularExpression("2\\) 2020-01-01 00:00:30 20\\.1").match(channelText).hasMatch(),
                 qPrintable(channelText));
        QVERIFY2(readPdf(summary).all().contains("1 2020-01-01 00:00:00 20.5 5.25\n"),
                 qPrintable(readPdf(summary).all()));
    }

    void failedPdfKeepsTheOldFile()
    {
        const QString file = m_dir.filePath("kept.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        // Closing puts the old content on disk before the export is tried.
        f.close();
        const ReportRun r = run(10);
        ReportChart chart;
        setUp(chart, r);
        PdfReport::Input in;
        in.chart = &chart;
        in.run = &r;
        QString error;
        QVERIFY(!PdfReport::write(in, file, file, &error)); // the "database" itself is refused
        QVERIFY(!error.isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
};

// Drawing text into images and pages needs fonts, hence a full GUI application object.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
