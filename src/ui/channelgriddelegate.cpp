/*
 * Edits and draws the cells of a channel grid, and configures, colours and sizes the grid itself.
 * The delegate keeps no data: the text stays in the grid's items, goes into an editor through
 * setEditorData() and comes back through setModelData(), where units are cut to their stored form.
 * Colours are kept as text, parsed to an integer for painting or picking and written back as text.
 * setUp() has to run first, since it creates the columns and installs the delegate; fitToScreen()
 * counts the rows, so they must be in the grid by then.
 */
#include "ui/channelgriddelegate.h"

#include "core/logfile/registrationdefaults.h"
#include "ui/modaldialogs.h"
#include "ui/windowposition.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int MinimumVisibleRows = 3;

// The grid keeps colours as Windows colour values: red in the lowest byte.
QColor fromWindowsColour(int c)
{
    // 255 (0x0000FF) gives pure red and 16711680 (0xFF0000) pure blue, the reverse of the usual
    // RRGGBB reading.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int toWindowsColour(const QColor &c)
{
    // Alpha is dropped. Red 0, green 128, blue 255 becomes 0xFF8000, which is 16744448.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace

const QStringList &ChannelGridDelegate::units()
{
    static const QStringList list{QStringLiteral("°C"),    QStringLiteral("%RH"), QStringLiteral("Ohm"),
                                  QStringLiteral("l/min"), QStringLiteral("l/h"), QStringLiteral("Pa"),
                                  QStringLiteral("kPa"),   QStringLiteral("MPa"), QStringLiteral("Bar"),
                                  QStringLiteral("m"),     QStringLiteral("mm")};
    return list;
}

QString ChannelGridDelegate::storedUnit(const QString &typed)
{
    // The comparison is exact, case included: "l/min" stays whole with its five characters, while
    // "L/min" is cut to "L/mi".
    return units().contains(typed) ? typed : typed.left(MaxTypedUnitLength);
}

QWidget *ChannelGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (index.column() == ColUnit) {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(units());
        // Typing stops at four characters, unless the text is on its way to a listed unit.
        QStringList listed;
        for (const QString &u : units())
            listed << QRegularExpression::escape(u);
        // The validator matches the whole text, so five characters pass only as a listed unit;
        // "l/min" gets through by the second alternative. The box owns the validator.
        box->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(".{0,%1}|%2").arg(MaxTypedUnitLength).arg(listed.join(QLatin1Char('|')))),
            box));
        return box;
    }
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Applies to whichever column other than the unit one gets a line editor, not just to the
    // names.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(MaxNameLength);
    return editor;
}

void ChannelGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Only the unit column has a combo box. Being editable, it also takes a stored unit that is
    // not in its list.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        box->setCurrentText(index.data().toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void ChannelGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The cut is repeated here, so the cell gets the stored form whatever the editor let through.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        model->setData(index, storedUnit(box->currentText()));
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void ChannelGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data().toString();
    if (index.column() != ColColour || text.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A text that is no number is stored as red; it is shown as it will be stored.
    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    painter->fillRect(cell, fromWindowsColour(RegistrationDefaults::parseColorText(text, 255)));
    // The default painting is bypassed for this cell, so the selection has to be drawn here; a
    // frame leaves the colour itself visible.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(option.palette.highlight(), 2));
        painter->drawRect(cell);
    }
}

namespace ChannelGrid {

void setUp(QTableWidget *grid, int rowHeight)
{
    grid->setColumnCount(4);
    grid->setToolTip(QCoreApplication::translate("ChannelGrid", "Kliknij i edytuj nazwę kanału lub jednostkę "));
    grid->setHorizontalHeaderLabels(
        //: Column: ordinal number
        {QCoreApplication::translate("ChannelGrid", "Lp"), QCoreApplication::translate("ChannelGrid", "Nazwa kanału"),
         QCoreApplication::translate("ChannelGrid", "Jednostka"), QCoreApplication::translate("ChannelGrid", "Kolor")});
    grid->verticalHeader()->hide();
    // A view does not take ownership of its delegate; the grid as parent is what deletes it.
    grid->setItemDelegate(new ChannelGridDelegate(grid));
    grid->horizontalHeader()->setSectionResizeMode(ChannelGridDelegate::ColName, QHeaderView::Stretch);
    grid->horizontalHeader()->setFixedHeight(rowHeight);
    grid->setColumnWidth(ChannelGridDelegate::ColNumber, 40);
    grid->setColumnWidth(ChannelGridDelegate::ColUnit, 90);
    grid->setColumnWidth(ChannelGridDelegate::ColColour, 70);
    grid->setMinimumWidth(460);
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool pickColour(QTableWidget *grid, int row, QWidget *parent)
{
    QTableWidgetItem *cell = grid->item(row, ChannelGridDelegate::ColColour);
    if (!cell)
        return false;
    const int current = RegistrationDefaults::parseColorText(cell->text(), 0);
    const QColor chosen = ModalDialogs::color(fromWindowsColour(current), parent);
    // An invalid colour means nothing was chosen, and the cell keeps its text.
    if (!chosen.isValid())
        return false;
    cell->setText(RegistrationDefaults::colorText(toWindowsColour(chosen)));
    return true;
}

void fitToScreen(QDialog *dialog, QTableWidget *grid, int rowHeight, int extra)
{
    // The extra row is the header. With 16 channels, 24 pixels a row and 4 extra, this is 17 * 24
    // + 4 = 412.
    const int wanted = (grid->rowCount() + 1) * rowHeight + extra;
    grid->setFixedHeight(wanted);
    // The dialog must already have a layout. Activating it makes the size hint below include the
    // grid's new height.
    dialog->layout()->activate();
    const QRect room = availableArea(dialog).marginsRemoved(frameMargins(dialog));
    // If the hint is 700 and the room 620, the overflow of 80 shrinks a grid of 412 to 332. The
    // lower bound wins on a very short screen, and the dialog may then still exceed the room.
    const int overflow = dialog->sizeHint().height() - room.height();
    if (overflow > 0)
        grid->setFixedHeight(std::max(MinimumVisibleRows * rowHeight + extra, wanted - overflow));
    dialog->layout()->activate();
    dialog->adjustSize();
}

} // namespace ChannelGrid
