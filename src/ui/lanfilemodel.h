#pragma once
#include "core/lan/tdevicefile.h"

#include <QAbstractTableModel>
#include <QList>

// The LAN window's file grid: one row per entry of the logger's last list (one empty row when
// it listed none), with the file's name and size, what was copied of it and what its import
// found. Sorting moves whole rows, so a row keeps its entry; the entry's index in the list is
// what the window copies and deletes by. On a per-file logger every row has a tick box.
class LanFileModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColTick, ColName, ColSize, ColCopy, ColImport, ColErrors, ColumnCount };

    // decimalMark: the mark the size texts are written with.
    explicit LanFileModel(QChar decimalMark, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // One row per listed file, in list order, nothing ticked.
    void setFiles(const QList<lan::tDeviceFile> &files);
    // Every cell of every row emptied and every tick taken off; the rows stay, bound to no file.
    void clearCells();
    // Tick boxes on every row (a per-file logger) or none.
    void setTickable(bool on);
    bool tickable() const { return m_tickable; }

    QString text(int row, int column) const;
    // The list entry a row shows; -1 for a row bound to no file.
    int entryAt(int row) const;
    int rowOfEntry(int entry) const;
    lan::tDeviceFile file(int entry) const { return m_files.value(entry); }
    // The entries of the rows shown, top to bottom.
    QList<int> entriesInRowOrder() const;
    // The entries of the ticked rows, top to bottom.
    QList<int> tickedEntries() const;
    void setTicked(int row, bool on);
    void tickAll(bool on);

    // What arrived of a file while copying, and what its import found.
    void setCopied(int entry, qint64 bytes);
    void setImported(int entry, int records, int errors);

    // Size cells compare by the size they name: "1,0 MB" after "900,0 kB". Either mark is read as
    // the decimal one (sizes carry no thousands separator); an empty cell, or one that does not
    // parse, equals anything. Negative, 0 or positive.
    static int compareSizes(const QString &a, const QString &b, QChar decimalMark);

private:
    struct Row
    {
        int entry = -1;
        QString cells[ColumnCount];
        bool ticked = false;
    };
    bool lessThan(const Row &a, const Row &b, int column) const;
    void changed(int row, int column);

    QChar m_mark;
    QList<lan::tDeviceFile> m_files;
    QList<Row> m_rows;
    bool m_tickable = false;
};
