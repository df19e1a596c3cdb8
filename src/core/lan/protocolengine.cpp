#include "core/lan/protocolengine.h"

#include "core/app/textcodec.h"
#include "core/lan/filelistparser.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/replytext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QTemporaryFile>
#include <QUdpSocket>

#include <cstring>

namespace lan {

namespace {

// Datagrams are received into a buffer of this size; the protocol's datagrams are smaller.
constexpr qsizetype kReceiveBuffer = 15000;
// Handling a burst of datagrams hands control back to the event loop at least this often.
constexpr qint64 kMaxBurstMs = 50;

// The array reference takes only literals of nine characters plus the terminating zero, so a
// marker of another length does not compile. The size test comes first because a shorter datagram
// has no nine bytes to compare.
bool tailIs(const char *data, qsizetype size, const char (&marker)[10])
{
    return size >= 9 && std::memcmp(data + size - 9, marker, 9) == 0;
}

void dropEmptyLastLine(QStringList &lines)
{
    // Text that ends in a line break can leave an empty last line. The list and delete handlers
    // recognise a reply by its last line, so an empty one would hide the marker.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

} // namespace

ProtocolEngine::ProtocolEngine(QObject *parent) : QObject(parent)
{
    m_buffer.resize(kReceiveBuffer);
    m_replyInterval = m_timings.replyMs;
    // The timer repeats on purpose: onReplyTimeout() sends the list command a second time without
    // restarting it, and the next expiry then counts as no reply.
    m_replyTimer.setSingleShot(false);
    m_watchdog.setSingleShot(false);
    m_settle.setSingleShot(true);
    m_listTimer.setSingleShot(true);
    connect(&m_listTimer, &QTimer::timeout, this, &ProtocolEngine::onListTooSlow);
    connect(&m_replyTimer, &QTimer::timeout, this, &ProtocolEngine::onReplyTimeout);
    connect(&m_watchdog, &QTimer::timeout, this, &ProtocolEngine::onWatchdogTick);
    connect(&m_settle, &QTimer::timeout, this, &ProtocolEngine::onSettled);
}

ProtocolEngine::~ProtocolEngine()
{
    close();
}

void ProtocolEngine::setTimings(const ProtocolTimings &timings)
{
    m_timings = timings;
    // Once a delete has been sent the longer-lived choice stays with deleteReplyMs, also when new
    // timings are set. A reply timer already running keeps its old interval until it is started
    // again.
    m_replyInterval = m_afterDelete ? timings.deleteReplyMs : timings.replyMs;
}

quint16 ProtocolEngine::boundPort() const
{
    return m_socket ? m_socket->localPort() : 0;
}

QString ProtocolEngine::tempFilePath() const
{
    return m_temp ? m_temp->fileName() : QString();
}

EngineNotice::Kind ProtocolEngine::noticeOf(Refusal why)
{
    switch (why) {
    case Refusal::NoFiles:
        return EngineNotice::Kind::NoFiles;
    case Refusal::Busy:
        return EngineNotice::Kind::Busy;
    case Refusal::TooLong:
        return EngineNotice::Kind::ListTooLong;
    case Refusal::Usb:
        break;
    }
    return EngineNotice::Kind::Usb;
}

// ---------------------------------------------------------------------------------------------
// Target, socket, temporary file

bool ProtocolEngine::withTarget(const LoggerTarget &target, std::function<bool()> then)
{
    ++m_generation;
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (target.host.isEmpty()) {
        tell(EngineNotice::Kind::NoAddress);
        return false;
    }
    QHostAddress literal;
    if (literal.setAddress(target.host)) {
        if (literal.protocol() != QAbstractSocket::IPv4Protocol) {
            failOperation({EngineNotice::Kind::NotFound, {}, 0});
            return false;
        }
        setTarget(target, literal);
        return then();
    }
    // A name is looked up without blocking; the operation goes on when the answer comes.
    const quint64 generation = m_generation;
    m_lookupId = QHostInfo::lookupHost(target.host, this, [this, target, generation, then](const QHostInfo &info) {
        if (generation != m_generation)
            return; // another operation (or close) came first
        m_lookupId = -1;
        QHostAddress resolved;
        for (const QHostAddress &a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                resolved = a;
                break;
            }
        if (resolved.isNull()) {
            closeSocket();
            failOperation({EngineNotice::Kind::NotFound, {}, 0});
            return;
        }
        setTarget(target, resolved);
        then();
    });
    return true;
}

void ProtocolEngine::setTarget(const LoggerTarget &target, const QHostAddress &resolved)
{
    // "OK" means accepted for one address and port only.
    if (target != m_target)
        resetPassword();
    m_target = target;
    m_address = resolved;
    m_port = target.port;
}

bool ProtocolEngine::openSocket()
{
    if (m_socket)
        return true;
    auto *socket = new QUdpSocket(this);
    // Only IPv4: the loggers speak IPv4 and an IPv4-only socket keeps the sender check exact.
    if (!socket->bind(QHostAddress::AnyIPv4, m_localPort)) {
        // Ports below 1024 need a right on Linux; its text says how to grant it.
        m_lastFailure = socket->error() == QAbstractSocket::SocketAccessError
                            ? EngineNotice{EngineNotice::Kind::PortRight, socket->errorString(), m_localPort}
                            : EngineNotice{EngineNotice::Kind::SystemError, socket->errorString(), 0};
        delete socket;
        return false;
    }
    // Room for a burst of copy datagrams while the event loop is busy elsewhere.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    m_socket = socket;
    connect(m_socket, &QUdpSocket::readyRead, this, &ProtocolEngine::onReadyRead);
    return true;
}

void ProtocolEngine::closeSocket()
{
    if (!m_socket)
        return;
    QUdpSocket *socket = m_socket;
    // m_socket is cleared before anything else, because this can run inside a handler called from
    // onReadyRead(), whose loop compares its own pointer with the member to notice the change. For
    // the same reason the object goes through deleteLater(), while close() frees the local port at
    // once for the next bind.
    m_socket = nullptr;
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

bool ProtocolEngine::send(const QByteArray &datagram)
{
    if (!openSocket())
        return false;
    if (m_socket->writeDatagram(datagram, m_address, m_port) != datagram.size()) {
        m_lastFailure = {EngineNotice::Kind::SystemError, m_socket->errorString(), 0};
        return false;
    }
    return true;
}

bool ProtocolEngine::request(const QByteArray &command, bool watchdog)
{
    if (!send(command)) {
        failOperation(m_lastFailure);
        return false;
    }
    startReplyTimer();
    if (watchdog)
        startWatchdog();
    return true;
}

bool ProtocolEngine::startTempFile()
{
    if (!m_temp) {
        // A private file of this user with an unpredictable name: nobody can plant a link there.
        const QString folder = m_tempFolder.isEmpty() ? QDir::tempPath() : m_tempFolder;
        m_temp = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("kelvara-download-XXXXXX.tmp")));
        m_temp->setAutoRemove(true);
    }
    if (!m_temp->isOpen() && !m_temp->open()) {
        m_lastFailure = {EngineNotice::Kind::SystemError, m_temp->errorString(), 0};
        return false;
    }
    m_temp->resize(0);
    m_temp->seek(0);
    m_tempOpen = true;
    return true;
}

void ProtocolEngine::closeTempFile()
{
    // Closing flushes the data but keeps the file and its name, so tempFilePath() stays usable
    // after copyFinished(). The file itself goes away when close() resets m_temp.
    if (m_temp && m_temp->isOpen())
        m_temp->close();
    m_tempOpen = false;
}

void ProtocolEngine::startReplyTimer()
{
    m_replyTimer.start(m_replyInterval);
}

void ProtocolEngine::startWatchdog()
{
    // The watchdog counts ticks rather than measuring one long wait, so an arriving datagram only
    // has to set m_ticks back to 0 and the timer can run on.
    m_ticks = 0;
    m_watchdog.start(m_timings.watchdogTickMs);
}

void ProtocolEngine::setState(State s)
{
    if (s != State::Listing)
        m_listTimer.stop();
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

void ProtocolEngine::failOperation(const EngineNotice &why)
{
    m_replyTimer.stop();
    m_watchdog.stop();
    m_abort = true;
    m_pending = Pending::None;
    closeTempFile();
    setState(State::Idle);
    Q_EMIT notice(why);
    Q_EMIT operationFailed(why);
}

// ---------------------------------------------------------------------------------------------
// Operations

bool ProtocolEngine::listRequest(const LoggerTarget &target, bool clearReplyLines)
{
    m_settle.stop(); // a new operation ends a pending stop handshake
    m_replyTimer.stop();
    m_watchdog.stop();
    return withTarget(target, [this, clearReplyLines] { return sendList(clearReplyLines); });
}

bool ProtocolEngine::listAgain(bool clearReplyLines)
{
    if (m_address.isNull()) {
        tell(EngineNotice::Kind::NoAddress);
        return false;
    }
    m_settle.stop();
    ++m_generation;
    return sendList(clearReplyLines);
}

bool ProtocolEngine::sendList(bool clearReplyLines)
{
    m_listing = FileListing{};
    m_listing.mode = m_mode;
    m_listBytes = 0;
    m_listLines = 0;
    m_retried = false;
    m_pending = Pending::None;
    if (clearReplyLines)
        m_replyLines.clear();
    setState(State::Listing);
    if (!send(ReplyText::command("ListFil"))) {
        closeSocket();
        failOperation(m_lastFailure);
        return false;
    }
    startReplyTimer();
    // A silent logger gets its no-reply (two reply waits) first; this bounds one that dribbles.
    m_listTimer.start(qMax(m_timings.listMs, 2 * m_replyInterval + m_timings.replyMs));
    return true;
}

bool ProtocolEngine::bulkCopy()
{
    m_settle.stop(); // a new operation ends a pending stop handshake
    m_abort = false;
    m_pending = Pending::None;
    m_filesFinished = 0;
    m_currentIndex = 0;
    m_bytesCurrent = 0;
    if (!startTempFile()) {
        failOperation(m_lastFailure);
        return false;
    }
    setState(State::Copying);
    return request(ReplyText::command("CopyFil"), true);
}

bool ProtocolEngine::copyFiles(const QStringList &names)
{
    m_settle.stop(); // a new operation ends a pending stop handshake
    m_abort = false;
    m_filesFinished = 0;
    m_currentIndex = -1;
    m_bytesCurrent = 0;
    m_pendingNames = names;
    if (!startTempFile()) {
        failOperation(m_lastFailure);
        return false;
    }
    setState(State::Copying);
    m_pending = Pending::FileCopy;
    sendNextFileCopy();
    return !m_abort;
}

void ProtocolEngine::sendNextFileCopy()
{
    // A no-reply sets m_abort and then calls fileDone(), which leads here; this test is what keeps
    // the remaining names from being requested.
    if (m_abort) {
        m_pending = Pending::None;
        return;
    }
    ++m_currentIndex;
    if (m_currentIndex >= m_pendingNames.size()) {
        finishFileCopy();
        return;
    }
    const bool ack = m_ack && m_mode == ListMode::PerFile;
    m_bytesCurrent = 0;
    request(ReplyText::command(ack ? "CopyACK" : "CopyFil", m_pendingNames.at(m_currentIndex)), true);
}

void ProtocolEngine::finishFileCopy()
{
    m_pending = Pending::None;
    setState(State::Idle);
    m_replyTimer.stop();
    m_watchdog.stop();
    closeTempFile();
    Q_EMIT copyFinished();
}

bool ProtocolEngine::bulkDelete()
{
    m_settle.stop(); // a new operation ends a pending stop handshake
    m_pending = Pending::None;
    // A new socket is opened by the next send, so datagrams still queued on the old one cannot be
    // taken for the answer to the delete.
    closeSocket();
    m_afterDelete = true;
    m_replyInterval = m_timings.deleteReplyMs;
    setState(State::Deleting);
    return request(ReplyText::command("DeleteF"), false);
}

// Sends one delete at a time and waits for its answer or for silence before the next. The delete
// interval set here also stays for the list request that follows the last name.
bool ProtocolEngine::deleteFiles(const QStringList &names)
{
    m_settle.stop(); // a new operation ends a pending stop handshake
    closeSocket();
    m_afterDelete = true;
    m_replyInterval = m_timings.deleteReplyMs;
    m_abort = false;
    m_pendingNames = names;
    m_currentIndex = -1;
    m_pending = Pending::FileDelete;
    sendNextFileDelete();
    return !m_abort;
}

void ProtocolEngine::sendNextFileDelete()
{
    ++m_currentIndex;
    if (m_currentIndex >= m_pendingNames.size()) {
        m_pending = Pending::None;
        Q_EMIT deletesFinished();
        // The logger's list changed: show it again, keeping the last reply's lines.
        listAgain(false);
        return;
    }
    // Each name gets its own Deleting state: a "USBConect" reply to the previous one left Idle.
    setState(State::Deleting);
    request(ReplyText::command("DeleteF", m_pendingNames.at(m_currentIndex)), false);
}

bool ProtocolEngine::namesRequest()
{
    m_settle.stop(); // a new operation ends a pending stop handshake
    if (m_address.isNull()) {
        tell(EngineNotice::Kind::NoAddress);
        return false;
    }
    ++m_generation;
    return sendNamesRequest();
}

bool ProtocolEngine::namesRequest(const LoggerTarget &target)
{
    m_settle.stop();
    return withTarget(target, [this] { return sendNamesRequest(); });
}

bool ProtocolEngine::sendNamesRequest()
{
    m_pending = Pending::None;
    m_replyLines.clear();
    setState(State::ReadingNames);
    return request(ReplyText::command("NamesRd"), true);
}

// Starts a handshake instead of closing at once: the state becomes Stopping, CloseSk is sent and
// the socket stays open for settleMs. A datagram arriving meanwhile is answered with another
// CloseSk and starts the wait anew; onSettled() then closes the socket and emits stopped(). When
// the engine is idle already, nothing is sent and stopped() is not emitted from here.
void ProtocolEngine::stop()
{
    ++m_generation; // a pending look-up no longer starts anything
    m_watchdog.stop();
    m_replyTimer.stop();
    m_abort = true;
    m_pending = Pending::None;
    closeTempFile();
    m_replyLines.clear();
    if (m_state == State::Idle)
        return;
    setState(State::Stopping);
    m_settle.start(m_timings.settleMs);
    send(ReplyText::command("CloseSk"));
}

void ProtocolEngine::close()
{
    ++m_generation;
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    m_replyTimer.stop();
    m_watchdog.stop();
    m_settle.stop();
    m_pending = Pending::None;
    setState(State::Idle);
    // send() would open a socket just to say goodbye, so the command goes out only when there is
    // one. It must happen before closeSocket() below.
    if (m_socket) {
        // Sent twice: a logger that missed the first one must still end its side.
        send(ReplyText::command("CloseSk"));
        send(ReplyText::command("CloseSk"));
    }
    closeTempFile();
    m_temp.reset();
    closeSocket();
}

// ---------------------------------------------------------------------------------------------
// Timers

void ProtocolEngine::onReplyTimeout()
{
    // The list command is repeated once. With a reply interval of 1000 ms, a silent logger gets
    // the second command after 1000 ms and is reported as not answering after 2000 ms.
    if (m_state == State::Listing && !m_retried) {
        m_retried = true;
        send(ReplyText::command("ListFil"));
        return;
    }
    noReplyHappened();
}

void ProtocolEngine::onListTooSlow()
{
    if (m_state != State::Listing)
        return;
    refuseList(EngineNotice::Kind::ListTooSlow);
}

void ProtocolEngine::onWatchdogTick()
{
    // The count must exceed the limit, so a limit of 3 reports silence at the fourth tick in a row
    // without a datagram.
    if (++m_ticks > m_timings.watchdogTicks) {
        m_watchdog.stop();
        noReplyHappened();
    }
}

void ProtocolEngine::noReplyHappened()
{
    m_retried = false;
    m_abort = true;
    m_replyTimer.stop();
    // One silence gives one message: the watchdog would otherwise report it a second time.
    m_watchdog.stop();
    closeTempFile();
    tell(EngineNotice::Kind::NoReply);
    send(ReplyText::command("CloseSk"));
    Q_EMIT noReply();
    fileDone();
}

void ProtocolEngine::onSettled()
{
    setState(State::Idle);
    closeSocket();
    Q_EMIT stopped();
}

// The one place where a chain advances, reached after an end marker, a delete answer or a silence.
// For single operations m_pending is None and nothing follows.
void ProtocolEngine::fileDone()
{
    switch (m_pending) {
    case Pending::FileCopy:
        sendNextFileCopy();
        break;
    case Pending::FileDelete:
        sendNextFileDelete();
        break;
    case Pending::None:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

void ProtocolEngine::onReadyRead()
{
    QElapsedTimer burst;
    burst.start();
    // The socket may be closed (and replaced) by a handler; stop reading from it then.
    QUdpSocket *socket = m_socket;
    while (socket && socket == m_socket && socket->hasPendingDatagrams()) {
        QHostAddress sender;
        quint16 senderPort = 0;
        const qint64 size = socket->readDatagram(m_buffer.data(), m_buffer.size(), &sender, &senderPort);
        if (size < 0)
            break;
        // Only the address and port the commands go to belong to the conversation.
        if (senderPort == m_port && sender.isEqual(m_address, QHostAddress::TolerantConversion))
            handleDatagram(m_buffer.constData(), size);
        else
            ++m_strangers;
        if (burst.elapsed() >= kMaxBurstMs)
            break; // the socket notifier brings us back for the rest
    }
}

void ProtocolEngine::handleDatagram(const char *data, qsizetype size)
{
    // While stopping, the content no longer matters: the datagram only shows that the logger is
    // still sending. The state becomes Idle so that later datagrams are dropped, while the
    // restarted settle timer still closes the socket.
    if (m_state == State::Stopping) {
        send(ReplyText::command("CloseSk"));
        setState(State::Idle);
        m_settle.start(m_timings.settleMs);
        return;
    }
    if (m_state == State::Idle)
        return;
    // Restarted only while it runs: a datagram after the wait has ended (a late list piece after
    // a no-reply, a second delete reply) must not start a new wait that ends in a second no-reply.
    if (m_replyTimer.isActive())
        m_replyTimer.start(m_replyInterval);
    m_ticks = 0;
    switch (m_state) {
    case State::Copying:
        handleCopyData(data, size);
        break;
    case State::Listing:
        // fromRawData() wraps m_buffer without copying, so the list and delete handlers may use
        // the bytes only during this call; they turn them into strings straight away.
        handleList(QByteArray::fromRawData(data, size));
        break;
    case State::Deleting:
        handleDelete(QByteArray::fromRawData(data, size));
        break;
    case State::ReadingNames:
        handleNames(QByteArray(data, size));
        break;
    case State::Idle:
    case State::Stopping:
        break;
    }
}

void ProtocolEngine::handleList(const QByteArray &datagram)
{
    const QStringList lines = ReplyText::lines(datagram);
    if (lines.isEmpty())
        return;
    // A logger that lists without end must not grow the lines without end.
    m_listBytes += datagram.size();
    m_listLines += lines.size();
    // Entries are two lines each; the header, the password line and "EndOfList" come on top.
    if (m_listBytes > kMaxListBytes || m_listLines > 2 * qsizetype(kMaxListEntries) + 3) {
        refuseList(EngineNotice::Kind::ListTooLong);
        return;
    }
    m_replyLines.append(lines);
    dropEmptyLastLine(m_replyLines);
    if (m_replyLines.isEmpty())
        return;
    const QString &last = m_replyLines.last();
    Refusal why;
    if (last == QLatin1String("Nofiles"))
        why = Refusal::NoFiles;
    else if (last == QLatin1String("DevicBusy"))
        why = Refusal::Busy;
    else if (last == QLatin1String("USBConect"))
        why = Refusal::Usb;
    else if (last == QLatin1String("EndOfList")) {
        setState(State::Idle);
        m_replyTimer.stop();
        loadFilename();
        return;
    } else
        return; // more of the list is on its way
    setState(State::Idle);
    m_replyTimer.stop();
    tell(noticeOf(why));
    Q_EMIT listRefused(why);
}

void ProtocolEngine::refuseList(EngineNotice::Kind why)
{
    m_replyLines.clear();
    setState(State::Idle);
    m_replyTimer.stop();
    send(ReplyText::command("CloseSk"));
    tell(why);
    Q_EMIT listRefused(Refusal::TooLong);
}

void ProtocolEngine::loadFilename()
{
    ParsedFileList parsed = parseFileList(m_replyLines);
    FileListing &listing = parsed.listing;
    if (listing.headerFound)
        m_mode = listing.mode;
    listing.mode = m_mode;
    if (parsed.hasPasswordLine && m_password != QLatin1String("OK")) {
        const QString &listed = parsed.passwordLine;
        m_password = listed;
        // "vvvv": the logger's password is off. The state stays so, not "OK", so that a password
        // switched on later is asked for at the next list.
        if (listed != QLatin1String("vvvv")) {
            if (!askPassword(listed)) {
                m_password = QStringLiteral("?");
                tell(EngineNotice::Kind::ListAbandoned);
                Q_EMIT listAbandoned();
                return;
            }
            m_password = QStringLiteral("OK");
        }
    }
    m_listing = listing;
    Q_EMIT listReady(m_listing);
}

bool ProtocolEngine::askPassword(const QString &listed)
{
    if (!m_prompt)
        return false;
    // The check lives for one prompt, so the count of wrong answers and the penalty start anew
    // with the next listing. Without a prompt object the password counts as not given.
    LoggerPasswordCheck check(listed, m_timings.passwordDelayMs);
    return m_prompt->askLoggerPassword(check);
}

void ProtocolEngine::handleCopyData(const char *data, qsizetype size)
{
    if (m_mode == ListMode::PerFile && m_ack)
        send(ReplyText::command("ACKbuff"));
    if (m_tempOpen && m_temp->write(data, size) != size) {
        abandonCopy({EngineNotice::Kind::WriteFailed, QDir::toNativeSeparators(m_temp->fileName()), 0});
        return;
    }
    if (tailIs(data, size, "DevicBusy")) {
        refuseCopy(Refusal::Busy);
        return;
    }
    if (tailIs(data, size, "USBConect")) {
        refuseCopy(Refusal::Usb);
        return;
    }
    m_bytesCurrent += size;
    Q_EMIT dataReceived(int(size));
    if (tailIs(data, size, "EndOfFile")) {
        // The marker then stands on a line of its own for the splitter.
        if (m_tempOpen && m_temp->write("\n", 1) != 1) {
            abandonCopy({EngineNotice::Kind::WriteFailed, QDir::toNativeSeparators(m_temp->fileName()), 0});
            return;
        }
        Q_EMIT fileEnded(m_bytesCurrent);
        m_bytesCurrent = 0;
        ++m_filesFinished;
        if (m_mode == ListMode::Bulk) {
            m_currentIndex = m_filesFinished;
        } else {
            m_replyTimer.stop();
            m_watchdog.stop();
            fileDone();
        }
    } else if (tailIs(data, size, "EndOfCopy")) {
        m_watchdog.stop();
        m_replyTimer.stop();
        closeTempFile();
        if (m_mode == ListMode::Bulk) {
            closeSocket();
            Q_EMIT copyFinished();
        }
    }
}

void ProtocolEngine::abandonCopy(const EngineNotice &why)
{
    // The logger goes on sending: tell it to stop, so that the copy ends here and now.
    stop();
    Q_EMIT notice(why);
    Q_EMIT copyFailed(why);
}

void ProtocolEngine::refuseCopy(Refusal why)
{
    setState(State::Idle);
    m_replyTimer.stop();
    m_watchdog.stop();
    m_abort = true;
    m_pending = Pending::None;
    closeTempFile();
    tell(noticeOf(why));
    Q_EMIT copyRefused(why);
}

void ProtocolEngine::handleDelete(const QByteArray &datagram)
{
    QStringList lines = ReplyText::lines(datagram);
    if (lines.isEmpty())
        return;
    dropEmptyLastLine(lines);
    m_replyLines = lines;
    m_replyTimer.stop();
    const QString last = lines.isEmpty() ? QString() : lines.last();
    DeleteReply reply = DeleteReply::Other;
    if (last == QLatin1String("success")) {
        reply = DeleteReply::Success;
    } else if (last == QLatin1String("srcdriveabsent")) {
        reply = DeleteReply::DriveAbsent;
        tell(EngineNotice::Kind::DriveAbsent);
    } else if (last == QLatin1String("fileabsent")) {
        reply = DeleteReply::FileAbsent;
        tell(EngineNotice::Kind::FileAbsent);
    } else if (last == QLatin1String("USBConect")) {
        reply = DeleteReply::Usb;
        setState(State::Idle);
        tell(EngineNotice::Kind::Usb);
    } else {
        tell(EngineNotice::Kind::DeleteNoAnswer);
    }
    Q_EMIT deleteAnswered(reply);
    fileDone();
}

void ProtocolEngine::handleNames(const QByteArray &datagram)
{
    // Decoded as a names file is everywhere: UTF-8 when valid, else Windows-1250.
    const QString text = TextCodec::decode(datagram.mid(8));
    setState(State::Idle);
    m_replyTimer.stop();
    m_watchdog.stop();
    Q_EMIT namesReceived(text);
}

} // namespace lan
