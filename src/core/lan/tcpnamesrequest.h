#pragma once
#include "core/lan/protocoltimings.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace lan {

// Reads a per-file logger's channel names over TCP: a 12-byte request on a fresh connection,
// then an 11-byte reply header whose bytes 9 and 10 give the text's length (big-endian), then
// the text, gathered in turns of at most one wait each. Runs asynchronously; exactly one of
// namesReceived, gaveUp, noAnswer or connectFailed ends a request, followed by finished.
class TcpNamesRequest : public QObject
{
    Q_OBJECT
public:
    explicit TcpNamesRequest(QObject *parent = nullptr);
    ~TcpNamesRequest() override;

    void setTimings(const ProtocolTimings &timings) { m_timings = timings; }
    void start(const QString &address, quint16 port);
    void abort();
    bool isRunning() const { return m_socket != nullptr; }

    // The request frame: a Modbus TCP header for unit 0xFF, user function 104, words 1 and 1.
    static QByteArray requestFrame();
    static QString connectFailedText();

Q_SIGNALS:
    // The text as the logger sent it (one byte per character, Windows-1250).
    void namesReceived(const QString &text);
    // The text did not come within the turns allowed; a new-device caller empties its names.
    void gaveUp();
    // The logger accepted the connection and sent nothing within the first wait.
    void noAnswer();
    void connectFailed(const QString &message);
    void finished();

private:
    enum class Phase { Idle, Connecting, FirstWait, Header, Text };

    void onConnected();
    void onReadyRead();
    void onError();
    void onWaitOver();
    void nextTurn();
    void turnOver();
    void deliver();
    void end();

    ProtocolTimings m_timings;
    QTcpSocket *m_socket = nullptr;
    Phase m_phase = Phase::Idle;
    QTimer m_wait;
    QByteArray m_header;
    QByteArray m_text;
    int m_length = 0;
    int m_turns = 0;
    int m_headerWaits = 0;
    bool m_turnWaiting = false;
};

} // namespace lan
