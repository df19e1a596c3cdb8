#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// Small shared text and file helpers. Positions in texts count from 1.
namespace TextUtils {

// The program's version, 2, 3 or 4 parts joined by "."; any other count gives the major part.
QString versionText(int parts);
// Copies every byte of source over an existing destination; throws std::runtime_error.
void copyFileContents(const QString &source, const QString &destination);
// Size of the first file matching path (which may be a wildcard pattern), or -1.
qint64 fileSize(const QString &path);
void appendLines(QStringList &target, const QStringList &source);
// Each byte becomes one character of the same value, without code page conversion.
QString bytesToText8(const QByteArray &bytes);
// "1,5 kB" / "1,0 MB" with the given decimal mark.
QString sizeText(int32_t size, QChar mark);
// Upper-case hexadecimal MD5 of the first N bytes of the UTF-16LE form, N = number of characters.
QString md5Text(const QString &text);
QString intToBin(uint32_t value);
int32_t binToInt(const QString &text);
// First position >= start holding ch; -1 when none; -2 for a null ch or start out of 1..length.
int findChar(const QString &text, QChar ch, int start);
// First position of what in text; -1 when absent or longer; 1 for an empty what.
int findText(const QString &text, const QString &what);
// Splits at every separator; no quoting, no trimming; always at least one item.
void split(const QString &text, QStringList &out, QChar separator);

// A name taken from a file, a logger or a dialog without its control characters (C0, DEL, C1):
// an escape sequence, a newline or a NUL in a channel name must neither reach a terminal or a
// CSV header nor break a statement that uses the name.
QString withoutControlChars(const QString &name);
// A name for a terminal line: control characters shown as \xNN,
// a backslash as two, everything else as it is.
QString escapedForTerminal(const QString &text);

} // namespace TextUtils
