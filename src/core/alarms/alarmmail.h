#pragma once
#include "core/alarms/alarm.h"
#include "core/app/settingskeys.h"
#include "core/db/sqlconnection.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <utility>

class TinifilePlus;

namespace alarms {

// Where alarm e-mail goes: an SMTP server, with TLS (STARTTLS by default; "tls" for a server that
// speaks TLS at once; "none" only when asked for, for a server on the same machine), a sender,
// the recipients and optionally a login. Stored in Kelvara.ini, except the password, which lives
// in the per-user store and never in the INI.
struct MailSettings
{
    enum class Tls { StartTls, Tls, None };
    // Every mode with its name, as the INI and the command line write it.
    static constexpr std::pair<Tls, std::string_view> TlsNames[] = {
        {Tls::StartTls, "starttls"}, {Tls::Tls, "tls"}, {Tls::None, "none"}};
    static constexpr std::optional<Tls> tlsNamed(std::string_view name)
    {
        for (const auto &[t, n] : TlsNames)
            if (n == name)
                return t;
        return std::nullopt;
    }
    // The mode of the key's default: a new setting's, and what a stored mode the program does not
    // know reads as (the safe one).
    static constexpr Tls defaultTls() { return *tlsNamed(Keys::MailTls.def); }

    QString server; // host
    int port = Keys::MailPort.def;
    Tls tls = defaultTls();
    QString from;
    QStringList to;
    QString user;                        // empty: no login
    QString password;                    // from the per-user store; never written to the INI
    QString caFile;                      // optional: a certificate authority file for a server with its own certificate
    int perHour = Keys::MailPerHour.def; // messages sent in any hour at most; the rest wait their turn
    static constexpr int MaxPerHour = Keys::MailPerHour.max;

    bool configured() const { return !server.isEmpty() && !from.isEmpty() && !to.isEmpty(); }
    bool operator==(const MailSettings &) const = default;
    static MailSettings fromConfig(TinifilePlus &config);
    // Stores the settings (the password into the per-user store). False with *error.
    bool store(TinifilePlus &config, QString *error) const;

    // Why these settings cannot send, for the user; empty when they can. Mail in the clear
    // ("none") goes only to a server on this machine; addresses must be plain addresses.
    QString problem() const;
    // Whether the server is this machine (localhost, 127.0.0.1 and the rest of 127/8, ::1).
    bool serverIsLocal() const;
    // The usual port of each mode: 587 (STARTTLS), 465 (TLS at once), 25 (none).
    static constexpr int defaultPort(Tls tls)
    {
        switch (tls) {
        case Tls::Tls:
            return 465;
        case Tls::None:
            return 25;
        case Tls::StartTls:
            break;
        }
        return 587;
    }
    // "starttls", "tls", "none", as the INI and the command line write them.
    static QString tlsName(Tls tls);
    static bool parseTls(const QString &name, Tls *tls);
    // The recipients of a text that separates them with commas, as the INI keeps them.
    static QStringList addressList(const QString &text);
};

static_assert(MailSettings::tlsNamed(Keys::MailTls.def), "the mail key's default names a mode");
// A server set without a port gets its mode's usual one; so does the key's default.
static_assert(MailSettings::defaultPort(MailSettings::defaultTls()) == Keys::MailPort.def,
              "the mail key's default port is the usual one of its default mode");

// The alarm e-mail that waits to be sent: the changes of one pass become one message in a table
// of the database (a digest: the first changes in full and the number of the rest), sent at the
// end of a pass and, when the server refuses or cannot be reached, tried again at the end of the
// next pass. At most MailSettings::perHour messages go in any hour; the rest wait for a later
// pass. A message the server took but did not confirm is sent once more, with the same
// Message-ID, and then counted as delivered. Nothing is lost and the download never waits for
// it longer than PassBudgetMs. The caller queues and sends only when the mail is configured
// (MailSettings::configured()). Database failures throw db::SqlError, as the alarm store's do.
class Outbox
{
public:
    explicit Outbox(db::Connection &connection);
    void ensureTables();
    // One message for the changes (subject and text naming the logger, channel, limit, extreme
    // value and start, in the program's language); nothing for none. Opens no transaction: the
    // evaluation queues inside its own.
    void queue(const QList<Change> &changes);
    struct SendResult
    {
        int sent = 0;
        int waiting = 0;     // still in the outbox after this try
        int held = 0;        // not tried: the hour's messages were sent already
        int unconfirmed = 0; // taken by the server but not confirmed (sent again once, or not again)
        QString error;       // the last failure, for the log and the window; empty when none
        QStringList notes;   // what the log should say about held and unconfirmed messages
    };
    // The changes one message lists in full; the rest are counted.
    static constexpr int DigestLines = 10;
    // Tries every waiting message once (bounded in time). Never throws for a mail failure.
    // A server that cannot be reached (or refuses the connection, the encryption or the login)
    // ends the pass at the first message: the rest wait for the next pass untried.
    SendResult sendPending(const MailSettings &settings);
    int waiting();

    // How long one pass may try: the connection's own wait, and all messages together.
    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr int PassBudgetMs = 20000;
    // Below this a message is not started: the rest of the pass's time would not carry it.
    static constexpr int MinimumTryMs = 1000;

private:
    db::Connection &m_c;
    bool m_tablesReady = false;
};

// One message through libcurl's SMTP: an empty string on success, else the reason (never
// containing the password). timeoutMs bounds the whole exchange; connecting gives up after
// Outbox::ConnectTimeoutMs at most.
QString sendMail(const MailSettings &settings, const QString &subject, const QString &body, int timeoutMs = 30000);
// The test message that tells the recipients alarms will come to them, through sendMail.
QString sendTestMail(const MailSettings &settings);

} // namespace alarms
