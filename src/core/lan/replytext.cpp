/*
 * Splits logger replies into lines and builds command datagrams, one character at a time and
 * without keeping state. In both splitters the LF after a CR is skipped, so CR LF counts as one
 * break while blank lines survive as empty entries.
 */
#include "core/lan/replytext.h"

namespace lan::ReplyText {

QStringList lines(const QByteArray &datagram)
{
    QStringList out;
    QString line;
    bool open = false; // characters since the last line break
    const qsizetype n = datagram.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(datagram[i]);
        if (c == 0)
            break;
        if (c == '\r' || c == '\n') {
            out.append(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < n && datagram[i + 1] == '\n')
                ++i;
            continue;
        }
        line.append(c < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter));
        open = true;
    }
    // "A\r\nB" gives "A" and "B"; "A\r\n" gives only "A", because the break cleared open and
    // nothing followed it.
    if (open)
        out.append(line);
    return out;
}

QList<QByteArray> byteLines(const QByteArray &data)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        out.append(data.mid(start, i - start));
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        out.append(data.mid(start));
    return out;
}

QByteArray command(const char *word, const QString &name)
{
    QByteArray out(word);
    out.reserve(out.size() + name.size());
    for (QChar ch : name)
        out.append(ch.unicode() < 0x80 ? char(ch.unicode()) : '?');
    return out;
}

} // namespace lan::ReplyText
