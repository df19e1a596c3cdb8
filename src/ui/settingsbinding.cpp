/*
 * Ties input controls to keys of the application's configuration. Each bind function first shows
 * the stored value and only then connects the change signal, so loading writes nothing back.
 * AppContext must already hold its config when a control is bound.
 */
#include "ui/settingsbinding.h"

#include "core/app/appcontext.h"
#include "ui/modaldialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

namespace SettingsBinding {

void reportWriteError(QWidget *parent)
{
    ModalDialogs::critical(parent, QCoreApplication::translate("SettingsBinding", "Błąd"),
                           QCoreApplication::translate("SettingsBinding", "Błąd zapisu pliku INI"));
}

void bind(QCheckBox *box, const Keys::Typed<bool> &key, bool def)
{
    TinifilePlus &ini = *AppContext::instance().config;
    box->setChecked(ini.readBool(key, def));
    // The key is copied into the lambda, since the reference passed in may be gone by the time the
    // box is toggled.
    QObject::connect(box, &QCheckBox::toggled, box, [box, key](bool on) {
        guardedWrite(box, [&] { AppContext::instance().config->write(key, on); });
    });
}

void addCheckBoxes(QWidget *group, std::initializer_list<CheckBoxSpec> boxes)
{
    // The group needs its layout before this call, because each box is added to it.
    for (const CheckBoxSpec &b : boxes) {
        auto *box = new QCheckBox(b.caption, group);
        box->setObjectName(QString::fromLatin1(b.objectName));
        bind(box, b.key);
        group->layout()->addWidget(box);
    }
}

void bindIndex(QComboBox *box, const Keys::Typed<int> &key, int def)
{
    TinifilePlus &ini = *AppContext::instance().config;
    const int i = ini.readInteger(key, def);
    // The items must be filled in first: with three items a stored 5 falls back to def, and so
    // does a negative index.
    box->setCurrentIndex(i >= 0 && i < box->count() ? i : def);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, key](int index) {
        guardedWrite(box, [&] { AppContext::instance().config->write(key, index); });
    });
}

void bindText(QLineEdit *edit, const Keys::TextKey &key, const QString &def)
{
    TinifilePlus &ini = *AppContext::instance().config;
    edit->setText(ini.readString(key, def));
    // textEdited reports typing only, so a later setText from code is not stored.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, key](const QString &text) {
        guardedWrite(edit, [&] { AppContext::instance().config->write(key, text); });
    });
}

void bindValue(QSpinBox *spin, const Keys::Typed<int> &key, int def)
{
    TinifilePlus &ini = *AppContext::instance().config;
    // setValue clamps to the spin box's range, so set the range beforehand: with 1 to 10, a stored
    // 50 shows as 10.
    spin->setValue(ini.readInteger(key, def));
    QObject::connect(spin, &QSpinBox::valueChanged, spin,
                     [spin, key](int v) { guardedWrite(spin, [&] { AppContext::instance().config->write(key, v); }); });
}

} // namespace SettingsBinding
