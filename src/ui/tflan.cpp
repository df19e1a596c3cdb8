#include "ui/tflan.h"

#include "core/app/appcontext.h"
#include "core/app/msg.h"
#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/app/settingskeys.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/connectionconfigs.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/scheduletable.h"
#include "core/lan/tcpnamesrequest.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/importjob.h"
#include "ui/fileopener.h"
#include "ui/importcommands.h"
#include "ui/tfnewpoint.h"
#include "ui/windowposition.h"
#include "platform/processpriority.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum Column { ColTick, ColName, ColSize, ColCopy, ColImport, ColErrors };
constexpr int EntryRole = Qt::UserRole + 1;

// A grid item whose ordering follows the column's rule: sizes by the size they name, the
// rest as text.
class GridItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem &other) const override
    {
        if (column() == ColSize || column() == ColCopy)
            return TfLAN::compareSizes(text(), other.text()) < 0;
        if (column() == ColImport || column() == ColErrors) {
            bool a = false, b = false;
            const double x = text().toDouble(&a), y = other.text().toDouble(&b);
            if (a && b)
                return x < y;
        }
        return text() < other.text();
    }
};

// The per-file logger's password, asked until it is right or the user gives up.
class DialogPasswordPrompt : public lan::PasswordPrompt
{
public:
    explicit DialogPasswordPrompt(QWidget *parent) : m_parent(parent) {}
    bool askLoggerPassword(lan::LoggerPasswordCheck &check) override
    {
        for (;;) {
            bool ok = false;
            const QString pin = QInputDialog::getText(m_parent, TfLAN::tr("Hasło"), TfLAN::tr("Podaj hasło urządzenia"),
                                                      QLineEdit::Password, QString(), &ok);
            if (!ok)
                return false;
            if (check.submit(pin))
                return true;
            QMessageBox::warning(m_parent, TfLAN::tr("Hasło"), Msg::tr("Błędne hasło"));
            check.waitPenalty();
        }
    }

private:
    QWidget *m_parent;
};

// The import's questions over the LAN window: the registration dialog asks this window's
// logger for its channel names.
class LanImportPrompts : public ImportPrompts
{
public:
    LanImportPrompts(TfLAN *window, const app::JobContext &context) : m_window(window), m_context(context) {}

    bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) override
    {
        return ImportDialogs::askRegistration(m_window, m_context.devicesXml(), deviceType, id, channelCount, reg,
                                              [this](TfNewPoint *dialog, bool tcp) { m_window->requestNames(dialog, tcp); });
    }
    bool askMismatchContinue(const QString &message) override
    {
        return ImportDialogs::askMismatchContinue(m_window, message);
    }
    void warn(const QString &text) override { QMessageBox::warning(m_window, QStringLiteral("Kelvara"), text); }
    void progress(int) override { QCoreApplication::processEvents(); }

private:
    TfLAN *m_window;
    app::JobContext m_context;
};

QString percentFormat()
{
    return QStringLiteral("%p%");
}

} // namespace

// ---------------------------------------------------------------------------------------------

ConnectionBox::ConnectionBox(const QString &dataFolder, TinifilePlus &config, QWidget *parent)
    : QWidget(parent), m_dataFolder(dataFolder), m_config(config),
      m_store(std::make_unique<lan::ConnectionConfigs>(dataFolder)), m_configs(new QComboBox(this)),
      m_address(new QComboBox(this)), m_port(new QComboBox(this)), m_save(new QPushButton(tr("Zapisz"), this))
{
    m_configs->setObjectName(QStringLiteral("CmbDevices"));
    m_configs->setToolTip(tr("Wybierz konfigurację połączenia z urządzeniem"));
    m_configs->setPlaceholderText(tr("Wybierz konfigurację"));
    m_address->setObjectName(QStringLiteral("CmBxIP"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->lineEdit()->setPlaceholderText(Msg::tr("Podaj IP urządzenia"));
    m_port->setObjectName(QStringLiteral("CmBxUDP"));
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->lineEdit()->setPlaceholderText(tr("Podaj Port UDP"));
    m_save->setObjectName(QStringLiteral("btnSaveHead"));
    m_save->setEnabled(false);
    auto *saveAs = new QPushButton(tr("Zapisz jako"), this);
    saveAs->setObjectName(QStringLiteral("btnSaveAsHead"));
    auto *remove = new QPushButton(tr("Usuń"), this);
    remove->setObjectName(QStringLiteral("BtnDeleteHead"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Konfiguracja"), this), 0, 0);
    grid->addWidget(m_configs, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(saveAs);
    buttons->addWidget(remove);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(new QLabel(tr("Adres IP / nazwa NETBIOS"), this), 1, 0);
    grid->addWidget(m_address, 1, 1);
    grid->addWidget(new QLabel(tr("Port"), this), 2, 0);
    grid->addWidget(m_port, 2, 1);

    // Histories, then the last list request's values, then the configuration last selected.
    const QString ipHistory = QDir(m_dataFolder).filePath(QStringLiteral("ip.txt"));
    const QString portHistory = QDir(m_dataFolder).filePath(QStringLiteral("udp.txt"));
    m_address->addItems(lan::readHistory(ipHistory));
    m_port->addItems(lan::readHistory(portHistory));
    m_address->setEditText(config.readString(Keys::LanIP, QString()));
    m_port->setEditText(config.readString(Keys::LanUDP, QString()));
    m_configs->addItems(m_store->names());
    const int selected = m_configs->findText(config.readString(Keys::cfgLan, QString()), Qt::MatchFixedString);
    m_configs->setCurrentIndex(selected);
    if (selected >= 0) {
        load(m_configs->currentText());
        m_save->setEnabled(true);
    }

    inform = [this](const QString &text) { QMessageBox::warning(this, QStringLiteral("Kelvara"), text); };
    askName = [this] { return namePrompt(); };

    connect(m_configs, &QComboBox::activated, this, [this] { load(m_configs->currentText()); });
    connect(m_save, &QPushButton::clicked, this, &ConnectionBox::save);
    connect(saveAs, &QPushButton::clicked, this, &ConnectionBox::saveAs);
    connect(remove, &QPushButton::clicked, this, &ConnectionBox::removeSelected);
    // A text picked from the list is never added to the history; typing over it makes it typed.
    connect(m_address, &QComboBox::activated, this, [this] { m_addressPicked = true; });
    connect(m_port, &QComboBox::activated, this, [this] { m_portPicked = true; });
    connect(m_address->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_addressPicked = false;
        emit targetEdited();
    });
    connect(m_port->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_portPicked = false;
        emit targetEdited();
    });
}

ConnectionBox::~ConnectionBox() = default;

void ConnectionBox::load(const QString &name)
{
    if (name.isEmpty())
        return;
    const lan::ConnectionConfig c = m_store->read(name);
    m_address->setEditText(c.ip);
    m_port->setEditText(c.port);
    emit targetEdited();
}

bool ConnectionBox::fieldsFilled()
{
    if (!m_address->currentText().isEmpty() && !m_port->currentText().isEmpty())
        return true;
    inform(tr("Adres oraz port nie mogą być puste."));
    return false;
}

void ConnectionBox::save()
{
    if (!fieldsFilled())
        return;
    try {
        m_store->write(m_configs->currentText(), {m_address->currentText(), m_port->currentText()});
    } catch (const IniWriteError &e) {
        inform(QString::fromUtf8(e.what()));
    }
}

QString ConnectionBox::namePrompt()
{
    QDialog dlg(this);
    dlg.setWindowTitle(tr("Nazwa konfiguracji"));
    auto *edit = new QLineEdit(&dlg);
    auto *form = new QFormLayout(&dlg);
    form->addRow(tr("Podaj nazwę"), edit);
    auto *buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
        if (edit->text().isEmpty())
            QMessageBox::warning(&dlg, QStringLiteral("Kelvara"), tr("Nazwa nie może pusta."));
        else
            dlg.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    return dlg.exec() == QDialog::Accepted ? edit->text() : QString();
}

void ConnectionBox::saveAs()
{
    if (!fieldsFilled())
        return;
    const QString name = askName();
    if (name.isEmpty())
        return;
    m_configs->addItem(name);
    m_configs->setCurrentIndex(m_configs->count() - 1);
    save();
    m_save->setEnabled(true);
}

void ConnectionBox::removeSelected()
{
    const QString name = m_configs->currentText();
    if (name.isEmpty())
        return;
    try {
        m_store->remove(name);
    } catch (const IniWriteError &e) {
        inform(QString::fromUtf8(e.what()));
        return;
    }
    m_configs->removeItem(m_configs->currentIndex());
    m_configs->setCurrentIndex(m_configs->count() > 0 ? 0 : -1);
    load(m_configs->currentText());
}

void ConnectionBox::rememberTyped()
{
    const auto remember = [this](QComboBox *box, bool picked, const QString &file) {
        const QString text = box->currentText();
        if (picked || text.isEmpty() || box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            return;
        box->addItem(text);
        box->setEditText(text);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The history is a convenience: a file that cannot be written is no reason to stop.
        lan::writeHistory(QDir(m_dataFolder).filePath(file), items);
    };
    remember(m_address, m_addressPicked, QStringLiteral("ip.txt"));
    remember(m_port, m_portPicked, QStringLiteral("udp.txt"));
}

void ConnectionBox::storeSelection()
{
    try {
        m_config.writeString(Keys::cfgLan, m_configs->currentText());
    } catch (const IniWriteError &) {
        // Only the next opening's preselection is lost.
    }
}

// ---------------------------------------------------------------------------------------------

TfLAN::TfLAN(const app::JobContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_prompt(std::make_unique<DialogPasswordPrompt>(this))
{
    setObjectName(QStringLiteral("TfLAN"));
    setWindowTitle(tr("Pobierz przez LAN"));
    TinifilePlus &ini = *m_context.config;
    AppContext::instance().deviceTransport = DeviceTransport::Udp;
    m_engine.setLocalPort(quint16(ini.readInteger(Keys::LanLocalPort, 80)));
    m_engine.setPasswordPrompt(m_prompt.get());
    buildUi();

    inform = [this](const QString &text) { QMessageBox::warning(this, QStringLiteral("Kelvara"), text); };
    confirm = [this](const QString &text) {
        return QMessageBox::question(this, tr("Ostrzeżenie"), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    confirmSchedule = [this](bool &dontAskAgain) {
        QMessageBox box(QMessageBox::Warning, tr("Ostrzeżenie"),
                        tr("Przy pobieraniu cyklicznym czyszczona jest pamięć urzadzenia. Kontynuować?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(tr("&Tak"));
        box.button(QMessageBox::No)->setText(tr("&Nie"));
        auto *tick = new QCheckBox(tr("Nie pytaj ponownie"), &box);
        box.setCheckBox(tick);
        const bool yes = box.exec() == QMessageBox::Yes;
        dontAskAgain = tick->isChecked();
        return yes;
    };
    chooseFolder = [this](const QString &current) {
        return QFileDialog::getExistingDirectory(this, tr("Wybierz folder archiwum"), current,
                                                 QFileDialog::ShowDirsOnly);
    };
    m_box->inform = inform;

    // The archive folder: the stored one, else "Varnek/LOG" in the documents folder from now on.
    QString folder = ini.readString(Keys::csvfolder, m_context.folders.archiveFolder);
    if (!QFileInfo(folder).isDir()) {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = QDir(docs).filePath(QStringLiteral("Varnek/LOG")) + QLatin1Char('/');
        QDir().mkpath(folder);
        try {
            ini.writeString(Keys::csvfolder, folder);
        } catch (const IniWriteError &) {
        }
    }
    m_folder->setText(QDir::toNativeSeparators(folder));
    m_import->setChecked(m_context.db && ini.readBool(Keys::Import, true));
    m_import->setEnabled(m_context.db != nullptr);
    m_ack->setChecked(ini.readBool(Keys::ACK, false));

    // What the engine says is shown at once, except during a copy: the job gathers those and
    // the window shows them together at the end.
    connect(&m_engine, &lan::ProtocolEngine::message, this, [this](const QString &text) {
        if (!m_job)
            showMessage(text);
    });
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
    connect(&m_engine, &lan::ProtocolEngine::listRefused, this, [this](lan::ProtocolEngine::Refusal why) {
        if (!m_job && why == lan::ProtocolEngine::Refusal::NoFiles) {
            m_grid->setRowCount(1);
            emptyGrid();
            m_copy->setEnabled(false);
            m_delete->setEnabled(false);
        }
    });
    connect(&m_engine, &lan::ProtocolEngine::operationFailed, this, [this] { setIdleButtons(); });
    connect(&m_engine, &lan::ProtocolEngine::noReply, this, [this] {
        setIdleButtons();
        if (m_job) {
            setOverall(0);
            setFileBar(0, 1);
            m_allLabel->clear();
            m_fileLabel->clear();
        }
    });
    connect(&m_engine, &lan::ProtocolEngine::dataReceived, this, &TfLAN::onData);
    // The transfer is over: the split and the import run at normal priority.
    connect(&m_engine, &lan::ProtocolEngine::copyFinished, this, &TfLAN::restorePriority);
    m_refresh.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, &TfLAN::refreshCopyDisplay);
    connect(&m_engine, &lan::ProtocolEngine::fileEnded, this, &TfLAN::onFileEnded);

    RestorePosition(ini, this, 800, 600);
}

TfLAN::~TfLAN()
{
    if (m_job && m_job->isRunning())
        m_job->cancel();
    m_job.reset();
    m_engine.close();
    restorePriority();
}

void TfLAN::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    m_box = new ConnectionBox(m_context.folders.dataFolder, *m_context.config, this);
    layout->addWidget(m_box);
    connect(m_box, &ConnectionBox::targetEdited, this, [this] { m_engine.resetPassword(); });

    auto *top = new QHBoxLayout;
    m_list = new QPushButton(tr("Połącz"), this);
    m_list->setObjectName(QStringLiteral("BtnList"));
    top->addWidget(m_list);
    top->addStretch(1);
    layout->addLayout(top);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Folder przechowywania plików archiwum"), this));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("EdtFolder"));
    m_folder->setReadOnly(true);
    folderRow->addWidget(m_folder, 1);
    auto *pick = new QToolButton(this);
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(tr("Wybierz folder"));
    folderRow->addWidget(pick);
    auto *open = new QPushButton(tr("Otwórz"), this);
    open->setObjectName(QStringLiteral("btnOpenFolder"));
    folderRow->addWidget(open);
    layout->addLayout(folderRow);

    m_import = new QCheckBox(tr("Po kopiowaniu plików importuj pomiary do bazy"), this);
    m_import->setObjectName(QStringLiteral("ChBxImport1"));
    m_ack = new QCheckBox(tr("Transmisja z potwierdzeniem (wolniejsza, zalecana przy problemach z komunikacją)"), this);
    m_ack->setObjectName(QStringLiteral("ChBxACK"));
    m_ack->hide();
    layout->addWidget(m_import);
    layout->addWidget(m_ack);

    m_grid = new QTableWidget(1, 6, this);
    m_grid->setObjectName(QStringLiteral("sGrdFile"));
    m_grid->setHorizontalHeaderLabels(
        {QString(), tr("Nazwa pliku"), tr("Rozmiar"), tr("Kopia"), tr("Import"), tr("Błędów")});
    const int widths[] = {20, 256, 64, 64, 64, 64};
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->setColumnHidden(ColTick, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->setSortingEnabled(false);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == ColTick)
            return tickAll(!m_headerTick->isChecked());
        const Qt::SortOrder order = m_grid->horizontalHeader()->sortIndicatorSection() == column &&
                                            m_grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        m_grid->horizontalHeader()->setSortIndicatorShown(true);
        m_grid->horizontalHeader()->setSortIndicator(column, order);
        m_grid->sortItems(column, order);
    });
    // The header row's tick: every data row follows it.
    m_headerTick = new QCheckBox(this);
    m_headerTick->setObjectName(QStringLiteral("ChBxAll"));
    m_headerTick->setToolTip(tr("Zaznacz wszystkie pliki"));
    m_headerTick->hide();
    connect(m_headerTick, &QCheckBox::toggled, this, &TfLAN::tickAll);
    layout->addWidget(m_headerTick);
    layout->addWidget(m_grid, 1);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblFileSize"));
    m_count->setAutoFillBackground(true);
    QPalette pal = m_count->palette();
    pal.setColor(QPalette::Window, QColor(51, 51, 51));
    m_count->setPalette(pal);
    layout->addWidget(m_count);

    auto *buttons = new QHBoxLayout;
    m_copy = new QPushButton(tr("Wczytaj dane z plików"), this);
    m_copy->setObjectName(QStringLiteral("BtnCopy"));
    m_copy->setEnabled(false);
    m_delete = new QPushButton(tr("Usuń pliki z urządzenia"), this);
    m_delete->setObjectName(QStringLiteral("BtnDelete"));
    m_delete->setEnabled(false);
    m_time = new QPushButton(tr("Dodaj do pobierania cyklicznego"), this);
    m_time->setObjectName(QStringLiteral("BtnTime"));
    m_time->setEnabled(false);
    m_time->setToolTip(tr("Aby aktywować dodawanie wczytaj dane z plików"));
    // A disabled button shows no hint: a label over it carries the hint meanwhile.
    m_timeHint = new QLabel(m_time);
    m_timeHint->setToolTip(m_time->toolTip());
    m_timeHint->resize(m_time->sizeHint());
    auto *close = new QPushButton(tr("Zamknij"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    buttons->addWidget(m_copy);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_time);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("PanelCopy"));
    m_panel->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(m_panel);
    m_allLabel = new QLabel(m_panel);
    m_allLabel->setObjectName(QStringLiteral("LblAll2"));
    m_all = new QProgressBar(m_panel);
    m_all->setObjectName(QStringLiteral("progAll"));
    m_fileLabel = new QLabel(m_panel);
    m_fileLabel->setObjectName(QStringLiteral("LblFile"));
    m_file = new QProgressBar(m_panel);
    m_file->setObjectName(QStringLiteral("progFile"));
    for (QProgressBar *bar : {m_all, m_file}) {
        bar->setFormat(percentFormat());
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    m_stop = new QPushButton(tr("Zatrzymaj"), m_panel);
    m_stop->setObjectName(QStringLiteral("BtnStop"));
    panelLayout->addWidget(m_allLabel);
    panelLayout->addWidget(m_all);
    panelLayout->addWidget(m_fileLabel);
    panelLayout->addWidget(m_file);
    panelLayout->addWidget(m_stop);
    m_panel->resize(420, 170);
    m_panel->hide();

    connect(m_list, &QPushButton::clicked, this, &TfLAN::BtnListClick);
    connect(m_copy, &QPushButton::clicked, this, &TfLAN::BtnCopyClick);
    connect(m_delete, &QPushButton::clicked, this, &TfLAN::BtnDeleteClick);
    connect(m_time, &QPushButton::clicked, this, &TfLAN::BtnTimeClick);
    connect(m_stop, &QPushButton::clicked, this, &TfLAN::BtnStopClick);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_import, &QCheckBox::toggled, this, [this](bool on) {
        try {
            m_context.config->writeBool(Keys::Import, on);
        } catch (const IniWriteError &) {
        }
    });
    connect(m_ack, &QCheckBox::toggled, this, [this](bool on) {
        try {
            m_context.config->writeBool(Keys::ACK, on);
        } catch (const IniWriteError &) {
        }
    });
    connect(pick, &QToolButton::clicked, this, [this] {
        const QString folder = chooseFolder(m_folder->text());
        if (folder.isEmpty())
            return;
        m_folder->setText(QDir::toNativeSeparators(folder));
        try {
            m_context.config->writeString(Keys::csvfolder, folder);
        } catch (const IniWriteError &) {
        }
    });
    connect(open, &QPushButton::clicked, this, [this] { FileOpener::open(this, m_folder->text()); });
}

void TfLAN::showMessage(const QString &text)
{
    inform(text);
}

int TfLAN::compareSizes(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const auto value = [](QString s, bool &ok) {
        const qsizetype mb = s.indexOf(QLatin1String(" MB"));
        if (mb >= 0)
            s.remove(mb, 3);
        const qsizetype kb = s.indexOf(QLatin1String(" kB"));
        if (kb >= 0)
            s.remove(kb, 3);
        // Sizes carry no thousands separator: either mark is the decimal one, whatever the
        // program's mark was when the text was made.
        s.replace(Formats::decimalMark(), QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = s.toDouble(&ok);
        return mb >= 0 ? v * 1024 : v;
    };
    bool okA = false, okB = false;
    const double x = value(a, okA), y = value(b, okB);
    if (!okA || !okB || x == y)
        return 0;
    return x < y ? -1 : 1;
}

void TfLAN::emptyGrid()
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            auto *item = new GridItem;
            if (c == ColTick)
                item->setCheckState(Qt::Unchecked);
            if (c == ColName)
                item->setData(EntryRole, -1);
            m_grid->setItem(r, c, item);
        }
    m_headerTick->setChecked(false);
}

void TfLAN::tickAll(bool on)
{
    m_headerTick->setChecked(on);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (QTableWidgetItem *item = m_grid->item(r, ColTick))
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfLAN::setCountLabel(int count, qint64 total)
{
    m_count->setText(Msg::tr("Ilość plików") + QStringLiteral(": ") + QString::number(count) + QStringLiteral("   ") +
                     Msg::tr("Całkowity rozmiar plików") + QStringLiteral(": ") + TextUtils::sizeText(int32_t(total)));
}

void TfLAN::setIdleButtons()
{
    m_list->setEnabled(true);
}

void TfLAN::BtnListClick()
{
    bool ok = false;
    m_box->port()->currentText().trimmed().toInt(&ok);
    if (!ok) {
        showMessage(Msg::tr("Błędny port UDP"));
        m_list->setEnabled(true);
        return;
    }
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    emptyGrid();
    const QString address = m_box->address()->currentText();
    if (address.isEmpty()) {
        showMessage(Msg::tr("Podaj IP urządzenia"));
        return;
    }
    m_engine.setAcknowledged(m_ack->isChecked());
    if (!m_engine.listRequest(address, m_box->port()->currentText(), true))
        return;
    m_list->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_box->rememberTyped();
    try {
        m_context.config->writeString(Keys::LanIP, address);
        m_context.config->writeString(Keys::LanUDP, m_box->port()->currentText());
    } catch (const IniWriteError &) {
    }
}

void TfLAN::showListing(const lan::FileListing &l)
{
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    m_grid->setRowCount(std::max<int>(1, int(l.files.size())));
    emptyGrid();
    for (int i = 0; i < l.files.size(); ++i) {
        m_grid->item(i, ColName)->setText(l.files.at(i).name);
        m_grid->item(i, ColName)->setData(EntryRole, i);
        m_grid->item(i, ColSize)->setText(TextUtils::sizeText(l.files.at(i).size));
    }
    if (l.headerFound)
        AppContext::instance().deviceTransport =
            l.mode == lan::ListMode::PerFile ? DeviceTransport::Tcp : DeviceTransport::Udp;
    if (l.count > 0) {
        m_copy->setEnabled(true);
        m_delete->setEnabled(!deletionRestricted());
        m_count->setEnabled(true);
        setCountLabel(l.count, l.total);
    }
    m_list->setEnabled(true);
    const bool perFile = l.mode == lan::ListMode::PerFile;
    m_grid->setColumnHidden(ColTick, !perFile);
    m_headerTick->setVisible(perFile);
    m_ack->setVisible(perFile || m_ack->isVisible());
    m_grid->setSelectionBehavior(perFile ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(perFile ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
}

QList<int> TfLAN::tickedRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, ColTick) && m_grid->item(r, ColTick)->checkState() == Qt::Checked &&
            m_grid->item(r, ColName)->data(EntryRole).toInt() >= 0)
            rows << r;
    return rows;
}

int TfLAN::rowOfEntry(int entry) const
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, ColName) && m_grid->item(r, ColName)->data(EntryRole).toInt() == entry)
            return r;
    return -1;
}

int TfLAN::rowOfName(const QString &name) const
{
    for (int r : m_copyRows)
        if (m_grid->item(r, ColName)->text() == name)
            return r;
    return -1;
}

void TfLAN::setOverall(qint64 value)
{
    m_overall = value;
    const qint64 max = m_all->property("bytes").toLongLong();
    m_all->setValue(max > 0 ? int(std::clamp<qint64>(value * 100 / max, 0, 100)) : 100);
}

void TfLAN::setFileBar(qint64 value, qint64 maximum)
{
    m_file->setProperty("bytes", maximum);
    m_file->setValue(maximum > 0 ? int(std::clamp<qint64>(value * 100 / maximum, 0, 100)) : 100);
}

void TfLAN::BtnCopyClick()
{
    const lan::FileListing &l = m_engine.listing();
    QList<int> rows;
    if (l.mode == lan::ListMode::PerFile) {
        rows = tickedRows();
        if (rows.isEmpty()) {
            showMessage(Msg::tr("Nie został wybrany żaden plik do importu"));
            return;
        }
    } else {
        // A bulk logger sends its files in its list's order.
        for (int i = 0; i < l.files.size(); ++i)
            if (rowOfEntry(i) >= 0)
                rows << rowOfEntry(i);
    }
    if (!QFileInfo(m_folder->text()).isDir()) {
        showMessage(Msg::tr("Niepoprawny folder przechowywania plików archiwum"));
        return;
    }
    startCopy(rows);
}

void TfLAN::startCopy(const QList<int> &rows)
{
    const lan::FileListing &l = m_engine.listing();
    m_copyRows = rows;
    m_current = 0;
    m_filesFinished = 0;
    m_fileBytes = 0;
    m_importOn = m_import->isChecked() && m_context.db;
    qint64 total = 0;
    QStringList names;
    for (int r : rows) {
        const int entry = m_grid->item(r, ColName)->data(EntryRole).toInt();
        total += l.files.at(entry).size;
        names << l.files.at(entry).name;
    }
    m_list->setEnabled(false);
    m_copy->setEnabled(false);
    m_delete->setEnabled(false);
    m_stop->setEnabled(true);
    m_all->setProperty("bytes", m_importOn ? 3 * total : total);
    setOverall(0);
    m_allLabel->setText(QStringLiteral("1/") + QString::number(rows.size()));
    const int first = rows.isEmpty() ? -1 : m_grid->item(rows.first(), ColName)->data(EntryRole).toInt();
    setFileBar(0, first >= 0 ? l.files.at(first).size : 0);
    m_fileLabel->setText(first >= 0 ? l.files.at(first).name : QString());
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
    m_panel->show();
    m_panel->raise();
    m_checkLog = {Msg::tr("Wygenerowano") + QStringLiteral(": ") + Formats::formatDateTime(QDateTime::currentDateTime())};

    lan::DownloadRequest request;
    request.address = m_box->address()->currentText();
    request.portText = m_box->port()->currentText();
    request.archiveFolder = QDir::fromNativeSeparators(m_folder->text());
    request.allFiles = l.mode == lan::ListMode::Bulk;
    request.files = names;
    request.acknowledged = m_ack->isChecked();
    if (m_importOn)
        request.import = [this](const QString &path) { return importOne(path); };
    if (l.mode == lan::ListMode::PerFile) {
        // Each imported file's full bar stays a moment before the next one, and the last one
        // before the panel goes.
        request.pauseAfterEachImportMs = 20;
        request.pauseAfterImportsMs = 50;
    }
    m_displayDirty = false;
    m_shown.invalidate();
    m_job = std::make_unique<lan::DownloadJob>(m_engine, m_context);
    connect(m_job.get(), &lan::DownloadJob::finished, this, &TfLAN::onJobFinished);
    connect(m_job.get(), &lan::DownloadJob::phaseChanged, this, [this](lan::DownloadJob::Phase p) {
        if (p == lan::DownloadJob::Phase::Checking || p == lan::DownloadJob::Phase::Importing) {
            m_stop->setEnabled(false);
            if (!QApplication::overrideCursor())
                QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    });
    raisePriority();
    m_job->start(request);
}

void TfLAN::onData(int bytes)
{
    if (!m_job || m_current >= m_copyRows.size())
        return;
    m_fileBytes += bytes;
    m_overall += m_importOn ? 2 * qint64(bytes) : bytes;
    m_displayDirty = true;
    // A file that begins is shown at once; the bytes that follow at a pace the eye can follow,
    // so that thousands of datagrams a second do not each repaint the window.
    if (m_fileBytes == bytes || !m_shown.isValid() || m_shown.elapsed() >= kDisplayIntervalMs)
        refreshCopyDisplay();
    else if (!m_refresh.isActive())
        m_refresh.start(int(std::max<qint64>(1, kDisplayIntervalMs - m_shown.elapsed())));
}

void TfLAN::refreshCopyDisplay()
{
    m_refresh.stop();
    if (!m_displayDirty || !m_job || m_current >= m_copyRows.size())
        return;
    m_displayDirty = false;
    m_shown.restart();
    const int row = m_copyRows.at(m_current);
    const int entry = m_grid->item(row, ColName)->data(EntryRole).toInt();
    const lan::FileListing &l = m_engine.listing();
    const int count = int(m_copyRows.size());
    m_allLabel->setText(tr("Operacja") + QStringLiteral(": ") + QString::number(m_filesFinished + 1) +
                        QLatin1Char('/') + QString::number(m_importOn ? 2 * count : count));
    m_fileLabel->setText(tr("Kopiowanie") + QLatin1Char(' ') +
                         (entry >= 0 && entry < l.files.size() ? l.files.at(entry).name : QString()));
    m_grid->item(row, ColCopy)->setText(TextUtils::sizeText(int32_t(m_fileBytes)));
    setOverall(m_overall);
    setFileBar(m_fileBytes, m_file->property("bytes").toLongLong());
}

void TfLAN::raisePriority()
{
    // Without the right to raise it (an ordinary user on Linux) the copy simply runs at normal
    // priority: that is how the system is meant to be, not an error to show on every copy.
    if (ProcessPriority::raise() == ProcessPriority::Result::Failed)
        showMessage(Msg::tr("Błąd zmiany priorytetu"));
    else
        m_priorityRaised = true;
}

void TfLAN::restorePriority()
{
    if (!m_priorityRaised)
        return;
    m_priorityRaised = false;
    if (ProcessPriority::restore() != ProcessPriority::Result::Changed)
        showMessage(Msg::tr("Błąd zmiany priorytetu"));
}

void TfLAN::onFileEnded(qint64 bytesOfFile)
{
    if (!m_job || m_current >= m_copyRows.size())
        return;
    refreshCopyDisplay(); // the last bytes of the file before the row is left
    const int row = m_copyRows.at(m_current);
    // What was counted includes the file's framing; the cell shows the file's own bytes.
    m_grid->item(row, ColCopy)->setText(TextUtils::sizeText(int32_t(std::max<qint64>(0, bytesOfFile - 42))));
    setOverall(m_overall - (m_importOn ? 90 : 45));
    ++m_current;
    ++m_filesFinished;
    m_fileBytes = 0;
    const lan::FileListing &l = m_engine.listing();
    if (m_current < m_copyRows.size()) {
        const int entry = m_grid->item(m_copyRows.at(m_current), ColName)->data(EntryRole).toInt();
        setFileBar(0, l.files.at(entry).size);
    }
    if (l.mode == lan::ListMode::PerFile) {
        m_allLabel->clear();
        m_fileLabel->clear();
    }
}

lan::ImportStepResult TfLAN::importOne(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int row = rowOfName(name);
    const int count = int(m_copyRows.size());
    ++m_filesFinished;
    m_allLabel->setText(tr("Operacja") + QStringLiteral(": ") + QString::number(m_filesFinished) + QLatin1Char('/') +
                        QString::number(2 * count));
    m_fileLabel->setText(tr("Import do bazy") + QLatin1Char(' ') + name);
    setFileBar(1, 100);
    m_checkLog << QString();

    TinifilePlus &ini = *m_context.config;
    ImportOptions options;
    options.crcCheck = ini.readBool(Keys::CRCCheck, false);
    options.saveLog = ini.readBool(Keys::SaveLog, false);
    LanImportPrompts prompts(this, m_context);
    logfile::ImportJob job(m_context, prompts, options);
    // The importer's own lines (its header with the file's path, every problem it found, its
    // result) go into the check log of this copy.
    logfile::CheckReport lines([this](const QString &line) { m_checkLog << line; });
    job.setReport(&lines);
    const logfile::FileResult r = job.runOne(path);
    if (m_checkLog.last() != r.summary)
        m_checkLog << r.summary;

    if (row >= 0) {
        m_grid->item(row, ColImport)->setText(QString::number(r.records));
        m_grid->item(row, ColErrors)->setText(QString::number(r.checksumErrors + r.formatErrors));
        const int entry = m_grid->item(row, ColName)->data(EntryRole).toInt();
        setOverall(m_overall + m_engine.listing().files.value(entry).size);
    }
    setFileBar(100, 100);
    if (options.saveLog) {
        const QString report = m_context.folders.databaseFolder(ini) + QStringLiteral("crc_raport-") + name +
                               QStringLiteral(".txt");
        QByteArray bytes;
        for (const QString &line : std::as_const(m_checkLog))
            bytes += line.toUtf8() + "\r\n";
        QString error;
        if (!app::OutputFile::writeAll(report, bytes, m_context.db ? m_context.db->path() : QString(), &error))
            m_checkLog << error;
        else if (options.crcCheck && ini.readBool(Keys::ShowLog, false))
            FileOpener::open(this, report);
    }
    using O = lan::ImportStepResult::Outcome;
    O outcome = O::Failed;
    if (r.outcome == logfile::FileOutcome::Imported || r.outcome == logfile::FileOutcome::ImportedWithSkips)
        outcome = O::Imported;
    else if (r.reason == logfile::FileReason::RunStopped)
        outcome = O::Cancelled;
    return {outcome, r.summary};
}

void TfLAN::closingDisplay()
{
    m_all->setValue(100);
    m_file->setValue(100);
    m_allLabel->clear();
    m_fileLabel->clear();
    m_panel->hide();
}

void TfLAN::onJobFinished(const lan::DownloadJob::Result &result)
{
    using O = lan::DownloadJob::Outcome;
    using FS = lan::DownloadJob::FileStatus;
    m_job.release()->deleteLater();
    m_refresh.stop();
    restorePriority();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    for (const lan::DownloadJob::FileResult &f : result.files)
        if (f.status == FS::Written || f.status == FS::Imported || f.status == FS::ImportFailed)
            m_saved.insert(f.name, f.listedSize);
    if (result.outcome == O::NoReply) {
        m_all->setValue(0);
        m_file->setValue(0);
        m_allLabel->clear();
        m_fileLabel->clear();
        m_panel->hide();
    } else {
        closingDisplay();
    }
    m_list->setEnabled(true);
    const bool copied = result.written > 0;
    if (copied) {
        m_time->setEnabled(true);
        m_timeHint->hide();
    }
    if (!m_engine.listing().files.isEmpty()) {
        m_copy->setEnabled(true);
        m_delete->setEnabled(!deletionRestricted());
    }
    QStringList shown = result.messages;
    if (!result.ok() && result.outcome != O::Stopped)
        shown << lan::DownloadJob::outcomeText(result.outcome);
    if (!shown.isEmpty())
        showMessage(shown.join(QLatin1Char('\n')));
    emit copyEnded(result.outcome);
}

void TfLAN::BtnDeleteClick()
{
    const lan::FileListing &l = m_engine.listing();
    const bool perFile = l.mode == lan::ListMode::PerFile;
    QStringList names;
    int unsaved = 0;
    const auto consider = [&](int entry) {
        const lan::tDeviceFile &f = l.files.at(entry);
        names << f.name;
        if (m_saved.value(f.name, -1) != f.size)
            ++unsaved;
    };
    if (perFile) {
        for (int r : tickedRows())
            consider(m_grid->item(r, ColName)->data(EntryRole).toInt());
        if (names.isEmpty()) {
            showMessage(tr("Nie został wybrany żaden plik do usunięcia"));
            return;
        }
    } else {
        for (int i = 0; i < l.files.size(); ++i)
            if (!l.files.at(i).name.isEmpty())
                consider(i);
    }
    // Deleting a file that was never saved loses its measurements for good.
    if (unsaved > 0 && !confirm(tr("Plików nieskopiowanych do folderu archiwum: %1. Zostaną utracone. Usunąć je z "
                                   "urządzenia?")
                                    .arg(unsaved)))
        return;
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
    if (!perFile)
        emptyGrid();
}

void TfLAN::BtnTimeClick()
{
    TinifilePlus &ini = *m_context.config;
    if (ini.readBool(Keys::msgClean, true)) {
        bool dontAsk = false;
        const bool yes = confirmSchedule(dontAsk);
        try {
            ini.writeBool(Keys::msgClean, !dontAsk);
        } catch (const IniWriteError &) {
        }
        if (!yes)
            return;
    }
    try {
        lan::ScheduleTable(m_context.folders.dataFolder)
            .addTask(m_box->configs()->currentText(), m_box->address()->currentText(),
                     lan::ScheduleTable::ctFor(AppContext::instance().deviceTransport));
    } catch (const IniWriteError &e) {
        showMessage(QString::fromUtf8(e.what()));
        return;
    }
    if (openSchedule)
        openSchedule();
}

void TfLAN::BtnStopClick()
{
    if (m_job)
        m_job->cancel();
    else
        m_engine.stop();
    m_all->setValue(100);
    m_file->setValue(100);
    m_allLabel->clear();
    m_fileLabel->clear();
    m_panel->hide();
}

void TfLAN::requestNames(TfNewPoint *dialog, bool tcp)
{
    QPointer<TfNewPoint> target(dialog);
    if (!tcp) {
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = connect(&m_engine, &lan::ProtocolEngine::namesReceived, this, [target, conn](const QString &text) {
            QObject::disconnect(*conn);
            if (target)
                target->fillUDPChannelNames(lan::textLines(text));
        });
        if (!m_engine.namesRequest())
            QObject::disconnect(*conn);
        return;
    }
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
    m_positionSaved = true;
    m_box->storeSelection();
    try {
        SavePosition(*m_context.config, this);
    } catch (const IniWriteError &) {
    }
}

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
    // count of the last list is cleared.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_count->clear();
    QDialog::changeEvent(event);
}

void TfLAN::reject()
{
    savePositionOnce();
    QDialog::reject();
}
