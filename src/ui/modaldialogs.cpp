#include "ui/modaldialogs.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <utility>

namespace ModalDialogs {

namespace {
Answerer &current()
{
    static Answerer answerer;
    return answerer;
}

QMessageBox::StandardButton box(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox b(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        b.setDefaultButton(defaultButton);
    // As Qt's own functions answer, also for a box closed without a button.
    if (exec(b) == -1)
        return QMessageBox::Cancel;
    return b.standardButton(b.clickedButton());
}

// Where a file dialog starts: a folder, or a proposed file in its folder.
void start(QFileDialog &d, const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        d.setDirectory(path);
        return;
    }
    d.setDirectory(info.absolutePath());
    d.selectFile(info.fileName());
}

QStringList files(QWidget *parent, const QString &caption, const QString &path, const QString &filter,
                  QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    QFileDialog d(parent, caption, QString(), filter);
    d.setAcceptMode(accept);
    d.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        d.setOption(QFileDialog::ShowDirsOnly);
    start(d, path);
    if (exec(d) != QDialog::Accepted)
        return {};
    return d.selectedFiles();
}
} // namespace

Answerer setAnswerer(Answerer answerer)
{
    return std::exchange(current(), std::move(answerer));
}

int exec(QDialog &dialog)
{
    if (!current())
        return dialog.exec();
    // Shown and modal exactly as exec() would show it, so the answerer sees what a user sees.
    const bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.setResult(0);
    dialog.show();
    QPointer<QDialog> alive(&dialog);
    // What the dialog's own loop would do first: let the window system show and activate it, so
    // the windows behind it see the focus leave as they would with a user at the screen.
    QCoreApplication::processEvents();
    if (!alive || !dialog.isVisible())
        return alive ? dialog.result() : int(QDialog::Rejected);
    // A copy: an answerer may install another one while it answers.
    const Answerer answer = current();
    answer(dialog);
    if (!alive)
        return QDialog::Rejected;
    if (dialog.isVisible()) {
        // Left open on purpose (an answer posted for later): the dialog runs its own loop now,
        // shown already, so that answer cannot arrive before the loop does.
        qWarning("ModalDialogs: waiting for the dialog \"%s\" (%s), left open by the answerer",
                 qPrintable(dialog.windowTitle()), dialog.metaObject()->className());
        return dialog.exec();
    }
    dialog.setAttribute(Qt::WA_ShowModal, wasShowModal);
    return dialog.result();
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return box(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return box(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return box(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return box(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

QString openFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return files(parent, caption, start, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile).value(0);
}

QStringList openFileNames(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return files(parent, caption, start, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return files(parent, caption, start, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &start)
{
    return files(parent, caption, start, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory).value(0);
}

QColor color(const QColor &initial, QWidget *parent)
{
    QColorDialog d(initial, parent);
    if (exec(d) != QDialog::Accepted)
        return {};
    return d.selectedColor();
}

} // namespace ModalDialogs
