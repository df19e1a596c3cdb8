#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers modal dialogs while a test drives a window: every few milliseconds the handler gets
// the active modal widget (a message box, a registration dialog ...) and closes it as scripted.
class DialogAnswerer : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;
    explicit DialogAnswerer(Handler handler) : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w != m_last) {
                m_last = w;
                m_handler(w);
            } else if (!w) {
                m_last = nullptr;
            }
        });
        m_timer.start(15);
    }

private:
    Handler m_handler;
    QTimer m_timer;
    QWidget *m_last = nullptr;
};
