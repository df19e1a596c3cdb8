#pragma once
#include "core/alarm/alarmmail.h"

#include <QByteArray>
#include <QString>

namespace alarms {

// Messages to one SMTP server through libcurl, one after another on one connection while the
// server keeps it open. Checks nothing of the settings: the callers ask MailSettings::problem()
// first.
class SmtpSession
{
public:
    explicit SmtpSession(const MailSettings &settings);
    ~SmtpSession();
    SmtpSession(const SmtpSession &) = delete;
    SmtpSession &operator=(const SmtpSession &) = delete;

    struct Result
    {
        bool sent = false;
        // The server could not be reached, or refused the encryption or the login: the next
        // message would fare no better. Otherwise the server refused this message.
        bool serverFailure = false;
        QString error; // for the user; never holds the password
    };
    // One message (mailMessage()); timeoutMs bounds the whole exchange.
    Result send(const QByteArray &message, int timeoutMs);

private:
    struct Private;
    Private *d;
};

} // namespace alarms
