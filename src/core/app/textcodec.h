#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files written for people are UTF-8; files read accept UTF-8 and fall back to
// Windows-1250 (the loggers' and older installations' code page) for bytes that are not UTF-8.
namespace TextCodec {
QString decode(const QByteArray &bytes);
QString decodeWindows1250(const QByteArray &bytes);
// The lines of a text file: decoded as above, a byte-order mark dropped, CR LF or LF line ends,
// and no empty line for the line break after the last line.
QStringList decodeLines(const QByteArray &bytes);
} // namespace TextCodec
