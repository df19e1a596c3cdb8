/*
 * Feeds a table view from summary rows kept in their original order. A title click changes just
 * the sort order in m_sort, and data() maps a shown row through it to a stored one. Column 0 is
 * the period, so value column c is cell c - 1.
 */
#include "ui/summarytablemodel.h"

#include "core/app/formats.h"

#include <cmath>

void SummaryTableModel::setRows(SummaryRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // An order made for the old rows could point past the end of the new ones.
    m_sort.reset();
    endResetModel();
}

void SummaryTableModel::clickTitle(int column)
{
    beginResetModel();
    const SummaryRows &r = m_rows;
    if (column == 0)
        m_sort.clickTitle(r.rowCount(), [&r](int a, int b) { return r.data[a] < r.data[b]; });
    else
        m_sort.clickTitle(r.rowCount(), [&r, column](int a, int b) {
            const double va = r.cell(a, column - 1), vb = r.cell(b, column - 1);
            // An empty value (NaN) compares as less than a number and equal to another NaN. A
            // plain < would break the strict ordering a sort relies on. In ascending order 3, NaN,
            // 1 becomes NaN, 1, 3.
            const bool na = std::isnan(va), nb = std::isnan(vb);
            return na != nb ? na : (!na && va < vb);
        });
    endResetModel();
}

int SummaryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int SummaryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.columns.size());
}

QVariant SummaryTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const int r = m_sort.row(index.row());
    if (index.column() == 0)
        return Formats::periodText(m_rows.data.value(r));
    const double v = m_rows.cell(r, index.column() - 1);
    return std::isnan(v) ? QString() : Formats::formatGeneral(v);
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_rows.columns.value(section);
}
