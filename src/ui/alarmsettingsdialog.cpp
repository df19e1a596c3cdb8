/*
 * Shows the alarm thresholds and the SMTP settings in one form and writes them back to the
 * configuration. The constructor builds the widgets, fills them from the stored settings and only
 * then connects the signals. mailSettings() lays the fields over m_storedMail, the last stored
 * state, and both the test message and OK work from its result. m_storedMail also decides whether
 * a password counts as kept and whether the mail part has changed, while m_shownTls remembers the
 * previous encryption so that the port can follow a new choice.
 */
#include "ui/alarmsettingsdialog.h"

#include "core/app/appcontext.h"
#include "core/app/tinifileplus.h"
#include "ui/accessnames.h"
#include "ui/modaldialogs.h"
#include "ui/workerrun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using alarms::AlarmSettings;
using alarms::MailSettings;

namespace {
// The position in this table is the row in the encryption combo box, so row 1 means Tls. The
// constructor must add its items in this same order, or a choice would be stored as a different
// mode.
constexpr MailSettings::Tls TlsModes[] = {MailSettings::Tls::StartTls, MailSettings::Tls::Tls, MailSettings::Tls::None};
} // namespace

// The dialog keeps a reference to config and writes to it in confirm(), so config must outlive the
// dialog.
AlarmSettingsDialog::AlarmSettingsDialog(TinifilePlus &config, QWidget *parent)
    : QDialog(parent), m_config(config), m_storedMail(MailSettings::fromConfig(config))
{
    setObjectName(QStringLiteral("fAlarmSettings"));
    setWindowTitle(tr("Ustawienia alarmów"));
    auto *layout = new QVBoxLayout(this);
    // The range also limits what setValue() accepts later: a stored number outside it is shown as
    // the nearest bound, and that bound is what OK would store.
    const auto spin = [this](const char *name, int least, int most) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(least, most);
        return s;
    };
    const auto field = [this](const char *name) {
        auto *f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };

    auto *evaluation = new QGroupBox(tr("Po każdym pobraniu cyklicznym"), this);
    auto *evaluationForm = new QFormLayout(evaluation);
    m_silentPasses = spin("SpSilentPasses", Keys::AlarmSilentPasses.min, Keys::AlarmSilentPasses.max);
    m_silentPasses->setToolTip(tr("Tyle nieudanych pobrań z rzędu, zanim rejestrator dostanie alarm"));
    evaluationForm->addRow(tr("Nieudane &pobrania przed alarmem rejestratora"), m_silentPasses);
    // Qt shows the special text in place of the number when the value equals the minimum, so
    // "wyłączony" is tied to the lower bound of this range.
    m_staleMinutes = spin("SpStaleMinutes", Keys::AlarmStaleMinutes.min, Keys::AlarmStaleMinutes.max);
    //: The value 0 of "minutes without a new value before an alarm": no such alarm.
    m_staleMinutes->setSpecialValueText(tr("wyłączony"));
    //: Unit after a number of minutes, with its leading space
    m_staleMinutes->setSuffix(tr(" min"));
    m_staleMinutes->setToolTip(tr("Kanał z limitami bez nowej wartości dłużej niż tyle minut dostaje alarm"));
    evaluationForm->addRow(tr("Alarm po tylu minutach &bez nowej wartości"), m_staleMinutes);
    layout->addWidget(evaluation);

    auto *mail = new QGroupBox(tr("Alarmy e-mailem"), this);
    auto *mailForm = new QFormLayout(mail);
    m_server = field("EdSmtpServer");
    m_server->setPlaceholderText(tr("np. smtp.example.com"));
    mailForm->addRow(tr("&Serwer SMTP"), m_server);
    m_port = spin("SpSmtpPort", Keys::MailPort.min, Keys::MailPort.max);
    mailForm->addRow(tr("Po&rt"), m_port);
    m_tls = new QComboBox(this);
    m_tls->setObjectName(QStringLiteral("CmbSmtpTls"));
    m_tls->addItem(tr("STARTTLS (serwer musi go oferować)"));
    m_tls->addItem(tr("TLS od pierwszego bajtu (smtps)"));
    m_tls->addItem(tr("bez szyfrowania (tylko serwer na tym komputerze)"));
    // One text serves twice: with the ampersand it gives the row its Alt shortcut, and without it
    // ("Szyfrowanie") it becomes the accessible name.
    const QString tlsLabel = tr("Sz&yfrowanie");
    AccessNames::name(m_tls, QString(tlsLabel).remove(QLatin1Char('&')));
    mailForm->addRow(tlsLabel, m_tls);
    auto *caRow = new QHBoxLayout;
    m_caFile = field("EdSmtpCaFile");
    m_caFile->setPlaceholderText(tr("puste: urzędy systemowe"));
    m_browseCa = new QPushButton(QStringLiteral("…"), this);
    m_browseCa->setObjectName(QStringLiteral("BtnSmtpCaFile"));
    m_browseCa->setAccessibleName(tr("Wybierz plik urzędu certyfikacji"));
    m_browseCa->setToolTip(m_browseCa->accessibleName());
    caRow->addWidget(m_caFile, 1);
    caRow->addWidget(m_browseCa);
    // A form row that holds a layout gets no automatic buddy, so the label is made by hand;
    // otherwise its shortcut would not reach the path field.
    auto *caLabel = new QLabel(tr("Plik urzędu &certyfikacji"), this);
    caLabel->setBuddy(m_caFile);
    mailForm->addRow(caLabel, caRow);
    m_from = field("EdSmtpFrom");
    mailForm->addRow(tr("&Nadawca"), m_from);
    m_to = field("EdSmtpTo");
    m_to->setPlaceholderText(tr("adresy oddzielone przecinkami"));
    mailForm->addRow(tr("Odb&iorcy"), m_to);
    m_user = field("EdSmtpUser");
    m_user->setPlaceholderText(tr("puste: bez logowania"));
    mailForm->addRow(tr("&Login"), m_user);
    m_password = field("EdSmtpPassword");
    m_password->setEchoMode(QLineEdit::Password);
    mailForm->addRow(tr("&Hasło"), m_password);
    m_passwordState = new QLabel(this);
    m_passwordState->setObjectName(QStringLiteral("LblSmtpPasswordState"));
    m_passwordState->setWordWrap(true);
    mailForm->addRow(m_passwordState);
    m_removePassword = new QCheckBox(tr("&Usuń zapisane hasło"), this);
    m_removePassword->setObjectName(QStringLiteral("ChBxRemovePassword"));
    mailForm->addRow(m_removePassword);
    m_perHour = spin("SpMailPerHour", Keys::MailPerHour.min, Keys::MailPerHour.max);
    m_perHour->setToolTip(tr("Więcej wiadomości w ciągu godziny czeka na następną"));
    mailForm->addRow(tr("Najwyżej wiadomości na &godzinę"), m_perHour);
    m_test = new QPushButton(tr("&Wyślij wiadomość próbną"), this);
    m_test->setObjectName(QStringLiteral("BtnTestMail"));
    m_test->setToolTip(tr("Wyślij jedną wiadomość z ustawieniami jak w oknie, także niezapisanymi"));
    mailForm->addRow(m_test);
    layout->addWidget(mail);

    m_answer = new AnswerLabel(this);
    layout->addWidget(m_answer);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    const AlarmSettings alarm = AlarmSettings::fromConfig(&config);
    m_silentPasses->setValue(alarm.silentPasses);
    m_staleMinutes->setValue(alarm.staleMinutes);
    const MailSettings &s = m_storedMail;
    m_server->setText(s.server);
    m_port->setValue(s.port);
    // The distance from the start of the table is the combo row: StartTls gives 0, Tls 1 and None
    // 2.
    m_shownTls = int(std::find(std::begin(TlsModes), std::end(TlsModes), s.tls) - std::begin(TlsModes));
    m_tls->setCurrentIndex(m_shownTls);
    m_caFile->setText(s.caFile);
    m_from->setText(s.from);
    m_to->setText(s.to.join(QStringLiteral(", ")));
    m_user->setText(s.user);
    m_perHour->setValue(s.perHour);
    // Called directly because the signals are not connected yet, and after the login is filled in,
    // since the state depends on it.
    showPasswordState();

    connect(m_tls, &QComboBox::currentIndexChanged, this, &AlarmSettingsDialog::tlsChanged);
    connect(m_browseCa, &QPushButton::clicked, this, &AlarmSettingsDialog::browseCaFile);
    connect(m_user, &QLineEdit::textChanged, this, &AlarmSettingsDialog::showPasswordState);
    connect(m_password, &QLineEdit::textChanged, this, &AlarmSettingsDialog::showPasswordState);
    connect(m_test, &QPushButton::clicked, this, &AlarmSettingsDialog::sendTestMessage);
    connect(buttons, &QDialogButtonBox::accepted, this, &AlarmSettingsDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void AlarmSettingsDialog::run(QWidget *parent)
{
    // The dialog takes a reference, so a missing configuration has to be turned away before the
    // dialog is constructed.
    TinifilePlus *config = AppContext::instance().config.get();
    if (!config) {
        ModalDialogs::critical(parent, tr("Ustawienia alarmów"), tr("Brak pliku konfiguracji"));
        return;
    }
    AlarmSettingsDialog dialog(*config, parent);
    ModalDialogs::exec(dialog);
}

AlarmSettings AlarmSettingsDialog::alarmSettings() const
{
    AlarmSettings s;
    s.silentPasses = m_silentPasses->value();
    s.staleMinutes = m_staleMinutes->value();
    return s;
}

MailSettings AlarmSettingsDialog::mailSettings() const
{
    // Starting from the stored settings carries the password over, as its field is never filled
    // from them; the steps at the end replace or clear it.
    MailSettings s = m_storedMail;
    s.server = m_server->text().trimmed();
    s.port = m_port->value();
    // A combo box without a selection reports -1, which the bound turns into row 0, StartTls,
    // instead of reading outside the table.
    s.tls = TlsModes[qBound(0, m_tls->currentIndex(), int(std::size(TlsModes)) - 1)];
    // A relative name of an existing file becomes a full path based on the current folder; an
    // empty text or a name that is no file stays as typed.
    const QString ca = m_caFile->text().trimmed();
    // Kept as the command line keeps it: a path that does not depend on the folder of the start.
    s.caFile = ca.isEmpty() || !QFileInfo(ca).isFile() ? ca : QFileInfo(ca).absoluteFilePath();
    s.from = m_from->text().trimmed();
    s.to = MailSettings::addressList(m_to->text());
    s.user = m_user->text().trimmed();
    s.perHour = m_perHour->value();
    // A password belongs to its login: another login keeps none unless one is typed.
    if (!m_password->text().isEmpty())
        s.password = m_password->text();
    else if (m_removePassword->isChecked() || s.user != m_storedMail.user)
        s.password.clear();
    return s;
}

void AlarmSettingsDialog::tlsChanged()
{
    // A port left at the usual one of the old encryption follows to the usual one of the new.
    const int now = m_tls->currentIndex();
    // Returning here leaves m_shownTls alone, so the next valid choice is still compared with the
    // last encryption shown.
    if (now < 0 || now >= int(std::size(TlsModes)))
        return;
    // Going from row 0 to row 1 replaces the port only if it equals the default for StartTls; any
    // other number counts as chosen by hand and stays.
    if (m_port->value() == MailSettings::defaultPort(TlsModes[m_shownTls]))
        m_port->setValue(MailSettings::defaultPort(TlsModes[now]));
    // Updated even when the port was kept, but only after the comparison above, which needs the
    // old row.
    m_shownTls = now;
}

void AlarmSettingsDialog::browseCaFile()
{
    const QString file = ModalDialogs::openFileName(this, tr("Plik urzędu certyfikacji"), m_caFile->text(),
                                                    tr("Certyfikaty PEM (*.pem *.crt)") + QStringLiteral(";;")
                                                        + tr("Wszystkie pliki (*)"));
    // An empty name means that no file was chosen, and the path already in the field is kept.
    if (!file.isEmpty())
        m_caFile->setText(file);
}

void AlarmSettingsDialog::showPasswordState()
{
    // The login is trimmed as in mailSettings(), so the label agrees with what would be stored.
    // Changing the login hides the stored password, and typing the old login again brings it back.
    const bool stored = !m_storedMail.password.isEmpty() && m_user->text().trimmed() == m_storedMail.user;
    // Removal applies only to a kept password that no typed one replaces. Ticking the box, typing
    // a password and erasing it leaves the box enabled but unticked, so an earlier tick cannot
    // delete the password unnoticed.
    m_removePassword->setEnabled(stored && m_password->text().isEmpty());
    if (!m_removePassword->isEnabled())
        m_removePassword->setChecked(false);
    // The settings keep no password without a login; the dialog says so before it is lost.
    if (!m_password->text().isEmpty() && m_user->text().trimmed().isEmpty())
        m_passwordState->setText(tr("Bez loginu hasło nie zostanie zapisane."));
    else if (!m_password->text().isEmpty())
        m_passwordState->setText(tr("Wpisane hasło zastąpi zapisane przy zapisie ustawień."));
    else if (stored)
        m_passwordState->setText(tr("Hasło jest zapisane (nie jest pokazywane); wpisz nowe, aby je zastąpić."));
    else
        m_passwordState->setText(tr("Nie zapisano hasła."));
}

void AlarmSettingsDialog::sendTestMessage()
{
    // The fields are read here, before the worker starts, because widgets may be used only on the
    // GUI thread.
    const MailSettings s = mailSettings();
    m_answer->showAnswer(tr("Wysyłanie wiadomości próbnej…"));
    // The dialog stays responsive during the sending, so both buttons are disabled to keep a
    // second test or a save from starting meanwhile.
    m_test->setEnabled(false);
    m_ok->setEnabled(false);
    // The worker writes to this local through a reference, which relies on runOnWorker() returning
    // only once the sending is over.
    QString error;
    // Bounded by the mail's own limits; the dialog keeps painting meanwhile.
    runOnWorker([&] { error = alarms::sendTestMail(s); });
    m_test->setEnabled(true);
    m_ok->setEnabled(true);
    m_answer->showAnswer(error.isEmpty() ? tr("Wiadomość próbna wysłana do: %1").arg(s.to.join(QStringLiteral(", ")))
                                         : tr("Wiadomość próbna nie została wysłana: %1").arg(error));
}

void AlarmSettingsDialog::confirm()
{
    const MailSettings mail = mailSettings();
    // Mail settings left as they were are not judged again: the other settings can be changed
    // while no mail is set up.
    if (mail != m_storedMail) {
        // Judged before anything is written, so a refused mail setting leaves the alarm settings
        // unsaved too.
        if (const QString problem = mail.problem(); !problem.isEmpty()) {
            m_answer->showAnswer(problem);
            return;
        }
        QString error;
        if (!mail.store(m_config, &error)) {
            m_answer->showAnswer(error);
            return;
        }
        // If storing the alarm settings fails below, the dialog stays open with the mail already
        // saved. With the new baseline a second OK finds the mail unchanged and goes straight to
        // the alarm settings.
        m_storedMail = mail;
        showPasswordState();
    }
    // Unlike the mail settings, which report failure through a return value and a text, this store
    // signals a failed write with an exception.
    try {
        alarmSettings().store(m_config);
    } catch (const IniWriteError &e) {
        m_answer->showAnswer(tr("Nie można zapisać pliku: %1").arg(e.path));
        return;
    }
    // Reached only when the alarm settings are stored and the mail settings were either unchanged
    // or stored as well.
    accept();
}
