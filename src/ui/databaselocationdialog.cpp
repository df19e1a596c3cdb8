/*
 * Asks where the database is, either a SQLite file or a PostgreSQL server, and gives the answer as
 * one location string. The constructor fills the fields from the current location, and server()
 * puts the server fields together again, along with the parameters that have no field. problem()
 * is the single check: location(), the connection test and OK all depend on it, so an incomplete
 * entry yields an empty location and keeps the dialog open. The encryption mode follows the typed
 * host until the user, or the location shown, has settled it.
 */
#include "ui/databaselocationdialog.h"

#include "core/db/database.h"
#include "ui/accessnames.h"
#include "ui/modaldialogs.h"
#include "ui/workerrun.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The libpq parameter that limits the wait for a connection; testConnection both looks for it and
// adds it under this name.
const QLatin1String ConnectTimeoutKey("connect_timeout");

} // namespace

DatabaseLocationDialog::DatabaseLocationDialog(const QString &current, const QString &fileFolder,
                                               const QStringList &fileFilters, QWidget *parent)
    : QDialog(parent), m_fileFolder(fileFolder), m_fileFilters(fileFilters)
{
    setObjectName(QStringLiteral("fDatabaseLocation"));
    setWindowTitle(tr("Wczytaj bazę danych"));
    auto *layout = new QVBoxLayout(this);
    // The fields of a kind sit indented under its choice.
    const auto indented = [this, layout](QLayout *inner) {
        // setLayout makes the widgets in the layout children of the group, so kindChanged can
        // switch a whole kind on or off by enabling its group.
        auto *group = new QWidget(this);
        group->setLayout(inner);
        inner->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) * 2, 0, 0, 0);
        layout->addWidget(group);
        return group;
    };

    m_fileKind = new QRadioButton(tr("&Plik SQLite"), this);
    m_fileKind->setObjectName(QStringLiteral("RbFile"));
    layout->addWidget(m_fileKind);
    auto *fileRow = new QHBoxLayout;
    auto *pathLabel = new QLabel(tr("Ś&cieżka"), this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("EdPath"));
    pathLabel->setBuddy(m_path);
    m_browse = new QPushButton(QStringLiteral("…"), this);
    m_browse->setObjectName(QStringLiteral("BtnBrowse"));
    m_browse->setAccessibleName(tr("Wybierz plik bazy danych"));
    m_browse->setToolTip(m_browse->accessibleName());
    fileRow->addWidget(pathLabel);
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(m_browse);
    m_fileGroup = indented(fileRow);

    m_serverKind = new QRadioButton(tr("&Serwer PostgreSQL"), this);
    m_serverKind->setObjectName(QStringLiteral("RbServer"));
    layout->addWidget(m_serverKind);
    auto *form = new QFormLayout;
    const auto field = [this](const char *name) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };
    m_host = field("EdHost");
    form->addRow(tr("Adr&es serwera"), m_host);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("SpPort"));
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a larger port
    // down to 99.
    m_port->setRange(1, 65535);
    m_port->setValue(db::ServerLocation::DefaultPort);
    form->addRow(tr("Po&rt"), m_port);
    m_database = field("EdDatabase");
    form->addRow(tr("&Nazwa bazy"), m_database);
    m_user = field("EdUser");
    form->addRow(tr("&Użytkownik"), m_user);
    m_password = field("EdPassword");
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("&Hasło"), m_password);
    auto *note = new QLabel(tr("Hasło wpisane tutaj jest pamiętane tylko do zamknięcia programu i nigdzie nie jest "
                               "zapisywane. Hasło na stałe należy zapisać w pliku ~/.pgpass."),
                            this);
    note->setWordWrap(true);
    form->addRow(note);
    m_sslMode = new QComboBox(this);
    m_sslMode->setObjectName(QStringLiteral("CmbSslMode"));
    const QList<QPair<QString, QString>> modes{
        {QStringLiteral("disable"), tr("bez szyfrowania")},
        {QStringLiteral("prefer"), tr("szyfrowanie, gdy serwer je oferuje")},
        {QStringLiteral("require"), tr("zawsze szyfrowane")},
        {QStringLiteral("verify-ca"), tr("szyfrowane, certyfikat serwera sprawdzony")},
        {QStringLiteral("verify-full"), tr("szyfrowane, certyfikat i nazwa serwera sprawdzone")},
    };
    // The text shown is the mode with its meaning, while the item data holds the bare mode, such
    // as "prefer". Lookups and server() use the data, so translating the meaning changes nothing
    // in the location.
    for (const auto &[mode, meaning] : modes)
        m_sslMode->addItem(mode + QStringLiteral(" (") + meaning + QLatin1Char(')'), mode);
    const QString sslLabel = tr("Tr&yb TLS (sslmode)");
    // A combo box's value is its name to some readers: it is named after its label.
    AccessNames::name(m_sslMode, QString(sslLabel).remove(QLatin1Char('&')));
    form->addRow(sslLabel, m_sslMode);
    m_test = new QPushButton(tr("&Testuj połączenie"), this);
    m_test->setObjectName(QStringLiteral("BtnTestConnection"));
    form->addRow(m_test);
    m_serverGroup = indented(form);

    m_answer = new AnswerLabel(this);
    layout->addWidget(m_answer);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_fileKind);
    kinds->addButton(m_serverKind);
    // One connection is enough: the two choices exclude each other, so a switch in either
    // direction toggles this button. It is made after the groups and the answer label exist, since
    // kindChanged uses them all.
    connect(m_fileKind, &QRadioButton::toggled, this, &DatabaseLocationDialog::kindChanged);
    connect(m_browse, &QPushButton::clicked, this, &DatabaseLocationDialog::browse);
    connect(m_host, &QLineEdit::textEdited, this, &DatabaseLocationDialog::hostEdited);
    // activated comes only from the user's choice, so the setCurrentIndex calls in showServer and
    // hostEdited do not count as one.
    connect(m_sslMode, &QComboBox::activated, this, [this] { m_sslChosen = true; });
    connect(m_test, &QPushButton::clicked, this, &DatabaseLocationDialog::testConnection);
    connect(buttons, &QDialogButtonBox::accepted, this, &DatabaseLocationDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const bool server = Database::isServer(current);
    // Only the fields of the current kind get its location. The other kind starts empty or with
    // defaults, ready for a switch.
    m_path->setText(server ? QString() : current);
    db::ServerLocation shown = db::ServerLocation::parse(server ? current : QString());
    if (!server)
        shown.database = QStringLiteral("kelvara");
    showServer(shown);
    (server ? m_serverKind : m_fileKind)->setChecked(true);
    // Needed when the dialog starts with a server: the file choice was never checked, so it emits
    // no toggled and both groups would stay enabled.
    kindChanged();
}

// Spreads a location over the fields. setText does not emit textEdited, so filling the host does
// not run hostEdited.
void DatabaseLocationDialog::showServer(const db::ServerLocation &server)
{
    m_host->setText(server.host);
    m_port->setValue(server.port);
    m_database->setText(server.database);
    m_user->setText(server.user);
    m_password->setText(server.password);
    // Parameters without a field are kept aside and put back by server(), so confirming the dialog
    // does not lose them.
    m_extra = server.extra;
    // A mode given in the location counts as chosen and later edits of the host leave it alone;
    // without one, the mode proposed for the host is shown and may still change.
    m_sslChosen = !server.sslMode.isEmpty();
    const QString mode = m_sslChosen ? server.sslMode : db::ServerLocation::proposedSslMode(server.host);
    if (m_sslMode->findData(mode) < 0)
        m_sslMode->addItem(mode, mode); // a mode of libpq's that the list leaves out ("allow")
    m_sslMode->setCurrentIndex(m_sslMode->findData(mode));
}

// Only the host is trimmed; database, user and password are taken exactly as typed, since a space
// can be part of them.
db::ServerLocation DatabaseLocationDialog::server() const
{
    db::ServerLocation s;
    s.host = m_host->text().trimmed();
    s.port = m_port->value();
    s.database = m_database->text();
    s.user = m_user->text();
    s.password = m_password->text();
    s.sslMode = m_sslMode->currentData().toString();
    s.extra = m_extra;
    return s;
}

// Returns the first thing wrong with the checked kind, or an empty string; the other kind's fields
// are not looked at. confirm() repeats the order of the server checks to choose the field to
// focus.
QString DatabaseLocationDialog::problem() const
{
    if (m_fileKind->isChecked())
        return m_path->text().trimmed().isEmpty() ? tr("Wpisz ścieżkę pliku bazy danych.") : QString();
    const db::ServerLocation s = server();
    if (s.host.isEmpty())
        return tr("Wpisz adres serwera.");
    // An empty uri() with a host present means that the address cannot be made into a location.
    if (s.uri().isEmpty())
        return tr("Adres serwera jest nieprawidłowy.");
    if (s.database.isEmpty())
        return tr("Wpisz nazwę bazy danych.");
    return QString();
}

// Empty while problem() has something to say, so a caller has to test for that even after the
// dialog was accepted.
QString DatabaseLocationDialog::location() const
{
    if (!problem().isEmpty())
        return QString();
    return m_fileKind->isChecked() ? m_path->text().trimmed() : server().uri();
}

void DatabaseLocationDialog::hostEdited()
{
    if (!m_sslChosen)
        m_sslMode->setCurrentIndex(m_sslMode->findData(db::ServerLocation::proposedSslMode(m_host->text())));
}

void DatabaseLocationDialog::kindChanged()
{
    m_fileGroup->setEnabled(m_fileKind->isChecked());
    m_serverGroup->setEnabled(m_serverKind->isChecked());
    // An earlier answer may concern the other kind, so it goes when the kind changes.
    m_answer->clear();
}

void DatabaseLocationDialog::browse()
{
    const QString path = m_path->text().trimmed();
    // Starts in the folder of the path already typed, or in the folder given to the constructor
    // when there is none.
    QFileDialog dialog(this, tr("Otwórz bazę danych"), path.isEmpty() ? m_fileFolder : QFileInfo(path).absolutePath());
    dialog.setObjectName(QStringLiteral("OpenDialogBase"));
    dialog.setDefaultSuffix(QStringLiteral("db"));
    dialog.setNameFilters(m_fileFilters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist yet, where ExistingFile would insist on a
    // file that is there.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!path.isEmpty())
        dialog.selectFile(path);
    if (ModalDialogs::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_path->setText(dialog.selectedFiles().constFirst());
}

// The button sits in the server group, which is enabled only for that kind, so problem() checks
// the server fields here.
void DatabaseLocationDialog::testConnection()
{
    const QString missing = problem();
    if (!missing.isEmpty()) {
        m_answer->showAnswer(missing);
        return;
    }
    // libpq waits for an unanswering server as long as the network lets it; the test does not.
    db::ServerLocation s = server();
    const bool timed = std::any_of(s.extra.cbegin(), s.extra.cend(),
                                   [](const QPair<QString, QString> &p) { return p.first == ConnectTimeoutKey; });
    // A limit already in the location wins: with connect_timeout=30 among the extras nothing is
    // added. The addition goes into a local copy, so location() does not carry the test's limit.
    if (!timed)
        s.extra.append({ConnectTimeoutKey, QString::number(TestTimeoutSeconds)});
    // The location is built before the work starts, because widgets may be read only on the GUI
    // thread.
    const QString uri = s.uri();
    m_answer->showAnswer(tr("Łączenie z serwerem…"));
    // Disabled while the test runs, so that the button cannot start a second one.
    m_test->setEnabled(false);
    QString reason;
    runOnWorker([&] {
        try {
            reason = Database::testConnection(uri);
        } catch (const std::exception &e) {
            // An exception ends up in the same text as a reported failure; only an empty reason
            // means that the server answered.
            reason = QString::fromUtf8(e.what());
        }
    });
    m_test->setEnabled(true);
    m_answer->showAnswer(reason.isEmpty() ? tr("Serwer odpowiada.")
                                          : tr("Brak połączenia z serwerem: %1").arg(reason.trimmed()));
}

// accept() is reached only without a problem; otherwise the dialog stays open, shows the reason
// and moves the focus to the field to correct.
void DatabaseLocationDialog::confirm()
{
    const QString missing = problem();
    if (missing.isEmpty()) {
        accept();
        return;
    }
    m_answer->showAnswer(missing);
    // A missing or unusable address leads to the host field. If the address is good, the only
    // check left that can fail is the empty database name, so the focus goes there.
    if (m_fileKind->isChecked())
        m_path->setFocus();
    else
        (m_host->text().trimmed().isEmpty() || server().uri().isEmpty() ? m_host : m_database)->setFocus();
}
