#pragma once
#include "core/logfile/namesloader.h"

#include <QCoreApplication>

class QTableWidget;
class QWidget;

// The names loader's file dialog, and the copy of a channel grid to and from a table widget
// whose rows are the channels (row 0 = channel 1) and whose columns 0..2 are number, name, unit.
class NamesFileDialog : public NamesFilePicker
{
    Q_DECLARE_TR_FUNCTIONS(NamesFileDialog)

public:
    explicit NamesFileDialog(QWidget *parent) : m_parent(parent) {}
    QString pickNamesFile(const QString &folder, const QString &preselected) override;
    // Where the file dialog opens: the folder, or the nearest one above it that exists, with
    // the proposed file's name, or no name at all.
    static QString startPath(const QString &folder, const QString &preselected);

    static ChannelGridRows rowsFromTable(const QTableWidget *table);
    static void rowsToTable(const ChannelGridRows &rows, QTableWidget *table);

    // Runs the names loader on a table; returns the logger's network name.
    static QString load(const QString &namesFileName, const QString &folder, QTableWidget *table, QWidget *parent);

private:
    QWidget *m_parent;
};
