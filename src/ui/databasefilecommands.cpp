/*
 * Puts the three database commands on the options page and the database toolbar, and carries them
 * out: changing the database, backing it up and compacting it. Both sets of controls lead to the
 * same slots, which first ask whether the restriction refuses the command. A change of database
 * holds back the messages of opening until the outcome is known, then either replays them or folds
 * them into one error box after returning to the previous database. Backup and compacting run
 * through runOnWorker and hand back an error text, where empty means success.
 */
#include "ui/databasefilecommands.h"

#include "core/app/appcontext.h"
#include "core/app/outputfile.h"
#include "core/db/database.h"
#include "core/db/databasefileops.h"
#include "core/db/databasemessages.h"
#include "ui/databaselocationdialog.h"
#include "ui/databasepage.h"
#include "ui/devicetree.h"
#include "ui/modaldialogs.h"
#include "ui/restrictioncommands.h"
#include "ui/settingsbinding.h"
#include "ui/tfmain.h"
#include "ui/workerrun.h"
#include "ui/yesnoquestion.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using admin::Restriction;

namespace {

// What opening a database would show, held back so that a failed change of file is told once.
class HeldMessages : public DatabaseMessages
{
public:
    // A plain message is stored with an empty title, and replay uses that to choose between
    // showMessage and showError.
    void showMessage(const QString &text) override { m_held.append({QString(), text}); }
    void showError(const QString &title, const QString &text) override { m_held.append({title, text}); }
    // The texts alone, without titles, in the order they came, for joining into a single box.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &[title, text] : m_held)
            out << text;
        return out;
    }
    void replay(DatabaseMessages &to) const
    {
        for (const auto &[title, text] : m_held)
            title.isEmpty() ? to.showMessage(text) : to.showError(title, text);
    }

private:
    QList<std::pair<QString, QString>> m_held;
};

// The program's own databases and backups end in ".sqlite", older ones in ".db": one filter
// shows both.
QStringList databaseFilters()
{
    // A free function has no tr() of its own; borrowing the class's keeps these texts in its
    // translation context.
    return {DatabaseFileCommands::tr("Baza danych (*.sqlite *.db)"), DatabaseFileCommands::tr("Wszystkie pliki (*)")};
}

} // namespace

DatabaseFileCommands::DatabaseFileCommands(TfMain *main, RestrictionCommands &restrictions)
    : QObject(main), m_main(main), m_restrictions(restrictions)
{}

void DatabaseFileCommands::build()
{
    auto *group = new QGroupBox(tr("Baza danych"));
    auto *layout = new QVBoxLayout(group);
    // Creates a button, connects it and registers it under the DatabaseFile restriction in one go,
    // so that a new command cannot miss the registration. The result is returned only for setting
    // a tool tip.
    const auto button = [&](const QString &text, const char *name, void (DatabaseFileCommands::*slot)()) {
        auto *b = new QPushButton(text, group);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, slot);
        m_restrictions.addControl(Restriction::DatabaseFile, b);
        return b;
    };
    button(tr("Wczytaj bazę danych"), "btnOtworzBaze", &DatabaseFileCommands::WybierzBazeExecute)
        ->setToolTip(tr("Otwórz bazę z pliku"));
    button(tr("Wykonaj kopię zapasową"), "btnKopiaZapasowa", &DatabaseFileCommands::KopiaZapasowaExecute);
    button(tr("Kompaktuj bazę danych"), "btnKompaktuj", &DatabaseFileCommands::KompaktujExecute);
    m_main->addOptionsGroup(group);

    QToolBar *bar = m_main->databasePage()->toolBar();
    const auto tool = [&](const QString &text, const QString &hint, const char *name,
                          void (DatabaseFileCommands::*slot)()) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // Without a hint the action keeps the tool tip that Qt derives from its text.
        if (!hint.isEmpty())
            a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
        m_restrictions.addControl(Restriction::DatabaseFile, a);
    };
    tool(tr("Wczytaj bazę"), QString(), "tbWczytajBaze", &DatabaseFileCommands::WybierzBazeExecute);
    tool(tr("Kopia zapasowa"), tr("Wykonaj kopię zapasową bazy danych"), "tbKopiaZapasowa",
         &DatabaseFileCommands::KopiaZapasowaExecute);
    tool(tr("Kompaktuj bazę"), QString(), "tbKompaktuj", &DatabaseFileCommands::KompaktujExecute);
}

// The new location is written to the settings only after it has opened, so a failed choice does
// not replace the saved one.
void DatabaseFileCommands::WybierzBazeExecute()
{
    if (m_restrictions.refused(Restriction::DatabaseFile))
        return;
    Database &db = m_main->database();
    // The previous location keeps a typed password, which lives only in memory.
    const QString previous = db.path();
    AppContext &ctx = AppContext::instance();
    DatabaseLocationDialog dialog(previous, ctx.folders.databaseFolder(*ctx.config), databaseFilters(), m_main);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted || dialog.location().isEmpty())
        return;
    const QString chosen = dialog.location();
    HeldMessages opening;
    // Both the result and isOpen() must agree before the change counts as done.
    if (db.OpenBase(chosen, &opening) && db.isOpen()) {
        opening.replay(*m_main->databaseMessages());
        try {
            // The settings get the display form, not the raw location, which can hold a password
            // typed in the dialog. A failed write is reported, but the new database stays open for
            // this session.
            AppContext::instance().config->write(Keys::BaseFile, Database::displayLocation(chosen));
        } catch (const std::exception &e) {
            ModalDialogs::critical(m_main, tr("Błąd"), QString::fromUtf8(e.what()));
        }
        m_main->deviceTree()->LoadTree();
        return;
    }
    // The previous file is opened again, and the whole failure (with what opening said about
    // either file) is told in one box.
    db.OpenBase(previous, &opening);
    const QStringList lines = QStringList{tr("Błąd zmiany pliku bazy danych")} + opening.texts();
    ModalDialogs::critical(m_main, tr("Błąd"), lines.join(QLatin1Char('\n')));
    // The tree is reloaded here too, because the previous database has been opened anew.
    m_main->deviceTree()->LoadTree();
}

// The checks run in a fixed order: first whether the target is refused at all, then whether an
// existing file may be overwritten, and only then the copy. The chosen folder is remembered on
// each of these paths, even when no backup is made.
void DatabaseFileCommands::KopiaZapasowaExecute()
{
    if (m_restrictions.refused(Restriction::DatabaseFile))
        return;
    AppContext &ctx = AppContext::instance();
    const QString path = m_main->database().path();
    QFileDialog dialog(m_main, tr("Wpisz nazwę pliku kopii zapasowej"),
                       ctx.config->readString(Keys::copyfolder, ctx.folders.dataFolder));
    dialog.setObjectName(QStringLiteral("SaveDialogBackup"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A server's backup is pg_dump's archive (pg_restore reads it), not a database file.
    if (Database::isServer(path)) {
        dialog.setDefaultSuffix(QStringLiteral("dump"));
        dialog.setNameFilters({tr("Archiwum pg_dump bazy na serwerze (*.dump)")});
    } else {
        dialog.setDefaultSuffix(QStringLiteral("sqlite"));
        dialog.setNameFilters(databaseFilters());
    }
    // The dialog's own overwrite question is off, as the code below asks it after the refusal
    // check; otherwise the user could confirm overwriting a file that is then refused.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString target = dialog.selectedFiles().first();
    const auto storeFolder = [&] {
        SettingsBinding::guardedWrite(m_main,
                                      [&] { ctx.config->write(Keys::copyfolder, QFileInfo(target).absolutePath()); });
    };
    const QString refusal = app::OutputFile::refusal(target, path);
    if (!refusal.isEmpty()) {
        // The second call leaves the database path out. If the target is then acceptable, its only
        // trouble was being the current database, which gets its own message; otherwise the reason
        // given is shown as it is.
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"),
                              app::OutputFile::refusal(target, QString()).isEmpty()
                                  ? tr("Został wybrany aktualny plik bazy danych. Wpisz inną nazwę.")
                                  : refusal);
        storeFolder();
        return;
    }
    if (QFileInfo::exists(target)
        && !YesNoQuestion::ask(m_main, tr("Potwierdź nadpisanie pliku"),
                               tr("Wybrany plik istnieje") + QLatin1Char('\n') + tr("Czy chcesz go nadpisać?"))) {
        storeFolder();
        return;
    }
    QString error;
    // The lambda writes to error by reference and the text is read right below, so this relies on
    // runOnWorker returning only when the work is done.
    runOnWorker([&] {
        try {
            // The backup reads through a connection opened for it inside the work, not through the
            // main window's. Exceptions are turned into text here and end up in the same message
            // as an error that backup returns.
            auto source = Database::openConnection(path, true);
            error = db::DatabaseFileOps::backup(*source, path, target);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    });
    storeFolder();
    if (!error.isEmpty())
        ModalDialogs::critical(m_main, tr("Błąd"), tr("Błąd kopii zapasowej") + QStringLiteral(": ") + error);
}

// Works on the current database's path without asking for confirmation; a message appears only
// when compact returns an error text.
void DatabaseFileCommands::KompaktujExecute()
{
    if (m_restrictions.refused(Restriction::DatabaseFile))
        return;
    const QString path = m_main->database().path();
    QString error;
    runOnWorker([&] { error = db::DatabaseFileOps::compact(path); });
    if (!error.isEmpty())
        ModalDialogs::critical(m_main, tr("Błąd"), tr("Błąd sqlite") + QStringLiteral(": ") + error);
}
