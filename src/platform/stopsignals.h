#pragma once
#include <QObject>

#include <memory>

class QSocketNotifier;

// SIGINT and SIGTERM as a Qt signal: while an object of this class lives, each of them emits
// received() from the event loop instead of ending the program. The handler only writes a byte
// into a socket pair, the one thing that is safe inside it; the event loop reads the byte.
// One object at a time: the handler is the process's. When the socket pair cannot be made, the
// signals keep their default action.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(QObject *parent = nullptr);
    // Puts back the default action before the socket pair is closed.
    ~StopSignals() override;

Q_SIGNALS:
    void received();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};
