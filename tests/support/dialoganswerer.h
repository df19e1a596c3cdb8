#pragma once
#include "ui/modaldialogs.h"

#include <QDialog>
#include <QFileDialog>

#include <functional>

// Answers the modal dialogs the code under test runs while this object lives: the handler gets
// each dialog (a message box, a file dialog, a registration dialog ...) shown and modal, before
// the dialog's own loop starts, and closes it as scripted. The windows hand every dialog to
// ModalDialogs, so nothing here polls and nothing can race the dialog's loop. Answerers nest:
// the one made last answers until it goes.
class DialogAnswerer
{
public:
    using Handler = std::function<void(QWidget *)>;
    explicit DialogAnswerer(Handler handler)
        : m_previous(ModalDialogs::setAnswerer([h = std::move(handler)](QDialog &d) { h(&d); }))
    {}
    ~DialogAnswerer() { ModalDialogs::setAnswerer(std::move(m_previous)); }
    // Picks a file in a file dialog as a user typing its name would, and accepts the dialog. The
    // dialog's name field has the focus once it is shown, and a selection made then would not
    // reach the field.
    static void chooseFile(QFileDialog &dialog, const QString &path)
    {
        if (QWidget *focus = dialog.focusWidget())
            focus->clearFocus();
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept();
    }

    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

private:
    ModalDialogs::Answerer m_previous;
};
