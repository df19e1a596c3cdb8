#pragma once
#include "core/alarms/alarm.h"

#include <QTimer>
#include <QWidget>

class Database;
class DatabaseMessages;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The page "Alarmy" of the main window: the alarm log, newest first, the open alarms only or
// every one, and "Potwierdź" for the selected ones. It reads the log again when asked (another
// database, a scheduled pass), when it is shown and every RefreshMs while it is visible, so that
// an alarm another workstation raised or acknowledged shows up too.
class AlarmsPage : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColRaised, ColLogger, ColChannel, ColKind, ColText, ColCleared, ColAcknowledged, ColumnCount };
    // The filter box's entries.
    enum Show { ShowOpen = 0, ShowAll = 1 };
    static constexpr int RefreshMs = 60 * 1000;

    explicit AlarmsPage(QWidget *parent = nullptr);

    void setDatabase(Database *db) { m_db = db; }
    // Where an acknowledgement that fails is told; a message box of its own when none.
    void setMessages(DatabaseMessages *messages) { m_messages = messages; }

    QTreeWidget *list() const { return m_list; }
    QComboBox *filterBox() const { return m_filter; }
    QPushButton *acknowledgeButton() const { return m_acknowledge; }
    // "Ustawienia alarmów…": the alarm settings dialog.
    QPushButton *settingsButton() const { return m_settings; }
    // Over an empty log: where the alarm limits are set.
    QLabel *emptyHint() const { return m_emptyHint; }
    // Why the log could not be read the last time; empty when it was read.
    QString readError() const;
    // The alarms shown, in the order shown.
    const QList<alarms::Alarm> &alarms() const { return m_alarms; }
    // Open alarms nobody has acknowledged yet, as of the last reading.
    int openUnacknowledged() const { return m_openUnacknowledged; }

    // The reading while visible (RefreshMs unless a test shortens it), and whether it runs.
    void setRefreshInterval(int ms) { m_timer.setInterval(ms); }
    bool refreshing() const { return m_timer.isActive(); }

    // Reads the log again; nothing shown while no database is open.
    void refresh();
    // "Potwierdź": records an acknowledgement by the operating-system user, now, for each
    // selected alarm not acknowledged yet. False when the database refused one (the message
    // has been shown).
    bool acknowledgeSelected();

Q_SIGNALS:
    // After every reading.
    void openUnacknowledgedChanged(int count);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fill(const QList<qint64> &selected);
    QList<qint64> selectedIds() const;
    void updateButton();

    Database *m_db = nullptr;
    DatabaseMessages *m_messages = nullptr;
    QComboBox *m_filter;
    QPushButton *m_acknowledge;
    QPushButton *m_settings;
    QLabel *m_error;
    QLabel *m_emptyHint;
    QTreeWidget *m_list;
    QTimer m_timer;
    QTimer m_relayout;
    QList<alarms::Alarm> m_alarms;
    int m_openUnacknowledged = 0;
};
