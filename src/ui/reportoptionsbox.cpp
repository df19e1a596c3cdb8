/*
 * Fills the group from one list that gives each check box its object name, its label and its
 * settings key, and hands that list to the shared settings code.
 */
#include "ui/reportoptionsbox.h"

#include "ui/settingsbinding.h"

#include <QCheckBox>
#include <QVBoxLayout>

ReportOptionsBox::ReportOptionsBox(QWidget *parent) : QGroupBox(tr("Raporty"), parent)
{
    setObjectName(QStringLiteral("GrBxRaporty"));
    // Given this parent, the layout installs itself on the group box, which then owns it.
    new QVBoxLayout(this);
    SettingsBinding::addCheckBoxes(
        this,
        {
            {"ChbxOpenCSV", tr("Otwórz plik raportu po eksporcie"), Keys::OpenCSV},
            {"ChbxZbiorcza", tr("Generuj tabelę zbiorczą dla raportu "), Keys::TableAll},
            {"ChbxPdfAlarmy", tr("Dołącz alarmy okresu do raportu PDF"), Keys::PdfAlarms},
            {"chBxSortTable", tr("Tabele domyślnie sortuj od najnowszych"), Keys::SortTable},
            {"ChBxAddDeviceName", tr("Przy raportach do nazwy kanału dodaj nazwę urządzenia"), Keys::AddDeviceName},
        });
}
