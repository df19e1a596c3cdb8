/*
 * Turns the bytes of a text file into a QString, trying a UTF-16 byte-order mark first, then
 * UTF-8, then Windows-1250. decodeLines builds on decode and cuts its result into lines.
 */
#include "core/app/textcodec.h"

#include <QStringDecoder>

namespace TextCodec {

QString decode(const QByteArray &bytes);

QString decodeWindows1250(const QByteArray &bytes)
{
    QStringDecoder d("windows-1250");
    // Latin-1 steps in where Qt has no windows-1250 converter.
    if (!d.isValid())
        return QString::fromLatin1(bytes);
    return d.decode(bytes);
}

QStringList decodeLines(const QByteArray &bytes)
{
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // split gives an empty last item for "a\n" and for empty input, so an empty file yields no
    // lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString decode(const QByteArray &bytes)
{
    // A UTF-16 byte-order mark tells its encoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        QString text = d.decode(bytes.mid(2));
        return text;
    }
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    if (b.isValidUtf8())
        return QString::fromUtf8(b);
    return decodeWindows1250(b);
}

} // namespace TextCodec
