#pragma once
#include "core/db/channeloverview.h"

#include <QAbstractTableModel>

// The rows of the overview of "Baza pomiarów" for a read-only grid: "ID", "Kanał",
// "Nazwa urządzenia", "Nazwa kanału", "Typ urządzenia", "Jednostka", "Pomiarów",
// "Pierwszy pomiar", "Ostatni pomiar". Holding the rows, it shows thousands of them at once
// without building a cell object for each.
class ChannelOverviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<ChannelOverview::Row> rows);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ChannelOverview::Row> m_rows;
};
