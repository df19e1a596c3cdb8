#pragma once
#include "core/report/seriesrows.h"
#include "core/report/summarytable.h"
#include "core/report/tablesort.h"

#include <QAbstractTableModel>

#include <memory>

// The grid "DBGrid1": the chosen channel's rows in two columns, "Data" (`d`) and "Wartość".
// A click on a title sorts through the grid's own direction flag.
class ChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::shared_ptr<const SeriesRows> rows);
    std::shared_ptr<const SeriesRows> rows() const { return m_rows; }
    const TableSort &sort() const { return m_sort; }
    void clickTitle(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const SeriesRows> m_rows;
    TableSort m_sort;
};
