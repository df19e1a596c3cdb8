/*
 * Presents channel rows and summary rows to the exports as tables of named columns and typed
 * cells. Both adapters keep only a reference to the rows and a pointer to the row order, so these
 * must outlive the adapter. A shown row is first mapped through the order, then read from the
 * rows.
 */
#include "core/report/exporttable.h"

#include "core/report/csvwriter.h"
#include "core/report/reporttext.h"
#include "core/report/seriesrows.h"
#include "core/report/summarytable.h"

#include <cmath>

void ExportTable::appendCell(int row, int column, const CellFormat &format, QByteArray &out) const
{
    out += CsvWriter::fieldText(cell(row, column), format.decimal).toUtf8();
}

QString ChannelExportTable::columnName(int column) const
{
    // The names stand in the order of the cases in cell(). The index is not checked, so column
    // must be 0 to 3.
    static const char *names[] = {"date", "d", "value", "pid"};
    return QString::fromLatin1(names[column]);
}

int ChannelExportTable::rowCount() const
{
    return m_rows.size();
}

QVariant ChannelExportTable::cell(int row, int column) const
{
    // With an order of {2, 0, 1}, shown row 0 reads stored row 2. Without an order, or past its
    // end, the row number is used as it is.
    const int r = m_order && size_t(row) < m_order->size() ? (*m_order)[size_t(row)] : row;
    switch (column) {
    case 0:
        return m_rows.date(r);
    case 1:
        // Raw rows carry the measurement time in `d`, grouped rows the group key text.
        return m_rows.grouped() ? QVariant(m_rows.dText(r)) : QVariant(m_rows.date(r));
    case 2:
        return m_rows.isNull(r) ? QVariant() : QVariant(m_rows.value(r));
    default:
        return QVariant(qlonglong(m_rows.pid()));
    }
}

int SummaryExportTable::columnCount() const
{
    return int(m_rows.columns.size());
}

QString SummaryExportTable::columnName(int column) const
{
    return m_rows.columns.value(column);
}

int SummaryExportTable::rowCount() const
{
    return m_rows.rowCount();
}

QVariant SummaryExportTable::cell(int row, int column) const
{
    const int r = m_order && size_t(row) < m_order->size() ? (*m_order)[size_t(row)] : row;
    if (column == 0)
        return m_rows.data.value(r);
    // Column 0 is the row's text, so channel values are counted from column 1: column 3 reads
    // channel 2. NaN stands for no value and becomes null.
    const double v = m_rows.cell(r, column - 1);
    return std::isnan(v) ? QVariant() : QVariant(v);
}

// Must give the same text as cell() followed by fieldText(), only without building a QVariant for
// each cell.
void SummaryExportTable::appendCell(int row, int column, const CellFormat &format, QByteArray &out) const
{
    const int r = m_order && size_t(row) < m_order->size() ? (*m_order)[size_t(row)] : row;
    if (column == 0) {
        out += m_rows.data.value(r).toUtf8();
        return;
    }
    const double v = m_rows.cell(r, column - 1);
    if (std::isnan(v))
        return;
    // The separator does not fit in one byte, so the number goes through a QString instead of the
    // stack buffer below.
    if (format.mark == '.' && format.decimal != QLatin1Char('.')) {
        out += ReportText::general(v, format.decimal).toUtf8();
        return;
    }
    char text[ReportText::kGeneralMax];
    out.append(text, ReportText::appendGeneral(v, format.mark, text));
}
