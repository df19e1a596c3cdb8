/*
 * A flat table model that owns its rows together with the order they are shown in. Both change
 * inside a model reset, so attached views read everything again.
 */
#pragma once
#include "core/report/summarytable.h"
#include "core/report/tablesort.h"

#include <QAbstractTableModel>

// The grid "DBGridAll": the summary table's rows held in memory, sortable by a title click.
class SummaryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(SummaryRows rows);
    void clear() { setRows(SummaryRows()); }
    // The rows in stored order; a view's row number has to go through sort().row() first.
    const SummaryRows &rows() const { return m_rows; }
    const TableSort &sort() const { return m_sort; }
    void clickTitle(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    SummaryRows m_rows;
    TableSort m_sort;
};
