/*
 * Shows one channel's series through a sort order: data() turns a displayed row into a series row
 * with m_sort, and the shared series itself stays unchanged. clickTitle() only alters that order.
 * Without a series the grid has no rows but keeps its two columns.
 */
#include "ui/channeltablemodel.h"

#include "core/app/formats.h"

void ChannelTableModel::setRows(std::shared_ptr<const SeriesRows> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The old order refers to row numbers of the former series, so it has to go with it.
    m_sort.reset();
    endResetModel();
}

void ChannelTableModel::clickTitle(int column)
{
    if (!m_rows)
        return;
    const SeriesRows &r = *m_rows;
    beginResetModel();
    if (column == 0)
        m_sort.clickTitle(r.size(), [&r](int a, int b) { return r.time(a) < r.time(b); });
    else
        m_sort.clickTitle(r.size(), [&r](int a, int b) {
            // Empty values sort first, as they do in the grid.
            const bool na = r.isNull(a), nb = r.isNull(b);
            // Two empty values count as equal: neither sorts before the other, as a sort
            // comparison needs.
            return na != nb ? na : (!na && r.value(a) < r.value(b));
        });
    endResetModel();
}

int ChannelTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rows ? 0 : m_rows->size();
}

int ChannelTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ChannelTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_rows || role != Qt::DisplayRole)
        return {};
    const int r = m_sort.row(index.row());
    if (index.column() == 0)
        return Formats::periodText(m_rows->dText(r));
    return m_rows->isNull(r) ? QString() : Formats::formatGeneral(m_rows->value(r));
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Data") : tr("Wartość");
}
