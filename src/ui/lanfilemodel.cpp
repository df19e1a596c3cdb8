/*
 * Holds the LAN window's file grid as rows of ready-made texts, each tied through its entry to a
 * place in the list last given to setFiles. setFiles builds the rows; setCopied and setImported
 * then look theirs up with rowOfEntry, so they reach the right row after a sort too. Sizes become
 * text on the way in, and compareSizes parses them back when sort needs their order. There is at
 * least one row at all times, and a row bound to no file has entry -1, which the lookups by entry
 * pass over.
 */
#include "ui/lanfilemodel.h"

#include "core/app/textutils.h"

#include <algorithm>

LanFileModel::LanFileModel(QChar decimalMark, QObject *parent) : QAbstractTableModel(parent), m_mark(decimalMark)
{
    m_rows.resize(1);
}

int LanFileModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LanFileModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LanFileModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    if (role == Qt::DisplayRole)
        return r.cells[index.column()];
    if (role == Qt::CheckStateRole && index.column() == ColTick && m_tickable)
        return r.ticked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool LanFileModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != ColTick || !m_tickable)
        return false;
    // setTicked announces the change, and only if the tick really changes; the edit counts as
    // accepted either way.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant LanFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row headers and the other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColName:
        return tr("Nazwa pliku");
    case ColSize:
        return tr("Rozmiar");
    case ColCopy:
        //: Column: whether the file was copied from the logger
        return tr("Kopia");
    case ColImport:
        //: Column: whether the copied file was imported into the database
        return tr("Import");
    case ColErrors:
        //: Column: the number of faulty records in the file
        return tr("Błędów");
    // The tick column gets an empty title; the base class would show its section number.
    default:
        return QString();
    }
}

Qt::ItemFlags LanFileModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColTick && m_tickable)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void LanFileModel::setFiles(const QList<lan::tDeviceFile> &files)
{
    beginResetModel();
    m_files = files;
    m_rows.clear();
    // Rows are rebuilt from Row's defaults, so old ticks and results go; an empty list still gives
    // one row, with entry -1.
    m_rows.resize(std::max<qsizetype>(1, files.size()));
    for (int i = 0; i < files.size(); ++i) {
        m_rows[i].entry = i;
        m_rows[i].cells[ColName] = files.at(i).name;
        m_rows[i].cells[ColSize] = TextUtils::sizeText(files.at(i).size, m_mark);
    }
    endResetModel();
}

// m_files stays, so file() still answers for the old entries, but rowOfEntry finds none of them:
// setCopied and setImported do nothing until the next setFiles.
void LanFileModel::clearCells()
{
    beginResetModel();
    for (Row &r : m_rows)
        r = Row();
    endResetModel();
}

void LanFileModel::setTickable(bool on)
{
    if (m_tickable == on)
        return;
    // Ticks already set are kept when the boxes go, and tickedEntries still returns them.
    m_tickable = on;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, ColTick), index(int(m_rows.size()) - 1, ColTick));
}

QString LanFileModel::text(int row, int column) const
{
    return row >= 0 && row < m_rows.size() && column >= 0 && column < ColumnCount ? m_rows.at(row).cells[column]
                                                                                  : QString();
}

int LanFileModel::entryAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).entry : -1;
}

int LanFileModel::rowOfEntry(int entry) const
{
    // The test for entry >= 0 keeps a search for -1 from matching a row bound to no file.
    for (int r = 0; r < m_rows.size(); ++r)
        if (entry >= 0 && m_rows.at(r).entry == entry)
            return r;
    return -1;
}

QList<int> LanFileModel::entriesInRowOrder() const
{
    QList<int> out;
    for (const Row &r : m_rows)
        if (r.entry >= 0)
            out << r.entry;
    return out;
}

QList<int> LanFileModel::tickedEntries() const
{
    QList<int> out;
    // tickAll also ticks a row bound to no file, so its -1 is left out here.
    for (const Row &r : m_rows)
        if (r.ticked && r.entry >= 0)
            out << r.entry;
    return out;
}

void LanFileModel::setTicked(int row, bool on)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).ticked == on)
        return;
    m_rows[row].ticked = on;
    changed(row, ColTick);
}

void LanFileModel::tickAll(bool on)
{
    for (int r = 0; r < m_rows.size(); ++r)
        setTicked(r, on);
}

void LanFileModel::setCopied(int entry, qint64 bytes)
{
    const int row = rowOfEntry(entry);
    if (row < 0)
        return;
    // Clamped before the narrowing to 32 bits: 3000000000 bytes are shown as 2147483647, not as a
    // negative size.
    m_rows[row].cells[ColCopy] = TextUtils::sizeText(int32_t(std::clamp<qint64>(bytes, 0, INT32_MAX)), m_mark);
    changed(row, ColCopy);
}

void LanFileModel::setImported(int entry, int records, int errors)
{
    const int row = rowOfEntry(entry);
    if (row < 0)
        return;
    m_rows[row].cells[ColImport] = QString::number(records);
    m_rows[row].cells[ColErrors] = QString::number(errors);
    // One signal covers both cells because ColImport and ColErrors are neighbours in Column.
    Q_EMIT dataChanged(index(row, ColImport), index(row, ColErrors));
}

void LanFileModel::changed(int row, int column)
{
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

int LanFileModel::compareSizes(const QString &a, const QString &b, QChar decimalMark)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    // Gives the size in kB from its own copy of the text: "1,0 MB" becomes 1.0 and then 1024,
    // "900,0 kB" becomes 900, so the first is the larger. A text without a unit keeps its number
    // as it is.
    const auto value = [decimalMark](QString s, bool &ok) {
        const qsizetype mb = s.indexOf(QLatin1String(" MB"));
        if (mb >= 0)
            s.remove(mb, 3);
        const qsizetype kb = s.indexOf(QLatin1String(" kB"));
        if (kb >= 0)
            s.remove(kb, 3);
        s.replace(decimalMark, QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = s.toDouble(&ok);
        return mb >= 0 ? v * 1024 : v;
    };
    bool okA = false, okB = false;
    const double x = value(a, okA), y = value(b, okB);
    if (!okA || !okB || x == y)
        return 0;
    return x < y ? -1 : 1;
}

bool LanFileModel::lessThan(const Row &a, const Row &b, int column) const
{
    const QString &x = a.cells[column];
    const QString &y = b.cells[column];
    if (column == ColSize || column == ColCopy)
        return compareSizes(x, y, m_mark) < 0;
    if (column == ColImport || column == ColErrors) {
        bool okX = false, okY = false;
        const double vx = x.toDouble(&okX), vy = y.toDouble(&okY);
        // Compared as numbers, 9 comes before 10; as texts it would come after.
        if (okX && okY)
            return vx < vy;
    }
    // File names, and counts where a cell is still empty, compare as text, so files not yet
    // imported come before imported ones in ascending order.
    return x < y;
}

void LanFileModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // Must come before persistentIndexList is read, since views may save their selection as
    // persistent indexes on this signal.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> fromRow(m_rows.size()); // new row i shows the row that was at fromRow[i]
    for (int i = 0; i < fromRow.size(); ++i)
        fromRow[i] = i;
    // Descending order swaps the arguments instead of reversing the result, so rows that compare
    // equal keep their present order both ways.
    std::stable_sort(fromRow.begin(), fromRow.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? lessThan(m_rows.at(a), m_rows.at(b), column)
                                           : lessThan(m_rows.at(b), m_rows.at(a), column);
    });
    QList<Row> sorted;
    QList<int> newPlace(m_rows.size());
    for (int i = 0; i < fromRow.size(); ++i) {
        sorted << m_rows.at(fromRow.at(i));
        // The inverse of fromRow: with fromRow 2, 0, 1 the old row 0 is now at 1, old row 1 at 2
        // and old row 2 at 0.
        newPlace[fromRow.at(i)] = i;
    }
    m_rows = sorted;
    // The view's current cell and selection follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after << index(newPlace.at(i.row()), i.column());
    // Done before layoutChanged, on which the views take up their saved indexes again.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
