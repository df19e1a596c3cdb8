#include "ui/namesfiledialog.h"

#include "core/app/msg.h"

#include <QDir>
#include <QFileDialog>
#include <QTableWidget>

QString NamesFileDialog::pickNamesFile(const QString &folder, const QString &preselected)
{
    const QString start = preselected.isEmpty() ? folder : QDir(folder).filePath(preselected);
    return QFileDialog::getOpenFileName(m_parent, Msg::tr("Plik nazw kanałów"), start, Msg::tr("Wszystkie pliki (*)"));
}

ChannelGridRows NamesFileDialog::rowsFromTable(const QTableWidget *table)
{
    ChannelGridRows rows(table->rowCount());
    for (int r = 0; r < table->rowCount(); ++r) {
        auto text = [&](int c) { return table->item(r, c) ? table->item(r, c)->text() : QString(); };
        rows[r] = {text(0), text(1), text(2)};
    }
    return rows;
}

void NamesFileDialog::rowsToTable(const ChannelGridRows &rows, QTableWidget *table)
{
    for (int r = 0; r < table->rowCount() && r < rows.size(); ++r) {
        const QString texts[3] = {rows[r].number, rows[r].name, rows[r].unit};
        for (int c = 0; c < 3 && c < table->columnCount(); ++c) {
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
