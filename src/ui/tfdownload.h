#pragma once
#include "core/alarms/alarmservice.h"
#include "core/app/jobcontext.h"
#include "core/lan/scheduler.h"
#include "ui/schedulewarning.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class TfMain;
class TinifilePlus;

// The download window "Pobieranie cykliczne": runs the scheduled passes while it is open and
// shows their time-stamped log. The stop button ends the mode; so does a logger that stops
// answering (the log says why). Closing the window ends a running pass at once.
class TfDownload : public QDialog
{
    Q_OBJECT
public:
    TfDownload(const app::JobContext &context, const lan::SchedulerSettings &settings, QWidget *parent = nullptr);
    ~TfDownload() override;

    lan::Scheduler &scheduler() { return *m_scheduler; }
    QPlainTextEdit *log() const { return m_memo; }
    QPushButton *stopButton() const { return m_stop; }
    // The report after a pass and the refresh of the channel data after an import.
    void setReportStep(std::function<void()> step) { m_scheduler->setReportStep(std::move(step)); }
    void setAfterPass(std::function<void()> step) { m_afterPass = std::move(step); }
    // The alarms a pass raised or cleared, for the desktop notice.
    void setAlarmNotice(alarms::AlarmService::Notice notice) { m_alarms->setNotice(std::move(notice)); }
    // Shows a message box; tests answer it.
    std::function<void(const QString &)> showMessage;

    // The start command "Uruchom pobieranie": refuses with a message when there is no task or
    // none is ticked, else opens the window modally. False when it did not open.
    static bool startCommand(TfMain &main);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addLine(const QString &text, bool replaceLast);
    void BtnZatrzymajClick();

    app::JobContext m_context;
    std::unique_ptr<alarms::AlarmService> m_alarms;
    std::unique_ptr<lan::Scheduler> m_scheduler;
    QPlainTextEdit *m_memo;
    QPushButton *m_stop;
    QTimer m_closeTimer;
    std::function<void()> m_afterPass;
    bool m_started = false;
};

// The group "Pobieranie cykliczne" of the options page ("Pokaż harmonogram", "Uruchom
// pobieranie", "Po pobraniu uruchom raport", "Uruchom pobieranie przy starcie") and the start at
// the first activation.
namespace ScheduleCommands {
void install(TfMain &main);
// Starts the scheduled download when "Uruchom pobieranie przy starcie" is ticked.
void autostart(TfMain &main);
// The device tree's "Dodaj do pobierania cyklicznego": puts the connection configuration named
// like the device on the schedule, with "ct" from the description of the device's type, after
// the same warning the LAN window asks. ask: the warning (its dialog when empty); inform: the
// messages (message boxes when empty).
void addDevice(QWidget *parent, const app::JobContext &context, qint64 deviceId, const ScheduleWarning::Ask &ask = {},
               const std::function<void(const QString &)> &inform = {});
} // namespace ScheduleCommands
