#pragma once
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmsettings.h"
#include "ui/answerlabel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TinifilePlus;

// "Ustawienia alarmów": when a silent logger and a channel without new values raise an alarm,
// and where alarm e-mail goes. The same settings objects as kelvara-cli's "alarms settings" and
// "alarms mail" read, judge and store them; the dialog shows what they say. A stored password is
// never shown: the dialog says whether one is kept, and a password typed replaces it.
class AlarmSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AlarmSettingsDialog(TinifilePlus &config, QWidget *parent = nullptr);

    // Opens the dialog on the program's configuration, from the alarm page and the menu.
    static void run(QWidget *parent);

    // The settings as the fields give them now (the stored password unless it is replaced or
    // removed, or the login changed).
    alarms::AlarmSettings alarmSettings() const;
    alarms::MailSettings mailSettings() const;

    // "Wyślij wiadomość próbną": one message with the settings shown (stored or not), on a
    // worker thread; the answer says whether it went.
    void sendTestMessage();
    // "OK": stores the alarm settings and, when changed, the mail settings, and closes; a
    // refusal stays in the dialog with the reason.
    void confirm();

    QSpinBox *silentPassesField() const { return m_silentPasses; }
    QSpinBox *staleMinutesField() const { return m_staleMinutes; }
    QLineEdit *serverField() const { return m_server; }
    QSpinBox *portField() const { return m_port; }
    QComboBox *tlsField() const { return m_tls; }
    QLineEdit *caFileField() const { return m_caFile; }
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *toField() const { return m_to; }
    QLineEdit *userField() const { return m_user; }
    QLineEdit *passwordField() const { return m_password; }
    QLabel *passwordState() const { return m_passwordState; }
    QCheckBox *removePasswordBox() const { return m_removePassword; }
    QSpinBox *perHourField() const { return m_perHour; }
    QPushButton *testButton() const { return m_test; }
    QPushButton *okButton() const { return m_ok; }
    // The answer of the last test message, or why OK was refused.
    QLabel *answer() const { return m_answer; }

private:
    void tlsChanged();
    void browseCaFile();
    void showPasswordState();

    TinifilePlus &m_config;
    alarms::MailSettings m_storedMail;
    int m_shownTls = 0; // the encryption whose usual port the port field may still hold
    QSpinBox *m_silentPasses;
    QSpinBox *m_staleMinutes;
    QLineEdit *m_server;
    QSpinBox *m_port;
    QComboBox *m_tls;
    QLineEdit *m_caFile;
    QPushButton *m_browseCa;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLabel *m_passwordState;
    QCheckBox *m_removePassword;
    QSpinBox *m_perHour;
    QPushButton *m_test;
    QPushButton *m_ok;
    AnswerLabel *m_answer;
};
