// The alarm settings dialog: what it stores is what kelvara-cli stores, what the settings
// objects refuse it refuses with their reason and stays open, the password is never shown back,
// and its test message against a real SMTP server on 127.0.0.1 says truthfully whether it went.
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmsettings.h"
#include "core/app/appcontext.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/app/userstore.h"
#include "support/dialoganswerer.h"
#include "support/programrun.h"
#include "support/smtptestserver.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/alarmsettingsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

using alarms::AlarmSettings;
using alarms::MailSettings;

namespace {

// The encryption box's entries, in the order of the dialog.
enum TlsEntry { StartTls = 0, TlsAtOnce = 1, Clear = 2 };

// Every stored value of both sections as the INI holds it, key by key.
QStringList storedValues(TinifilePlus &ini)
{
    return {
        QStringLiteral("Server=") + ini.read(Keys::MailServer),
        QStringLiteral("Port=%1").arg(ini.read(Keys::MailPort)),
        QStringLiteral("TLS=") + ini.read(Keys::MailTls),
        QStringLiteral("From=") + ini.read(Keys::MailFrom),
        QStringLiteral("To=") + ini.read(Keys::MailTo),
        QStringLiteral("User=") + ini.read(Keys::MailUser),
        QStringLiteral("CAFile=") + ini.read(Keys::MailCaFile),
        QStringLiteral("PerHour=%1").arg(ini.read(Keys::MailPerHour)),
        QStringLiteral("SilentPasses=%1").arg(ini.read(Keys::AlarmSilentPasses)),
        QStringLiteral("StaleMinutes=%1").arg(ini.read(Keys::AlarmStaleMinutes)),
    };
}

// Mail to the test server on this machine, stored through the settings object itself.
MailSettings localMail(int port, const QString &user = QString(), const QString &password = QString())
{
    MailSettings s;
    s.server = QStringLiteral("127.0.0.1");
    s.port = port;
    s.tls = MailSettings::Tls::None;
    s.from = QStringLiteral("alarmy@example.com");
    s.to = QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")};
    s.user = user;
    s.password = password;
    return s;
}

} // namespace

class TestAlarmSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_files = 0;

    // A configuration file of its own for each case.
    QString freshIni() { return m_dir.filePath(QStringLiteral("Kelvara-%1.ini").arg(++m_files)); }
    static void store(TinifilePlus &ini, const MailSettings &s)
    {
        QString error;
        QVERIFY2(s.store(ini, &error), qPrintable(error));
    }

private Q_SLOTS:
    void initTestCase()
    {
        Startup::run(TestEnv::startupIn(m_dir.filePath(QStringLiteral("data"))));
        QVERIFY2(SmtpTest::serverAvailable(), "python3 with aiosmtpd (Debian's python3-aiosmtpd) is needed");
    }

    // The fields filled in and OK: the settings objects read back what was entered, the
    // password is in the per-user store and not in the INI, and kelvara-cli given the same
    // stores the same values, key by key.
    void storesWhatTheCommandLineStores()
    {
        TinifilePlus ini(freshIni());
        {
            AlarmSettingsDialog d(ini);
            d.silentPassesField()->setValue(5);
            d.staleMinutesField()->setValue(90);
            d.serverField()->setText(QStringLiteral(" 127.0.0.1 "));
            d.tlsField()->setCurrentIndex(Clear);
            QCOMPARE(d.portField()->value(), 25); // the usual port follows the encryption
            d.portField()->setValue(2525);
            d.fromField()->setText(QStringLiteral("alarmy@example.com"));
            d.toField()->setText(QStringLiteral("a@example.com, b@example.com,"));
            d.userField()->setText(QStringLiteral("jan"));
            d.passwordField()->setText(QStringLiteral("Tajne hasło 7"));
            d.confirm();
            QCOMPARE(d.answer()->text(), QString());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const MailSettings mail = MailSettings::fromConfig(ini);
        QCOMPARE(mail.server, QStringLiteral("127.0.0.1"));
        QCOMPARE(mail.port, 2525);
        QCOMPARE(mail.tls, MailSettings::Tls::None);
        QCOMPARE(mail.from, QStringLiteral("alarmy@example.com"));
        QCOMPARE(mail.to, (QStringList{"a@example.com", "b@example.com"}));
        QCOMPARE(mail.user, QStringLiteral("jan"));
        QCOMPARE(mail.password, QStringLiteral("Tajne hasło 7"));
        QCOMPARE(mail.perHour, 20);
        const AlarmSettings alarm = AlarmSettings::fromConfig(&ini);
        QCOMPARE(alarm.silentPasses, 5);
        QCOMPARE(alarm.staleMinutes, 90);
        QVERIFY(!QString::fromUtf8(SmtpTest::readAll(ini.fileName())).contains(QStringLiteral("Tajne")));

        const QString cliData = m_dir.filePath(QStringLiteral("cli"));
        const QString passwordFile = m_dir.filePath(QStringLiteral("password.txt"));
        {
            QFile f(passwordFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Tajne hasło 7\n");
        }
        const QStringList common{"--data-dir", cliData, "--lang", "pl", "alarms"};
        const ProgramRun mailRun =
            runProgram(QStringLiteral("kelvara-cli"),
                       common
                           + QStringList{"mail", "--server", "127.0.0.1:2525", "--tls", "none", "--from",
                                         "alarmy@example.com", "--to", "a@example.com, b@example.com,", "--user", "jan",
                                         "--password-file", passwordFile});
        QVERIFY2(mailRun.code == 0, qPrintable(mailRun.err));
        const ProgramRun settingsRun =
            runProgram(QStringLiteral("kelvara-cli"),
                       common + QStringList{"settings", "--silent-passes", "5", "--stale-minutes", "90"});
        QVERIFY2(settingsRun.code == 0, qPrintable(settingsRun.err));
        TinifilePlus cliIni(cliData + QStringLiteral("/Kelvara.ini"));
        QCOMPARE(storedValues(ini), storedValues(cliIni));
        QCOMPARE(MailSettings::fromConfig(cliIni).password, QStringLiteral("Tajne hasło 7"));

        // The bound of the hour, which only the dialog sets, is read back too.
        {
            AlarmSettingsDialog d(ini);
            d.perHourField()->setValue(7);
            d.confirm();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(MailSettings::fromConfig(ini).perHour, 7);
    }

    // With no mail set up, the other alarm settings are stored all the same.
    void otherSettingsNeedNoMail()
    {
        TinifilePlus ini(freshIni());
        AlarmSettingsDialog d(ini);
        d.staleMinutesField()->setValue(45);
        d.confirm();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(AlarmSettings::fromConfig(&ini).staleMinutes, 45);
        QCOMPARE(ini.read(Keys::MailServer), QString());
    }

    // What the settings object refuses, the dialog refuses: its reason shows in the dialog, the
    // dialog stays open, and nothing is stored (the other settings neither).
    void refusesWhatTheCoreRefuses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("tls");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("reason");
        const QString from = QStringLiteral("alarmy@example.com");
        const QString to = QStringLiteral("a@example.com");
        QTest::newRow("clear text to another machine")
            << "smtp.example.com" << int(Clear) << from << to << ""
            << "Poczta bez szyfrowania (none) może iść tylko do serwera na tym komputerze";
        QTest::newRow("a URL for the server") << "smtp://mail.example.com" << int(StartTls) << from << to << ""
                                              << "Nieprawidłowa nazwa serwera: smtp://mail.example.com";
        QTest::newRow("sender not an address") << "127.0.0.1" << int(Clear) << "alarmy" << to << ""
                                               << "Nieprawidłowy adres e-mail: alarmy";
        QTest::newRow("a recipient with two @") << "127.0.0.1" << int(Clear) << from << "a@example.com, b@@example.com"
                                                << ""
                                                << "Nieprawidłowy adres e-mail: b@@example.com";
        QTest::newRow("no recipients") << "127.0.0.1" << int(Clear) << from << " , "
                                       << ""
                                       << "Wysyłanie alarmów e-mailem nie jest ustawione";
        QTest::newRow("no certificate file") << "127.0.0.1" << int(StartTls) << from << to << "/nonexistent/ca.pem"
                                             << "Nie ma pliku urzędu certyfikacji: /nonexistent/ca.pem";
    }
    void refusesWhatTheCoreRefuses()
    {
        QFETCH(QString, server);
        QFETCH(int, tls);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caFile);
        QFETCH(QString, reason);
        TinifilePlus ini(freshIni());
        store(ini, localMail(2525));
        const QStringList before = storedValues(ini);
        AlarmSettingsDialog d(ini);
        QString answer;
        bool openAfterOk = false;
        DialogAnswerer fill([&](QWidget *w) {
            if (w != &d)
                return;
            d.staleMinutesField()->setValue(30);
            d.serverField()->setText(server);
            d.tlsField()->setCurrentIndex(tls);
            d.fromField()->setText(from);
            d.toField()->setText(to);
            d.caFileField()->setText(caFile);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
            answer = d.answer()->text();
            openAfterOk = d.isVisible();
            d.reject();
        });
        QCOMPARE(ModalDialogs::exec(d), int(QDialog::Rejected));
        QVERIFY2(answer.startsWith(reason), qPrintable(answer));
        QVERIFY(openAfterOk);
        QCOMPARE(storedValues(ini), before);
    }

    // A stored password is never shown: the field starts empty and the dialog says one is kept.
    // Left empty it stays, typed it is replaced, "Usuń zapisane hasło" removes it, and another
    // login keeps none.
    void passwordIsNeverShownAndKeptUntilChanged_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("stored");
        QTest::newRow("left alone") << "" << false << "jan"
                                    << "Hasło jest zapisane"
                                    << "Stare hasło";
        QTest::newRow("replaced") << "Nowe hasło" << false << "jan"
                                  << "Wpisane hasło zastąpi"
                                  << "Nowe hasło";
        QTest::newRow("removed") << "" << true << "jan"
                                 << "Hasło jest zapisane"
                                 << "";
        QTest::newRow("another login") << "" << false << "ewa"
                                       << "Nie zapisano hasła"
                                       << "";
        QTest::newRow("another login with its password") << "Hasło Ewy" << false << "ewa"
                                                         << "Wpisane hasło zastąpi"
                                                         << "Hasło Ewy";
        QTest::newRow("typed without a login") << "Hasło" << false << ""
                                               << "Bez loginu hasło nie zostanie zapisane"
                                               << "";
    }
    void passwordIsNeverShownAndKeptUntilChanged()
    {
        QFETCH(QString, typed);
        QFETCH(bool, remove);
        QFETCH(QString, login);
        QFETCH(QString, state);
        QFETCH(QString, stored);
        TinifilePlus ini(freshIni());
        store(ini, localMail(2525, QStringLiteral("jan"), QStringLiteral("Stare hasło")));
        AlarmSettingsDialog d(ini);
        QCOMPARE(d.passwordField()->text(), QString());
        QCOMPARE(d.passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY2(d.passwordState()->text().startsWith(QStringLiteral("Hasło jest zapisane")),
                 qPrintable(d.passwordState()->text()));
        QVERIFY(d.removePasswordBox()->isEnabled());
        d.userField()->setText(login);
        d.passwordField()->setText(typed);
        if (remove)
            d.removePasswordBox()->setChecked(true);
        QVERIFY2(d.passwordState()->text().startsWith(state), qPrintable(d.passwordState()->text()));
        d.confirm();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const MailSettings read = MailSettings::fromConfig(ini);
        QCOMPARE(read.user, login);
        QCOMPARE(read.password, stored);
        const QString iniText = QString::fromUtf8(SmtpTest::readAll(ini.fileName()));
        QVERIFY(!iniText.contains(QStringLiteral("hasło"), Qt::CaseInsensitive));
    }

    // "Wyślij wiadomość próbną" sends one message with the settings shown (the stored password
    // behind an empty field among them) and says truthfully whether it went; nothing is stored
    // by it. The window's events go on while the message is on its way.
    void testMessageSaysWhetherItWent_data()
    {
        QTest::addColumn<QStringList>("serverFlags");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("arrives");
        const QStringList login{QStringLiteral("--auth"), QStringLiteral("jan:Tajne-7")};
        QTest::newRow("delivered") << QStringList() << "" << true << true;
        QTest::newRow("with the stored password") << login << "Tajne-7" << true << true;
        QTest::newRow("slow to confirm") << QStringList{QStringLiteral("--slow-250"), QStringLiteral("1")} << "" << true
                                         << true;
        QTest::newRow("refused") << QStringList{QStringLiteral("--refuse"), QStringLiteral("554")} << "" << true
                                 << false;
        QTest::newRow("wrong password") << login << "Złe-8" << true << false;
        QTest::newRow("nobody listening") << QStringList() << "" << false << false;
    }
    void testMessageSaysWhetherItWent()
    {
        QFETCH(QStringList, serverFlags);
        QFETCH(QString, storedPassword);
        QFETCH(bool, listening);
        QFETCH(bool, arrives);
        SmtpServer server(serverFlags);
        QVERIFY(server.port());
        int port = server.port();
        if (!listening) {
            // A port just given up on this machine: the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        TinifilePlus ini(freshIni());
        if (!storedPassword.isEmpty())
            store(ini, localMail(port, QStringLiteral("jan"), storedPassword));
        const QStringList before = storedValues(ini);
        AlarmSettingsDialog d(ini);
        d.serverField()->setText(QStringLiteral("127.0.0.1"));
        d.tlsField()->setCurrentIndex(Clear);
        d.portField()->setValue(port);
        d.fromField()->setText(QStringLiteral("alarmy@example.com"));
        d.toField()->setText(QStringLiteral("a@example.com, b@example.com"));
        QCOMPARE(d.passwordField()->text(), QString());

        int ticks = 0;
        QTimer clock;
        clock.setInterval(50);
        connect(&clock, &QTimer::timeout, this, [&] { ++ticks; });
        clock.start();
        QElapsedTimer took;
        took.start();
        QTest::mouseClick(d.testButton(), Qt::LeftButton);
        const qint64 ms = took.elapsed();
        clock.stop();

        const QString answer = d.answer()->text();
        const QList<QJsonObject> got = server.messages();
        if (arrives) {
            QCOMPARE(answer, QStringLiteral("Wiadomość próbna wysłana do: a@example.com, b@example.com"));
            QCOMPARE(got.size(), 1);
            QCOMPARE(got[0]["subject"].toString(), QStringLiteral("Kelvara: wiadomość próbna"));
            QCOMPARE(got[0]["rcpt_tos"].toArray().size(), 2);
            if (!storedPassword.isEmpty())
                QCOMPARE(got[0]["login"].toString(), QStringLiteral("jan"));
        } else {
            QVERIFY2(answer.startsWith(QStringLiteral("Wiadomość próbna nie została wysłana: ")), qPrintable(answer));
            QVERIFY2(answer.size() > 40, qPrintable(answer)); // with the reason
            QVERIFY2(storedPassword.isEmpty() || !answer.contains(storedPassword), qPrintable(answer));
            QCOMPARE(got.size(), 0);
        }
        // A second held its events back for the whole send otherwise.
        if (ms >= 1000)
            QVERIFY2(ticks >= 5, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(ms)));
        QVERIFY(d.testButton()->isEnabled());
        QCOMPARE(storedValues(ini), before);
    }
};

QTEST_MAIN(TestAlarmSettings)
#include "tst_alarmsettings.moc"
