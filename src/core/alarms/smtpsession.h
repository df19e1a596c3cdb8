#pragma once
#include "core/alarms/alarmmail.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace alarms {

// Messages to one SMTP server through libcurl, one after another, each on a connection of its
// own that ends within the message's time. Checks nothing of the settings: the callers ask MailSettings::problem()
// first.
class SmtpSession
{
    Q_DECLARE_TR_FUNCTIONS(SmtpSession)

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
        // The whole message went to the server, which then did not confirm it (no final reply
        // in time, or the connection ended): it may have been delivered.
        bool unconfirmed = false;
        QString error; // for the user; never holds the password
    };
    // One message (mailMessage()); timeoutMs bounds the whole exchange, from connecting to the
    // goodbye (within about a second).
    Result send(const QByteArray &message, int timeoutMs);

private:
    struct Private;
    Private *d;
};

} // namespace alarms
