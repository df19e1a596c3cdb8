/*
 * Asks through a message box run by ModalDialogs and returns true only if the yes button was
 * clicked.
 */
#include "ui/yesnoquestion.h"

#include "ui/modaldialogs.h"

#include <QMessageBox>
#include <QPushButton>

bool YesNoQuestion::ask(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(tr("&Tak"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr("&Nie"), QMessageBox::NoRole);
    // An auto-default button takes over Enter while it has the focus.
    yes->setAutoDefault(false);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    ModalDialogs::exec(box);
    return box.clickedButton() == yes;
}
