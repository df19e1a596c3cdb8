#pragma once
#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QUdpSocket;
class QTcpServer;
class QTcpSocket;

// A data logger on 127.0.0.1 for tests, benchmarks and demos. It answers the loggers' UDP
// commands as a logger of either family would (the file list, copies with their end markers,
// acknowledged transfer, deletes, channel names, busy and USB states) and the TCP names
// request of the per-file family. It can also misbehave on purpose: drop, delay or duplicate
// datagrams (every Nth, or one), ignore commands, refuse a copy half-way, list or copy without
// end, stall the TCP reply.
//
// Files are served from disk in pieces; a delete only removes a file from the simulator's own
// list, never from the folder it was read from.
class LoggerSimulator : public QObject
{
    Q_OBJECT
public:
    enum class Family { Bulk, PerFile };
    enum class Mode { Ready, Busy, Usb };

    struct ServedFile
    {
        QString name;
        QString path;
        qint64 size = 0;
    };

    struct Options
    {
        QHostAddress bind = QHostAddress::LocalHost;
        quint16 port = 0; // UDP and TCP; 0 picks a free port for both
        Family family = Family::Bulk;
        QString password = QStringLiteral("8075"); // "vvvv" when switched off
        Mode mode = Mode::Ready;                   // the answer to every list, copy and delete
        Mode copyRefusal = Mode::Ready;            // Busy/Usb: a copy stops after its first datagram with that refusal
        QString deleteReply;                       // overrides every delete answer
        QString listText;                          // the list reply verbatim, instead of one built from the files
        QStringList listPreamble;                  // lines before the list header
        int listLinesPerDatagram = 0;              // 0: the whole list in one datagram
        int chunk = 1024;                          // data bytes per copy datagram, markers included
        bool markerAlone = false;                  // "EndOfFile" always in a datagram of its own
        int burst = 16;                            // datagrams sent per pacing tick (1 ms) during a copy
        int dropEvery = 0;                         // every Nth datagram sent is lost
        int loseOnce = 0;                          // the Nth copy datagram (counted over every copy) is lost
        int repeatOnce = 0;                        // the Nth copy datagram goes twice
        QString endless;                           // "list" or "copy": answers that never end
        int endlessIntervalMs = 1;                 // one endless datagram per this many ms
        int endlessLines = 50;                     // list entries or data lines in each endless datagram
        int duplicateEvery = 0;                    // every Nth datagram sent goes twice
        int delayMs = 0;                           // every datagram sent is late by this much
        int ignoreFirst = 0;                       // the first N commands get no answer
        bool silent = false;                       // no UDP answer at all
        QStringList mute;                          // commands beginning with one of these get no answer
        QByteArray namesPrefix = "NAMES001";
        QByteArray namesText; // Windows-1250 bytes (see defaultNames())
        // TCP names reply.
        int tcpPieces = 1;
        int tcpPieceDelayMs = 20;
        int tcpStallAfter = -1; // stop sending after this many text bytes (connection kept)
        int tcpLength = -1;     // announced length instead of the text's
        bool tcpSilent = false; // accept and never answer
        bool log = false;       // one line per command received on standard output
    };

    explicit LoggerSimulator(const Options &options, QObject *parent = nullptr);
    ~LoggerSimulator() override;

    // Binds UDP and TCP; false with error() when a port is taken.
    bool start();
    QString error() const { return m_error; }
    quint16 port() const;

    void setFiles(const QList<ServedFile> &files) { m_files = files; }
    // Every "*.csv" of the folder, by name.
    static QList<ServedFile> filesInFolder(const QString &folder);
    static QByteArray defaultNames();

Q_SIGNALS:
    void commandReceived(const QString &command);

private:
    struct Transfer
    {
        bool active = false;
        bool ack = false;
        bool bulk = false;
        QList<int> files;
        int next = 0;
        std::unique_ptr<QFile> file;
        QByteArray pending; // bytes due before the rest of the file (its name line)
        bool markerDue = false;
        bool copyEndDue = false;
        int sent = 0;
    };

    void onUdp();
    void handleCommand(const QByteArray &datagram);
    void sendList();
    void startCopy(const QString &name, bool ack);
    bool nextPiece(QByteArray &out);
    void pump();
    void sendOneAck();
    void handleDelete(const QString &name);
    void sendOut(const QByteArray &datagram);
    void sendData(const QByteArray &piece);
    void startEndless(bool list);
    void endlessTick();
    void write(const QByteArray &datagram);
    void onTcpConnection();
    void answerTcp(QTcpSocket *socket);
    QByteArray refusalWord(Mode mode) const;

    Options m_options;
    QList<ServedFile> m_files;
    QUdpSocket *m_udp = nullptr;
    QTcpServer *m_tcp = nullptr;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
    Transfer m_transfer;
    QTimer m_pump;
    int m_commands = 0;
    int m_outCount = 0;
    int m_dataCount = 0;
    QTimer m_endless;
    bool m_endlessList = false;
    qint64 m_endlessLine = 0;
    QString m_error;
};
