#pragma once
#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every modal dialog of the windows runs through here: message boxes, file, folder, colour and
// print dialogs, and the program's own dialogs and windows. Without an answerer a dialog runs as
// it always did. A test installs an answerer that is handed each dialog once it is shown and
// modal, before its own event loop starts, and answers it there and then (clicks, fills, accepts,
// rejects). Nothing polls for the active modal widget, so nothing can race the dialog's loop.
namespace ModalDialogs {

// Called with the dialog shown and modal. A dialog it leaves open runs its own loop afterwards,
// so an answer posted for later (a queued click) still arrives.
using Answerer = std::function<void(QDialog &)>;

// Runs the dialog and returns its result code, as QDialog::exec() does.
int exec(QDialog &dialog);

// The answerer in force until the returned one is restored (tests stack them).
Answerer setAnswerer(Answerer answerer);

// Message boxes as QMessageBox's static functions make them, run through exec().
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// File and folder choices as QFileDialog's static functions offer them; an empty text (or list)
// when the user cancels. `start` is a folder or a proposed file path.
QString openFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
QStringList openFileNames(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
QString existingDirectory(QWidget *parent, const QString &caption, const QString &start);

// The colour chosen, or an invalid colour when the user cancels.
QColor color(const QColor &initial, QWidget *parent);

} // namespace ModalDialogs
