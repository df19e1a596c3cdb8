/*
 * Tries to take the lock on the data folder and, if that fails, lets the user decide. A true
 * result therefore does not prove that the lock is held.
 */
#include "ui/secondstart.h"

#include "core/app/datafolderlock.h"
#include "ui/modaldialogs.h"

#include <QCoreApplication>
#include <QDir>

bool confirmDataFolder(QWidget *parent, const QString &dataFolder, app::DataFolderLock &lock)
{
    if (lock.take(dataFolder))
        return true;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the folder path is
    // not replaced.
    const QString text =
        QCoreApplication::translate("SecondStart",
                                    "Folder danych %1 jest już używany przez %2. Dwa programy na jednym folderze "
                                    "zapisują nawzajem swoje ustawienia, harmonogram i połączenia.\n\nUruchomić "
                                    "mimo to?")
            .arg(QDir::toNativeSeparators(dataFolder), lock.holder());
    return ModalDialogs::question(parent, QStringLiteral("Kelvara"), text, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No)
           == QMessageBox::Yes;
}
