/*
 * Builds a form of three text fields and a checkbox and ties each to its settings key through
 * SettingsBinding; the class keeps no values or pointers of its own.
 */
#include "ui/csvoptionsbox.h"

#include "core/report/csvwriter.h"
#include "ui/settingsbinding.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

CsvOptionsBox::CsvOptionsBox(QWidget *parent) : QGroupBox(tr("Opcje eksportu CSV"), parent)
{
    setObjectName(QStringLiteral("GrBxCSV"));
    auto *l = new QFormLayout(this);
    // The Tab key visits widgets in the order they are created, so that order matches the rows
    // added below.
    auto *field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("EdtFieldDelimiter"));
    SettingsBinding::bindText(field, Keys::FieldDelimiter, CsvOptions::systemListSeparator());
    auto *text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("EdtTextDelimiter"));
    SettingsBinding::bindText(text, Keys::TextDelimiter);
    auto *tab = new QCheckBox(tr("Pola rozdzielone znakiem Tab"), this);
    tab->setObjectName(QStringLiteral("ChBxTab"));
    SettingsBinding::bind(tab, Keys::Tab);
    auto *dec = new QLineEdit(this);
    dec->setObjectName(QStringLiteral("EdtDecimalSeparator"));
    SettingsBinding::bindText(dec, Keys::DecimalSeparator, CsvOptions::systemDecimalSeparator());
    l->addRow(tr("Separator pola"), field);
    l->addRow(tr("Separator tekstu"), text);
    l->addRow(tab);
    l->addRow(tr("Symbol dziesiętny"), dec);
}
