#include "core/alarms/smtpsession.h"

#include "core/alarms/mailmessage.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>

#include <algorithm>
#include <cstring>
#include <curl/curl.h>

namespace alarms {

namespace {

void initialiseCurlOnce()
{
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init;
}

struct Upload
{
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    const size_t n = std::min(size * count, size_t(u->data->size() - u->offset));
    std::memcpy(buffer, u->data->constData() + u->offset, n);
    u->offset += qsizetype(n);
    return n;
}

// The server's first refusal (a 4xx or 5xx reply), for its reason: the goodbye's "221" that
// follows it says nothing.
size_t keepReply(char *buffer, size_t size, size_t count, void *user)
{
    const QByteArray line = QByteArray(buffer, qsizetype(size * count)).trimmed();
    auto *kept = static_cast<QByteArray *>(user);
    if (kept->isEmpty() && (line.startsWith('4') || line.startsWith('5')))
        *kept = line;
    return size * count;
}

// libcurl's own limit leaves out the wait for a reply after the message (and for the reply to
// QUIT): it gives each reply two minutes. Its progress callback is called about once a second
// through those waits too, so the exchange ends there once its time is up.
int stopAtDeadline(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const QDeadlineTimer *>(user)->hasExpired() ? 1 : 0;
}

bool reachedServerAndRefusedMessage(CURLcode code, long reply)
{
    // MAIL, RCPT or DATA answered with an error: the session had got past encryption and login.
    return reply >= 400 && (code == CURLE_SEND_ERROR || code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_RECV_ERROR);
}

} // namespace

struct SmtpSession::Private
{
    MailSettings settings;
    CURL *curl = nullptr;
    curl_slist *recipients = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray lastReply;
    QDeadlineTimer deadline{0}; // the current exchange's end
};

SmtpSession::SmtpSession(const MailSettings &settings) : d(new Private)
{
    initialiseCurlOnce();
    d->settings = settings;
    d->curl = curl_easy_init();
    if (!d->curl)
        return;
    CURL *c = d->curl;
    QString host = settings.server;
    // An IPv6 address in a URL stands in brackets.
    if (!QHostAddress(host).isNull() && host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QByteArray url = (settings.tls == MailSettings::Tls::Tls ? QByteArray("smtps://") : QByteArray("smtp://"))
                           + host.toUtf8() + ':' + QByteArray::number(settings.port);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // STARTTLS or nothing: a server that does not offer it never gets the mail in the clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(settings.tls == MailSettings::Tls::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.toLocal8Bit().constData());
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.toUtf8().constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, ('<' + settings.from.toUtf8() + '>').constData());
    for (const QString &to : settings.to)
        d->recipients = curl_slist_append(d->recipients, ('<' + to.toUtf8() + '>').constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, d->recipients);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, keepReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &d->lastReply);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Each message has a connection of its own, closed within its exchange's time: a connection
    // kept after a stalled reply would make the next message, or the goodbye, wait for it.
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, stopAtDeadline);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &d->deadline);
}

SmtpSession::~SmtpSession()
{
    if (d->curl)
        curl_easy_cleanup(d->curl);
    curl_slist_free_all(d->recipients);
    delete d;
}

SmtpSession::Result SmtpSession::send(const QByteArray &message, int timeoutMs)
{
    Result r;
    if (!d->curl) {
        r.serverFailure = true;
        r.error = tr("Nie można wysłać e-maila: %1").arg(QStringLiteral("libcurl"));
        return r;
    }
    Upload upload{&message, 0};
    d->errorBuffer[0] = '\0';
    d->lastReply.clear();
    curl_easy_setopt(d->curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(d->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(d->curl, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(d->curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((timeoutMs + 999) / 1000));
    d->deadline.setRemainingTime(timeoutMs);
    // Connecting includes the greeting, the encryption and the login.
    curl_easy_setopt(d->curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(timeoutMs, Outbox::ConnectTimeoutMs)));
    const CURLcode code = curl_easy_perform(d->curl);
    if (code == CURLE_OK) {
        r.sent = true;
        return r;
    }
    long reply = 0;
    curl_easy_getinfo(d->curl, CURLINFO_RESPONSE_CODE, &reply);
    QString why = QString::fromUtf8(d->errorBuffer).trimmed();
    if (code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_OPERATION_TIMEDOUT)
        why = tr("serwer nie odpowiedział w ciągu %1 s").arg((timeoutMs + 999) / 1000);
    if (why.isEmpty())
        why = QString::fromUtf8(curl_easy_strerror(code));
    if (reply >= 400 && !d->lastReply.isEmpty())
        why += QStringLiteral(" (") + QString::fromUtf8(d->lastReply) + QLatin1Char(')');
    // Nothing the server or the library says may show the password.
    if (!d->settings.password.isEmpty())
        why.replace(d->settings.password, QStringLiteral("***"));
    r.serverFailure = !reachedServerAndRefusedMessage(code, reply);
    // Everything handed over and no refusal: only the confirmation is missing.
    r.unconfirmed = upload.offset == message.size() && message.size() > 0 && reply < 400;
    r.error = tr("Nie można wysłać e-maila przez %1:%2: %3").arg(d->settings.server).arg(d->settings.port).arg(why);
    return r;
}

QString sendMail(const MailSettings &settings, const QString &subject, const QString &body, int timeoutMs)
{
    if (const QString problem = settings.problem(); !problem.isEmpty())
        return problem;
    SmtpSession session(settings);
    return session.send(mailMessage(settings, subject, body, QDateTime::currentDateTime(), newMessageKey()), timeoutMs)
        .error;
}

QString sendTestMail(const MailSettings &settings)
{
    return sendMail(settings, SmtpSession::tr("Kelvara: wiadomość próbna"),
                    SmtpSession::tr("Wiadomość próbna alarmów Kelvara z komputera %1. Alarmy przyjdą na ten adres.")
                        .arg(QHostInfo::localHostName()));
}

} // namespace alarms
