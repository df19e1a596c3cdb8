// Compiled into every test program that drives windows: a dialog that no DialogAnswerer of the
// test answers ends the program at once with the dialog's text, instead of waiting for a click
// that never comes until the watchdog kills the test without saying why.
#include "ui/modaldialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>

namespace {
void installUnansweredDialogs()
{
    ModalDialogs::setAnswerer([](QDialog &d) {
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(&d))
            text = box->text();
        qFatal("A %s that the test does not answer was opened: \"%s\" %s", d.metaObject()->className(),
               qPrintable(d.windowTitle()), qPrintable(text));
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installUnansweredDialogs)
