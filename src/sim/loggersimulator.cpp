/*
 * Answers UDP commands and a TCP names request from the Qt event loop. A datagram passes from
 * onUdp to handleCommand, which replies at once or sets up m_transfer, the one copy in progress.
 * nextPiece cuts that copy into datagrams, asked either by the pump timer or by sendOneAck, once
 * per acknowledgement. Copy data goes through sendData, then like other UDP replies through
 * sendOut, where losses, repeats and delays are applied, and write sends it to the latest sender.
 * start must succeed before any of this happens.
 */
#include "sim/loggersimulator.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUdpSocket>

#include <cstdio>

LoggerSimulator::LoggerSimulator(const Options &options, QObject *parent) : QObject(parent), m_options(options)
{
    // The floor leaves room for the 9-byte end marker and keeps nextPiece moving: with a size of 0
    // it would never read from the file and would loop forever.
    if (m_options.chunk < 16)
        m_options.chunk = 16;
    // Each tick sends one burst, so the defaults allow 16 datagrams of 1024 bytes, 16384 bytes,
    // per millisecond at most.
    m_pump.setInterval(1);
    connect(&m_pump, &QTimer::timeout, this, &LoggerSimulator::pump);
    // An interval of 0 would fire on every pass of the event loop and flood the client.
    m_endless.setInterval(qMax(1, m_options.endlessIntervalMs));
    connect(&m_endless, &QTimer::timeout, this, &LoggerSimulator::endlessTick);
}

LoggerSimulator::~LoggerSimulator() = default;

QByteArray LoggerSimulator::defaultNames()
{
    // Name and unit of each channel ("*" stands for the degree sign), then the device's name.
    return QByteArray("Temperatura\r\n*C\r\nWilgotno\x9c\xe6\r\n%RH\r\nTQ151 Magazyn\r\n");
}

// Sorted by name, so list and copy order do not depend on the file system. Sizes are taken now,
// while a copy reads to the file's end at that time, so a file that grows later is listed with its
// old size. A missing folder gives an empty list.
QList<LoggerSimulator::ServedFile> LoggerSimulator::filesInFolder(const QString &folder)
{
    QList<ServedFile> out;
    const QFileInfoList infos =
        QDir(folder).entryInfoList({QStringLiteral("*.csv")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &fi : infos)
        out.append({fi.fileName(), fi.absoluteFilePath(), fi.size()});
    return out;
}

// Both sockets must share one number, because port() reports a single port for the two protocols.
// error() has meaning only after a false return.
bool LoggerSimulator::start()
{
    m_udp = new QUdpSocket(this);
    m_tcp = new QTcpServer(this);
    // With port 0 the UDP port is picked first and TCP takes the same number; try a few times
    // in case another program holds that TCP port.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!m_udp->bind(m_options.bind, m_options.port)) {
            m_error = m_udp->errorString();
            return false;
        }
        if (m_tcp->listen(m_options.bind, m_udp->localPort()))
            break;
        m_error = m_tcp->errorString();
        // Releases the UDP port so that the next round can bind another. A fixed port would only
        // give the same clash again, so it fails at the first attempt.
        m_udp->close();
        if (m_options.port != 0)
            return false;
    }
    // Reached without a listener only when all 20 attempts failed; m_error then holds the last TCP
    // error.
    if (!m_tcp->isListening())
        return false;
    connect(m_udp, &QUdpSocket::readyRead, this, &LoggerSimulator::onUdp);
    connect(m_tcp, &QTcpServer::newConnection, this, &LoggerSimulator::onTcpConnection);
    return true;
}

quint16 LoggerSimulator::port() const
{
    return m_udp ? m_udp->localPort() : 0;
}

// Every mode but Busy gives the USB word, Ready too, so callers must rule out Ready first.
QByteArray LoggerSimulator::refusalWord(Mode mode) const
{
    return mode == Mode::Busy ? QByteArray("DevicBusy") : QByteArray("USBConect");
}

void LoggerSimulator::onUdp()
{
    // Qt does not signal readyRead again while a datagram waits unread, so the queue is emptied in
    // one go.
    while (m_udp->hasPendingDatagrams()) {
        QByteArray datagram(int(m_udp->pendingDatagramSize()), Qt::Uninitialized);
        QHostAddress from;
        quint16 fromPort = 0;
        if (m_udp->readDatagram(datagram.data(), datagram.size(), &from, &fromPort) < 0)
            break;
        // Answers go where the command came from.
        m_peer = from;
        m_peerPort = fromPort;
        handleCommand(datagram);
    }
}

// The order of the tests matters: closing works even when the simulator is silent, and endless
// answers come before the busy and USB checks. A command that matches nothing gets no answer.
void LoggerSimulator::handleCommand(const QByteArray &datagram)
{
    const QString text = QString::fromLatin1(datagram);
    if (m_options.log) {
        QTextStream out(stdout);
        out << "command " << text << Qt::endl;
    }
    // Signalled and counted before any reason for silence is looked at, so a listener also sees
    // commands that go unanswered.
    Q_EMIT commandReceived(text);
    ++m_commands;
    if (text == QLatin1String("CloseSk")) {
        m_transfer = Transfer{};
        m_pump.stop();
        m_endless.stop();
        return;
    }
    // With ignoreFirst 2 the third command is the first answered. "CloseSk" counts towards the two
    // although it is carried out.
    if (m_options.silent || m_commands <= m_options.ignoreFirst)
        return;
    for (const QString &word : m_options.mute)
        if (text.startsWith(word))
            return;
    // An acknowledgement that comes after the transfer ended, or during a copy sent by the timer,
    // is dropped.
    if (text == QLatin1String("ACKbuff")) {
        if (m_transfer.active && m_transfer.ack)
            sendOneAck();
        return;
    }
    if (text == QLatin1String("ListFil") && m_options.endless == QLatin1String("list")) {
        startEndless(true);
        return;
    }
    // "CopyACK" does not match here, so an acknowledged copy stays finite even with the endless
    // option.
    if (text.startsWith(QLatin1String("CopyFil")) && m_options.endless == QLatin1String("copy")) {
        startEndless(false);
        return;
    }
    if (text == QLatin1String("ListFil")) {
        if (m_options.mode != Mode::Ready)
            sendOut(refusalWord(m_options.mode) + "\r\n");
        else
            sendList();
        return;
    }
    if (text.startsWith(QLatin1String("CopyFil")) || text.startsWith(QLatin1String("CopyACK"))) {
        if (m_options.mode != Mode::Ready) {
            sendOut(refusalWord(m_options.mode));
            return;
        }
        // Command words are 7 characters and the rest is the file name: "CopyFila.csv" asks for
        // "a.csv", while "CopyFil" alone gives an empty name, which means all files.
        startCopy(text.mid(7), text.startsWith(QLatin1String("CopyACK")));
        return;
    }
    if (text.startsWith(QLatin1String("DeleteF"))) {
        handleDelete(text.mid(7));
        return;
    }
    if (text == QLatin1String("NamesRd")) {
        // The prefix fills exactly 8 bytes: longer text is cut and "AB" becomes "AB" plus six
        // spaces, so the names start at a fixed offset.
        sendOut(m_options.namesPrefix.left(8).leftJustified(8, ' ') + m_options.namesText);
        return;
    }
}

void LoggerSimulator::sendList()
{
    QStringList lines = m_options.listPreamble;
    // Null, not empty, marks the option as unset. The preamble lines go first in either case.
    if (!m_options.listText.isNull()) {
        lines += m_options.listText.split(QLatin1String("\n"));
        // A carriage return is taken off because each line gets its own line end when sent.
        for (QString &l : lines)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
        // A text ending in a newline splits into one extra empty string, which would go out as a
        // blank line.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    } else if (m_files.isEmpty()) {
        lines << QStringLiteral("Nofiles");
    } else {
        const bool perFile = m_options.family == Family::PerFile;
        lines << (perFile ? QStringLiteral("FileListTQ450") : QStringLiteral("FileList"));
        if (perFile)
            lines << m_options.password;
        for (const ServedFile &f : m_files)
            lines << f.name << QString::number(f.size);
        lines << QStringLiteral("EndOfList");
    }
    // Two files in the bulk family make 6 lines; at 4 per datagram they go out as 4 and 2. The cut
    // ignores entries, so a name and its size can land in different datagrams. With no lines the
    // loop does not run, and nothing is sent.
    const int per = m_options.listLinesPerDatagram > 0 ? m_options.listLinesPerDatagram : int(lines.size());
    for (int i = 0; i < lines.size(); i += per) {
        QByteArray datagram;
        for (int j = i; j < qMin<int>(i + per, int(lines.size())); ++j)
            datagram += lines[j].toLatin1() + "\r\n";
        sendOut(datagram);
    }
}

// Only the list has an opening, sent at once; the timer sends the rest until "CloseSk". A repeated
// request starts numbering from 0 again.
void LoggerSimulator::startEndless(bool list)
{
    m_endlessList = list;
    m_endlessLine = 0;
    if (list)
        sendOut(m_options.family == Family::PerFile ? QByteArray("FileListTQ450\r\nvvvv\r\n")
                                                    : QByteArray("FileList\r\n"));
    m_endless.start();
}

void LoggerSimulator::endlessTick()
{
    QByteArray datagram;
    // List entries, or short data lines (fifty unless told), per datagram; never an end marker.
    for (int i = 0; i < m_options.endlessLines; ++i, ++m_endlessLine) {
        if (m_endlessList)
            datagram += "file_" + QByteArray::number(m_endlessLine) + ".csv\r\n100\r\n";
        else
            datagram += QByteArray::number(m_endlessLine) + ";x\r\n";
    }
    sendOut(datagram);
}

// A new request replaces whatever transfer was running. Files are kept as positions in m_files,
// and an empty name queues all of them with a closing "EndOfCopy", sent even when there are no
// files.
void LoggerSimulator::startCopy(const QString &name, bool ack)
{
    m_transfer = Transfer{};
    m_transfer.active = true;
    m_transfer.ack = ack;
    m_transfer.bulk = name.isEmpty();
    if (m_transfer.bulk) {
        for (int i = 0; i < m_files.size(); ++i)
            m_transfer.files.append(i);
        m_transfer.copyEndDue = true;
    } else {
        for (int i = 0; i < m_files.size(); ++i)
            if (m_files[i].name == name) {
                m_transfer.files.append(i);
                break;
            }
        if (m_transfer.files.isEmpty()) {
            // Nothing by that name: the file ends at once.
            m_transfer = Transfer{};
            sendOut("EndOfFile");
            return;
        }
    }
    // An acknowledged copy sends its first piece now and one more for each "ACKbuff"; a plain copy
    // is paced by the timer.
    if (ack)
        sendOneAck();
    else
        m_pump.start();
}

// Puts the next datagram of the transfer in out, or returns false when nothing is left. All
// progress lives in m_transfer, so either sender can stop after any piece and resume later.
bool LoggerSimulator::nextPiece(QByteArray &out)
{
    Transfer &t = m_transfer;
    out.clear();
    for (;;) {
        if (t.markerDue) {
            t.markerDue = false;
            out = "EndOfFile";
            return true;
        }
        if (!t.file) {
            if (t.next >= t.files.size()) {
                if (t.copyEndDue) {
                    t.copyEndDue = false;
                    out = "EndOfCopy";
                    return true;
                }
                return false;
            }
            // The position moves on before the open, so a file that cannot be opened is passed
            // over, with neither name line nor end marker.
            const ServedFile &f = m_files[t.files[t.next++]];
            t.file = std::make_unique<QFile>(f.path);
            if (!t.file->open(QIODevice::ReadOnly)) {
                t.file.reset();
                continue;
            }
            // Every file starts with its name, as listed, on a line of its own.
            t.pending = f.name.toLatin1() + "\r\n";
        }
        const int room = m_options.chunk;
        out = t.pending;
        t.pending.clear();
        if (out.size() < room)
            out += t.file->read(room - out.size());
        // Tested right after the read, so the last data and the marker can share a datagram. With
        // chunk 1024 and the 7-byte name line "a.csv", 1008 bytes of data make 1015 and the marker
        // fills it to 1024; one byte more and the marker goes out alone.
        if (t.file->atEnd()) {
            t.file.reset();
            if (!m_options.markerAlone && out.size() + 9 <= room)
                out += "EndOfFile";
            else
                t.markerDue = true;
        }
        // An empty piece is not sent; the loop goes round to the marker or the next file.
        if (!out.isEmpty())
            return true;
    }
}

void LoggerSimulator::pump()
{
    // A copy request for an unknown name clears the transfer but leaves the timer running, so it
    // is stopped here.
    if (!m_transfer.active) {
        m_pump.stop();
        return;
    }
    for (int i = 0; i < qMax(1, m_options.burst); ++i) {
        QByteArray piece;
        if (!nextPiece(piece)) {
            m_transfer = Transfer{};
            m_pump.stop();
            return;
        }
        sendData(piece);
        // True once per transfer, after its first datagram, so the client has data in hand when
        // the refusal arrives.
        if (++m_transfer.sent == 1 && m_options.copyRefusal != Mode::Ready) {
            sendOut(refusalWord(m_options.copyRefusal));
            m_transfer = Transfer{};
            m_pump.stop();
            return;
        }
    }
}

// Sends one piece and waits. Nothing is sent again: a further "ACKbuff" brings the next piece, not
// the lost one.
void LoggerSimulator::sendOneAck()
{
    QByteArray piece;
    if (!nextPiece(piece)) {
        m_transfer = Transfer{};
        return;
    }
    sendData(piece);
    if (++m_transfer.sent == 1 && m_options.copyRefusal != Mode::Ready) {
        sendOut(refusalWord(m_options.copyRefusal));
        m_transfer = Transfer{};
        return;
    }
    // The last piece of an acknowledged file needs no acknowledgement.
    if (!m_transfer.markerDue && !m_transfer.file && m_transfer.next >= m_transfer.files.size()
        && !m_transfer.copyEndDue)
        m_transfer = Transfer{};
}

// A fixed reply wins over everything and leaves the list as it is, as a refusal does. An empty
// name clears the whole list; otherwise the first match goes.
void LoggerSimulator::handleDelete(const QString &name)
{
    QByteArray reply;
    if (!m_options.deleteReply.isEmpty())
        reply = m_options.deleteReply.toLatin1();
    else if (m_options.mode != Mode::Ready)
        reply = refusalWord(m_options.mode);
    else if (name.isEmpty()) {
        m_files.clear();
        reply = "success";
    } else {
        reply = "fileabsent";
        for (int i = 0; i < m_files.size(); ++i)
            if (m_files[i].name == name) {
                m_files.removeAt(i);
                reply = "success";
                break;
            }
    }
    sendOut(reply + "\r\n");
}

void LoggerSimulator::sendOut(const QByteArray &datagram)
{
    // Counts every reply, dropped ones too, and a doubled one once. With dropEvery 2 and
    // duplicateEvery 3, the third goes twice and the sixth is lost, because the drop is tested
    // first.
    ++m_outCount;
    if (m_options.dropEvery > 0 && m_outCount % m_options.dropEvery == 0)
        return;
    const int copies = (m_options.duplicateEvery > 0 && m_outCount % m_options.duplicateEvery == 0) ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        // The lambda holds its own copy of the datagram, since the caller's is gone by then. A
        // "CloseSk" does not call back what is already waiting.
        if (m_options.delayMs > 0)
            QTimer::singleShot(m_options.delayMs, this, [this, datagram] { write(datagram); });
        else
            write(datagram);
    }
}

// The count runs on over all copies and is not reset, so each number matches once, and 0 never
// does because counting starts at 1. A lost piece does not reach sendOut, so it does not advance
// the every-Nth count there, while a repeated one advances it twice.
void LoggerSimulator::sendData(const QByteArray &piece)
{
    ++m_dataCount;
    if (m_dataCount == m_options.loseOnce)
        return;
    sendOut(piece);
    if (m_dataCount == m_options.repeatOnce)
        sendOut(piece);
}

void LoggerSimulator::write(const QByteArray &datagram)
{
    m_udp->writeDatagram(datagram, m_peer, m_peerPort);
}

void LoggerSimulator::onTcpConnection()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // TCP may deliver the request in parts, so nothing is read until 12 bytes are there.
            // The property limits each connection to one request.
            if (socket->property("answered").toBool() || socket->bytesAvailable() < 12)
                return;
            socket->setProperty("answered", true);
            const QByteArray request = socket->read(12);
            if (m_options.log) {
                QTextStream out(stdout);
                out << "tcp-request " << request.toHex() << Qt::endl;
            }
            // Another value at this position gets no answer, and the connection stays open.
            if (request.mid(7, 1) != QByteArray(1, char(0x68)))
                return;
            answerTcp(socket);
        });
    }
}

void LoggerSimulator::answerTcp(QTcpSocket *socket)
{
    if (m_options.tcpSilent)
        return;
    QByteArray text = m_options.namesText;
    // Taken before the text is cut, so a stalled reply still promises the full length: 40 bytes of
    // text stalled after 10 announce 40, and the client waits for 30 that do not come.
    const int announced = m_options.tcpLength >= 0 ? m_options.tcpLength : int(text.size());
    if (m_options.tcpStallAfter >= 0)
        text = text.left(m_options.tcpStallAfter);
    QByteArray header(11, '\0');
    header[5] = 5; // a Modbus-like application header; the program does not look at it
    header[6] = char(0xFF);
    header[7] = 0x68;
    // High byte first: a length of 300 is sent as 0x01, 0x2C.
    header[9] = char((announced >> 8) & 0xFF);
    header[10] = char(announced & 0xFF);
    socket->write(header);
    const int pieces = qMax(1, m_options.tcpPieces);
    // Rounded up so no byte is left over: 10 bytes in 4 pieces give 3, 3, 3 and 1. With little
    // text the last pieces can be empty.
    const int size = (int(text.size()) + pieces - 1) / pieces;
    // The client may disconnect before a later piece is due, and the socket is then deleted; the
    // guard turns null and the piece is skipped.
    QPointer<QTcpSocket> guard(socket);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray piece = text.mid(i * size, size);
        if (i == 0) {
            socket->write(piece);
            continue;
        }
        // Delays count from now, not from the previous piece, so at 20 ms the pieces leave at
        // about 20, 40 and 60 ms.
        QTimer::singleShot(i * m_options.tcpPieceDelayMs, this, [guard, piece] {
            if (guard)
                guard->write(piece);
        });
    }
}
