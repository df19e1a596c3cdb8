#pragma once
#include "core/admin/accessrestrictions.h"
#include "core/app/jobcontext.h"
#include "core/lan/downloadjob.h"
#include "core/lan/protocolengine.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;
class TfNewPoint;
class TinifilePlus;

namespace lan {
class ConnectionConfigs;
class TcpNamesRequest;
} // namespace lan

// The configuration selector with "Zapisz", "Zapisz jako" and "Usuń", and the address and port
// fields with their histories: shared by the LAN download window and the channel-names window.
class ConnectionBox : public QWidget
{
    Q_OBJECT
public:
    ConnectionBox(const QString &dataFolder, TinifilePlus &config, QWidget *parent);
    ~ConnectionBox() override;

    QComboBox *configs() const { return m_configs; }
    QComboBox *address() const { return m_address; }
    QComboBox *port() const { return m_port; }
    QPushButton *saveButton() const { return m_save; }

    // Adds a typed address or port (not one picked from the list, not one already there) to
    // its history and rewrites "ip.txt"/"udp.txt".
    void rememberTyped();
    // [Konfiguracja] "cfgLan" := the selector's text.
    void storeSelection();
    void save();
    void saveAs();
    void removeSelected();

    // Shows a message; tests replace it.
    std::function<void(const QString &)> inform;
    // The name prompt of "Zapisz jako"; empty result: cancelled. Tests replace it.
    std::function<QString()> askName;

signals:
    // The address or port was edited: the logger's password is asked again.
    void targetEdited();

private:
    void load(const QString &name);
    QString namePrompt();
    bool fieldsFilled();

    QString m_dataFolder;
    TinifilePlus &m_config;
    std::unique_ptr<lan::ConnectionConfigs> m_store;
    QComboBox *m_configs;
    QComboBox *m_address;
    QComboBox *m_port;
    QPushButton *m_save;
    bool m_addressPicked = false;
    bool m_portPicked = false;
};

// "Pobierz przez LAN": lists one logger's files, copies them (all, or the ticked ones on a
// per-file logger) into the archive folder with the copy panel, imports them, deletes them on
// the logger and puts the logger into the download schedule. It owns one protocol engine; the
// copy runs as a download job, the window follows the engine's signals for its display.
class TfLAN : public QDialog
{
    Q_OBJECT
public:
    // The context's config and database are borrowed for the window's life; without a database
    // the import option is forced off.
    explicit TfLAN(const app::JobContext &context, QWidget *parent = nullptr);
    ~TfLAN() override;

    lan::ProtocolEngine &engine() { return m_engine; }
    ConnectionBox *connection() const { return m_box; }
    QTableWidget *grid() const { return m_grid; }

    // Asks the logger the new-device dialog registers for its channel names (UDP "NamesRd", or
    // the TCP request to the last list request's address and port) and fills the dialog.
    void requestNames(TfNewPoint *dialog, bool tcp);

    // The access restrictions this window honours: the LAN download itself, and the deletion
    // of measurements and devices; read from the per-user store each time, so a lock set
    // elsewhere binds at once.
    static bool lanDownloadRestricted()
    {
        return !admin::AccessRestrictions::refusal(admin::Restriction::LanDownload).isEmpty();
    }
    static bool deletionRestricted()
    {
        return !admin::AccessRestrictions::refusal(admin::Restriction::DeleteData).isEmpty();
    }

    // The user-facing answers, replaceable by tests: a message, a yes/no question, the
    // schedule's question with its "Nie pytaj ponownie" box, the schedule window, the folder
    // dialog.
    std::function<void(const QString &)> inform;
    std::function<bool(const QString &)> confirm;
    std::function<bool(bool &dontAskAgain)> confirmSchedule;
    std::function<void()> openSchedule;
    std::function<QString(const QString &current)> chooseFolder;

    void BtnListClick();
    void BtnCopyClick();
    void BtnDeleteClick();
    void BtnTimeClick();
    void BtnStopClick();

    // Size cells compare by the size they name: "1,0 MB" after "900,0 kB"; an empty cell or one
    // that does not parse equals anything. Negative, 0 or positive.
    static int compareSizes(const QString &a, const QString &b);

signals:
    // The copy, with its import, has ended (for whatever reason).
    void copyEnded(lan::DownloadJob::Outcome outcome);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void buildUi();
    void showListing(const lan::FileListing &listing);
    void emptyGrid();
    void setCountLabel(int count, qint64 total);
    void startCopy(const QList<int> &rows);
    void onData(int bytes);
    void onFileEnded(qint64 bytes);
    void refreshCopyDisplay();
    void raisePriority();
    void restorePriority();
    void onJobFinished(const lan::DownloadJob::Result &result);
    lan::ImportStepResult importOne(const QString &path);
    void closingDisplay();
    void setIdleButtons();
    int rowOfEntry(int entry) const;
    int rowOfName(const QString &name) const;
    QList<int> tickedRows() const;
    void tickAll(bool on);
    void showMessage(const QString &text);
    void setOverall(qint64 value);
    void setFileBar(qint64 value, qint64 maximum);
    void savePositionOnce();

    app::JobContext m_context;
    lan::ProtocolEngine m_engine;
    std::unique_ptr<lan::DownloadJob> m_job;
    std::unique_ptr<lan::TcpNamesRequest> m_tcp;
    std::unique_ptr<lan::PasswordPrompt> m_prompt;

    ConnectionBox *m_box;
    QLineEdit *m_folder;
    QCheckBox *m_import;
    QCheckBox *m_ack;
    QTableWidget *m_grid;
    QCheckBox *m_headerTick;
    QLabel *m_count;
    QPushButton *m_list;
    QPushButton *m_copy;
    QPushButton *m_delete;
    QPushButton *m_time;
    QLabel *m_timeHint;
    QWidget *m_panel;
    QProgressBar *m_all;
    QLabel *m_allLabel;
    QProgressBar *m_file;
    QLabel *m_fileLabel;
    QPushButton *m_stop;

    // The copy in progress: the grid rows in copy order, the current one, the counters.
    QList<int> m_copyRows;
    int m_current = 0;
    int m_filesFinished = 0;
    qint64 m_fileBytes = 0;
    qint64 m_overall = 0;
    bool m_importOn = false;
    QStringList m_checkLog;
    // The copy's byte counts reach the panel and the grid at most every kDisplayIntervalMs; the
    // timer shows the last ones when the datagrams pause.
    static constexpr int kDisplayIntervalMs = 50;
    QElapsedTimer m_shown;
    QTimer m_refresh;
    bool m_displayDirty = false;
    bool m_priorityRaised = false;
    // Files copied and written intact in this window, by name, with their listed size.
    QHash<QString, qint64> m_saved;
    bool m_positionSaved = false;
};
