#pragma once
#include "core/lan/scheduletable.h"

#include <QDialog>

class QComboBox;
class QTableWidget;
class TinifilePlus;

// The schedule window "Harmonogram pobierania": the download tasks with their tick boxes, the
// one interval for all of them, and "Usuń" on the grid's context menu. A tick is stored at
// once; the interval only by "Zamknij".
class TfTimetable : public QDialog
{
    Q_OBJECT
public:
    TfTimetable(const QString &dataFolder, TinifilePlus &config, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    QComboBox *intervalBox() const { return m_interval; }
    // Fills the grid from the schedule (the header row is the grid's own).
    void GetTimetable();
    void removeRow(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BtnOkClick();

    lan::ScheduleTable m_table;
    TinifilePlus &m_config;
    QTableWidget *m_grid;
    QComboBox *m_interval;
    bool m_filling = false;
};
