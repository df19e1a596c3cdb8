#pragma once
#include "core/db/channeloverview.h"

#include <QWidget>

#include <atomic>
#include <memory>

class Database;
class DatabaseMessages;
class QAction;
class ChannelOverviewModel;
class QTableView;
class QThread;
class QToolBar;

// The content of the page "Baza pomiarów": a tool bar with "Odśwież" and a read-only grid with
// one row per channel that has measurements. The grid stays empty until "Odśwież" is pressed.
// The query reads every measurement, so it runs on a worker thread with its own read-only
// connection; meanwhile the window stays usable and shows a busy cursor.
class DatabasePage : public QWidget
{
    Q_OBJECT
public:
    explicit DatabasePage(QWidget *parent = nullptr);
    ~DatabasePage() override;

    void setDatabase(Database *db) { m_db = db; }
    void setMessages(DatabaseMessages *messages) { m_messages = messages; }

    // The page's tool bar; the database file buttons are added to it by their owners.
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *refreshAction() const { return m_refresh; }
    QTableView *grid() const { return m_grid; }
    ChannelOverviewModel *model() const { return m_model; }
    bool isRefreshing() const { return m_worker != nullptr; }

    // "Odśwież": starts the query unless one is running.
    void refresh();

Q_SIGNALS:
    // The grid shows a new result, or the query failed (ok false).
    void refreshed(bool ok);

private:
    void showResult();
    static constexpr int ContentRowsForWidths = 100;

    Database *m_db = nullptr;
    DatabaseMessages *m_messages = nullptr;
    QToolBar *m_toolBar;
    QAction *m_refresh;
    QTableView *m_grid;
    ChannelOverviewModel *m_model;

    QThread *m_worker = nullptr;
    std::atomic_bool m_cancel{false};
    // Written by the worker, read after it has finished.
    std::vector<ChannelOverview::Row> m_rows;
    QString m_error;
    bool m_failed = false;
};
