#pragma once
#include "core/lan/loggertarget.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QString>

namespace lan {

// What a conversation with a logger has to tell its user, as a code with its details. The engine
// only reports it; the window, the download job and kelvara-cli show text().
struct EngineNotice
{
    Q_DECLARE_TR_FUNCTIONS(lan::EngineNotice)

public:
    enum class Kind {
        BadPort,        // the port field is not a number
        NoAddress,      // no address, or no target yet
        NotFound,       // the address does not resolve to an IPv4 address
        SystemError,    // a socket or file error: detail is its own text
        PortRight,      // the local port could not be bound for want of a right: port says which
        NoFiles,        // list reply "Nofiles"
        Busy,           // "DevicBusy" in a list or a copy
        Usb,            // "USBConect" in a list, a copy or a delete reply
        ListTooLong,    // more list than the engine takes
        ListTooSlow,    // the list did not arrive in its time
        NoReply,        // the logger stayed silent
        ListAbandoned,  // the logger's password was not given
        WriteFailed,    // the temporary download file could not be written: detail is its path
        DriveAbsent,    // delete reply "srcdriveabsent"
        FileAbsent,     // delete reply "fileabsent"
        DeleteNoAnswer, // any other delete reply
    };

    Kind kind = Kind::SystemError;
    QString detail;
    quint16 port = 0;

    // The message box text.
    QString text() const;

    static EngineNotice of(TargetError error);
    // The text of a failed bind of the local port: for a missing right, how to grant it to
    // `program` or which other port to choose; otherwise the socket's own text.
    static QString bindErrorText(QAbstractSocket::SocketError error, const QString &socketText, quint16 localPort,
                                 const QString &program);
};

} // namespace lan
