/*
 * Checks that the path names an existing file, turns it into a local-file URL and passes it to the
 * replacement opener if one is set, otherwise to the desktop services. A path that is a folder
 * counts as not found.
 */
#include "ui/fileopener.h"

#include "ui/modaldialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(FileOpener)
};
} // namespace

namespace FileOpener {

namespace {
// The static sits inside a function, so it is built on first use; returning a reference lets
// setSystemOpener assign the same object that open calls.
std::function<bool(const QUrl &)> &systemOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}
} // namespace

void setSystemOpener(std::function<bool(const QUrl &)> opener)
{
    systemOpener() = std::move(opener);
}

bool open(QWidget *parent, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        ModalDialogs::warning(parent, Texts::tr("Błąd"),
                              Texts::tr("Nie znaleziono pliku") + QStringLiteral(": ") + shown);
        return false;
    }
    // A relative path is made absolute first, because a file URL carries no working directory to
    // resolve it against.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    const bool opened = systemOpener() ? systemOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ModalDialogs::warning(parent, Texts::tr("Błąd"),
                              Texts::tr("Nie można otworzyć pliku") + QStringLiteral(": ") + shown
                                  + QStringLiteral("\n\n")
                                  + Texts::tr("Brak programu, który wyświetla pliki tego rodzaju. Zainstaluj go albo "
                                              "otwórz plik samodzielnie z jego folderu."));
    return opened;
}

} // namespace FileOpener
