/*
 * Cuts a file into lines through a byte buffer. open() checks the path, then rewind() picks the
 * encoding and loads the first block; next() hands out the text up to the following LF and calls
 * fill() while the buffer holds none. They share the buffer and m_pos: bytes before m_pos are
 * spent, and fill() drops them before it appends more. open() must succeed before next() can yield
 * a line.
 */
#include "core/logfile/measurementfilereader.h"

#include "core/app/textcodec.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {
constexpr qint64 BlockSize = 1 << 20;
}

MeasurementFileReader::MeasurementFileReader(const QString &path) : m_file(path)
{}

QString MeasurementFileReader::refusal(const QString &path)
{
    const QFileInfo info(path); // follows links: a link to a regular file is read
    if (!info.exists())
        return tr("Nie ma takiego pliku") + QStringLiteral(": ") + QDir::toNativeSeparators(path);
    if (!info.isFile())
        return tr("To nie jest zwykły plik") + QStringLiteral(": ") + QDir::toNativeSeparators(path);
    return QString();
}

bool MeasurementFileReader::open()
{
    m_error = refusal(m_file.fileName());
    if (!m_error.isEmpty())
        return false;
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = tr("Nie można odczytać pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(m_file.fileName());
        return false;
    }
    // Whatever was swapped in between the check and the opening, a stream has no end to read to.
    if (m_file.isSequential()) {
        m_file.close();
        m_error = tr("To nie jest zwykły plik") + QStringLiteral(": ") + QDir::toNativeSeparators(m_file.fileName());
        return false;
    }
    m_size = m_file.size();
    rewind();
    // Tests the block that rewind() has just loaded, so it must come after that call.
    m_binary = !m_utf16 && m_buf.left(BlockSize).contains('\0');
    return true;
}

void MeasurementFileReader::rewind()
{
    m_file.seek(0);
    m_buf.clear();
    m_pos = 0;
    m_consumed = 0;
    m_eof = false;
    m_utf16 = false;
    // peek() leaves the file position at 0, so a file without a mark loses no bytes.
    const QByteArray head = m_file.peek(3);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        m_utf16 = true;
        m_decoder = QStringDecoder(head.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        m_file.seek(2);
        m_consumed = 2;
    } else if (head.startsWith("\xEF\xBB\xBF")) {
        m_file.seek(3);
        m_consumed = 3;
    }
    fill();
}

bool MeasurementFileReader::fill()
{
    if (m_eof)
        return false;
    // Dropping the spent bytes shifts the rest to the front: offsets and pointers into m_buf taken
    // before a fill() are stale after it.
    if (m_pos > 0) {
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    // The block buffer is reused: reading a large file allocates nothing per block.
    m_block.resize(BlockSize);
    const qint64 got = m_file.read(m_block.data(), BlockSize);
    if (got <= 0) {
        m_eof = true;
        return false;
    }
    // The decoder keeps its state between blocks, so a character cut by a block's end is completed
    // by the next one. Recoding to UTF-8 lets next() search for LF as a single byte.
    if (m_utf16)
        m_buf.append(QString(m_decoder.decode(QByteArrayView(m_block.constData(), got))).toUtf8());
    else
        m_buf.append(m_block.constData(), got);
    return true;
}

int MeasurementFileReader::percent() const
{
    // qMax keeps an empty file from dividing by zero.
    return int(m_consumed * 100 / qMax<qint64>(1, m_size));
}

MeasurementFileReader::Line MeasurementFileReader::skipLongLine(QString &line)
{
    // Too long to be a record: read past it to its LF without holding it.
    for (;;) {
        const qsizetype nl = m_buf.indexOf('\n', m_pos);
        if (nl >= 0) {
            m_consumed += nl + 1 - m_pos;
            m_pos = nl + 1;
            break;
        }
        m_consumed += m_buf.size() - m_pos;
        m_pos = m_buf.size();
        if (!fill())
            break;
    }
    line.clear();
    return Line::TooLong;
}

MeasurementFileReader::Line MeasurementFileReader::next(QString &line)
{
    qsizetype nl;
    while ((nl = m_buf.indexOf('\n', m_pos)) < 0) {
        // Checked before each fill(), so an unfinished line cannot make the buffer grow without
        // limit.
        if (m_buf.size() - m_pos > MaxLineBytes)
            return skipLongLine(line);
        if (!fill())
            break;
    }
    // A last line without LF is still returned: "a\nb" gives "a", "b", then End.
    if (m_pos >= m_buf.size() && nl < 0)
        return Line::End;
    const qsizetype end = nl < 0 ? m_buf.size() : nl;
    const char *begin = m_buf.constData() + m_pos;
    qsizetype len = end - m_pos;
    // Counts the LF too: for "ab\r\n" len is 3 and consumed 4, and the CR then cuts the text to 2.
    const qsizetype consumed = (nl < 0 ? end : nl + 1) - m_pos;
    m_consumed += consumed;
    // Catches a long line whose LF was already in the buffer, which the loop's check never saw.
    if (len > MaxLineBytes) {
        m_pos += consumed;
        line.clear();
        return Line::TooLong;
    }
    const void *cr = memchr(begin, '\r', size_t(len));
    if (cr)
        len = static_cast<const char *>(cr) - begin;
    bool ascii = true;
    for (qsizetype i = 0; i < len; ++i)
        if (static_cast<unsigned char>(begin[i]) >= 0x80) {
            ascii = false;
            break;
        }
    line = ascii ? QString::fromLatin1(begin, len) : TextCodec::decode(QByteArray(begin, len));
    m_pos += consumed;
    return Line::Text;
}

bool MeasurementFileReader::readLine(QString &line)
{
    return next(line) != Line::End;
}
