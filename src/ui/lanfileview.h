#pragma once
#include <QTableView>

class QCheckBox;
class LanFileModel;

// The LAN window's file grid "sGrdFile" on its model: columns of the designed widths, a click on
// a column header sorts by it (again: the other way), and on a per-file logger a tick box in the
// first column of every row and one in the header that ticks or unticks them all.
class LanFileView : public QTableView
{
    Q_OBJECT
public:
    LanFileView(LanFileModel *model, QWidget *parent);

    LanFileModel *files() const { return m_files; }
    // A per-file logger: the tick column and the header's tick shown, whole rows selected, no
    // selection highlight. Otherwise the tick column is hidden.
    void setPerFile(bool on);
    // A new list or emptied cells: no sort shown, the header's tick off.
    void resetHeader();
    void tickAll(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHeaderTick();

    LanFileModel *m_files;
    QCheckBox *m_headerTick;
};
