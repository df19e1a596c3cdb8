// The printed table layouts, drawn on a PDF writer and read back by poppler's pdftotext.
#include "core/app/formats.h"
#include "core/app/translation.h"
#include "core/report/reportprinter.h"
#include "core/report/seriesrows.h"
#include "core/report/summarytable.h"
#include "support/pdfreader.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using report::PrintSheet;
using report::ReportPrinter;

namespace {
// PDF positions are compared in points, 72 to the inch, while the layout is given in millimetres:
// 15 mm becomes 15 * 72 / 25.4 = 42.5 pt.
constexpr double kPtPerMm = 72.0 / 25.4;
// The 31 seconds give the Polish printout something to show: it must write 14:07:31 in the footer.
const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 7, 31));

// Builds readings one minute apart from 10:00, counting up by one from first. The caller must keep
// the returned pointer alive while printing, because the printer is handed only rows.get().
std::shared_ptr<SeriesRows> series(int count, double first = 20.5)
{
    auto rows = std::make_shared<SeriesRows>(1, 0, 0, false);
    const qint64 t0 = SeriesRows::fromDateTime(QDateTime(QDate(2020, 1, 1), QTime(10, 0)));
    // The second reading is NaN, a gap: its row keeps its number and time but prints no value.
    // With count 1 there is no gap.
    for (int i = 0; i < count; ++i)
        rows->points().push_back({t0 + 60 * i, i == 1 ? std::nan("") : first + i});
    return rows;
}

// Builds a summary with the cells in one flat list, row after row, one cell per channel. The date
// goes into data instead, so columns has one entry more than a row has cells. Row i, channel c
// holds i + c / 10, so row 3 of the second channel is 3.1.
SummaryRows summary(int count, const QStringList &channels)
{
    SummaryRows s;
    s.columns = QStringList{"Data"} + channels;
    for (int i = 0; i < count; ++i) {
        // The date is stored as ISO text, not as a QDateTime. The Polish printout still has to
        // show it day first.
        s.data << QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(60 * i).toString("yyyy-MM-dd HH:mm:ss");
        for (int c = 0; c < channels.size(); ++c)
            s.cells.push_back(c == 1 && i == 0 ? std::nan("") : i + c / 10.0);
    }
    return s;
}
} // namespace

class TestPrint : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Prints with draw on a portrait A4 PDF without margins and reads it back.
    PdfContent print(const std::function<void(PrintSheet &)> &draw)
    {
        // Each call writes over the same out.pdf, so a test works on the returned PdfContent and
        // not on the file.
        const QString file = m_dir.filePath("out.pdf");
        {
            // The inner block must close before readPdf: p is destroyed ahead of writer, which
            // ends the painting and completes the file. Read any earlier, the PDF would be
            // unfinished.
            QPdfWriter writer(file);
            writer.setResolution(600);
            // Without margins the painter's origin is the corner of the paper, so the layout's
            // millimetres can be compared directly with the word positions in the file.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter p(&writer);
            PrintSheet sheet(writer, p, kPrinted);
            draw(sheet);
        }
        return readPdf(file);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here stops the whole run, so a machine without pdftotext reports one clear
        // error instead of a failure in each layout test.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext (poppler-utils) reads the files back");
        // The mark is a program-wide setting; the expected texts below, such as 20,5, depend on
        // the comma.
        Formats::setDecimalMark(QLatin1Char(','));
    }

    // The rows pin down rounding to the nearest pixel: 15 mm at 300 dpi is 177.17 and gives 177,
    // 22 mm at 600 dpi is 519.69 and gives 520, 1 mm at 72 dpi is 2.83 and gives 3. Cutting off
    // the fraction would give 519 and 2.
    void millimetresToDevicePixels_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("pixels");
        QTest::newRow("inch at 300 dpi") << 300 << 25.4 << 300;
        QTest::newRow("15 mm at 300 dpi") << 300 << 15.0 << 177;
        QTest::newRow("22 mm at 600 dpi") << 600 << 22.0 << 520;
        QTest::newRow("1 mm at 72 dpi") << 72 << 1.0 << 3;
    }
    void millimetresToDevicePixels()
    {
        QFETCH(int, dpi);
        QFETCH(double, mm);
        QFETCH(int, pixels);
        QPdfWriter writer(m_dir.filePath("mm.pdf"));
        writer.setResolution(dpi);
        // Nothing is drawn; the painter is there because a PrintSheet is built from a device and
        // its painter.
        QPainter p(&writer);
        PrintSheet sheet(writer, p, kPrinted);
        QCOMPARE(sheet.MmToPixelX(mm), pixels);
        QCOMPARE(sheet.MmToPixelY(mm), pixels);
    }

    void channelTableHeadingRowsAndFooter()
    {
        const auto rows = series(3);
        const PdfContent pdf = print([&](PrintSheet &sheet) {
            // The statistics are ready-made strings that are printed as given, in one line. The
            // last field is the row order; null prints the readings in the order they are stored.
            ReportPrinter::PrintText(sheet, {"Hala-T1",
                                             {"Firma ACME", "Magazyn 2"},
                                             "°C",
                                             {"Ilość pomiarów: 3", "Minimum: 20,5", "Maksimum: 22,5", "Średnia: 21,5"},
                                             rows.get(),
                                             nullptr});
        });
        QVERIFY(pdf.ok);
        QCOMPARE(pdf.pages.size(), 1);
        const QString text = pdf.pages[0];
        // The fragments are looked for separately, so their order on the page is left open. Inside
        // a fragment the line breaks count: "10:01:00" followed directly by a new line shows that
        // the NaN reading printed no value.
        for (const char *expected :
             {"Punkt pomiarowy: Hala-T1\nFirma ACME\nMagazyn 2\nWielkość mierzona: °C\n"
              "Ilość pomiarów: 3 Minimum: 20,5 Maksimum: 22,5 Średnia: 21,5\n",
              "1) 2020-01-01 10:00:00 20,5\n2) 2020-01-01 10:01:00\n3) 2020-01-01 10:02:00 22,5\n",
              "Wydrukowano: 2024-03-05 14:07", "Strona 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // The heading starts 10 mm from the top, the rows 15 mm from the left edge.
        QVERIFY(std::abs(pdf.word(0, "Punkt").box.left() - 15 * kPtPerMm) < 1.5);
        QVERIFY(std::abs(pdf.word(0, "1)").box.left() - 15 * kPtPerMm) < 1.5);
        QVERIFY(std::abs(pdf.word(0, "Punkt").box.top() - 10 * kPtPerMm) < 3);
        // The footer: print time at 15 mm, page number at 20 mm from the right, 15 mm from the bottom.
        const PdfWord page = pdf.word(0, "Strona");
        // On A4, about 595 by 842 pt, the page number is expected near x = 595 - 56.7 = 538 and y
        // = 842 - 42.5 = 799.5.
        QVERIFY(std::abs(page.box.left() - (pdf.pageSizes[0].width() - 20 * kPtPerMm)) < 1.5);
        QVERIFY(std::abs(page.box.top() - (pdf.pageSizes[0].height() - 15 * kPtPerMm)) < 2);
    }

    // Null rows are a valid input and still give a line "1)". Empty heading parts take no line of
    // their own: the count follows the title at once, and without a unit its label is left out
    // too.
    void emptyChannelTablePrintsOneNumberedLine()
    {
        const PdfContent pdf = print([&](PrintSheet &sheet) {
            ReportPrinter::PrintText(sheet, {"Pusty", {}, {}, {"Ilość pomiarów: 0", "", "", ""}, nullptr, nullptr});
        });
        QVERIFY(pdf.ok);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY2(pdf.pages[0].contains("Punkt pomiarowy: Pusty\nIlość pomiarów: 0\n"), qPrintable(pdf.pages[0]));
        // In the text read back the footer comes before the table, so the page ends with the lone
        // row number.
        QVERIFY2(pdf.pages[0].endsWith("\n1)\n"), qPrintable(pdf.pages[0]));
        QVERIFY(pdf.pages[0].contains("Strona 1"));
        QVERIFY(!pdf.pages[0].contains("Wielkość mierzona"));
    }

    void longChannelTableFillsColumnsThenPages()
    {
        // About 70 lines make a column and three columns a page: 500 rows need three pages.
        const auto rows = series(500);
        // Maps printed row to stored reading. Row 1 is reading 499, taken 499 minutes after 10:00,
        // at 18:19, with the value 20.5 + 499 = 519.5; row 500 is reading 0.
        const std::vector<int> newestFirst = [] {
            std::vector<int> o;
            for (int i = 499; i >= 0; --i)
                o.push_back(i);
            return o;
        }();
        const PdfContent pdf = print([&](PrintSheet &sheet) {
            ReportPrinter::PrintText(sheet, {"T1", {}, {}, {"Ilość pomiarów: 500"}, rows.get(), &newestFirst});
        });
        QVERIFY(pdf.ok);
        QCOMPARE(pdf.pages.size(), 3);
        QVERIFY(pdf.pages[2].contains("Strona 3"));
        QVERIFY(pdf.pages[2].contains("500) 2020-01-01 10:00:00 20,5"));
        QVERIFY(pdf.pages[0].contains("1) 2020-01-01 18:19:00 519,5"));

        // Column 1 of page 1: its lines and where the second column starts.
        const QList<PdfWord> &words = pdf.words[0];
        // The first row number marks the top left corner of the table; the column search below
        // measures from it.
        const PdfWord first = pdf.word(0, "1)");
        double col1Right = 0, col2Left = 1e9, col2Top = 0;
        for (const PdfWord &w : words) {
            if (w.box.top() < first.box.top() - 1 || w.box.top() > pdf.pageSizes[0].height() - 22 * kPtPerMm)
                continue; // heading and footer
            // A word that starts within 50 mm of the table's left edge counts as column 1. Further
            // right, the row numbers, which end in ")", mark where a column starts, and the
            // smallest left edge belongs to column 2, since column 3 lies beyond it. The strict
            // comparison keeps the first of several equal edges, and with it the top line.
            if (w.box.left() < first.box.left() + 50 * kPtPerMm)
                col1Right = std::max(col1Right, w.box.right());
            else if (w.text.endsWith(')') && w.box.left() < col2Left) {
                col2Left = w.box.left();
                col2Top = w.box.top();
            }
        }
        // 10 mm right of the widest line, at the same table top.
        QVERIFY2(std::abs(col2Left - col1Right - 10 * kPtPerMm) < 1.5,
                 qPrintable(QString::number(col2Left - col1Right)));
        QVERIFY(std::abs(col2Top - first.box.top()) < 0.5);
        // Page 2 has no heading and its table starts at 10 mm.
        QVERIFY(!pdf.pages[1].contains("Punkt pomiarowy"));
        // The highest word of the page is taken as the table's top; the footer's words lie lower
        // and cannot change the minimum.
        double topOfPage2 = 1e9;
        for (const PdfWord &w : pdf.words[1])
            topOfPage2 = std::min(topOfPage2, w.box.top());
        QVERIFY(std::abs(topOfPage2 - 10 * kPtPerMm) < 3);
    }

    void summaryTableRepeatsItsHeaderRowOnEveryPage()
    {
        const QString longName = "Temperatura-w-komorze-chlodniczej-numer-siedem";
        // Row 1 has no value for the second channel, so its printed line ends after T1's 0.
        const SummaryRows rows = summary(10000, {"T1", longName});
        const PdfContent pdf = print([&](PrintSheet &sheet) {
            ReportPrinter::PrintZbiorcza(
                sheet, {{"Firma ACME"},
                        "°C",
                        {"Czas rozpoczęcia pomiarów: 2020-01-01", "Czas zakończenia pomiarów: 2020-01-07"},
                        &rows,
                        nullptr});
        });
        QVERIFY(pdf.ok);
        // More than 100 pages for 10000 rows means fewer than 100 rows to a page on average.
        QVERIFY(pdf.pages.size() > 100);
        QVERIFY(pdf.pages[0].contains("Firma ACME\nWielkość mierzona: °C\nCzas rozpoczęcia pomiarów: 2020-01-01\n"));
        // Both line endings are accepted, with and without a space after the value, since the
        // empty cell follows it.
        QVERIFY(pdf.pages[0].contains("1 2020-01-01 00:00:00 0 \n")
                || pdf.pages[0].contains("1 2020-01-01 00:00:00 0\n"));
        // The column titles must be on each page, while the heading must be on the first page and
        // absent from the others.
        for (int page = 0; page < pdf.pages.size(); ++page) {
            QVERIFY2(pdf.pages[page].contains("Lp Data T1"), qPrintable(QString::number(page)));
            QVERIFY(pdf.pages[page].contains(QString("Strona %1").arg(page + 1)));
            QCOMPARE(pdf.pages[page].contains("Firma ACME"), page == 0);
        }
        // The long name is printed smaller than the other titles, but no smaller than 4 pt.
        const PdfWord data = pdf.word(0, "Data"), name = pdf.word(0, longName);
        // A word that is not found comes back with empty text. Without this check its empty box
        // would make the height comparisons meaningless.
        QVERIFY(!name.text.isEmpty());
        // The box heights stand for the font sizes, so the limits are ratios to the normal title
        // "Data": below 80 %, above 40 %.
        QVERIFY(name.box.height() < data.box.height() * 0.8);
        QVERIFY(name.box.height() > data.box.height() * 0.4);
        // Row 10000 is shrunk into the column made for " 0000 "; row 9999 is not.
        const int last = int(pdf.pages.size()) - 1;
        // Searches from the last page backwards and gives an empty word when no page has the text,
        // which the check below then reports.
        const PdfWord r9999 = [&] {
            for (int p = last; p >= 0; --p)
                if (const PdfWord w = pdf.word(p, "9999"); !w.text.isEmpty())
                    return w;
            return PdfWord{};
        }();
        // The last row is 9999 minutes after midnight of 1 January, that is 6 days, 22 hours and
        // 39 minutes, hence the date 2020-01-07.
        const PdfWord r10000 = pdf.word(last, "10000"), date = pdf.word(last, "2020-01-07");
        QVERIFY(!r10000.text.isEmpty() && !r9999.text.isEmpty());
        QVERIFY(r10000.box.height() < r9999.box.height());
        // The shrunken number must end before the date column begins, or the two would overprint.
        QVERIFY(r10000.box.right() < date.box.left());
    }

    // In Polish both printed tables and the footer write dates as the screen does: day first,
    // the seconds always there (the print time too).
    void printoutsWriteTheLanguagesDates()
    {
        // The language is program-wide, so it has to be chosen before anything is printed.
        Translation::select(QStringLiteral("pl"), QString());
        const auto rows = series(1);
        const SummaryRows sum = summary(1, {"T1"});
        const PdfContent pdf = print([&](PrintSheet &sheet) {
            ReportPrinter::PrintText(sheet, {"T1", {}, QString(), {}, rows.get(), nullptr});
            // Puts the second table on a page of its own; the checks below rely on page 0 being
            // the channel table and page 1 the summary.
            sheet.newPage(false);
            ReportPrinter::PrintZbiorcza(sheet, {{}, QString(), {}, &sum, nullptr});
        });
        // English comes back before the first check: a failing check leaves the function at once
        // and would otherwise leave Polish selected.
        Translation::select(QStringLiteral("en"), QString());
        QVERIFY(pdf.ok);
        QCOMPARE(pdf.pages.size(), 2);
        QVERIFY2(pdf.pages[0].contains("1) 01.01.2020 10:00:00 20,5\n"), qPrintable(pdf.pages[0]));
        // \b keeps the row number from matching as the tail of a longer one such as 11, and \s
        // accepts a space or a line end after the value.
        QVERIFY2(pdf.pages[1].contains(QRegularExpression("\\b1 01\\.01\\.2020 00:00:00 0\\s")),
                 qPrintable(pdf.pages[1]));
        for (const QString &page : pdf.pages)
            QVERIFY2(page.contains("Wydrukowano: 05.03.2024 14:07:31"), qPrintable(page));
    }
};

// The macro's main creates the application object that Qt's font drawing needs. The .moc file has
// to come after the class, because it holds the meta-object code for the Q_OBJECT class defined in
// this source.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
