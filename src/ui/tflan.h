#pragma once
#include "core/admin/accessrestrictions.h"
#include "core/app/jobcontext.h"
#include "core/lan/downloadjob.h"
#include "core/lan/protocolengine.h"
#include "ui/connectionbox.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class LanCopyImport;
class LanCopyPanel;
class LanFileModel;
class LanFileView;
class TfNewPoint;

namespace lan {
class PasswordPrompt;
class TcpNamesRequest;
} // namespace lan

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
    LanFileModel *files() const { return m_files; }
    LanFileView *grid() const { return m_grid; }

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

Q_SIGNALS:
    // The copy, with its import, has ended (for whatever reason).
    void copyEnded(lan::DownloadJob::Outcome outcome);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void buildUi();
    void connectEngine();
    void showListing(const lan::FileListing &listing);
    void emptyGrid();
    void startCopy(const QList<int> &entries);
    void onJobFinished(const lan::DownloadJob::Result &result);
    lan::ImportStepResult importOne(const QString &path);
    void setIdleButtons();
    void showMessage(const QString &text);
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
    LanFileModel *m_files;
    LanFileView *m_grid;
    QLabel *m_count;
    QPushButton *m_list;
    QPushButton *m_copy;
    QPushButton *m_delete;
    QPushButton *m_time;
    QLabel *m_timeHint;
    LanCopyPanel *m_panel;

    // The copy in progress: the list entries in copy order, and the import after it.
    QList<int> m_copyEntries;
    bool m_importOn = false;
    std::unique_ptr<LanCopyImport> m_copyImport;
    bool m_positionSaved = false;
    bool m_keepCountOnActivation = false;
};
