/*
 * Draws reports on a paged device: channel lists, summary grids and charts. PrintSheet converts
 * millimetres and points to device pixels, caches the metrics of the current font and counts
 * pages; the table printers keep a running y position and ask it for a new page when the next row
 * would pass lineLimit(). Footer and table use different font sizes on one shared painter, so the
 * table font is set again after each footer. printChart() works on the painter directly, without a
 * sheet.
 */
#include "core/report/reportprinter.h"

#include "core/app/formats.h"
#include "core/report/chartexport.h"
#include "core/report/reportchart.h"
#include "core/report/reporttext.h"
#include "core/report/seriesrows.h"
#include "core/report/summarytable.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace report {

namespace {
constexpr int kEventEvery = 64; // rows between two chances for the window's events
constexpr double kFooterPoints = 6;
constexpr double kTablePoints = 8;

// 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode sends halves to the even neighbour
}
} // namespace

// The painter must already be active on the device, as the font is set on it here, and both must
// outlive the sheet, which keeps references. The page open at this moment counts as page 1.
PrintSheet::PrintSheet(QPagedPaintDevice &device, QPainter &painter, const QDateTime &printStarted)
    : m_device(device), m_painter(painter), m_started(printStarted)
{
    setFont(kTablePoints);
}

// An inch has 25.4 mm, so 15 mm at 600 dpi is 354.33 pixels. The result stays unrounded so that a
// caller can add to it and round once.
double PrintSheet::mmX(double mm) const
{
    return mm * m_device.logicalDpiX() / 25.4;
}

double PrintSheet::mmY(double mm) const
{
    return mm * m_device.logicalDpiY() / 25.4;
}

int PrintSheet::MmToPixelX(double mm) const
{
    return roundEven(mmX(mm));
}

int PrintSheet::MmToPixelY(double mm) const
{
    return roundEven(mmY(mm));
}

int PrintSheet::pageWidth() const
{
    return m_device.width();
}

int PrintSheet::pageHeight() const
{
    return m_device.height();
}

// A point is 1/72 inch: 8 pt at 600 dpi is 66.67, so 67 pixels. The floor of 1 is there because
// QFont takes no pixel size of zero.
int PrintSheet::pixelsOfPoints(double points) const
{
    return std::max(1, roundEven(points * m_device.logicalDpiY() / 72.0));
}

void PrintSheet::setFont(double points)
{
    setFontPixels(pixelsOfPoints(points));
}

void PrintSheet::setFontPixels(int pixels)
{
    // An unchanged size keeps the cached metrics, which saves measuring when the table printers
    // set the font row by row. An empty m_advance means that nothing has been measured yet, so the
    // size alone can't decide.
    if (m_font.pixelSize() == pixels && !m_advance.empty())
        return;
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setKerning(false);
    f.setPixelSize(std::max(1, pixels));
    applyFont(f);
}

// Font, painter and cached metrics change together here. A font set elsewhere would leave
// textWidth() adding up advances of the previous one. Pen and background mode are set again as
// well, so text comes out black whatever was drawn before.
void PrintSheet::applyFont(QFont font)
{
    m_font = font;
    m_painter.setFont(m_font);
    m_painter.setPen(Qt::black);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    // Measured against the print device, since metrics for the screen would not match the pixels
    // used on paper.
    const QFontMetricsF fm(m_font, &m_device);
    m_ascent = roundEven(fm.ascent());
    m_height = roundEven(fm.height());
    m_advance.assign(128, -1.0);
}

int PrintSheet::fontPixels() const
{
    return m_font.pixelSize();
}

int PrintSheet::textHeight() const
{
    return m_height;
}

// A text height of 67 pixels gives a step of 73.7, rounded to 74.
int PrintSheet::lineStep() const
{
    return roundEven(1.1 * m_height);
}

int PrintSheet::textWidth(const QString &text)
{
    double w = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // One character outside ASCII discards the sum and has the whole text measured at once.
        if (u >= 128)
            return roundEven(QFontMetricsF(m_font, &m_device).horizontalAdvance(text));
        double &a = m_advance[u];
        if (a < 0)
            a = QFontMetricsF(m_font, &m_device).horizontalAdvance(c);
        w += a;
    }
    // Rounded only here, so errors don't add up: three advances of 10.4 give 31, not 30.
    return roundEven(w);
}

// QPainter places text by its baseline, so the ascent is added to turn a top edge into one.
void PrintSheet::drawText(int x, int y, const QString &text)
{
    m_painter.drawText(QPoint(x, y + m_ascent), text);
}

// The text is centred vertically and not clipped, so a caller must pick a font in which it fits.
// For a cell at 100, 200 wide, a text of 60 starts at 170 when centred; right-aligned, with 1 mm
// being 24 pixels, it starts at 216. Other alignments start at the left edge.
void PrintSheet::drawCell(const QRect &cell, const QString &text, int alignment, bool outline)
{
    if (outline) {
        // The outline needs its own pen and brush; restoring them keeps the text pen for the
        // drawing below.
        m_painter.save();
        QPen pen(Qt::black, 0, Qt::DotLine);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(cell);
        m_painter.restore();
    }
    if (text.isEmpty())
        return;
    const int w = textWidth(text);
    int x = cell.left();
    if (alignment & Qt::AlignHCenter)
        x = cell.left() + (cell.width() - w) / 2;
    else if (alignment & Qt::AlignRight)
        x = cell.left() + cell.width() - MmToPixelX(1) - w;
    drawText(x, cell.top() + (cell.height() - m_height) / 2, text);
}

// Must stay in step with printFooter(), whose template lines begin 17 mm plus their own height
// above the page's end. The limit lies 22 mm plus the same height above it, which leaves about 5
// mm between table and footer.
int PrintSheet::lineLimit()
{
    if (footerLines.isEmpty())
        return pageHeight() - MmToPixelY(22);
    // The line step depends on the font, so the footer's font is set for the measurement and the
    // caller's put back.
    const QFont keep = m_font;
    setFont(kFooterPoints);
    const int room = int(footerLines.size()) * lineStep();
    applyFont(keep);
    return pageHeight() - MmToPixelY(22) - room;
}

void PrintSheet::printFooter()
{
    const QFont keep = m_font;
    setFont(kFooterPoints);
    // The bottom line, with time and page number, starts here; the template lines are stacked so
    // that the last one ends about 2 mm above it.
    const int top = pageHeight() - MmToPixelY(15);
    int y = top - int(footerLines.size()) * lineStep() - MmToPixelY(2);
    for (const QString &line : std::as_const(footerLines)) {
        drawText(MmToPixelX(15), y, line);
        y += lineStep();
    }
    drawText(MmToPixelX(15), top,
             ReportPrinter::tr("Wydrukowano") + QStringLiteral(": ") + Formats::dateTime(m_started));
    //: Page number at the foot of a printed page: "Page 2"
    drawText(pageWidth() - MmToPixelX(20), top,
             ReportPrinter::tr("Strona") + QLatin1Char(' ') + QString::number(m_page));
    applyFont(keep);
}

bool PrintSheet::newPage(bool withFooter)
{
    // The abort check comes first, so a cancelled job doesn't reach the device. A device that
    // can't start a page also gives false, and the page number then stays as it was.
    if (isAborted() || !m_device.newPage())
        return false;
    // Counted before the footer is printed, because the footer shows this number.
    ++m_page;
    m_advance.clear(); // a new page may come with another size: the metrics are taken again
    applyFont(m_font);
    if (withFooter)
        printFooter();
    return true;
}

// Fills the page column by column: rows run down to the limit, then continue in a new column to
// the right, and on a new page once no further column fits.
void ReportPrinter::PrintText(PrintSheet &sheet, const ChannelTable &t)
{
    sheet.setFont(kTablePoints);
    int x = sheet.MmToPixelX(15);
    int y = sheet.MmToPixelY(10);
    int widest = 0;
    // Height and step are taken while the table font is set, before the heading switches to a
    // larger one.
    const int h = sheet.textHeight();
    const int step = roundEven(1.1 * h);

    // The heading, on the first page only.
    sheet.setFont(11);
    sheet.drawText(x, y, tr("Punkt pomiarowy") + QStringLiteral(": ") + t.channelName);
    y += sheet.lineStep();
    sheet.setFont(kTablePoints);
    for (const QString &line : t.title) {
        sheet.drawText(x, y, line);
        y += sheet.lineStep();
    }
    if (!t.unit.isEmpty()) {
        sheet.drawText(x, y, tr("Wielkość mierzona") + QStringLiteral(": ") + t.unit);
        y += sheet.lineStep();
    }
    sheet.drawText(x, y, t.statistics.join(QStringLiteral("   ")));
    y += sheet.lineStep();
    y += sheet.MmToPixelY(3);
    // Further columns on the first page start below the heading; later pages have none and set top
    // to 10 mm.
    int top = y;
    sheet.printFooter();
    sheet.setFont(kTablePoints);

    const int limit = sheet.lineLimit();
    const int n = t.rows ? t.rows->size() : 0;
    const Language language = Formats::language();
    QString line;
    // An empty table still prints its one numbered line.
    for (int i = 0; i < std::max(1, n); ++i) {
        // The break comes before the row that needs it, so a table that ends exactly at the
        // bottom of a page leaves no empty page behind.
        if (y + h > limit) {
            // The widest row so far sets the column pitch and isn't reset between columns or
            // pages. On a page 210 mm wide with rows of 50 mm, columns start at 15, 75 and 135 mm:
            // from 75 the test is 75 + 50 + 30 < 180, which holds, while from 135 it gives 215 and
            // a new page begins.
            if (x + widest + sheet.MmToPixelX(30) < sheet.pageWidth() - sheet.MmToPixelX(30)) {
                x += widest + sheet.MmToPixelX(10);
            } else {
                if (!sheet.newPage())
                    return;
                x = sheet.MmToPixelX(15);
                top = sheet.MmToPixelY(10);
                sheet.setFont(kTablePoints);
            }
            y = top;
        }
        if (sheet.letEventsThrough && i % kEventEvery == 0)
            sheet.letEventsThrough();
        line.clear();
        line += QString::number(i + 1);
        line += QLatin1String(")  ");
        if (i < n) {
            // The order maps a printed position to a source row, and a position it doesn't cover
            // falls back to itself. The printed number is the position, so a sorted table still
            // counts 1, 2, 3.
            const int r = t.order && size_t(i) < t.order->size() ? (*t.order)[size_t(i)] : i;
            line += Formats::periodText(t.rows->dText(r), language);
            line += QLatin1String("     ");
            if (!t.rows->isNull(r))
                line += ReportText::general(t.rows->value(r), t.mark);
        } else {
            line += QLatin1String("     ");
        }
        widest = std::max(widest, sheet.textWidth(line));
        sheet.drawText(x, y, line);
        y += step;
    }
}

// Prints the headings once, then a grid with fixed column widths. The position y is shared with
// headerRow(), which moves it down past the header on every page.
void ReportPrinter::PrintZbiorcza(PrintSheet &sheet, const SummaryTable &t)
{
    sheet.setFont(kTablePoints);
    const int x0 = sheet.MmToPixelX(15);
    int y = sheet.MmToPixelY(10);
    const int h = sheet.textHeight();
    const int rowHeight = roundEven(1.1 * h);
    const int headerHeight = roundEven(sheet.mmY(2) + 1.1 * h);

    sheet.setFont(10);
    QStringList big = t.title;
    if (!t.unit.isEmpty())
        big << tr("Wielkość mierzona") + QStringLiteral(": ") + t.unit;
    for (const QString &line : std::as_const(big)) {
        sheet.drawText(x0, y, line);
        y += sheet.lineStep();
    }
    sheet.setFont(kTablePoints);
    for (const QString &line : t.subfooter) {
        sheet.drawText(x0, y, line);
        y += sheet.lineStep();
    }
    y += sheet.MmToPixelY(3);
    sheet.printFooter();
    sheet.setFont(kTablePoints);

    // Widths come from sample texts, not from the data, so columns line up on all pages without a
    // pass over the rows.
    const int lpWidth = sheet.textWidth(QStringLiteral(" 0000 "));
    const int dataWidth = sheet.textWidth(QStringLiteral(" 2013-07-02 08:40:47 "));
    const int channelWidth = sheet.textWidth(QStringLiteral(" -9999999.99  "));
    const int channels = t.rows ? t.rows->channelCount() : 0;
    const int tablePixels = sheet.pixelsOfPoints(kTablePoints);
    const int smallestPixels = sheet.pixelsOfPoints(4);

    // The font in which a text fits its column less 1 mm: one device pixel smaller at a time,
    // no smaller than 4 pt. Row numbers of one length share the answer (digits are equally wide).
    std::unordered_map<qsizetype, int> lpPixels;
    // Leaves the sheet in the font it found, so the cell can be drawn right away; the caller must
    // then return to the table font. At the smallest size the loop ends even if the text is still
    // too wide.
    auto fitFont = [&](const QString &text, int width) {
        int px = tablePixels;
        sheet.setFontPixels(px);
        while (sheet.textWidth(text) > width - sheet.MmToPixelX(1) && px > smallestPixels)
            sheet.setFontPixels(--px);
        return px;
    };

    auto headerRow = [&]() {
        sheet.setFont(kTablePoints);
        int x = x0;
        sheet.drawCell(QRect(x, y, lpWidth, headerHeight), QStringLiteral("Lp"), Qt::AlignHCenter);
        x += lpWidth;
        sheet.drawCell(QRect(x, y, dataWidth, headerHeight), QStringLiteral("Data"), Qt::AlignHCenter);
        x += dataWidth;
        for (int c = 0; c < channels; ++c) {
            // Channel names start at entry 1 of the columns, one ahead of the channel index.
            const QString name = t.rows->columns.value(c + 1);
            fitFont(name, channelWidth);
            sheet.drawCell(QRect(x, y, channelWidth, headerHeight), name, Qt::AlignHCenter);
            x += channelWidth;
        }
        y += headerHeight;
        sheet.setFont(kTablePoints);
    };
    headerRow();

    const int limit = sheet.lineLimit();
    const int n = t.rows ? t.rows->rowCount() : 0;
    const Language language = Formats::language();
    for (int i = 0; i < std::max(1, n); ++i) {
        if (y + h > limit) {
            if (!sheet.newPage())
                return;
            y = sheet.MmToPixelY(10);
            headerRow();
        }
        if (sheet.letEventsThrough && i % kEventEvery == 0)
            sheet.letEventsThrough();
        int x = x0;
        const QString lp = QLatin1Char(' ') + QString::number(i + 1);
        // The key is the length of the text with its leading space: " 10" is measured once, and
        // rows 11 to 99 reuse its size.
        auto known = lpPixels.find(lp.size());
        if (known == lpPixels.end())
            known = lpPixels.emplace(lp.size(), fitFont(lp, lpWidth)).first;
        sheet.setFontPixels(known->second);
        sheet.drawCell(QRect(x, y, lpWidth, rowHeight), lp, Qt::AlignLeft);
        sheet.setFont(kTablePoints);
        x += lpWidth;
        const int r = i < n && t.order && size_t(i) < t.order->size() ? (*t.order)[size_t(i)] : i;
        sheet.drawCell(QRect(x, y, dataWidth, rowHeight),
                       i < n ? QLatin1Char(' ') + Formats::periodText(t.rows->data.value(r), language) : QString(),
                       Qt::AlignLeft);
        x += dataWidth;
        for (int c = 0; c < channels; ++c) {
            // NaN stands for a blank cell, both for a missing value and for the one empty row
            // printed when there is no data.
            const double v = i < n ? t.rows->cell(r, c) : std::nan("");
            sheet.drawCell(QRect(x, y, channelWidth, rowHeight),
                           std::isnan(v) ? QString() : ReportText::general(v, t.mark), Qt::AlignRight);
            x += channelWidth;
        }
        y += rowHeight;
    }
}

// On a page 1000 pixels high, 150 stay free at the top and 140 at the bottom, leaving 710 for the
// chart. Without a size the scale is dpi / 96, so 600 dpi gives 6.25 and a width of 4960 pixels is
// laid out as 793.
void ReportPrinter::printChart(QPainter &painter, QPagedPaintDevice &device, ReportChart &chart, const QSize &size)
{
    const QRect page(0, 0, device.width(), device.height());
    const int top = roundEven(page.height() * 0.15), bottom = roundEven(page.height() * 0.14);
    const QRect area(0, top, page.width(), page.height() - top - bottom);
    double scale = device.logicalDpiX() / 96.0;
    QSize laidOut(int(area.width() / scale), int(area.height() / scale));
    QPoint at = area.topLeft();
    if (size.isValid() && !size.isEmpty()) {
        // The smaller ratio keeps the whole picture inside. A size of 800 x 600 in an area of 4000
        // x 2000 gives min(5, 3.33), so the picture is about 2667 wide and starts 666 from the
        // left.
        scale = std::min(double(area.width()) / size.width(), double(area.height()) / size.height());
        laidOut = size;
        at += QPoint(int((area.width() - size.width() * scale) / 2), int((area.height() - size.height() * scale) / 2));
    }

    // Must be a named object that lives until after paint(); a temporary would be gone at the end
    // of its own statement.
    const ChartOnPaper paper(chart);
    painter.save();
    // Moved before scaling, as the offset is in device pixels and would otherwise be multiplied by
    // the scale.
    painter.translate(at);
    painter.scale(scale, scale);
    chart.paint(painter, QRect(QPoint(0, 0), laidOut));
    painter.restore();
}

QString ReportPrinter::jobTitle(const QDateTime &now)
{
    return tr("Raport") + QLatin1Char(' ') + Formats::dateTime(now);
}

} // namespace report
