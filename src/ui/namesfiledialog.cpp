/*
 * Lets the names loader work on the channel rows of a table widget without knowing the widget.
 * load() copies the cells into plain rows, runs NamesLoader on them with a NamesFileDialog as its
 * file picker, and writes the rows back. When the loader asks for a file, pickNamesFile() opens a
 * modal dialog at the place startPath() works out.
 */
#include "ui/namesfiledialog.h"

#include "ui/modaldialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableWidget>

QString NamesFileDialog::startPath(const QString &folder, const QString &preselected)
{
    // A folder that is not there (the archive folder before the first download) would be
    // typed into the file name field: the dialog opens in the nearest folder that exists,
    // with no file name typed unless one is proposed.
    QString start = QDir::cleanPath(QDir(folder.isEmpty() ? QDir::homePath() : folder).absolutePath());
    // With only "/data" present, "/data/arch/old" becomes "/data/arch" and then "/data". The
    // parent of a root is the root itself, so the equality test ends the loop when not even the
    // root exists.
    while (!QFileInfo(start).isDir()) {
        const QString up = QFileInfo(start).path();
        if (up == start)
            break;
        start = up;
    }
    return preselected.isEmpty() ? QDir(start).absolutePath() + QLatin1Char('/') : QDir(start).filePath(preselected);
}

QString NamesFileDialog::pickNamesFile(const QString &folder, const QString &preselected)
{
    return ModalDialogs::openFileName(m_parent, tr("Plik nazw kanałów"), startPath(folder, preselected),
                                      tr("Wszystkie pliki (*)"));
}

ChannelGridRows NamesFileDialog::rowsFromTable(const QTableWidget *table)
{
    ChannelGridRows rows(table->rowCount());
    for (int r = 0; r < table->rowCount(); ++r) {
        // A cell that was never filled has no item and counts as empty text.
        auto text = [&](int c) { return table->item(r, c) ? table->item(r, c)->text() : QString(); };
        rows[r] = {text(0), text(1), text(2)};
    }
    return rows;
}

void NamesFileDialog::rowsToTable(const ChannelGridRows &rows, QTableWidget *table)
{
    // The shorter side sets the limit: the table never grows, and rows past the end of the list
    // keep their texts.
    for (int r = 0; r < table->rowCount() && r < rows.size(); ++r) {
        const QString texts[3] = {rows[r].number, rows[r].name, rows[r].unit};
        for (int c = 0; c < 3 && c < table->columnCount(); ++c) {
            // An existing item is reused and so keeps its flags and formatting; a new one becomes
            // the table's property.
            if (QTableWidgetItem *it = table->item(r, c))
                it->setText(texts[c]);
            else
                table->setItem(r, c, new QTableWidgetItem(texts[c]));
        }
    }
}

QString NamesFileDialog::load(const QString &namesFileName, const QString &folder, QTableWidget *table, QWidget *parent)
{
    ChannelGridRows rows = rowsFromTable(table);
    NamesFileDialog picker(parent);
    const QString name = NamesLoader().load(namesFileName, folder, rows, &picker);
    rowsToTable(rows, table);
    return name;
}
