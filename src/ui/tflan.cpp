/*
 * Lists a logger's files over the network, copies them to the archive folder, optionally imports
 * them into the database, deletes them from the logger and adds the logger to the download
 * schedule. The button handlers start an operation on m_engine, and the answers come back through
 * the signals wired in connectEngine. A copy hands the engine to m_job; while that pointer is set,
 * engine messages and listings are left to the job, and onJobFinished gives control back to the
 * window. Files are passed around as entry numbers, which are indexes into the engine's current
 * listing.
 */
#include "ui/tflan.h"

#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/settingskeys.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/connectionconfigs.h"
#include "core/lan/lansettings.h"
#include "core/lan/scheduletable.h"
#include "core/lan/tcpnamesrequest.h"
#include "ui/fileopener.h"
#include "ui/lancopyimport.h"
#include "ui/lancopypanel.h"
#include "ui/lanfilemodel.h"
#include "ui/lanfileview.h"
#include "ui/lanprompts.h"
#include "ui/modaldialogs.h"
#include "ui/schedulewarning.h"
#include "ui/settingsbinding.h"
#include "ui/tfnewpoint.h"
#include "ui/windowposition.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

TfLAN::TfLAN(const app::JobContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompt(std::make_unique<DialogPasswordPrompt>(this))
{
    setObjectName(QStringLiteral("fLAN"));
    setWindowTitle(tr("Pobierz przez LAN"));
    TinifilePlus &ini = *m_context.config;
    // Udp is assumed until a listing with a header arrives; showListing then records the transport
    // that goes with its mode.
    AppContext::instance().deviceTransport = DeviceTransport::Udp;
    const lan::LanSettings settings = lan::LanSettings::fromConfig(&ini, m_context.folders);
    m_engine.setLocalPort(settings.localPort);
    // The engine gets a bare pointer; m_prompt keeps the ownership.
    m_engine.setPasswordPrompt(m_prompt.get());
    // The widgets have to exist before the lines below fill them in, and before connectEngine
    // wires up handlers that use them.
    buildUi();

    // The questions and messages go through these replaceable functions instead of straight to the
    // dialogs, so a caller can answer them in another way. They are set before the engine is
    // connected, because its notices end up in inform.
    inform = [this](const QString &text) { ModalDialogs::warning(this, QStringLiteral("Kelvara"), text); };
    confirm = [this](const QString &text) {
        return ModalDialogs::question(this, tr("Ostrzeżenie"), text, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::No)
               == QMessageBox::Yes;
    };
    confirmSchedule = [this](bool &dontAskAgain) { return ScheduleWarning::askDialog(this, dontAskAgain); };
    chooseFolder = [this](const QString &current) {
        return ModalDialogs::existingDirectory(this, tr("Wybierz folder archiwum"), current);
    };
    m_box->inform = inform;

    // The archive folder: the stored one (by default the program's archive folder), made when it
    // is missing, as the command line makes it; only where it cannot be made, "Varnek/LOG" in the
    // documents folder from now on.
    QString folder = settings.storageFolder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    // An empty setting skips mkpath above and fails this test too, so it takes the same fallback
    // as a folder that could not be made.
    if (!QFileInfo(folder).isDir()) {
        folder =
            FolderResolver::documentsDataFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QDir().mkpath(folder);
        SettingsBinding::guardedWrite(this, [&] { ini.write(Keys::csvfolder, folder); });
    }
    m_folder->setText(QDir::toNativeSeparators(folder));
    // The toggled handlers are already connected, so ticking a box here writes the same value
    // back. Without a database the box stays unticked, which emits nothing, and the stored import
    // choice survives for a later run that has one.
    m_import->setChecked(m_context.db && ini.read(Keys::Import));
    m_import->setEnabled(m_context.db != nullptr);
    m_ack->setChecked(ini.read(Keys::ACK));

    connectEngine();
    RestorePosition(ini, this, 800, 600);
}

TfLAN::~TfLAN()
{
    // The job works on m_engine, so it is cancelled and destroyed before the engine is closed. If
    // cancelling already led to onJobFinished, m_job is null by then and the reset does nothing.
    if (m_job && m_job->isRunning())
        m_job->cancel();
    m_job.reset();
    m_engine.close();
}

void TfLAN::connectEngine()
{
    // What the engine says is shown at once, except during a copy: the job gathers those and
    // the window shows them together at the end.
    connect(&m_engine, &lan::ProtocolEngine::notice, this, [this](const lan::EngineNotice &what) {
        if (!m_job)
            showMessage(what.text());
    });
    // Override cursors form a stack, so the loop pops until none is left, however many steps
    // pushed one. During a copy the list button stays disabled here, since onJobFinished enables
    // it.
    connect(&m_engine, &lan::ProtocolEngine::stateChanged, this, [this](lan::ProtocolEngine::State s) {
        if (s == lan::ProtocolEngine::State::Idle) {
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
            if (!m_job)
                setIdleButtons();
        }
    });
    connect(&m_engine, &lan::ProtocolEngine::listReady, this, [this](const lan::FileListing &l) {
        if (!m_job)
            showListing(l);
    });
    // A logger without files leaves nothing to act on: the old rows go, and the copy and delete
    // buttons are disabled so that they cannot be used on a list that is no longer shown.
    connect(&m_engine, &lan::ProtocolEngine::listRefused, this, [this](lan::ProtocolEngine::Refusal why) {
        if (!m_job && why == lan::ProtocolEngine::Refusal::NoFiles) {
            m_files->setFiles({});
            emptyGrid();
            m_copy->setEnabled(false);
            m_delete->setEnabled(false);
        }
    });
    // The engine stays in its delete state until the next operation: the answer itself ends the
    // delete. A bulk delete ends there; a per-file one when the list it asks for again arrives.
    connect(&m_engine, &lan::ProtocolEngine::deleteAnswered, this, [this] {
        // While a job runs, the cursor and buttons are its concern and are put back in
        // onJobFinished.
        if (m_job)
            return;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (m_engine.listing().mode == lan::ListMode::Bulk)
            setIdleButtons();
    });
    connect(&m_engine, &lan::ProtocolEngine::operationFailed, this, [this] { setIdleButtons(); });
    connect(&m_engine, &lan::ProtocolEngine::noReply, this, [this] {
        setIdleButtons();
        if (m_job)
            m_panel->reset();
    });
    connect(&m_engine, &lan::ProtocolEngine::dataReceived, this, [this](int bytes) {
        if (m_job)
            m_panel->dataArrived(bytes);
    });
    connect(&m_engine, &lan::ProtocolEngine::fileEnded, this, [this](qint64 bytes) {
        if (m_job)
            m_panel->fileEnded(bytes, m_engine.listing().mode == lan::ListMode::PerFile);
    });
}

void TfLAN::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    m_box = new ConnectionBox(m_context.folders.dataFolder, *m_context.config, this);
    layout->addWidget(m_box);
    // An edited target may mean another logger, so the password state kept by the engine is reset
    // along with it.
    connect(m_box, &ConnectionBox::targetEdited, this, [this] { m_engine.resetPassword(); });

    auto *top = new QHBoxLayout;
    m_list = new QPushButton(tr("&Połącz"), this);
    m_list->setObjectName(QStringLiteral("BtnList"));
    top->addWidget(m_list);
    top->addStretch(1);
    layout->addLayout(top);

    auto *folderRow = new QHBoxLayout;
    auto *folderLabel = new QLabel(tr("&Folder przechowywania plików archiwum"), this);
    folderRow->addWidget(folderLabel);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("EdtFolder"));
    m_folder->setReadOnly(true);
    folderLabel->setBuddy(m_folder);
    folderRow->addWidget(m_folder, 1);
    auto *pick = new QToolButton(this);
    pick->setObjectName(QStringLiteral("BtnWybierzFolder"));
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(tr("Wybierz folder"));
    // The visible text is just three dots, which tells a screen reader nothing, so the tooltip
    // doubles as the accessible name.
    pick->setAccessibleName(pick->toolTip());
    pick->setFocusPolicy(Qt::StrongFocus);
    folderRow->addWidget(pick);
    auto *open = new QPushButton(tr("&Otwórz"), this);
    open->setObjectName(QStringLiteral("btnOpenFolder"));
    folderRow->addWidget(open);
    layout->addLayout(folderRow);

    m_import = new QCheckBox(tr("Po kopiowaniu plików &importuj pomiary do bazy"), this);
    m_import->setObjectName(QStringLiteral("ChBxImport1"));
    m_ack =
        new QCheckBox(tr("&Transmisja z potwierdzeniem (wolniejsza, zalecana przy problemach z komunikacją)"), this);
    m_ack->setObjectName(QStringLiteral("ChBxACK"));
    // Hidden until showListing gets a per-file listing, the mode the option is offered for. Its
    // stored value is still loaded and passed to the engine while it is hidden.
    m_ack->hide();
    layout->addWidget(m_import);
    layout->addWidget(m_ack);

    m_files = new LanFileModel(Formats::decimalMark(), this);
    m_grid = new LanFileView(m_files, this);
    m_grid->setAccessibleName(tr("Pliki w urządzeniu"));
    layout->addWidget(m_grid, 1);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblFileSize"));
    // A label does not fill its own background by default; without this the Window colour set
    // below would not show.
    m_count->setAutoFillBackground(true);
    QPalette pal = m_count->palette();
    pal.setColor(QPalette::Window, QColor(51, 51, 51));
    m_count->setPalette(pal);
    layout->addWidget(m_count);

    auto *buttons = new QHBoxLayout;
    m_copy = new QPushButton(tr("&Wczytaj dane z plików"), this);
    m_copy->setObjectName(QStringLiteral("BtnCopy"));
    m_copy->setEnabled(false);
    m_delete = new QPushButton(tr("&Usuń pliki z urządzenia"), this);
    m_delete->setObjectName(QStringLiteral("BtnDelete"));
    m_delete->setEnabled(false);
    m_time = new QPushButton(tr("&Dodaj do pobierania cyklicznego"), this);
    m_time->setObjectName(QStringLiteral("BtnTime"));
    m_time->setEnabled(false);
    m_time->setToolTip(tr("Aby aktywować dodawanie wczytaj dane z plików"));
    // A disabled button shows no hint: a label over it carries the hint meanwhile.
    m_timeHint = new QLabel(m_time);
    m_timeHint->setToolTip(m_time->toolTip());
    // The hint label is a child of the button and sits in no layout, so it has to be sized by
    // hand. onJobFinished hides it when the button is enabled.
    m_timeHint->resize(m_time->sizeHint());
    auto *close = new QPushButton(tr("Za&mknij"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    buttons->addWidget(m_copy);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_time);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    m_panel = new LanCopyPanel(this);
    connect(m_panel, &LanCopyPanel::stopClicked, this, &TfLAN::BtnStopClick);
    // The panel counts files by their place in the copy, while the model wants entry numbers;
    // m_copyEntries translates. With entries 2 and 5 being copied, index 1 gives entry 5, and an
    // index past the end gives -1.
    connect(m_panel, &LanCopyPanel::copiedShown, this,
            [this](int index, qint64 bytes) { m_files->setCopied(m_copyEntries.value(index, -1), bytes); });

    connect(m_list, &QPushButton::clicked, this, &TfLAN::BtnListClick);
    connect(m_copy, &QPushButton::clicked, this, &TfLAN::BtnCopyClick);
    connect(m_delete, &QPushButton::clicked, this, &TfLAN::BtnDeleteClick);
    connect(m_time, &QPushButton::clicked, this, &TfLAN::BtnTimeClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_import, &QCheckBox::toggled, this, [this](bool on) {
        SettingsBinding::guardedWrite(this, [&] { m_context.config->write(Keys::Import, on); });
    });
    connect(m_ack, &QCheckBox::toggled, this,
            [this](bool on) { SettingsBinding::guardedWrite(this, [&] { m_context.config->write(Keys::ACK, on); }); });
    connect(pick, &QToolButton::clicked, this, [this] {
        const QString folder = chooseFolder(m_folder->text());
        // An empty answer means the choice was cancelled, and the old folder stays. The field
        // shows native separators, while the configuration gets the path as it was chosen.
        if (folder.isEmpty())
            return;
        m_folder->setText(QDir::toNativeSeparators(folder));
        SettingsBinding::guardedWrite(this, [&] { m_context.config->write(Keys::csvfolder, folder); });
    });
    connect(open, &QPushButton::clicked, this, [this] { FileOpener::open(this, m_folder->text()); });
}

void TfLAN::showMessage(const QString &text)
{
    inform(text);
}

void TfLAN::emptyGrid()
{
    m_files->clearCells();
    m_grid->resetHeader();
}

// The copy and delete buttons are left alone on purpose: they depend on there being a listing, so
// showListing and onJobFinished decide about them.
void TfLAN::setIdleButtons()
{
    m_list->setEnabled(true);
}

// A wrong port is reported before the grid is touched, so the old list stays on screen; other
// target errors are reported after it has been emptied.
void TfLAN::BtnListClick()
{
    const lan::ParsedTarget target = m_box->target();
    if (target.error == lan::TargetError::BadPort) {
        showMessage(lan::EngineNotice::of(target.error).text());
        m_list->setEnabled(true);
        return;
    }
    emptyGrid();
    if (!target.ok()) {
        showMessage(lan::EngineNotice::of(target.error).text());
        return;
    }
    const QString address = m_box->address()->currentText();
    m_engine.setAcknowledged(m_ack->isChecked());
    if (!m_engine.listRequest(target.target, true))
        return;
    // The button and cursor change after the engine has accepted the request, because a request
    // that did not start brings no answer to undo them. The address and port are likewise
    // remembered and stored just for a request that was started.
    m_list->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_box->rememberTyped();
    SettingsBinding::guardedWrite(this, [&] {
        m_context.config->write(Keys::LanIP, address);
        m_context.config->write(Keys::LanUDP, m_box->port()->currentText());
    });
}

void TfLAN::showListing(const lan::FileListing &l)
{
    m_grid->resetHeader();
    m_files->setFiles(l.files);
    // A listing without a header says nothing reliable about the transport, so the earlier value
    // is kept. BtnTimeClick later passes this value to the schedule.
    if (l.headerFound)
        AppContext::instance().deviceTransport =
            l.mode == lan::ListMode::PerFile ? DeviceTransport::Tcp : DeviceTransport::Udp;
    if (l.count > 0) {
        m_copy->setEnabled(true);
        m_delete->setEnabled(!deletionRestricted());
        m_count->setEnabled(true);
        // A list that arrives while another window is in front (the logger's password prompt
        // that this very list asked) is news when the window comes back, not a stale count.
        m_keepCountOnActivation = !isActiveWindow();
        m_count->setText(tr("Ilość plików") + QStringLiteral(": ") + QString::number(l.count) + QStringLiteral("   ")
                         + tr("Całkowity rozmiar plików") + QStringLiteral(": ")
                         + TextUtils::sizeText(int32_t(l.total), Formats::decimalMark()));
    }
    m_list->setEnabled(true);
    const bool perFile = l.mode == lan::ListMode::PerFile;
    m_grid->setPerFile(perFile);
    // Once shown, the acknowledgement box stays visible, even if a later listing is a bulk one.
    m_ack->setVisible(perFile || m_ack->isVisible());
}

void TfLAN::BtnCopyClick()
{
    QList<int> entries;
    if (m_engine.listing().mode == lan::ListMode::PerFile) {
        entries = m_files->tickedEntries();
        if (entries.isEmpty()) {
            showMessage(tr("Nie został wybrany żaden plik do importu"));
            return;
        }
    } else {
        // A bulk logger sends its files in its list's order.
        entries = m_files->entriesInRowOrder();
        // The rows may stand in another order than the listing. Rows showing entries 2, 0, 1 are
        // put back to 0, 1, 2, so that the panel's file index matches the order of arrival.
        std::sort(entries.begin(), entries.end());
    }
    // The field is read-only and the folder was checked when the window opened, but it may have
    // been removed since, so it is checked again just before the copy.
    if (!QFileInfo(m_folder->text()).isDir()) {
        showMessage(tr("Niepoprawny folder przechowywania plików archiwum"));
        return;
    }
    startCopy(entries);
}

void TfLAN::startCopy(const QList<int> &entries)
{
    const lan::FileListing &l = m_engine.listing();
    // The entries are kept for the length of the copy: the panel's progress and importOne both
    // find their rows through them, whatever the user ticks meanwhile.
    m_copyEntries = entries;
    m_importOn = m_import->isChecked() && m_context.db;
    QList<lan::tDeviceFile> files;
    QStringList names;
    for (int e : entries) {
        files << l.files.at(e);
        names << l.files.at(e).name;
    }
    m_list->setEnabled(false);
    m_copy->setEnabled(false);
    m_delete->setEnabled(false);
    // The panel is started before m_job exists, because the engine handlers begin passing it data
    // as soon as m_job is set.
    m_panel->start(files, m_importOn);
    m_copyImport = m_importOn ? std::make_unique<LanCopyImport>(
                       this, m_context, [this](TfNewPoint *dialog, bool tcp) { requestNames(dialog, tcp); })
                              : nullptr;

    lan::DownloadRequest request;
    request.address = m_box->address()->currentText();
    request.portText = m_box->port()->currentText();
    request.archiveFolder = QDir::fromNativeSeparators(m_folder->text());
    request.allFiles = l.mode == lan::ListMode::Bulk;
    request.files = names;
    request.acknowledged = m_ack->isChecked();
    // The callback is set under the same flag that created m_copyImport, so importOne can rely on
    // that pointer not being null.
    if (m_importOn)
        request.import = [this](const QString &path) { return importOne(path); };
    if (l.mode == lan::ListMode::PerFile) {
        // Each imported file's full bar stays a moment before the next one, and the last one
        // before the panel goes.
        request.pauseAfterEachImportMs = 20;
        request.pauseAfterImportsMs = 50;
    }
    // From here until onJobFinished a non-null m_job tells the engine handlers that a copy is on.
    // The job's signals are connected before start, so that one emitted during start is not lost.
    m_job = std::make_unique<lan::DownloadJob>(m_engine, m_context);
    connect(m_job.get(), &lan::DownloadJob::finished, this, &TfLAN::onJobFinished);
    connect(m_job.get(), &lan::DownloadJob::phaseChanged, this, [this](lan::DownloadJob::Phase p) {
        // Once checking or importing begins, the copy can no longer be stopped from the panel. The
        // phases may alternate from file to file, so the cursor is pushed just when none is set.
        if (p == lan::DownloadJob::Phase::Checking || p == lan::DownloadJob::Phase::Importing) {
            m_panel->setStopEnabled(false);
            if (!QApplication::overrideCursor())
                QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    });
    connect(m_job.get(), &lan::DownloadJob::priorityChangeFailed, this,
            [this] { showMessage(tr("Błąd zmiany priorytetu")); });
    m_job->start(request);
}

// Called by the job with the path of a copied file. The row is found by file name among the
// entries being copied; if two share a name, the first one is taken. With no match entry stays -1,
// and the panel is given a size of 0.
lan::ImportStepResult TfLAN::importOne(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    int entry = -1;
    for (int e : std::as_const(m_copyEntries))
        if (entry < 0 && m_engine.listing().files.at(e).name == name)
            entry = e;
    m_panel->importStarted(name);
    const lan::ImportStepResult r = m_copyImport->run(path);
    // lastFile describes the file that run has just handled, so it is read after the call. The row
    // shows checksum and format errors as one sum: 2 and 3 appear as 5.
    const logfile::FileResult &f = m_copyImport->lastFile();
    m_files->setImported(entry, int(f.records), f.checksumErrors + f.formatErrors);
    m_panel->importEnded(entry >= 0 ? m_engine.listing().files.at(entry).size : 0);
    return r;
}

void TfLAN::onJobFinished(const lan::DownloadJob::Result &result)
{
    using O = lan::DownloadJob::Outcome;
    // This runs inside a signal of the job itself, so deleting it directly would destroy the
    // sender during its own emission. release also clears m_job at once, and the engine handlers
    // act for the window again.
    m_job.release()->deleteLater();
    m_copyImport.reset();
    // The cursor, panel and buttons are restored before a message is shown, since a message box
    // may hold up the rest of this method.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (result.outcome == O::NoReply)
        m_panel->reset();
    else
        m_panel->finish();
    m_list->setEnabled(true);
    // At least one file written shows that the connection works, so the logger may now be added to
    // the schedule. A later copy that writes nothing does not take this back.
    if (result.written > 0) {
        m_time->setEnabled(true);
        m_timeHint->hide();
    }
    if (!m_engine.listing().files.isEmpty()) {
        m_copy->setEnabled(true);
        m_delete->setEnabled(!deletionRestricted());
    }
    QStringList shown = result.messages;
    // A stop needs no explanation, as the user asked for it; other failures add their text after
    // the gathered messages. Two messages and a missing reply thus make one box of three lines.
    if (!result.ok() && result.outcome != O::Stopped)
        shown << lan::DownloadJob::outcomeText(result.outcome);
    if (!shown.isEmpty())
        showMessage(shown.join(QLatin1Char('\n')));
    Q_EMIT copyEnded(result.outcome);
}

void TfLAN::BtnDeleteClick()
{
    const lan::FileListing &l = m_engine.listing();
    const bool perFile = l.mode == lan::ListMode::PerFile;
    // A bulk logger deletes every file it listed with one command; a per-file logger the ticked
    // ones by name ("DeleteF" without a name would be the bulk command).
    QList<lan::tDeviceFile> chosen;
    // chosen holds copies of the entries, so the names sent to the logger are the ones that were
    // checked, even if the engine's listing changes while the question below is open.
    for (int e : perFile ? m_files->tickedEntries() : m_files->entriesInRowOrder())
        if (!perFile || !l.files.at(e).name.isEmpty())
            chosen << l.files.at(e);
    // Just the per-file mode needs a selection; the bulk command names no files and goes ahead
    // without one.
    if (perFile && chosen.isEmpty()) {
        showMessage(tr("Nie został wybrany żaden plik do usunięcia"));
        return;
    }
    // Whether a file is safe in the archive is the download job's to say, from the disk as it
    // is now; deleting one that is not loses its measurements for good.
    const lan::DownloadJob::DeletionCheck check =
        lan::DownloadJob::safeToDelete(QDir::fromNativeSeparators(m_folder->text()), chosen);
    if (!check.unsafe.isEmpty()
        && !confirm(tr("Plików nieskopiowanych do folderu archiwum: %1. Zostaną utracone. Usunąć je z urządzenia?")
                        .arg(check.unsafe.size())))
        return;
    QStringList names;
    for (const lan::tDeviceFile &f : chosen)
        names << f.name;
    // When the logger answers, the deleteAnswered handler takes this cursor away; if the command
    // did not start, no answer will come and it is popped below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_copy->setEnabled(false);
    m_delete->setEnabled(false);
    m_list->setEnabled(false);
    const bool started = perFile ? m_engine.deleteFiles(names) : m_engine.bulkDelete();
    if (!started) {
        QApplication::restoreOverrideCursor();
        m_list->setEnabled(true);
        return;
    }
    // A per-file grid keeps its rows until the new listing replaces them.
    if (!perFile)
        emptyGrid();
}

// A chain of steps in which a refusal ends the whole action: the warning, a name for the
// connection, and the stored task. The schedule is opened only after the task has been written,
// and only if openSchedule is set.
void TfLAN::BtnTimeClick()
{
    if (!ScheduleWarning::confirm(this, *m_context.config, confirmSchedule))
        return;
    // A task is named like a connection configuration, whose port the schedule uses: with none
    // chosen, the address and port used are stored under a name first.
    if (m_box->configs()->currentText().isEmpty() && !m_box->saveAs(m_box->address()->currentText()))
        return;
    if (!SettingsBinding::guardedWrite(this, [&] {
            // ctFor gets the transport recorded by showListing: Tcp after a per-file listing, Udp
            // after a bulk one.
            lan::ScheduleTable(m_context.folders.dataFolder)
                .addTask(m_box->configs()->currentText(), m_box->address()->currentText(),
                         lan::ScheduleTable::ctFor(AppContext::instance().deviceTransport));
        }))
        return;
    if (openSchedule)
        openSchedule();
}

// With a job running, the stop has to go through it, so that it can end the copy and report its
// outcome; otherwise the engine is stopped directly. After cancel the pointer is not used again,
// as onJobFinished may have cleared it.
void TfLAN::BtnStopClick()
{
    if (m_job)
        m_job->cancel();
    else
        m_engine.stop();
    m_panel->finish();
}

// Fetches channel names from the logger for a dialog opened during an import. The answer arrives
// later, when the dialog may be gone, so it is held through a QPointer and checked before use.
void TfLAN::requestNames(TfNewPoint *dialog, bool tcp)
{
    QPointer<TfNewPoint> target(dialog);
    if (!tcp) {
        // The handler has to disconnect itself after one answer, or a later reply would fill this
        // dialog again. Its connection handle is known only after connect returns, hence the
        // shared object that the lambda captures and the assignment fills.
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = connect(&m_engine, &lan::ProtocolEngine::namesReceived, this, [target, conn](const QString &text) {
            QObject::disconnect(*conn);
            if (target)
                target->fillUDPChannelNames(lan::textLines(text));
        });
        // A request that did not start brings no answer, so the handler is removed here; left in
        // place, it would catch the answer meant for a later request.
        if (!m_engine.namesRequest())
            QObject::disconnect(*conn);
        return;
    }
    // Assigning a new request destroys the previous one together with its connections, so a late
    // answer to that one cannot reach a dialog.
    m_tcp = std::make_unique<lan::TcpNamesRequest>();
    m_tcp->setTimings(m_engine.timings());
    connect(m_tcp.get(), &lan::TcpNamesRequest::namesReceived, this, [target](const QString &text) {
        if (target)
            target->fillUDPChannelNames(lan::textLines(text));
    });
    connect(m_tcp.get(), &lan::TcpNamesRequest::connectFailed, this, &TfLAN::showMessage);
    m_tcp->start(m_engine.targetAddress().toString(), m_engine.targetPort());
}

void TfLAN::savePositionOnce()
{
    if (m_positionSaved)
        return;
    // The flag is set before writing, so a write that fails is not tried again on the same way
    // out.
    m_positionSaved = true;
    SettingsBinding::guardedWrite(this, [&] {
        m_box->writeSelection();
        SavePosition(*m_context.config, this);
    });
}

// Closing ends the copy first and the engine after it. QDialog::closeEvent calls reject on a
// visible dialog, which saves the position as well; the flag in savePositionOnce makes that second
// call do nothing.
void TfLAN::closeEvent(QCloseEvent *event)
{
    if (m_job && m_job->isRunning())
        m_job->cancel();
    savePositionOnce();
    m_engine.close();
    QDialog::closeEvent(event);
}

void TfLAN::changeEvent(QEvent *event)
{
    // Each time the window comes to the front (a message box over it closing included) the
    // count of the last list is cleared, unless that list came while the window was behind.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The flag spares the count for one activation. A list that arrives behind the password
        // prompt sets it; when the prompt closes the count stays and the flag is cleared, and the
        // next activation empties the label.
        if (!m_keepCountOnActivation)
            m_count->clear();
        m_keepCountOnActivation = false;
    }
    QDialog::changeEvent(event);
}

// Escape reaches this method without passing through closeEvent, so the position is saved here
// too.
void TfLAN::reject()
{
    savePositionOnce();
    QDialog::reject();
}
