#include "core/logfile/measurementfilereader.h"

#include "core/app/textcodec.h"

namespace {
constexpr qint64 BlockSize = 1 << 20;
}

MeasurementFileReader::MeasurementFileReader(const QString &path) : m_file(path) {}

bool MeasurementFileReader::open()
{
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_size = m_file.size();
    rewind();
    m_binary = m_buf.left(BlockSize).contains('\0');
    return true;
}

void MeasurementFileReader::rewind()
{
    m_file.seek(0);
    m_buf.clear();
    m_pos = 0;
    m_consumed = 0;
    m_eof = false;
    fill();
}

bool MeasurementFileReader::fill()
{
    if (m_eof)
        return false;
    if (m_pos > 0) {
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    const QByteArray more = m_file.read(BlockSize);
    if (more.isEmpty()) {
        m_eof = true;
        return false;
    }
    m_buf.append(more);
    return true;
}

bool MeasurementFileReader::atEnd() const
{
    return m_eof && m_pos >= m_buf.size();
}

bool MeasurementFileReader::readLine(QString &line)
{
    qsizetype nl;
    while ((nl = m_buf.indexOf('\n', m_pos)) < 0) {
        if (!fill())
            break;
    }
    if (m_pos >= m_buf.size() && nl < 0)
        return false;
    const qsizetype end = nl < 0 ? m_buf.size() : nl;
    const char *begin = m_buf.constData() + m_pos;
    qsizetype len = end - m_pos;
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
    const qsizetype consumed = (nl < 0 ? end : nl + 1) - m_pos;
    m_consumed += consumed;
    m_pos += consumed;
    return true;
}
