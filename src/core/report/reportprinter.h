#pragma once
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class ReportChart;
class SeriesRows;
class SummaryRows;

namespace report {

// A painter on a paged device (a printer, a PDF writer) as the printed reports use it: distances
// in millimetres turned into device pixels, the report's fonts, and the footer with the time the
// printout started and the page number on every page. Page numbers run on across everything
// printed through one sheet, so a document of several parts counts its pages once.
class PrintSheet
{
public:
    PrintSheet(QPagedPaintDevice &device, QPainter &painter, const QDateTime &printStarted);

    // Lines of the footer template, printed above the page footer on every page; the space they
    // take is kept free of table lines. Empty for the window's printouts.
    QStringList footerLines;
    // Asked before every page break: a cancelled job prints no further page.
    std::function<bool()> aborted;
    // Called every few rows so that a window can let its events through (it throttles them).
    std::function<void()> letEventsThrough;

    // Millimetres to device pixels, from the device's size in pixels and millimetres, asked at
    // every call; halves go to the even neighbour.
    int MmToPixelX(double mm) const;
    int MmToPixelY(double mm) const;
    double mmX(double mm) const;
    double mmY(double mm) const;
    int pageWidth() const;
    int pageHeight() const;
    int page() const { return m_page; }

    // Arial, black, regular, at the given size in points, or in device pixels.
    void setFont(double points);
    void setFontPixels(int pixels);
    int fontPixels() const;
    int pixelsOfPoints(double points) const;
    // Height of "X" in the current font, and the line step made of it.
    int textHeight() const;
    int lineStep() const;
    // Width of a text in the current font. Texts of plain ASCII are summed from a table of
    // advances (the report fonts are set without kerning, so the sum is the drawn width).
    int textWidth(const QString &text);
    // Writes text with its top left corner at (x, y).
    void drawText(int x, int y, const QString &text);
    // The text centred (or aligned) in a cell; the cell outlined with a dotted line.
    void drawCell(const QRect &cell, const QString &text, int alignment, bool outline = true);

    // Where a line of the table must end above, the footer template's lines left free.
    int lineLimit();
    // "Wydrukowano: ..." at the left and "Strona N" at the right of the current page.
    void printFooter();
    // Starts a page and prints its footer unless told not to (a table prints the footer of its
    // first page itself); false when the job was cancelled (no page then).
    bool newPage(bool withFooter = true);
    bool isAborted() const { return aborted && aborted(); }
    QPainter &painter() { return m_painter; }
    QPagedPaintDevice &device() { return m_device; }

private:
    void applyFont(QFont font);

    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    QDateTime m_started;
    int m_page = 1;
    QFont m_font;
    int m_ascent = 0, m_height = 0;
    std::vector<double> m_advance; // of the characters 0-127 in the current font, -1 unknown
};

// The printed forms of a report: the chart on one landscape page, a channel's table as a
// numbered list in columns, the summary table as a ruled grid.
class ReportPrinter
{
    Q_DECLARE_TR_FUNCTIONS(ReportPrinter)

public:
    struct ChannelTable
    {
        QString channelName;              // the chosen channel's display name
        QStringList title;                // the header template's lines, as the chart shows them
        QString unit;                     // the unit label; no line when empty
        QStringList statistics;           // count, minimum, maximum and average, as the statistics box shows them
        const SeriesRows *rows = nullptr; // null prints one empty row
        const std::vector<int> *order = nullptr; // the grid's row order, when sorted
        QChar mark = QLatin1Char(',');           // decimal mark of the values
    };
    struct SummaryTable
    {
        QStringList title;
        QString unit;
        QStringList subfooter; // the chart's start and end lines (or the zoomed range)
        const SummaryRows *rows = nullptr;
        const std::vector<int> *order = nullptr;
        QChar mark = QLatin1Char(',');
    };

    // A channel's table on the current page of the sheet and as many after it as it needs.
    static void PrintText(PrintSheet &sheet, const ChannelTable &table);
    // The summary table likewise; every page repeats the header row.
    static void PrintZbiorcza(PrintSheet &sheet, const SummaryTable &table);
    // The chart on the current page: the whole width, 15 % free at the top and 14 % at the
    // bottom, laid out as on a screen of 96 pixels per inch. With a size, the chart is laid out
    // at that size in pixels instead and scaled to the largest picture of its proportions that
    // fits the same area, centred. The measuring cursor and a zoom band being dragged are never
    // printed; the chart keeps its own setting of them.
    static void printChart(QPainter &painter, QPagedPaintDevice &device, ReportChart &chart,
                           const QSize &size = QSize());

    // "Raport " + the date and time: the job title of every printout.
    static QString jobTitle(const QDateTime &now);
};

} // namespace report
