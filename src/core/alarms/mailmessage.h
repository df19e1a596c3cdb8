#pragma once
#include "core/alarms/alarmmail.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace alarms {

// An alarm e-mail as it goes over SMTP (RFC 5322 and MIME): CRLF lines, the subject as
// RFC 2047 UTF-8 encoded words, the text quoted-printable in UTF-8, so that no line is too long
// and nothing depends on the server taking 8-bit data. Dot-stuffing is libcurl's.
QByteArray mailMessage(const MailSettings &settings, const QString &subject, const QString &body, const QDateTime &date,
                       const QString &messageKey);

// A key that makes a message's Message-ID unique ("<key@sender's domain>"); kept with a message
// that waits, so that a message sent twice after a failure is recognisably one message.
QString newMessageKey();

// The parts of mailMessage, for their tests.
QByteArray encodedWords(const QString &text);
QByteArray quotedPrintable(const QString &text);
QByteArray rfc5322Date(const QDateTime &date);

} // namespace alarms
