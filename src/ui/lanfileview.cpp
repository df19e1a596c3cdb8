/*
 * Joins the file model, the column header and a check box laid over the header's first section.
 * That box is a plain child of the header, outside its layout, so it is placed again whenever a
 * section or the view changes size. Header clicks are handled here instead of by the view's own
 * sorting, because the tick column's header switches ticks. Both ways of ticking everything end in
 * tickAll, which keeps box and rows in step.
 */
#include "ui/lanfileview.h"

#include "ui/lanfilemodel.h"

#include <QCheckBox>
#include <QHeaderView>

LanFileView::LanFileView(LanFileModel *model, QWidget *parent) : QTableView(parent), m_files(model)
{
    setObjectName(QStringLiteral("sGrdFile"));
    setModel(model);
    // One width per column in the enum's order; a new column needs its width here as well.
    const int widths[] = {20, 256, 64, 64, 64, 64};
    for (int c = 0; c < LanFileModel::ColumnCount; ++c)
        setColumnWidth(c, widths[c]);
    setColumnHidden(LanFileModel::ColTick, true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab leaves the grid; the arrows move in it
    verticalHeader()->hide();
    setSortingEnabled(false);
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        if (column == LanFileModel::ColTick)
            return tickAll(!m_headerTick->isChecked());
        // Descending only when this column already carries the ascending indicator, so repeated
        // clicks alternate.
        const Qt::SortOrder order =
            header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
                ? Qt::DescendingOrder
                : Qt::AscendingOrder;
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
        m_files->sort(column, order);
    });
    m_headerTick = new QCheckBox(header);
    m_headerTick->setObjectName(QStringLiteral("ChBxAll"));
    m_headerTick->setToolTip(tr("Zaznacz wszystkie pliki"));
    m_headerTick->setAccessibleName(m_headerTick->toolTip());
    m_headerTick->hide();
    connect(m_headerTick, &QCheckBox::toggled, this, &LanFileView::tickAll);
    connect(header, &QHeaderView::sectionResized, this, &LanFileView::placeHeaderTick);
}

void LanFileView::setPerFile(bool on)
{
    m_files->setTickable(on);
    setColumnHidden(LanFileModel::ColTick, !on);
    m_headerTick->setVisible(on);
    placeHeaderTick();
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(on ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
}

void LanFileView::resetHeader()
{
    horizontalHeader()->setSortIndicatorShown(false);
    // If the box was on, its toggled signal runs tickAll(false) and unticks the rows too.
    m_headerTick->setChecked(false);
}

void LanFileView::tickAll(bool on)
{
    // A change of the box emits toggled and enters this method once more; there the box already
    // has the value, so the recursion ends. The outer call then finds the rows already set.
    m_headerTick->setChecked(on);
    m_files->tickAll(on);
}

void LanFileView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeHeaderTick();
}

void LanFileView::placeHeaderTick()
{
    const QHeaderView *header = horizontalHeader();
    const QSize size = m_headerTick->sizeHint();
    const int x = header->sectionViewportPosition(LanFileModel::ColTick);
    // Centred in the section: a box 16 wide in a section of 20 starts 2 pixels in.
    m_headerTick->setGeometry(x + (header->sectionSize(LanFileModel::ColTick) - size.width()) / 2,
                              (header->height() - size.height()) / 2, size.width(), size.height());
}
