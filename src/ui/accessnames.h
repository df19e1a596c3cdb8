#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QString>

// The name a screen reader says for a control that has no caption or label of its own. An
// editable combo box's text field is a control of its own for the reader and gets the name too.
namespace AccessNames {
inline void name(QWidget *control, const QString &text)
{
    control->setAccessibleName(text);
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(text);
}
} // namespace AccessNames
