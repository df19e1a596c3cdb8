/*
 * Builds the widgets that pick a logger's address and port, and carries that pair between the edit
 * fields, the stored configurations and the typed histories. Choosing a configuration goes through
 * load, which fills both fields and emits targetEdited; saving goes the other way, from the fields
 * through fieldsFilled to the store. The fields can also be typed in or picked from their own
 * lists, and two flags keep that apart so that rememberTyped knows what belongs in the history
 * files. The selected configuration's name reaches the settings only through writeSelection.
 */
#include "ui/connectionbox.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/lan/connectionconfigs.h"
#include "ui/accessnames.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

ConnectionBox::ConnectionBox(const QString &dataFolder, TinifilePlus &config, QWidget *parent)
    : QWidget(parent), m_dataFolder(dataFolder), m_config(config),
      m_store(std::make_unique<lan::ConnectionConfigs>(dataFolder)), m_configs(new QComboBox(this)),
      m_address(new QComboBox(this)), m_port(new QComboBox(this)), m_save(new QPushButton(tr("&Zapisz"), this))
{
    m_configs->setObjectName(QStringLiteral("CmbDevices"));
    m_configs->setToolTip(tr("Wybierz konfigurację połączenia z urządzeniem"));
    m_configs->setPlaceholderText(tr("Wybierz konfigurację"));
    m_address->setObjectName(QStringLiteral("CmBxIP"));
    m_address->setEditable(true);
    // Enter in the field must not add to the list: rememberTyped does that, after filtering out
    // picked and repeated texts.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->lineEdit()->setPlaceholderText(tr("Podaj IP urządzenia"));
    m_port->setObjectName(QStringLiteral("CmBxUDP"));
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->lineEdit()->setPlaceholderText(tr("Podaj Port UDP"));
    m_save->setObjectName(QStringLiteral("btnSaveHead"));
    m_save->setEnabled(false);
    auto *saveAs = new QPushButton(tr("Zapisz &jako"), this);
    saveAs->setObjectName(QStringLiteral("btnSaveAsHead"));
    auto *remove = new QPushButton(tr("U&suń"), this);
    remove->setToolTip(tr("Usuń wybraną konfigurację"));
    remove->setObjectName(QStringLiteral("BtnDeleteHead"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(tr("&Konfiguracja"), m_configs), 0, 0);
    AccessNames::name(m_configs, tr("Konfiguracja"));
    grid->addWidget(m_configs, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(saveAs);
    buttons->addWidget(remove);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(label(tr("&Adres IP / nazwa NETBIOS"), m_address), 1, 0);
    AccessNames::name(m_address, tr("Adres IP / nazwa NETBIOS"));
    grid->addWidget(m_address, 1, 1);
    grid->addWidget(label(tr("Po&rt"), m_port), 2, 0);
    AccessNames::name(m_port, tr("Port"));
    grid->addWidget(m_port, 2, 1);

    // Histories, then the last list request's values, then the configuration last selected.
    const QString ipHistory = QDir(m_dataFolder).filePath(QStringLiteral("ip.txt"));
    const QString portHistory = QDir(m_dataFolder).filePath(QStringLiteral("udp.txt"));
    m_address->addItems(lan::readHistory(ipHistory));
    m_port->addItems(lan::readHistory(portHistory));
    // Filling an empty combo box makes its first item current, so the saved texts are set after
    // the histories are in.
    m_address->setEditText(config.read(Keys::LanIP));
    m_port->setEditText(config.read(Keys::LanUDP));
    m_configs->addItems(m_store->names());
    // MatchFixedString ignores case, so a saved "lab" finds "Lab". With no match the index is -1
    // and the placeholder shows.
    const int selected = m_configs->findText(config.read(Keys::cfgLan), Qt::MatchFixedString);
    m_configs->setCurrentIndex(selected);
    if (selected >= 0) {
        // setCurrentIndex does not emit activated, so the load is called by hand. It replaces the
        // address and port set just above.
        load(m_configs->currentText());
        m_save->setEnabled(true);
    }

    inform = [this](const QString &text) { ModalDialogs::warning(this, QStringLiteral("Kelvara"), text); };
    askName = [this](const QString &suggestion) { return namePrompt(suggestion); };

    connect(m_configs, &QComboBox::activated, this, [this] { load(m_configs->currentText()); });
    connect(m_save, &QPushButton::clicked, this, &ConnectionBox::save);
    // The local button hides the method of the same name, hence the qualified call; the lambda
    // also drops the bool that clicked carries.
    connect(saveAs, &QPushButton::clicked, this, [this] { ConnectionBox::saveAs(); });
    connect(remove, &QPushButton::clicked, this, &ConnectionBox::removeSelected);
    // A text picked from the list is never added to the history; typing over it makes it typed.
    connect(m_address, &QComboBox::activated, this, [this] { m_addressPicked = true; });
    connect(m_port, &QComboBox::activated, this, [this] { m_portPicked = true; });
    // textEdited comes from the user's typing only, not from setEditText, which is why load emits
    // targetEdited itself.
    connect(m_address->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_addressPicked = false;
        Q_EMIT targetEdited();
    });
    connect(m_port->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_portPicked = false;
        Q_EMIT targetEdited();
    });
}

// Defined here because the header only forward-declares ConnectionConfigs, and the unique_ptr
// needs the complete type to delete it.
ConnectionBox::~ConnectionBox() = default;

// An empty name, as from a selector with nothing selected, leaves the fields as they are and emits
// nothing.
void ConnectionBox::load(const QString &name)
{
    if (name.isEmpty())
        return;
    const lan::ConnectionConfig c = m_store->read(name);
    m_address->setEditText(c.ip);
    m_port->setEditText(c.port);
    Q_EMIT targetEdited();
}

// Checks for empty texts only; whether they name a usable logger is decided by target().
bool ConnectionBox::fieldsFilled()
{
    if (!m_address->currentText().isEmpty() && !m_port->currentText().isEmpty())
        return true;
    inform(tr("Adres oraz port nie mogą być puste."));
    return false;
}

// The key is the selector's current text, so whoever adds a configuration must select it before
// calling this.
bool ConnectionBox::save()
{
    if (!fieldsFilled())
        return false;
    return SettingsBinding::guardedWrite(this, [&] {
        m_store->write(m_configs->currentText(), {m_address->currentText(), m_port->currentText()});
    });
}

QString ConnectionBox::namePrompt(const QString &suggestion)
{
    QDialog dlg(this);
    dlg.setWindowTitle(tr("Nazwa konfiguracji"));
    auto *edit = new QLineEdit(suggestion, &dlg);
    auto *form = new QFormLayout(&dlg);
    form->addRow(tr("&Podaj nazwę"), edit);
    auto *buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    // OK closes the prompt only with a name in it, so an empty result of namePrompt can only mean
    // that it was cancelled.
    connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
        if (edit->text().isEmpty())
            ModalDialogs::warning(&dlg, QStringLiteral("Kelvara"), tr("Nazwa nie może być pusta."));
        else
            dlg.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    return ModalDialogs::exec(dlg) == QDialog::Accepted ? edit->text() : QString();
}

// Both fields are checked before the name is asked for, so the user is not made to type a name for
// nothing.
bool ConnectionBox::saveAs(const QString &suggestion)
{
    if (!fieldsFilled())
        return false;
    const QString name = askName(suggestion);
    if (name.isEmpty())
        return false;
    m_configs->addItem(name);
    // save() writes under the current entry, so the new one, appended last, has to be selected
    // first.
    m_configs->setCurrentIndex(m_configs->count() - 1);
    m_save->setEnabled(true);
    return save();
}

void ConnectionBox::removeSelected()
{
    const QString name = m_configs->currentText();
    if (name.isEmpty())
        return;
    // The store comes first: if the removal fails, the entry stays in the list, matching what is
    // still stored.
    if (!SettingsBinding::guardedWrite(this, [&] { m_store->remove(name); }))
        return;
    m_configs->removeItem(m_configs->currentIndex());
    // With entries left the first one is selected and loaded. After the last one is removed the
    // index is -1, the name is empty and load returns at once, leaving the old address and port in
    // the fields.
    m_configs->setCurrentIndex(m_configs->count() > 0 ? 0 : -1);
    load(m_configs->currentText());
}

lan::ParsedTarget ConnectionBox::target() const
{
    return lan::parseTarget(m_address->currentText(), m_port->currentText());
}

void ConnectionBox::rememberTyped()
{
    const auto remember = [this](QComboBox *box, bool picked, const QString &file) {
        const QString text = box->currentText();
        // The comparison is exact and case-sensitive: with "Logger1" in the list, a typed
        // "logger1" is added as another entry.
        if (picked || text.isEmpty() || box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            return;
        box->addItem(text);
        box->setEditText(text);
        // The file is rewritten from the whole list, in list order, so the text just added ends up
        // last.
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        // The history is a convenience: a file that cannot be written is no reason to stop.
        lan::writeHistory(QDir(m_dataFolder).filePath(file), items);
    };
    remember(m_address, m_addressPicked, QStringLiteral("ip.txt"));
    remember(m_port, m_portPicked, QStringLiteral("udp.txt"));
}

// Lets a write error through to the caller; storeSelection is the variant that catches it and
// reports it.
void ConnectionBox::writeSelection()
{
    m_config.write(Keys::cfgLan, m_configs->currentText());
}

void ConnectionBox::storeSelection()
{
    SettingsBinding::guardedWrite(this, [this] { writeSelection(); });
}
