#include "ui/reportoptionsbox.h"

#include "ui/settingsbinding.h"

#include <QCheckBox>
#include <QVBoxLayout>

ReportOptionsBox::ReportOptionsBox(QWidget *parent) : QGroupBox(tr("Raporty"), parent)
{
    setObjectName(QStringLiteral("GrBxRaporty"));
    auto *l = new QVBoxLayout(this);
    struct Box { const char *name; QString caption; Keys::Key key; };
    const Box boxes[] = {
        {"ChbxOpenCSV", tr("Otwórz plik raportu po eksporcie"), Keys::OpenCSV},
        {"ChbxZbiorcza", tr("Generuj tabelę zbiorczą dla raportu "), Keys::TableAll},
        {"chBxSortTable", tr("Tabele domyślnie sortuj od najnowszych"), Keys::SortTable},
        {"ChBxAddDeviceName", tr("Przy raportach do nazwy kanału dodaj nazwę urządzenia"), Keys::AddDeviceName},
    };
    for (const Box &b : boxes) {
        auto *box = new QCheckBox(b.caption, this);
        box->setObjectName(QString::fromLatin1(b.name));
        SettingsBinding::bind(box, b.key, false);
        l->addWidget(box);
    }
}
