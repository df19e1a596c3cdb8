#pragma once
#include "core/db/serverlocation.h"
#include "ui/answerlabel.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// Where the measurement database lives: a SQLite file, or a PostgreSQL server given by host,
// port, database name, user, an optional password and the TLS mode. The dialog starts on the
// kind and the values of the current location and hands back the chosen one; opening it is the
// caller's business.
//
// A typed password goes into location() only: the caller keeps it in memory for this session
// and stores Database::displayLocation(location()), which leaves it out. A password that
// should outlive the session belongs in ~/.pgpass, as the dialog says.
class DatabaseLocationDialog : public QDialog
{
    Q_OBJECT
public:
    // Seconds a "Testuj połączenie" waits for the server at most, unless the location names
    // its own connect_timeout.
    static constexpr int TestTimeoutSeconds = 5;

    // fileFolder: where the file dialog behind "…" starts while no path is filled in (the
    // current location is a server); fileFilters: that dialog's name filters.
    DatabaseLocationDialog(const QString &current, const QString &fileFolder, const QStringList &fileFilters,
                           QWidget *parent = nullptr);

    // The chosen location: the file's path, or the server's URI (with the password, when one
    // was typed). Empty when the fields do not make one (see problem()).
    QString location() const;
    // Why the fields make no location, or an empty string.
    QString problem() const;

    QRadioButton *fileKind() const { return m_fileKind; }
    QRadioButton *serverKind() const { return m_serverKind; }
    QLineEdit *pathField() const { return m_path; }
    QPushButton *browseButton() const { return m_browse; }
    QLineEdit *hostField() const { return m_host; }
    QSpinBox *portField() const { return m_port; }
    QLineEdit *databaseField() const { return m_database; }
    QLineEdit *userField() const { return m_user; }
    QLineEdit *passwordField() const { return m_password; }
    QComboBox *sslModeField() const { return m_sslMode; }
    QPushButton *testButton() const { return m_test; }
    // The answer of the last connection test, or why OK was refused.
    QLabel *answer() const { return m_answer; }

    // "Testuj połączenie": asks the server (on a worker thread, the dialog stays painted) and
    // shows the answer in the dialog.
    void testConnection();
    // "OK": accepts a complete location, else says in the dialog what is missing.
    void confirm();

private:
    void browse();
    void kindChanged();
    void hostEdited();
    db::ServerLocation server() const;
    void showServer(const db::ServerLocation &server);

    QRadioButton *m_fileKind;
    QRadioButton *m_serverKind;
    QWidget *m_fileGroup;
    QWidget *m_serverGroup;
    QLineEdit *m_path;
    QPushButton *m_browse;
    QLineEdit *m_host;
    QSpinBox *m_port;
    QLineEdit *m_database;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QComboBox *m_sslMode;
    QPushButton *m_test;
    AnswerLabel *m_answer;
    QPushButton *m_ok;
    QString m_fileFolder;
    QStringList m_fileFilters;
    QList<QPair<QString, QString>> m_extra;
    // The user picked the TLS mode (or the current location names one): the host no longer
    // proposes it.
    bool m_sslChosen = false;
};
