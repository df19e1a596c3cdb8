#pragma once
#include "core/app/settingskeys.h"

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// Controls that show a setting of "Kelvara.ini": each reads its key now and writes it the
// moment the user changes it. A write that fails shows "Błąd zapisu pliku INI".
namespace SettingsBinding {
void bind(QCheckBox *box, const Keys::Typed<bool> &key, bool def);
inline void bind(QCheckBox *box, const Keys::Flag &key)
{
    bind(box, key, key.def);
}
// Check boxes of boolean keys, created in a group box's layout in order.
struct CheckBoxSpec
{
    const char *objectName;
    QString caption;
    Keys::Flag key;
};
void addCheckBoxes(QWidget *group, std::initializer_list<CheckBoxSpec> boxes);
void bindIndex(QComboBox *box, const Keys::Typed<int> &key, int def);
void bindText(QLineEdit *edit, const Keys::TextKey &key, const QString &def);
inline void bindText(QLineEdit *edit, const Keys::Text &key)
{
    bindText(edit, key, QString::fromUtf8(key.def));
}
void bindValue(QSpinBox *spin, const Keys::Typed<int> &key, int def);
// Runs a configuration write, reporting a failure to the user instead of raising it.
template <typename F> bool guardedWrite(QWidget *parent, F &&write);
void reportWriteError(QWidget *parent);
} // namespace SettingsBinding

template <typename F> bool SettingsBinding::guardedWrite(QWidget *parent, F &&write)
{
    try {
        write();
        return true;
    } catch (...) {
        reportWriteError(parent);
        return false;
    }
}
