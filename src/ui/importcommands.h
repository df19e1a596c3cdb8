#pragma once
#include "core/logfile/importprompts.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace logfile {
class ImportJob;
}
class ImportProgressPanel;
class TfMain;
class TfNewPoint;

// The import's two questions as dialogs over a window: "Wczytaj pliki" and the LAN window ask
// them the same way.
namespace ImportDialogs {
// The registration dialog for a logger not yet in the database. askNames, when given, lets the
// dialog fetch the channel names from the logger on the network (tcp: over TCP).
bool askRegistration(QWidget *parent, const QString &devicesXml, const QString &deviceType, qint64 id, int channelCount,
                     ImportPrompts::Registration &reg,
                     const std::function<void(TfNewPoint *dialog, bool tcp)> &askNames = {});
// "Niezgodna liczba kanałów": true for "Kontynuuj", false for "Przerwij".
bool askMismatchContinue(QWidget *parent, const QString &message);
} // namespace ImportDialogs

// "Wczytaj pliki" and "Weryfikuj plik": the import of logger files with the progress panel,
// the registration dialog and the check report, and the verification of one file.
class ImportCommands : public QObject
{
    Q_OBJECT
public:
    explicit ImportCommands(TfMain *main);

    // The import command on files already chosen (the LAN window imports what it copied).
    // Returns the summary text shown to the user.
    QString importFiles(const QStringList &files);
    bool running() const { return m_running; }
    ImportProgressPanel *panel() const { return m_panel; }

    void BtnWczytajplikClick();
    void BtnWeryfikujClick();
    // The verification of a file already chosen.
    void verifyFile(const QString &file);

    // Files shown with the system's viewer; tests replace it.
    static void openReport(const QString &path);

private:
    QStringList chooseFiles();
    void setBusy(bool busy);

    TfMain *m_main;
    ImportProgressPanel *m_panel;
    logfile::ImportJob *m_job = nullptr;
    bool m_running = false;
};
