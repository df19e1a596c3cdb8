/*
 * Asks for confirmation before a cyclic download that clears the device memory, unless the stored
 * setting has switched the question off. confirm takes the answer from the caller's function or,
 * when that is empty, from askDialog.
 */
#include "ui/schedulewarning.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

bool ScheduleWarning::askDialog(QWidget *parent, bool &dontAskAgain)
{
    QMessageBox box(QMessageBox::Warning, tr("Ostrzeżenie"),
                    tr("Przy pobieraniu cyklicznym czyszczona jest pamięć urządzenia. Kontynuować?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(tr("&Tak"));
    box.button(QMessageBox::No)->setText(tr("&Nie"));
    auto *tick = new QCheckBox(tr("Nie pytaj ponownie"), &box);
    box.setCheckBox(tick);
    // Any result other than Yes counts as no, including closing the box.
    const bool yes = ModalDialogs::exec(box) == QMessageBox::Yes;
    dontAskAgain = tick->isChecked();
    return yes;
}

bool ScheduleWarning::confirm(QWidget *parent, TinifilePlus &config, const Ask &ask)
{
    if (!config.read(Keys::msgClean))
        return true;
    bool dontAsk = false;
    const bool yes = ask ? ask(dontAsk) : askDialog(parent, dontAsk);
    // The setting is the inverse of the tick: a ticked box writes false, and the next confirm
    // returns true without asking.
    SettingsBinding::guardedWrite(parent, [&] { config.write(Keys::msgClean, !dontAsk); });
    return yes;
}
