#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

class QDialog;
class QTableWidget;

// The cells of a channel grid, as the registration dialog and the device edit dialog both show
// it (columns "Lp", "Nazwa kanału", "Jednostka", "Kolor"): names are typed with at most 16
// characters; units are typed (at most 4 characters) or chosen from the list, which also offers
// the longer "l/min"; the colour column shows its colour, not its "$BBGGRR" text.
class ChannelGridDelegate : public QStyledItemDelegate
{
public:
    enum Column { ColNumber = 0, ColName = 1, ColUnit = 2, ColColour = 3 };
    static constexpr int MaxNameLength = 16;
    static constexpr int MaxTypedUnitLength = 4;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The units offered in the unit column.
    static const QStringList &units();
    // A unit as the grid keeps it: a listed unit whole, a typed one cut to four characters.
    static QString storedUnit(const QString &typed);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

namespace ChannelGrid {

// A grid with the four columns, their captions and widths, the hint, the delegate and rows of
// rowHeight pixels (the header row too).
void setUp(QTableWidget *grid, int rowHeight);
// The colour cell's click: a colour dialog preset to the cell's colour (black when the text is
// no colour); the chosen colour goes into the cell as "$BBGGRR". False when cancelled.
bool pickColour(QTableWidget *grid, int row, QWidget *parent);
// Sizes the grid to show every row (header included) at rowHeight pixels plus extra, then the
// dialog around it. On a screen too short for that the grid keeps what is left beside the
// dialog's other controls (at least three rows) and scrolls, so that "OK" stays on the screen.
void fitToScreen(QDialog *dialog, QTableWidget *grid, int rowHeight, int extra);

} // namespace ChannelGrid
