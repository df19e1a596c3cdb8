/*
 * Free functions without shared state that format versions, sizes and digests, convert and search
 * texts, and copy or measure files. The searches count positions from 1 and report failure with
 * negative values, while the file copy throws. The two functions for names share isControl, so
 * both agree on which characters count as control characters.
 */
#include "core/app/textutils.h"

#include "core/app/formats.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace TextUtils {

QString versionText(int parts)
{
    const int v[4] = {KELVARA_VERSION_MAJOR, KELVARA_VERSION_MINOR, KELVARA_VERSION_PATCH, KELVARA_VERSION_TWEAK};
    if (parts < 2 || parts > 4)
        parts = 1;
    QStringList out;
    for (int i = 0; i < parts; ++i)
        out << QString::number(v[i]);
    return out.join(QLatin1Char('.'));
}

void copyFileContents(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot open " + source).toStdString());
    // Opening with ReadWrite would create a missing file, so existence is tested first. The source
    // is already open here, so an unreadable source leaves the destination untouched.
    if (!QFileInfo::exists(destination))
        throw std::runtime_error(("missing " + destination).toStdString());
    QFile out(destination);
    if (!out.open(QIODevice::ReadWrite))
        throw std::runtime_error(("cannot open " + destination).toStdString());
    // ReadWrite keeps the old content; without this cut a shorter source would leave the old tail
    // behind the new bytes.
    out.resize(0);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFile::NoError)
            throw std::runtime_error(("cannot read " + source).toStdString());
        if (out.write(chunk) != chunk.size())
            throw std::runtime_error(("cannot write " + destination).toStdString());
    }
}

qint64 fileSize(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isFile())
        return fi.size();
    // Wildcards count only in the last path component. A directory, or a plain name that is no
    // file, gives -1.
    const QString name = fi.fileName();
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return -1;
    const QDir dir = fi.absoluteDir();
    // Sorting by name settles which match is the first.
    const QFileInfoList found = dir.entryInfoList({name}, QDir::Files, QDir::Name);
    return found.isEmpty() ? -1 : found.first().size();
}

void appendLines(QStringList &target, const QStringList &source)
{
    target.append(source);
}

QString bytesToText8(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QString sizeText(int32_t size, QChar mark)
{
    // The limit itself still counts as kB: 1048576 / 1024 is 1024.0, while 1572864 gives 1.5 MB.
    if (size <= 1048576)
        return Formats::formatFixed(size / 1024.0, 1, mark) + QStringLiteral(" kB");
    return Formats::formatFixed(size / 1048576.0, 1, mark) + QStringLiteral(" MB");
}

QString md5Text(const QString &text)
{
    // Only the first half of the UTF-16LE form is hashed: stored password digests depend on it.
    QByteArray utf16le;
    utf16le.reserve(text.size() * 2);
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    // For "ab" the bytes 61 00 62 00 are cut to 61 00 before hashing.
    utf16le.truncate(text.size());
    return QString::fromLatin1(QCryptographicHash::hash(utf16le, QCryptographicHash::Md5).toHex().toUpper());
}

QString intToBin(uint32_t value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString s;
    while (value) {
        s.prepend(QLatin1Char(value & 1 ? '1' : '0'));
        value >>= 1;
    }
    return s;
}

int32_t binToInt(const QString &text)
{
    uint32_t v = 0;
    // Any character but '1' counts as 0, so "102" gives 4. Past 32 characters the leading bits are
    // shifted out, and 32 ones give -1.
    for (QChar c : text)
        v = (v << 1) | (c == QLatin1Char('1') ? 1u : 0u);
    return int32_t(v);
}

int findChar(const QString &text, QChar ch, int start)
{
    const int len = int(text.size());
    if (ch.isNull() || start < 1 || start > len)
        return -2;
    // Converts to Qt's zero-based index and back: 'c' in "abc" from start 2 is searched from index
    // 1, found at 2 and returned as 3.
    const int p = int(text.indexOf(ch, start - 1));
    return p < 0 ? -1 : p + 1;
}

int findText(const QString &text, const QString &what)
{
    if (what.isEmpty())
        return 1;
    const int p = int(text.indexOf(what, 0, Qt::CaseSensitive));
    return p < 0 ? -1 : p + 1;
}

void split(const QString &text, QStringList &out, QChar separator)
{
    out = text.split(separator, Qt::KeepEmptyParts);
}

static bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString withoutControlChars(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!isControl(c))
            out += c;
    return out;
}

QString escapedForTerminal(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Doubling the backslash keeps a name that really contains the text \x1b distinct from an
        // escaped ESC character.
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (isControl(c))
            out += QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace TextUtils
