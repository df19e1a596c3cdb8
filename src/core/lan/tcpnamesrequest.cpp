/*
 * Runs one request as a state machine driven by socket signals and a single-shot timer. The phase
 * goes from connecting through the first wait and the header to the text, and decides what a
 * signal or a timeout means. Text is gathered in turns that pass between nextTurn(), the arrival
 * or timeout handler and turnOver(), until the announced length is reached or the turns run out.
 * Each ending calls abort() before it emits, so slots already see an idle object.
 */
#include "core/lan/tcpnamesrequest.h"

#include "core/app/textcodec.h"

#include <QTcpSocket>

namespace lan {

namespace {
constexpr int kTurnLimit = 200;
constexpr int kSilentTurnPenalty = 80; // three silent waits in a row end the exchange
constexpr int kHeaderSize = 11;
constexpr int kHeaderWaitLimit = 3; // silent waits allowed while the header is incomplete
} // namespace

TcpNamesRequest::TcpNamesRequest(QObject *parent) : QObject(parent)
{
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &TcpNamesRequest::onWaitOver);
}

TcpNamesRequest::~TcpNamesRequest()
{
    abort();
}

QByteArray TcpNamesRequest::requestFrame()
{
    // Bytes 4 and 5 hold 6, the number of bytes after them. The size is passed explicitly because
    // the frame begins with zero bytes, which would end a C string.
    static const char frame[12] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x06, char(0xFF), 0x68, 0x00, 0x01, 0x00, 0x01};
    return QByteArray(frame, sizeof frame);
}

QString TcpNamesRequest::connectFailedText()
{
    return tr("Błąd połączenia") + QLatin1Char('.') + QLatin1Char('\n')
           + tr("Sprawdź poprawność podłączenia urządzenia oraz konfiguracji komunikacji") + QLatin1Char(':')
           + QLatin1Char('\n') + tr("adres IP, numer portu TCP") + QLatin1Char(' ') + tr("oraz inne ustawienia")
           + QLatin1Char('.');
}

void TcpNamesRequest::start(const QString &address, quint16 port)
{
    // A request still running is dropped without any signal before its buffers and counters are
    // reset.
    abort();
    m_header.clear();
    m_text.clear();
    m_length = 0;
    m_turns = 0;
    m_headerWaits = 0;
    m_turnWaiting = false;
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &TcpNamesRequest::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &TcpNamesRequest::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TcpNamesRequest::onError);
    m_phase = Phase::Connecting;
    m_socket->connectToHost(address, port);
}

void TcpNamesRequest::abort()
{
    m_wait.stop();
    m_phase = Phase::Idle;
    if (!m_socket)
        return;
    // The member is cleared and the signals cut before the socket is aborted, so closing it can't
    // call back into this object. Deletion is deferred because this may run inside one of the
    // socket's own signals.
    QTcpSocket *s = m_socket;
    m_socket = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
}

void TcpNamesRequest::end()
{
    abort();
    Q_EMIT finished();
}

void TcpNamesRequest::onConnected()
{
    m_socket->readAll(); // anything from before the request is not the answer
    m_socket->write(requestFrame());
    m_phase = Phase::FirstWait;
    m_wait.start(m_timings.tcpWaitMs);
}

// Also runs when the logger closes the connection, which Qt reports as a socket error; the phase
// decides whether that is a failure or the end of the text.
void TcpNamesRequest::onError()
{
    switch (m_phase) {
    case Phase::Connecting: {
        const QString text = connectFailedText();
        abort();
        Q_EMIT connectFailed(text);
        Q_EMIT finished();
        return;
    }
    case Phase::Text:
        // The gathering stops; what came so far is handed over.
        if (m_socket)
            m_text.append(m_socket->readAll());
        deliver();
        return;
    case Phase::FirstWait:
    case Phase::Header:
        if (m_socket && m_socket->bytesAvailable() > 0) {
            onReadyRead();
            if (m_phase == Phase::Text) {
                deliver();
                return;
            }
        }
        abort();
        Q_EMIT noAnswer();
        Q_EMIT finished();
        return;
    case Phase::Idle:
        return;
    }
}

void TcpNamesRequest::onReadyRead()
{
    // A call queued by nextTurn() can arrive after the request has ended, when there is no socket
    // left.
    if (!m_socket)
        return;
    switch (m_phase) {
    case Phase::FirstWait:
        m_wait.stop();
        m_phase = Phase::Header;
        [[fallthrough]];
    case Phase::Header: {
        // Only the missing header bytes are taken, so text that came in the same packet stays in
        // the socket. After a first piece of 4 bytes, for example, the next read asks for 7.
        m_header.append(m_socket->read(kHeaderSize - m_header.size()));
        if (m_header.size() < kHeaderSize) {
            m_wait.start(m_timings.tcpWaitMs);
            return;
        }
        m_wait.stop();
        // The casts to quint8 keep bytes above 127 from turning negative. Bytes 0x01 and 0x2C give
        // 256 + 44 = 300.
        m_length = (quint8(m_header[9]) << 8) | quint8(m_header[10]);
        m_phase = Phase::Text;
        nextTurn();
        return;
    }
    case Phase::Text:
        if (m_turnWaiting) {
            m_wait.stop();
            m_turnWaiting = false;
            m_text.append(m_socket->readAll());
            turnOver();
        }
        return;
    case Phase::Connecting:
    case Phase::Idle:
        return;
    }
}

void TcpNamesRequest::nextTurn()
{
    if (++m_turns > kTurnLimit) {
        abort();
        Q_EMIT gaveUp();
        Q_EMIT finished();
        return;
    }
    if (m_socket->bytesAvailable() > 0) {
        // Data is already there: this turn's wait ends at once. Queued, so a long text does
        // not recurse.
        m_turnWaiting = true;
        QMetaObject::invokeMethod(this, &TcpNamesRequest::onReadyRead, Qt::QueuedConnection);
        return;
    }
    m_turnWaiting = true;
    m_wait.start(m_timings.tcpWaitMs);
}

void TcpNamesRequest::onWaitOver()
{
    switch (m_phase) {
    case Phase::FirstWait:
        abort();
        Q_EMIT noAnswer();
        Q_EMIT finished();
        return;
    case Phase::Header:
        // The count is not reset when more header bytes arrive, so silent waits add up over the
        // whole header.
        if (++m_headerWaits >= kHeaderWaitLimit) {
            abort();
            Q_EMIT gaveUp();
            Q_EMIT finished();
            return;
        }
        m_wait.start(m_timings.tcpWaitMs);
        return;
    case Phase::Text:
        m_turnWaiting = false;
        // Counting from zero, three silent waits bring the turns to 81, 162 and 243, and the next
        // turn exceeds 200. Turns that brought data use up the same allowance: after 40 of them,
        // two silent waits give 121 and 202, which is enough to give up.
        m_turns += kSilentTurnPenalty;
        turnOver();
        return;
    case Phase::Connecting:
    case Phase::Idle:
        return;
    }
}

void TcpNamesRequest::turnOver()
{
    // The length is only a lower bound for stopping: bytes beyond it that were read in the last
    // turn are kept. A length of 0 still takes one turn before the empty text is delivered.
    if (m_text.size() < m_length)
        nextTurn();
    else
        deliver();
}

void TcpNamesRequest::deliver()
{
    const QString text = TextCodec::decode(m_text); // UTF-8 when valid, else Windows-1250
    abort();
    Q_EMIT namesReceived(text);
    Q_EMIT finished();
}

} // namespace lan
