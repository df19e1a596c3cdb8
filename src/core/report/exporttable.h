#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

class SeriesRows;
class SummaryRows;

// How a cell is written into a CSV line: the decimal mark, as one byte when it is one.
struct CellFormat
{
    char mark = '.'; // '.' when the mark is not a single byte
    QChar decimal = QLatin1Char('.');
};

// A table as the exports and printing read it: named columns and typed cells (double,
// qlonglong, QDateTime, QString or null), rows in the order shown.
class ExportTable
{
public:
    virtual ~ExportTable() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant cell(int row, int column) const = 0;
    // The cell's CSV text appended as UTF-8; tables with many rows write it without a QVariant.
    virtual void appendCell(int row, int column, const CellFormat &format, QByteArray &out) const;
};

// The channel table's source: every column of the series statement, date, d, value and pid.
// order, when given, is the grid's current row order (a title-click sort).
class ChannelExportTable : public ExportTable
{
public:
    ChannelExportTable(const SeriesRows &rows, const std::vector<int> *order = nullptr) : m_rows(rows), m_order(order)
    {}
    int columnCount() const override { return 4; }
    QString columnName(int column) const override;
    int rowCount() const override;
    QVariant cell(int row, int column) const override;

private:
    const SeriesRows &m_rows;
    const std::vector<int> *m_order;
};

// The summary table's source: "Data" and one column per channel.
class SummaryExportTable : public ExportTable
{
public:
    SummaryExportTable(const SummaryRows &rows, const std::vector<int> *order = nullptr) : m_rows(rows), m_order(order)
    {}
    int columnCount() const override;
    QString columnName(int column) const override;
    int rowCount() const override;
    QVariant cell(int row, int column) const override;
    void appendCell(int row, int column, const CellFormat &format, QByteArray &out) const override;

private:
    const SummaryRows &m_rows;
    const std::vector<int> *m_order;
};
