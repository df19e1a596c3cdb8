#pragma once
#include <QString>

namespace lan {

// Where a logger listens: an IPv4 address or a name (looked up when a command is sent) and
// the UDP port.
struct LoggerTarget
{
    QString host;
    quint16 port = 0;

    bool operator==(const LoggerTarget &) const = default;
};

enum class TargetError {
    None,
    BadPort,   // the port text is not a decimal integer
    NoAddress, // the address is empty
};

struct ParsedTarget
{
    LoggerTarget target;
    TargetError error = TargetError::None;
    bool ok() const { return error == TargetError::None; }
};

// The address and port fields as typed. The port is checked first: a decimal integer of the
// int range, of which the low 16 bits are the port; the address is trimmed and must not be
// empty.
ParsedTarget parseTarget(const QString &address, const QString &portText);

} // namespace lan
