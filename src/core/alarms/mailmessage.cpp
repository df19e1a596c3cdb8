#include "core/alarms/mailmessage.h"

#include "core/app/formats.h"

#include <QLocale>
#include <QUuid>

namespace alarms {

namespace {

constexpr int MaxLine = 76; // quoted-printable's limit, the soft break's "=" included

} // namespace

QByteArray encodedWords(const QString &text)
{
    // Each word at most 75 characters (RFC 2047): 40 bytes of UTF-8 make 56 of base64. A word
    // never splits a character.
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype i = 0;
    while (i < utf8.size()) {
        qsizetype end = std::min(i + 40, utf8.size());
        while (end < utf8.size() && end > i && (quint8(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(i, end - i).toBase64() + "?=";
        i = end;
    }
    return out;
}

QByteArray quotedPrintable(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QStringList lines = normal.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines.at(n).toUtf8();
        QByteArray current;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto c = quint8(line.at(i));
            const bool last = i == line.size() - 1;
            // Blanks are kept as they are except at the end of a line, where transport may drop them.
            const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const QByteArray piece = literal
                                         ? QByteArray(1, char(c))
                                         : QByteArray("=") + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            // A soft break keeps every line within the limit.
            if (current.size() + piece.size() > MaxLine - 1) {
                out += current + "=\r\n";
                current.clear();
            }
            current += piece;
        }
        out += current;
        if (n + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QByteArray rfc5322Date(const QDateTime &date)
{
    const QLocale c = QLocale::c();
    const int offset = date.offsetFromUtc() / 60;
    const int a = std::abs(offset);
    return c.toString(date, Formats::mailDateFormat()).toLatin1() + ' ' + (offset < 0 ? '-' : '+')
           + QByteArray::number(a / 60).rightJustified(2, '0') + QByteArray::number(a % 60).rightJustified(2, '0');
}

QString newMessageKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray mailMessage(const MailSettings &settings, const QString &subject, const QString &body, const QDateTime &date,
                       const QString &messageKey)
{
    const QString domain = settings.from.section(QLatin1Char('@'), 1);
    QByteArray m;
    m += "From: " + settings.from.toUtf8() + "\r\n";
    // A long list of recipients is folded between addresses, as a header line may be.
    QByteArray to = "To: ";
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < settings.to.size(); ++i) {
        const QByteArray address = settings.to.at(i).toUtf8() + (i + 1 < settings.to.size() ? "," : "");
        if (i > 0) {
            if (to.size() - lineStart + 1 + address.size() > 76) {
                to += "\r\n";
                lineStart = to.size();
            }
            to += ' ';
        }
        to += address;
    }
    m += to + "\r\n";
    m += "Subject: " + encodedWords(subject) + "\r\n";
    m += "Date: " + rfc5322Date(date) + "\r\n";
    m += "Message-ID: <" + messageKey.toUtf8() + '@' + domain.toUtf8() + ">\r\n";
    // A message written by a program, not a person: no automatic reply to it (RFC 3834).
    m += "Auto-Submitted: auto-generated\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n";
    m += "\r\n";
    m += quotedPrintable(body);
    m += "\r\n";
    return m;
}

} // namespace alarms
