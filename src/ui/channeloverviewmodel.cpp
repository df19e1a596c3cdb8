/*
 * Serves stored channel rows to a table view as text, one table row per channel in nine columns.
 * setRows() replaces the whole set, after which the view asks for sizes, titles and cells. The
 * column numbers are plain integers shared by columnCount(), data() and headerData(), so a new or
 * moved column has to be changed in all three.
 */
#include "ui/channeloverviewmodel.h"

#include "core/app/formats.h"

void ChannelOverviewModel::setRows(std::vector<ChannelOverview::Row> rows)
{
    // The swap has to sit between the two reset calls: views then drop their indexes and selection
    // and ask for everything again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ChannelOverviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ChannelOverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 9;
}

QVariant ChannelOverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const ChannelOverview::Row &r = m_rows[size_t(index.row())];
    const int c = index.column();
    // Columns 0, 1 and 6 hold numbers and go to the right; the test uses the same column numbers
    // as the switch below.
    if (role == Qt::TextAlignmentRole)
        return (c <= 1 || c == 6) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    case 0:
        return QString::number(r.deviceId);
    case 1:
        return QString::number(r.channel);
    case 2:
        return r.deviceName;
    case 3:
        return r.channelName;
    case 4:
        return r.type;
    case 5:
        return r.unit;
    case 6:
        return QString::number(r.count);
    case 7:
        return Formats::periodText(r.first);
    case 8:
        return Formats::periodText(r.last);
    default:
        return {};
    }
}

QVariant ChannelOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row titles fall to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return tr("ID");
    case 1:
        return tr("Kanał");
    case 2:
        return tr("Nazwa urządzenia");
    case 3:
        return tr("Nazwa kanału");
    case 4:
        return tr("Typ urządzenia");
    case 5:
        return tr("Jednostka");
    case 6:
        return tr("Pomiarów");
    case 7:
        return tr("Pierwszy pomiar");
    case 8:
        return tr("Ostatni pomiar");
    default:
        return {};
    }
}
