/*
 * Runs the channel query on a worker thread and puts its rows in the grid. refresh() clears the
 * result members, starts the thread and returns; the thread fills the members; showResult(),
 * called through the thread's finished signal, moves the rows to the model or reports the error. A
 * non-null m_worker marks a run in progress and keeps a second one from touching the shared
 * members.
 */
#include "ui/databasepage.h"

#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "ui/channeloverviewmodel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

DatabasePage::DatabasePage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_refresh = m_toolBar->addAction(tr("Odśwież"));
    m_refresh->setObjectName(QStringLiteral("BtnOdswiez"));
    connect(m_refresh, &QAction::triggered, this, &DatabasePage::refresh);
    layout->addWidget(m_toolBar);

    m_model = new ChannelOverviewModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setAccessibleName(tr("Kanały z pomiarami"));
    m_grid->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move in it
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Every caption readable before the first refresh; the columns follow their content after
    // it, judged by the first rows so that thousands of channels do not hold the window up.
    m_grid->horizontalHeader()->setResizeContentsPrecision(ContentRowsForWidths);
    m_grid->resizeColumnsToContents();
    layout->addWidget(m_grid);
}

DatabasePage::~DatabasePage()
{
    // A running worker uses this object's members, so it is told to cancel and waited for before
    // they go. showResult() will not run any more, so the thread and the busy cursor are cleaned
    // up here.
    if (m_worker) {
        m_cancel = true;
        m_worker->wait();
        delete m_worker;
        QApplication::restoreOverrideCursor();
    }
}

void DatabasePage::refresh()
{
    if (m_worker || !m_db || !m_db->isOpen())
        return;
    const QString path = m_db->path();
    m_cancel = false;
    m_rows.clear();
    m_error.clear();
    // Kept apart from the text, since an exception can carry an empty message.
    m_failed = false;
    m_worker = QThread::create([this, path] {
        // An exception must not leave the thread's function, so it is turned into a text and a
        // flag for showResult().
        try {
            m_rows = ChannelOverview::readFile(path, &m_cancel);
        } catch (const std::exception &e) {
            m_error = QString::fromUtf8(e.what());
            m_failed = true;
        }
    });
    connect(m_worker, &QThread::finished, this, &DatabasePage::showResult);
    m_refresh->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_worker->start();
}

void DatabasePage::showResult()
{
    m_worker->deleteLater();
    // Cleared before refreshed() is emitted, so that a slot of that signal can start the next run.
    m_worker = nullptr;
    QApplication::restoreOverrideCursor();
    m_refresh->setEnabled(true);
    if (m_failed) {
        if (m_messages)
            m_messages->showError(tr("Błąd"), m_error.isEmpty() ? tr("Błąd sqlite") : m_error);
        Q_EMIT refreshed(false);
        return;
    }
    m_model->setRows(std::move(m_rows));
    m_rows.clear();
    m_grid->resizeColumnsToContents();
    Q_EMIT refreshed(true);
}
