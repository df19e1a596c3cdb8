// The dialog that chooses where the measurement database lives: a SQLite file or a PostgreSQL
// server. What URI the filled-in fields make (and what of it may be stored), how the current
// location comes back into the fields, the file kind, the connection test, and the command
// "Wczytaj bazę danych" that opens the choice.
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/db/database.h"
#include "support/dialoganswerer.h"
#include "support/pgtestserver.h"
#include "support/teststartup.h"
#include "ui/databasefilecommands.h"
#include "ui/databaselocationdialog.h"
#include "ui/tfmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

const QString SomeFile = QStringLiteral("/srv/pomiary/kelvara.sqlite");

// What a user does: types into the fields (the host by keys, so that the TLS proposal follows
// it) and, when asked, picks a TLS mode in the list.
void fillServer(DatabaseLocationDialog &d, const QString &host, int port, const QString &database, const QString &user,
                const QString &password, const QString &pickedSslMode)
{
    d.serverKind()->click();
    if (!pickedSslMode.isEmpty()) {
        const int index = d.sslModeField()->findData(pickedSslMode);
        d.sslModeField()->setCurrentIndex(index);
        Q_EMIT d.sslModeField()->activated(index);
    }
    d.hostField()->clear();
    QTest::keyClicks(d.hostField(), host);
    d.portField()->setValue(port);
    d.databaseField()->setText(database);
    d.userField()->setText(user);
    d.passwordField()->setText(password);
}

} // namespace

class TestDatabaseLocation : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Startup::run(TestEnv::startupIn(m_dir.filePath(QStringLiteral("data"))));
    }

    // The URI that the filled-in fields make, and its form without the password that the
    // configuration file gets. Names are percent-encoded, so that a blank, "@", "/" or "#" in a
    // user or database name cannot change which server, user or database is meant.
    void filledInFieldsMakeTheUri_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("pickedSslMode"); // empty: the dialog's proposal stays
        QTest::addColumn<QString>("uri");
        QTest::newRow("plain, on this machine") << "localhost" << 5432 << "kelvara"
                                                << "kelvara"
                                                << ""
                                                << ""
                                                << "postgresql://kelvara@localhost:5432/kelvara?sslmode=prefer";
        QTest::newRow("remote host: TLS required") << "db.firma.pl" << 5432 << "pomiary"
                                                   << "jan"
                                                   << ""
                                                   << ""
                                                   << "postgresql://jan@db.firma.pl:5432/pomiary?sslmode=require";
        QTest::newRow("special characters in user and database")
            << "db.firma.pl" << 5432 << "pomiary 2026/ł#?"
            << "jan kowalski@firma:x"
            << ""
            << ""
            << "postgresql://jan%20kowalski%40firma%3Ax@db.firma.pl:5432/pomiary%202026%2F%C5%82%23%3F?sslmode=require";
        QTest::newRow("another port") << "10.0.0.7" << 6432 << "kelvara"
                                      << "jan"
                                      << ""
                                      << ""
                                      << "postgresql://jan@10.0.0.7:6432/kelvara?sslmode=require";
        QTest::newRow("TLS mode picked, kept when the host changes")
            << "db.firma.pl" << 5432 << "kelvara"
            << "jan"
            << ""
            << "verify-full"
            << "postgresql://jan@db.firma.pl:5432/kelvara?sslmode=verify-full";
        QTest::newRow("TLS switched off on purpose for a remote host")
            << "db.firma.pl" << 5432 << "kelvara"
            << "jan"
            << ""
            << "disable"
            << "postgresql://jan@db.firma.pl:5432/kelvara?sslmode=disable";
        QTest::newRow("password: in the location, not in the stored form")
            << "db.firma.pl" << 5432 << "kelvara"
            << "jan"
            << "t@jne:hasło/#"
            << ""
            << "postgresql://jan:t%40jne:has%C5%82o%2F%23@db.firma.pl:5432/kelvara?sslmode=require";
        QTest::newRow("IPv6 loopback, no user") << "::1" << 5432 << "kelvara"
                                                << ""
                                                << ""
                                                << ""
                                                << "postgresql://[::1]:5432/kelvara?sslmode=prefer";
        QTest::newRow("another loopback address") << "127.0.0.2" << 5432 << "kelvara"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "postgresql://127.0.0.2:5432/kelvara?sslmode=prefer";
        // A name reaches this machine only through a resolver, which may answer otherwise.
        QTest::newRow("a name beginning like a loopback address")
            << "127.0.0.1.example.com" << 5432 << "kelvara"
            << ""
            << ""
            << ""
            << "postgresql://127.0.0.1.example.com:5432/kelvara?sslmode=require";
        const QString ownName = QSysInfo::machineHostName().toLower();
        if (!ownName.isEmpty() && ownName != QLatin1String("localhost"))
            QTest::newRow("this machine's host name")
                << ownName << 5432 << "kelvara"
                << ""
                << ""
                << "" << QStringLiteral("postgresql://%1:5432/kelvara?sslmode=require").arg(ownName);
    }
    void filledInFieldsMakeTheUri()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, pickedSslMode);
        QFETCH(QString, uri);
        DatabaseLocationDialog d(SomeFile, QString(), {});
        fillServer(d, host, port, database, user, password, pickedSslMode);
        QCOMPARE(d.problem(), QString());
        QCOMPARE(d.location(), uri);
        QVERIFY(Database::isServer(d.location()));
        // The fields read back what was typed, whatever had to be encoded; the stored form names
        // the same server, database and user, and holds no password in any spelling.
        const QString stored = Database::displayLocation(d.location());
        for (const QString &location : {d.location(), stored}) {
            const db::ServerLocation back = db::ServerLocation::parse(location);
            QCOMPARE(back.host, host);
            QCOMPARE(back.port, port);
            QCOMPARE(back.database, database);
            QCOMPARE(back.user, user);
            QCOMPARE(back.password, location == stored ? QString() : password);
        }
        QVERIFY(Database::isServer(stored));
        QVERIFY2(password.isEmpty() || !stored.contains(QStringLiteral("jne")), qPrintable(stored));
    }

    // The dialog starts on the kind and the values of the current location; OK without a change
    // gives the same location back (parameters typed by hand included).
    void currentLocationComesBackIntoTheFields_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QStringList>("fields"); // host, port, database, user, password, sslmode
        QTest::addColumn<QString>("unchanged");  // location() after OK without a change
        QTest::newRow("a file") << SomeFile << false << QStringList{"localhost", "5432", "kelvara", "", "", "prefer"}
                                << SomeFile;
        QTest::newRow("everything encoded")
            << "postgresql://jan%20kowalski%40firma:t%40jne@db.firma.pl:6432/pomiary%202026%2F%C5%82?sslmode=verify-ca"
            << true << QStringList{"db.firma.pl", "6432", "pomiary 2026/ł", "jan kowalski@firma", "t@jne", "verify-ca"}
            << "postgresql://jan%20kowalski%40firma:t%40jne@db.firma.pl:6432/pomiary%202026%2F%C5%82?sslmode=verify-ca";
        QTest::newRow("no port, no TLS mode, remote host: 5432 and require proposed")
            << "postgresql://jan@db.firma.pl/kelvara" << true
            << QStringList{"db.firma.pl", "5432", "kelvara", "jan", "", "require"}
            << "postgresql://jan@db.firma.pl:5432/kelvara?sslmode=require";
        QTest::newRow("libpq's parameters in the query, the short scheme")
            << "postgres:///?host=db.firma.pl&dbname=pomiary&user=jan&password=t%40jne&port=5433&sslmode=disable"
            << true << QStringList{"db.firma.pl", "5433", "pomiary", "jan", "t@jne", "disable"}
            << "postgresql://jan:t%40jne@db.firma.pl:5433/pomiary?sslmode=disable";
        QTest::newRow("other parameters kept")
            << "postgresql://jan@localhost:5432/kelvara?connect_timeout=3&application_name=Kelvara%20biuro" << true
            << QStringList{"localhost", "5432", "kelvara", "jan", "", "prefer"}
            << "postgresql://jan@localhost:5432/"
               "kelvara?sslmode=prefer&connect_timeout=3&application_name=Kelvara%20biuro";
    }
    void currentLocationComesBackIntoTheFields()
    {
        QFETCH(QString, current);
        QFETCH(bool, server);
        QFETCH(QStringList, fields);
        QFETCH(QString, unchanged);
        DatabaseLocationDialog d(current, QString(), {});
        QCOMPARE(d.serverKind()->isChecked(), server);
        QCOMPARE(d.fileKind()->isChecked(), !server);
        QCOMPARE(d.pathField()->text(), server ? QString() : current);
        const QStringList shown{d.hostField()->text(),     QString::number(d.portField()->value()),
                                d.databaseField()->text(), d.userField()->text(),
                                d.passwordField()->text(), d.sslModeField()->currentData().toString()};
        QCOMPARE(shown, fields);
        QCOMPARE(d.location(), unchanged);
    }

    // Choosing the file kind gives the path, typed or picked with "…" in the file dialog of
    // old; the server's fields count for nothing then.
    void fileKindGivesThePath()
    {
        const QString folder = m_dir.filePath(QStringLiteral("bazy"));
        QVERIFY(QDir().mkpath(folder));
        const QString picked = folder + QStringLiteral("/nowa baza.sqlite");
        const QStringList filters{QStringLiteral("Baza danych (*.sqlite *.db)"), QStringLiteral("Wszystkie pliki (*)")};
        DatabaseLocationDialog d(QStringLiteral("postgresql://jan@db.firma.pl:5432/kelvara?sslmode=require"), folder,
                                 filters);
        d.fileKind()->click();
        QVERIFY(d.pathField()->isEnabled());
        QVERIFY(!d.hostField()->isEnabled());
        QVERIFY(!d.testButton()->isEnabled());
        QString dialogName, startFolder;
        QStringList shownFilters;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *f = qobject_cast<QFileDialog *>(w)) {
                dialogName = f->objectName();
                shownFilters = f->nameFilters();
                startFolder = f->directory().absolutePath();
                DialogAnswerer::chooseFile(*f, picked);
            }
        });
        d.browseButton()->click();
        QCOMPARE(dialogName, QStringLiteral("OpenDialogBase"));
        QCOMPARE(shownFilters, filters);
        QCOMPARE(startFolder, folder);
        QCOMPARE(d.location(), picked);
        QVERIFY(!Database::isServer(d.location()));
        d.pathField()->setText(QStringLiteral("  /srv/inna.sqlite "));
        QCOMPARE(d.location(), QStringLiteral("/srv/inna.sqlite"));
    }

    // OK with fields that make no location says why in the dialog and keeps it open.
    void incompleteFieldsKeepTheDialogOpen_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("value"); // the path, or the host
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no path") << false << "  "
                                 << ""
                                 << "Wpisz ścieżkę pliku bazy danych.";
        QTest::newRow("no host") << true << ""
                                 << "kelvara"
                                 << "Wpisz adres serwera.";
        QTest::newRow("a host with a blank") << true << "db firma"
                                             << "kelvara"
                                             << "Adres serwera jest nieprawidłowy.";
        QTest::newRow("no database name") << true << "localhost"
                                          << ""
                                          << "Wpisz nazwę bazy danych.";
    }
    void incompleteFieldsKeepTheDialogOpen()
    {
        QFETCH(bool, server);
        QFETCH(QString, value);
        QFETCH(QString, database);
        QFETCH(QString, problem);
        DatabaseLocationDialog d(SomeFile, QString(), {});
        d.show();
        (server ? d.serverKind() : d.fileKind())->click();
        (server ? d.hostField() : d.pathField())->setText(value);
        d.databaseField()->setText(database);
        d.confirm();
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.answer()->text(), problem);
        QCOMPARE(d.location(), QString());
    }

    // "Testuj połączenie" against a host that does not answer as a server: the reason shows in
    // the dialog, no message box, and the wait is bounded even by a port that accepts the
    // connection and then stays silent.
    void testConnectionShowsWhyInTheDialog_data()
    {
        QTest::addColumn<bool>("silent"); // else: nothing listens on the port
        QTest::newRow("nothing listens") << false;
        QTest::newRow("a silent listener") << true;
    }
    void testConnectionShowsWhyInTheDialog()
    {
        QFETCH(bool, silent);
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        const quint16 port = listener.serverPort();
        if (!silent)
            listener.close();
        // A test that waited without a bound of its own would hang here: the listener lets go
        // well after the bound, so that such a wait ends and shows in the time taken.
        const int bound = (DatabaseLocationDialog::TestTimeoutSeconds + 10) * 1000;
        QTimer::singleShot(bound + 2000, &listener, [&listener] {
            while (QTcpSocket *s = listener.nextPendingConnection())
                s->abort();
            listener.close();
        });
        DatabaseLocationDialog d(SomeFile, QString(), {});
        fillServer(d, QStringLiteral("127.0.0.1"), port, QStringLiteral("kelvara"), QStringLiteral("jan"),
                   QStringLiteral("tajne"), QString());
        QStringList boxes;
        DialogAnswerer answer([&](QWidget *w) {
            boxes << QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QElapsedTimer clock;
        clock.start();
        d.testButton()->click();
        const qint64 waited = clock.elapsed();
        // The dialog grows with its answer: the label shows every line of it.
        QLabel *reason = d.answer();
        QTRY_VERIFY2_WITH_TIMEOUT(
            reason->height() >= reason->heightForWidth(reason->width()),
            qPrintable(QStringLiteral("%1 < %2").arg(reason->height()).arg(reason->heightForWidth(reason->width()))),
            5000);
        QVERIFY(d.rect().contains(QRect(reason->mapTo(&d, QPoint(0, 0)), reason->size())));
        // Every wrapped text of the dialog (the password hint above all) keeps its lines.
        for (const QLabel *label : d.findChildren<QLabel *>())
            if (label->wordWrap() && label->isVisible())
                QVERIFY2(
                    label->height() >= label->heightForWidth(label->width()),
                    qPrintable(
                        label->text().left(40)
                        + QStringLiteral(": %1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        QVERIFY2(d.answer()->text().startsWith(QStringLiteral("Brak połączenia z serwerem: ")),
                 qPrintable(d.answer()->text()));
        QVERIFY(d.answer()->text().size() > QStringLiteral("Brak połączenia z serwerem: ").size());
        QVERIFY2(!d.answer()->text().contains(QStringLiteral("tajne")), qPrintable(d.answer()->text()));
        QCOMPARE(boxes, QStringList());
        QVERIFY(d.testButton()->isEnabled());
        // The test's own connect_timeout, with room for a loaded machine.
        QVERIFY2(waited < bound, qPrintable(QString::number(waited)));
    }

    // "Wczytaj bazę danych" with a server that cannot be reached: the previous file is opened
    // again, the configuration keeps it, and the failure is told once.
    void unreachableServerKeepsThePreviousFile()
    {
        const QString firstPath = m_dir.filePath(QStringLiteral("pierwsza.sqlite"));
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        AppContext::instance().config->write(Keys::BaseFile, firstPath);
        TfMain main;
        QVERIFY(main.database().OpenBase(firstPath));
        QStringList messages;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *d = qobject_cast<DatabaseLocationDialog *>(w)) {
                fillServer(*d, QStringLiteral("127.0.0.1"), port, QStringLiteral("kelvara"), QStringLiteral("jan"),
                           QStringLiteral("tajne"), QStringLiteral("disable"));
                d->confirm();
            } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                messages << box->text();
                box->accept();
            }
        });
        main.databaseFileCommands()->WybierzBazeExecute();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("Błąd zmiany pliku bazy danych")),
                 qPrintable(messages.first()));
        QVERIFY2(!messages.first().contains(QStringLiteral("tajne")), qPrintable(messages.first()));
        QCOMPARE(main.database().path(), firstPath);
        QVERIFY(main.database().isOpen());
        QCOMPARE(AppContext::instance().config->readString(Keys::BaseFile, QString()), firstPath);
    }

    // With the test run's server: "Testuj połączenie" says that the server answers, and OK opens
    // the database there. The configuration file keeps the location without its password; the
    // open location keeps it for this session, so the dialog shows it again.
    void serverDatabaseOpensAndIsStoredWithoutPassword()
    {
        KELVARA_REQUIRE_PG();
        QString error;
        const QString uri = PgTestServer::freshDatabase(QStringLiteral("kelvara_dbwindow"), &error);
        QVERIFY2(!uri.isEmpty(), qPrintable(error));
        // The fields a user would type for the server on 127.0.0.1.
        const db::ServerLocation server = db::ServerLocation::parse(PgTestServer::overTcp(uri));
        QCOMPARE(server.host, QStringLiteral("127.0.0.1"));
        QVERIFY(!server.password.isEmpty());
        const QString firstPath = m_dir.filePath(QStringLiteral("przed-serwerem.sqlite"));
        AppContext &ctx = AppContext::instance();
        ctx.config->write(Keys::BaseFile, firstPath);
        TfMain main;
        QVERIFY(main.database().OpenBase(firstPath));
        QStringList answers, messages;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *d = qobject_cast<DatabaseLocationDialog *>(w)) {
                fillServer(*d, server.host, server.port, server.database, server.user, server.password, QString());
                d->testButton()->click();
                answers << d->answer()->text();
                d->confirm();
            } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                messages << box->text();
                box->accept();
            }
        });
        main.databaseFileCommands()->WybierzBazeExecute();
        QCOMPARE(answers, QStringList{QStringLiteral("Serwer odpowiada.")});
        QCOMPARE(messages, QStringList());
        QVERIFY(main.database().isOpen());
        QCOMPARE(main.database().engine(), db::Engine::PostgreSQL);
        // Kelvara made its tables there.
        QCOMPARE(main.database().queryValue(QStringLiteral("SELECT count(*) FROM channels")).toInt(), 0);

        const QString stored = ctx.config->readString(Keys::BaseFile, QString());
        const db::ServerLocation kept = db::ServerLocation::parse(stored);
        QCOMPARE(kept.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(kept.port, server.port);
        QCOMPARE(kept.database, QStringLiteral("kelvara_dbwindow"));
        QCOMPARE(kept.user, server.user);
        QCOMPARE(kept.password, QString());
        QFile ini(ctx.folders.configFile);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray written = ini.readAll();
        QVERIFY(!written.contains(server.password.toUtf8()));
        QVERIFY(!written.contains(QUrl::toPercentEncoding(server.password)));

        DatabaseLocationDialog again(main.database().path(), QString(), {});
        QVERIFY(again.serverKind()->isChecked());
        QCOMPARE(again.passwordField()->text(), server.password);
    }

    // Tab walks the server's fields in the order they are shown; the file's fields are skipped
    // while the server is chosen. The dialog fits a 1024 × 768 screen.
    void keyboardOrderAndSize()
    {
        DatabaseLocationDialog d(QStringLiteral("postgresql://jan@localhost:5432/kelvara"), QString(), {});
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QSize size = d.sizeHint().expandedTo(d.minimumSizeHint());
        QVERIFY2(size.width() <= 1024 && size.height() <= 700,
                 qPrintable(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height())));
        d.serverKind()->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 20; ++i) {
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            order << (now->objectName().isEmpty() ? now->property("text").toString() : now->objectName());
            if (now == d.serverKind() && order.size() > 1)
                break;
            QTest::keyClick(now, Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"RbServer", "EdHost", "SpPort", "EdDatabase", "EdUser", "EdPassword", "CmbSslMode",
                                     "BtnTestConnection", "&OK", "&Anuluj", "RbServer"}));
    }
};

QTEST_MAIN(TestDatabaseLocation)
#include "tst_databaselocation.moc"
