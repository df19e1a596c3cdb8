/*
 * Lays a report out as an A4 PDF: the chart on a landscape page, then portrait pages with the
 * channels' statistics, the alarms if asked for, and the value tables. write() opens the output
 * file, lets paint() draw into it and commits it only when that succeeded. One PrintSheet passes
 * through the page functions, and its line heights and text widths depend on the font set last.
 * Input must hold a chart and a run, as both are used without a test.
 */
#include "core/report/pdfreport.h"

#include "core/alarms/alarmtext.h"
#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/report/reportchart.h"
#include "core/report/reportprinter.h"
#include "core/report/reportrun.h"
#include "core/report/statisticstext.h"
#include "core/report/summarytable.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {
// Each channel's statistics, one block under another, on as many pages as they need.
void printStatistics(PrintSheet &sheet, const PdfReport::Input &in)
{
    // paint() has already opened this page, so the statistics start on it and ask for a new one
    // only when a block does not fit.
    const int x = sheet.MmToPixelX(15);
    int y = sheet.MmToPixelY(10);
    const int limit = sheet.lineLimit();
    if (!in.unit.isEmpty()) {
        sheet.setFont(8);
        sheet.drawText(x, y, PdfReport::tr("Wielkość mierzona") + QStringLiteral(": ") + in.unit);
        y += 2 * sheet.lineStep();
    }
    for (qsizetype i = 0; i < in.run->reportSeries.size(); ++i) {
        const seriestable &r = in.run->reportSeries.at(i);
        QStringList lines = statisticsLines(r, in.decimals, in.mark);
        // excursions runs parallel to reportSeries by index; a channel beyond its end gets the
        // statistics alone.
        if (i < in.excursions.size())
            lines << excursionLines(r, in.excursions.at(i), in.limits, in.mark);
        // The heading's font is set here only to measure its height, then the text font, whose
        // line step the fit test needs.
        sheet.setFont(11);
        const int headStep = sheet.lineStep();
        sheet.setFont(8);
        // The extra line is the gap after the block. With a heading of 140, five lines of 100 and
        // y at 2000 the block needs 2740, so a limit of 2700 moves it whole to the next page.
        if (y + headStep + int(lines.size() + 1) * sheet.lineStep() > limit) {
            if (!sheet.newPage())
                return;
            y = sheet.MmToPixelY(10);
        }
        sheet.setFont(11);
        sheet.drawText(x, y, PdfReport::tr("Punkt pomiarowy") + QStringLiteral(": ") + r.displayName);
        y += headStep;
        sheet.setFont(8);
        for (const QString &line : lines) {
            sheet.drawText(x, y, line);
            y += sheet.lineStep();
        }
        y += sheet.lineStep();
    }
}

// Words of text in lines no wider than width, in the sheet's current font.
QStringList wrapped(PrintSheet &sheet, const QString &text, int width)
{
    QStringList lines;
    QString line;
    // Empty parts are skipped, so several spaces in a row come out as one.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the width gets a line of its own and is not broken; the test for an
        // empty line avoids a blank line before it.
        if (!line.isEmpty() && sheet.textWidth(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The period's alarms: when raised and cleared and what kind; below, the alarm's text (the
// logger, the channel, what happened) and who acknowledged it.
void printAlarms(PrintSheet &sheet, const PdfReport::Input &in)
{
    if (!sheet.newPage())
        return;
    const int x = sheet.MmToPixelX(15);
    const int indent = sheet.MmToPixelX(5);
    const int width = sheet.pageWidth() - x - sheet.MmToPixelX(15);
    int y = sheet.MmToPixelY(10);
    const int limit = sheet.lineLimit();
    sheet.setFont(11);
    sheet.drawText(x, y, PdfReport::tr("Alarmy w okresie raportu"));
    y += sheet.lineStep();
    // Set before wrapped() is called, since the line breaks are measured in this font.
    sheet.setFont(8);
    if (in.alarms.isEmpty()) {
        sheet.drawText(x, y, PdfReport::tr("Brak alarmów w okresie raportu"));
        return;
    }
    for (const alarms::Alarm &a : in.alarms) {
        //: Shown instead of the end time of an alarm that has not cleared yet
        const QString cleared = a.open() ? PdfReport::tr("trwa") : Formats::dateTime(a.cleared);
        QStringList lines = wrapped(sheet,
                                    Formats::dateTime(a.raised) + QStringLiteral(" – ") + cleared
                                        + QStringLiteral("   ") + alarms::AlarmText::kindName(a.kind),
                                    width);
        // Marks where the time and kind lines end. Those start at x; the later ones are indented,
        // so the description is wrapped narrower by that amount.
        const qsizetype head = lines.size();
        lines << wrapped(sheet, alarms::AlarmText::describe(a, in.mark), width - indent);
        if (a.acknowledged.isValid())
            lines << PdfReport::tr("potwierdził: %1, %2").arg(a.acknowledgedBy, Formats::dateTime(a.acknowledged));
        if (y + int(lines.size() + 1) * sheet.lineStep() > limit) {
            if (!sheet.newPage())
                return;
            y = sheet.MmToPixelY(10);
            sheet.setFont(8);
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            sheet.drawText(i < head ? x : x + indent, y, lines[i]);
            y += sheet.lineStep();
        }
        y += sheet.lineStep() / 2;
    }
}
} // namespace

bool PdfReport::paint(QPdfWriter &writer, const Input &in)
{
    ReportChart &chart = *in.chart;
    writer.setTitle(ReportPrinter::jobTitle(in.printed));
    writer.setCreator(QStringLiteral("Kelvara"));
    // Has to precede begin(), which opens the first page with this layout.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PrintSheet sheet(writer, painter, in.printed);
    sheet.letEventsThrough = in.letEventsThrough;
    const QStringList head = chart.titleVisible ? chart.title : QStringList();
    if (chart.footerVisible)
        sheet.footerLines = chart.footer;

    // The chart page: the header template is the chart's title; the footer template stands at
    // the foot of every page, so the chart does not draw it a second time.
    const bool footer = chart.footerVisible;
    chart.footerVisible = false;
    ReportPrinter::printChart(painter, writer, chart, in.chartSize);
    // The chart is the caller's, so its own setting is put back.
    chart.footerVisible = footer;
    sheet.printFooter();

    // Applies from the next page on, so it comes before newPage() and leaves the chart page in
    // landscape.
    writer.setPageOrientation(QPageLayout::Portrait);
    if (!sheet.newPage())
        return painter.end();
    printStatistics(sheet, in);
    if (in.withAlarms)
        printAlarms(sheet, in);

    const QString unit = in.unit;
    // With a summary, one table covers the channels together; without it, each channel gets its
    // own listing on a new page.
    if (in.summary) {
        if (!sheet.newPage(false))
            return painter.end();
        ReportPrinter::PrintZbiorcza(sheet, {head, unit, chart.subfooter, in.summary, nullptr, in.mark});
    } else {
        for (const seriestable &r : in.run->reportSeries) {
            if (!sheet.newPage(false))
                break;
            // Only the first four statistics lines are repeated above the values; mid() accepts a
            // shorter list.
            const QStringList stats = statisticsLines(r, in.decimals, in.mark).mid(0, 4);
            ReportPrinter::PrintText(sheet, {r.displayName, head, unit, stats, r.Q.get(), nullptr, in.mark});
        }
    }
    return painter.end();
}

bool PdfReport::write(const Input &in, const QString &path, const QString &databasePath, QString *error)
{
    app::OutputFile out(path);
    if (!out.open(databasePath)) {
        *error = out.error();
        return false;
    }
    {
        // The scope destroys the writer before commit(), so it has finished with the device by
        // then. The return inside leaves without a commit.
        QPdfWriter writer(out.device());
        if (!paint(writer, in)) {
            *error = tr("Błąd zapisu pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path);
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.error();
        return false;
    }
    return true;
}

// Gives a bare file name without a folder; the first word is translated and the stamp comes from
// the time passed in.
QString PdfReport::proposedName(const QDateTime &now)
{
    return tr("Raport") + QLatin1Char('-') + now.toString(Formats::fileStampFormat()) + QStringLiteral(".pdf");
}

} // namespace report
