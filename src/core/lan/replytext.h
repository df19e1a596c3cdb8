#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lan {

// The text side of the loggers' protocol.
namespace ReplyText {

// A text reply's lines: 7-bit ASCII (a byte of 0x80 or above becomes U+FFFD), a NUL ends the
// text, lines end at CR, LF or CR LF, and a final line break makes no empty last line.
QStringList lines(const QByteArray &datagram);
// Lines of bytes with the same line-break rules, for logger data kept byte for byte.
QList<QByteArray> byteLines(const QByteArray &data);
// A command datagram: the command word directly followed by the name, 7-bit ASCII, any other
// character of the name sent as "?".
QByteArray command(const char *word, const QString &name = QString());

} // namespace ReplyText
} // namespace lan
