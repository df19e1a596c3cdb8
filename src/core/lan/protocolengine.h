#pragma once
#include "core/lan/enginenotice.h"
#include "core/lan/loggertarget.h"
#include "core/lan/protocoltimings.h"
#include "core/lan/tdevicefile.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QUdpSocket;
class QTemporaryFile;

namespace lan {

class PasswordPrompt;

// One conversation with one logger over the loggers' UDP command protocol. The download job,
// the windows and kelvara-cli drive it through the operations below and follow it through its
// signals; none of them speaks the protocol. The engine speaks protocol only: it keeps no
// program-wide state, shows nothing and chooses no cursor, so several engines run side by side.
// What a window shows (its list button, its cursor, the logger family it stores) follows from
// state(), stateChanged and the result signals.
//
// Datagrams are handled one at a time in arrival order on the thread that owns the engine.
// Only datagrams from the logger's resolved address and port are looked at; others are
// counted. Copied data goes straight
// into a private temporary file; only the datagram at hand is held in memory. A file list is
// bounded (kMaxListEntries entries, kMaxListBytes bytes, ProtocolTimings::listMs): a logger that
// lists forever, or too slowly, is refused.
class ProtocolEngine : public QObject
{
    Q_OBJECT
public:
    enum class State { Copying = 0, Listing = 1, Deleting = 2, Idle = 3, Stopping = 4, ReadingNames = 5 };
    Q_ENUM(State)
    enum class Refusal { NoFiles, Busy, Usb, TooLong };
    Q_ENUM(Refusal)
    enum class DeleteReply { Success, DriveAbsent, FileAbsent, Usb, Other };
    Q_ENUM(DeleteReply)

    static constexpr int kMaxListEntries = 10000;
    static constexpr qint64 kMaxListBytes = 1024 * 1024;

    explicit ProtocolEngine(QObject *parent = nullptr);
    ~ProtocolEngine() override;

    void setTimings(const ProtocolTimings &timings);
    const ProtocolTimings &timings() const { return m_timings; }
    // The local UDP port every command is sent from ([LAN] "LocalPort", default 80); 0 takes
    // any free port. Takes effect when the socket is next opened.
    void setLocalPort(quint16 port) { m_localPort = port; }
    // The port the socket is bound to; 0 while it is closed.
    quint16 boundPort() const;
    void setPasswordPrompt(PasswordPrompt *prompt) { m_prompt = prompt; }
    // The acknowledged-transfer option; it takes effect only for per-file loggers.
    void setAcknowledged(bool on) { m_ack = on; }

    QHostAddress targetAddress() const { return m_address; }
    quint16 targetPort() const { return m_port; }

    // "?" not accepted, "OK" accepted for the current address and port, else what the logger listed.
    QString passwordState() const { return m_password; }
    void resetPassword() { m_password = QStringLiteral("?"); }

    // Operations. Each returns false when it could not start (a notice was emitted).
    //
    // The list and names requests take the logger's address and port (see parseTarget); a name
    // is looked up without blocking, once per request, and one that does not resolve ends the
    // request with the notice NotFound (and operationFailed). The resolved address is the
    // target of every command that follows; a different host or port resets the password state.
    bool listRequest(const LoggerTarget &target, bool clearReplyLines = true);
    // The list request again at the current target, without a new look-up.
    bool listAgain(bool clearReplyLines = true);
    bool bulkCopy();
    bool copyFiles(const QStringList &names);
    bool bulkDelete();
    bool deleteFiles(const QStringList &names);
    // To the target of the last list request.
    bool namesRequest();
    bool namesRequest(const LoggerTarget &target);
    void stop();
    void close();

    State state() const { return m_state; }
    ListMode listMode() const { return m_mode; }
    const FileListing &listing() const { return m_listing; }
    const QStringList &replyLines() const { return m_replyLines; }
    void clearReplyLines() { m_replyLines.clear(); }
    // The temporary download file of the last copy (empty before the first copy). It is
    // removed by close().
    QString tempFilePath() const;
    bool aborted() const { return m_abort; }
    // Datagrams dropped because they came from another address or port than the logger's.
    int strangersDropped() const { return m_strangers; }
    void resetStrangers() { m_strangers = 0; }
    int filesFinished() const { return m_filesFinished; }
    // The file table entry being copied in bulk mode, or the name index in per-file mode.
    int currentIndex() const { return m_currentIndex; }

    // The temporary download file goes into this folder (default: the system's temporary folder).
    void setTempFolder(const QString &folder) { m_tempFolder = folder; }

    static EngineNotice::Kind noticeOf(Refusal why);
    // The text of a refusal, for a log that names it without a notice at hand.
    static QString refusalText(Refusal why) { return EngineNotice{noticeOf(why), {}, 0}.text(); }

Q_SIGNALS:
    // A list whose last line was "EndOfList". Its mode and headerFound say the logger's family:
    // "FileList" is the bulk family (channel names over UDP), "FileListTQ450" the per-file one
    // (names over TCP); no header names no family.
    void listReady(const lan::FileListing &listing);
    void listRefused(lan::ProtocolEngine::Refusal why);
    void listAbandoned();
    void dataReceived(int bytes);
    void fileEnded(qint64 bytesOfFile);
    // The whole copy is over: "EndOfCopy" of a bulk copy, or the last file of a per-file copy.
    void copyFinished();
    void copyRefused(lan::ProtocolEngine::Refusal why);
    // The copy could not go on (the temporary download file could not be written); the stop
    // handshake has been started.
    void copyFailed(const lan::EngineNotice &why);
    void deleteAnswered(lan::ProtocolEngine::DeleteReply reply);
    // A per-file delete sent every name and got every answer (the new list request follows).
    void deletesFinished();
    void namesReceived(const QString &text);
    void noReply();
    // The stop handshake settled: state Idle, socket closed.
    void stopped();
    // Something the window shows in a message box (EngineNotice::text()).
    void notice(const lan::EngineNotice &what);
    // An operation ended on an error of its own (no such device, a send error); it was also
    // given as a notice.
    void operationFailed(const lan::EngineNotice &why);
    void stateChanged(lan::ProtocolEngine::State state);

private:
    enum class Pending { None, FileCopy, FileDelete };

    void onReadyRead();
    void handleDatagram(const char *data, qsizetype size);
    void handleList(const QByteArray &datagram);
    void handleCopyData(const char *data, qsizetype size);
    void handleDelete(const QByteArray &datagram);
    void handleNames(const QByteArray &datagram);
    void loadFilename();
    // Ends a list that grew too long or too slow: the logger is told to stop.
    void refuseList(EngineNotice::Kind why);
    bool askPassword(const QString &listed);
    void refuseCopy(Refusal why);
    void onReplyTimeout();
    void onWatchdogTick();
    void onSettled();
    void onListTooSlow();
    void noReplyHappened();
    void fileDone();
    void sendNextFileCopy();
    void sendNextFileDelete();
    void finishFileCopy();
    // Resolves the target's host, then runs then() with the target set; a failure emits its
    // notice and operationFailed. False when nothing started.
    bool withTarget(const LoggerTarget &target, std::function<bool()> then);
    void setTarget(const LoggerTarget &target, const QHostAddress &resolved);
    bool sendList(bool clearReplyLines);
    bool sendNamesRequest();
    void abandonCopy(const EngineNotice &why);
    bool send(const QByteArray &datagram);
    // Sends a command that awaits a reply and starts its waits; a send error ends the operation.
    bool request(const QByteArray &command, bool watchdog);
    bool openSocket();
    void closeSocket();
    bool startTempFile();
    void closeTempFile();
    void startReplyTimer();
    void startWatchdog();
    void setState(State s);
    void failOperation(const EngineNotice &why);
    void tell(EngineNotice::Kind kind) { Q_EMIT notice(EngineNotice{kind, {}, 0}); }

    ProtocolTimings m_timings;
    quint16 m_localPort = 80;
    PasswordPrompt *m_prompt = nullptr;
    bool m_ack = false;

    QUdpSocket *m_socket = nullptr;
    QHostAddress m_address;
    quint16 m_port = 0;
    LoggerTarget m_target; // as asked for, before the look-up
    EngineNotice m_lastFailure;
    QString m_tempFolder;
    int m_lookupId = -1; // the running host look-up, -1 when none
    int m_strangers = 0;
    quint64 m_generation = 0; // bumped by every operation: a late look-up result is dropped

    State m_state = State::Idle;
    ListMode m_mode = ListMode::Bulk;
    QString m_password = QStringLiteral("?");
    QStringList m_replyLines;
    FileListing m_listing;
    qint64 m_listBytes = 0; // gathered for the current list
    qsizetype m_listLines = 0;

    std::unique_ptr<QTemporaryFile> m_temp;
    bool m_tempOpen = false;
    QByteArray m_buffer;

    int m_filesFinished = 0;
    int m_currentIndex = 0;
    qint64 m_bytesCurrent = 0;
    bool m_retried = false;
    bool m_abort = false;
    Pending m_pending = Pending::None;
    QStringList m_pendingNames;

    int m_replyInterval = 5000;
    bool m_afterDelete = false; // a delete keeps the longer reply wait for the engine's life
    int m_ticks = 0;
    QTimer m_replyTimer;
    QTimer m_watchdog;
    QTimer m_settle;
    QTimer m_listTimer; // the bound on a whole list request
};

} // namespace lan
