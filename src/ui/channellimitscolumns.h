#pragma once
#include "core/alarms/alarm.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class Database;
class QTableWidget;

// The alarm limits in the device edit dialog: three more columns of its channel grid, the lower
// and the upper limit (empty: none) and the delay in minutes (empty: none), one row per channel.
// Only the rows whose limits were changed are written, so a database where nobody sets limits
// stays as it is.
class ChannelLimitsColumns
{
    Q_DECLARE_TR_FUNCTIONS(ChannelLimitsColumns)

public:
    enum Column { ColLower = 4, ColUpper = 5, ColDelay = 6 };

    // Adds the columns to a grid set up by ChannelGrid::setUp.
    explicit ChannelLimitsColumns(QTableWidget *grid);

    // Fills the columns of the grid's rows, one channel (its key) per row. Empty on success,
    // else the reason; the columns are then read-only and save() writes nothing.
    QString load(Database &db, const QList<qint64> &pids);
    // Reads the typed limits; empty when every row is valid, else the reason (the offending
    // cell is made current).
    QString check();
    // Stores the changed rows (after check()). Empty on success, else the reason.
    QString save(Database &db);

    // A row's limits as typed (no check).
    alarms::ChannelLimits typed(int row) const;

private:
    QTableWidget *m_grid;
    QList<alarms::ChannelLimits> m_loaded;
    bool m_readable = false;
};
