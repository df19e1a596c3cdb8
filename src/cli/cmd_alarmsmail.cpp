// kelvara-cli alarms mail: where alarm e-mail goes (the same settings the window keeps), shown,
// changed, and tried with one test message.
#include "cli/cmd_alarmsmail.h"

#include "cli/clicommand.h"
#include "core/alarms/alarmmail.h"
#include "core/app/appcontext.h"
#include "core/app/textutils.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// Shows the alarm e-mail settings, replaces the ones given as options, and can send one test
// message with the result. runAlarmsMail loads the stored settings into a local copy, applies the
// options to it one by one, and writes it back only when every option was accepted and the whole
// has no problem. The order of the options in the code matters: the encryption mode comes before
// the server, whose default port depends on it, and the login before the password. A usage error
// on the way leaves the stored settings untouched.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AlarmsMailCommand)
};
} // namespace

namespace {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

using alarms::MailSettings;

// "host", "host:port", "[v6]:port" or a bare IPv6 address.
bool parseServer(const QString &text, QString *host, int *port)
{
    // Each branch leaves the host in h and the text of the port in p. An empty p means that no
    // port was named, and *port then stays 0 for the caller to replace.
    QString h = text.trimmed();
    QString p;
    if (h.startsWith(QLatin1Char('['))) {
        // "[::1]:2525" has its bracket at index 4: p becomes ":2525", h becomes "::1", and p then
        // loses its colon. The port must be cut out first, because h is overwritten with the host.
        const qsizetype close = h.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        p = h.mid(close + 1);
        h = h.mid(1, close - 1);
        // Whatever follows the bracket must begin with a colon, so "[::1]25" is refused.
        if (!p.isEmpty() && !p.startsWith(QLatin1Char(':')))
            return false;
        p = p.mid(1);
    } else if (h.count(QLatin1Char(':')) == 1) {
        // Exactly one colon separates a host from its port. With two or more and no brackets, as
        // in "::1", the text is taken whole as an IPv6 address without a port. Here too p is read
        // before h is cut.
        p = h.section(QLatin1Char(':'), 1);
        h = h.section(QLatin1Char(':'), 0, 0);
    }
    // Catches empty input as well as ":25" and "[]", which name no host.
    if (h.isEmpty())
        return false;
    *host = h;
    *port = 0;
    // A port that is not a number or is out of range fails instead of falling back to a default.
    // *host and *port may already be overwritten by then; the caller gives up its local copy in
    // that case.
    if (!p.isEmpty()) {
        bool ok = false;
        *port = p.toInt(&ok);
        if (!ok || *port < Keys::MailPort.min || *port > Keys::MailPort.max)
            return false;
    }
    return true;
}

// Tells only whether a password is stored, never its text. Settings without a value are shown as a
// word, so that no line ends in nothing.
void printSettings(const MailSettings &s)
{
    //: Shown for a mail setting that has no value
    const QString none = Texts::tr("(brak)");
    QTextStream &out = cliOut();
    out << Texts::tr("Serwer: %1")
               .arg(s.server.isEmpty() ? none : s.server + QLatin1Char(':') + QString::number(s.port))
        << '\n';
    out << Texts::tr("Szyfrowanie: %1").arg(MailSettings::tlsName(s.tls)) << '\n';
    out << Texts::tr("Nadawca: %1").arg(s.from.isEmpty() ? none : s.from) << '\n';
    out << Texts::tr("Odbiorcy: %1").arg(s.to.isEmpty() ? none : s.to.join(QStringLiteral(", "))) << '\n';
    // Whether a password is kept is told only together with a login, as it has no meaning without
    // one.
    if (s.user.isEmpty())
        out << Texts::tr("Logowanie: %1").arg(none) << '\n';
    else
        out << Texts::tr("Logowanie: %1").arg(s.user) << ' '
            << (s.password.isEmpty() ? Texts::tr("(hasło nie zapisane)") : Texts::tr("(hasło zapisane)")) << '\n';
    out << Texts::tr("Plik urzędu certyfikacji: %1").arg(s.caFile.isEmpty() ? Texts::tr("(systemowe)") : s.caFile)
        << '\n';
    if (!s.configured())
        out << Texts::tr("Wysyłanie alarmów e-mailem nie jest ustawione (serwer, nadawca, odbiorcy)") << '\n';
}

} // namespace

// Shared by the parser below and by the syntax of the alarms command, which lists these options
// under its mail subcommand.
app::Options alarmsMailOptions()
{
    using app::Option;
    // The mode names and their usual ports are gathered from the TlsNames table, so the help and
    // the accepted choices follow it. The name is appended first because modes.last() then puts it
    // beside its port.
    QStringList modes, usualPorts;
    for (const auto &mode : MailSettings::TlsNames) {
        modes << MailSettings::tlsName(mode.first);
        usualPorts << QStringLiteral("%1 for %2").arg(MailSettings::defaultPort(mode.first)).arg(modes.last());
    }
    return {
        {QStringLiteral("server"),
         QStringLiteral("The SMTP server, HOST or HOST:PORT (an IPv6 address as [ADDR]:PORT). Without a port: %1.")
             .arg(usualPorts.join(QStringLiteral(", "))),
         QStringLiteral("host:port")},
        Option::choice(QStringLiteral("tls"), modes,
                       QStringLiteral("starttls (the server must offer STARTTLS, or nothing is sent), tls (TLS from "
                                      "the first byte, \"smtps\") or none (only for a server on this machine). The "
                                      "default: %1.")
                           .arg(MailSettings::tlsName(MailSettings::defaultTls())),
                       QString(), QStringLiteral("mode")),
        {QStringLiteral("from"), QStringLiteral("The sender's address."), QStringLiteral("addr")},
        {QStringLiteral("to"), QStringLiteral("The recipients, separated by commas."), QStringLiteral("addr,...")},
        {QStringLiteral("user"), QStringLiteral("The login at the server; an empty name: no login."),
         QStringLiteral("name")},
        Option::file(QStringLiteral("password-file"),
                     QStringLiteral("A file whose first line is the login's password."), QStringLiteral("file")),
        Option::file(QStringLiteral("ca-file"),
                     QStringLiteral("A certificate authority file (PEM) for a server with a certificate of its own; "
                                    "empty: the system's authorities."),
                     QStringLiteral("file")),
        {QStringLiteral("test"), QStringLiteral("Send one test message with the settings and say whether it went.")},
    };
}

// Usage errors, including settings that do not fit together, end with the status usageError
// returns. An unreadable password file, a failed store or an unsent test message returns Failed.
int runAlarmsMail(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Where alarm e-mail goes. Without options: the current settings (never the password).\n"
        "With options: the settings given replace the stored ones; the result must name a server, a sender and "
        "recipients. The password is read from the first line of a file, never from the command line, and kept in "
        "the per-user store (readable by its owner only), never in Kelvara.ini.\n"
        "--tls none (mail in the clear) is accepted only for a server on this machine (localhost, 127.0.0.1, ::1) "
        "and refused for any other.\n"
        "Exit status: 0 on success, 1 when the settings could not be stored or the test message was not sent, "
        "2 on wrong use."));
    app::addOptions(p, alarmsMailOptions());
    app::CommandOptions options(p, QStringLiteral("kelvara-cli alarms mail"));
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;
    if (!p.positionalArguments().isEmpty())
        return options.usageError(Texts::tr("nieoczekiwany argument ") + p.positionalArguments().first());

    TinifilePlus &config = *AppContext::instance().config;
    MailSettings s = MailSettings::fromConfig(config);
    // Kept because s.user may be overwritten below, and the stored password is valid only for this
    // login.
    const QString previousUser = s.user;
    bool changed = false;
    // Asking through this lambda also marks the settings as changed. --test is asked through
    // p.isSet directly, so a test alone stores nothing.
    const auto isSet = [&](const char *name) {
        const bool set = p.isSet(QString::fromLatin1(name));
        changed = changed || set;
        return set;
    };

    // Handled before the server, which takes its default port from s.tls.
    if (isSet("tls") && !MailSettings::parseTls(p.value(QStringLiteral("tls")), &s.tls))
        return options.usageError(Texts::tr("--tls musi być starttls, tls albo none"));
    if (isSet("server")) {
        int port = 0;
        if (!parseServer(p.value(QStringLiteral("server")), &s.server, &port))
            return options.usageError(Texts::tr("--server musi być HOST albo HOST:PORT z portem %1-%2")
                                          .arg(Keys::MailPort.min)
                                          .arg(Keys::MailPort.max));
        // A new server starts from the safe mode unless another is asked for.
        if (!p.isSet(QStringLiteral("tls")))
            s.tls = MailSettings::defaultTls();
        // 0 means that no port was given; the mode is final by now, so its usual port can be
        // filled in.
        s.port = port ? port : MailSettings::defaultPort(s.tls);
    }
    if (isSet("from"))
        s.from = p.value(QStringLiteral("from")).trimmed();
    // The list given replaces the stored recipients and does not add to them. Blank pieces are
    // dropped: "a, ,b" gives a and b.
    if (isSet("to")) {
        s.to.clear();
        for (const QString &a : p.value(QStringLiteral("to")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!a.trimmed().isEmpty())
                s.to << a.trimmed();
    }
    // Must stay ahead of --password-file: a changed login clears the old password, and the file
    // then supplies the new one. In the opposite order the new password would be lost. Naming the
    // same login again keeps the stored password.
    if (isSet("user")) {
        s.user = p.value(QStringLiteral("user")).trimmed();
        // A password belongs to its login.
        if (s.user != previousUser)
            s.password.clear();
    }
    if (isSet("password-file")) {
        // The login may come from --user in this call or from the stored settings; a password
        // without one is refused.
        if (s.user.isEmpty())
            return options.usageError(Texts::tr("--password-file wymaga loginu (--user NAZWA)"));
        // A password is short: a device or a FIFO (/dev/zero) would be read for ever.
        constexpr qint64 MaxPasswordFile = 4096;
        const QString path = p.value(QStringLiteral("password-file"));
        if (!QFileInfo(path).isFile())
            return options.usageError(Texts::tr("plik z hasłem musi być zwykłym plikiem: ")
                                      + TextUtils::escapedForTerminal(path));
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            cliErr() << Texts::tr("Nie można odczytać pliku: %1").arg(TextUtils::escapedForTerminal(f.fileName()))
                     << '\n';
            return Failed;
        }
        // Asks for one byte more than allowed, so that a file that is too long can be told from
        // one that just fits: 4096 bytes pass, 4097 are refused.
        const QByteArray content = f.read(MaxPasswordFile + 1);
        if (content.size() > MaxPasswordFile)
            return options.usageError(Texts::tr("plik z hasłem jest dłuższy niż %1 bajtów: ").arg(MaxPasswordFile)
                                      + TextUtils::escapedForTerminal(path));
        // Only the line ending is removed, with the \r of a Windows file. Spaces stay, since they
        // may belong to the password: "abc \r\n" gives "abc ".
        QByteArray line = content.split('\n').value(0);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            return options.usageError(Texts::tr("pierwszy wiersz pliku z hasłem jest pusty"));
        s.password = QString::fromUtf8(line);
    }
    // An empty value is a valid choice that goes back to the system's authorities, so it is let
    // past the file check.
    if (isSet("ca-file")) {
        const QString ca = p.value(QStringLiteral("ca-file"));
        if (!ca.isEmpty() && !QFileInfo(ca).isFile())
            return options.usageError(Texts::tr("nie ma pliku certyfikatu: ") + ca);
        // Stored as an absolute path, because a later run may start in another directory, where a
        // relative one would not be found.
        s.caFile = ca.isEmpty() ? QString() : QFileInfo(ca).absoluteFilePath();
    }

    // The settings are checked as a whole only now, since each option may depend on another one
    // given in the same call.
    if (changed) {
        if (const QString problem = s.problem(); !problem.isEmpty())
            return options.usageError(problem);
        QString error;
        if (!s.store(config, &error)) {
            cliErr() << error << '\n';
            return Failed;
        }
        cliOut() << Texts::tr("Zapisano ustawienia poczty alarmów") << '\n';
    }
    // Without a test the resulting settings are printed, also right after a change.
    if (!p.isSet(QStringLiteral("test"))) {
        printSettings(s);
        return Ok;
    }

    // Uses the settings as they now stand. If sending fails, the status is 1, but a change stored
    // above is not taken back.
    const QString error = alarms::sendTestMail(s);
    if (!error.isEmpty()) {
        cliErr() << Texts::tr("Wiadomość próbna nie została wysłana: %1").arg(TextUtils::escapedForTerminal(error))
                 << '\n';
        return Failed;
    }
    cliOut() << Texts::tr("Wiadomość próbna wysłana do: %1").arg(s.to.join(QStringLiteral(", "))) << '\n';
    return Ok;
}
