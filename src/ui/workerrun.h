#pragma once
#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <functional>

// Runs work on a worker thread and keeps the window's events flowing meanwhile, under a busy
// cursor. The work must not touch widgets nor the main window's database connection: it opens
// a connection of its own.
inline void runOnWorker(const std::function<void()> &work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QThread *thread = QThread::create(work);
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    QApplication::restoreOverrideCursor();
}
