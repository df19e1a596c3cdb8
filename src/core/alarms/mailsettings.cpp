#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmstexts.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/app/userstore.h"
#include "core/db/serverlocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>

namespace alarms {

namespace {

// The SMTP password's name in the per-user store. An unattended service has no keyring to ask,
// so the password lives where the per-user settings do, in a file only its owner may read (the
// convention of ~/.pgpass and ~/.netrc).
const QString PasswordName = QStringLiteral("alarmMailPassword");

// A plain address: something@domain, nothing that could end a header line or an SMTP command:
// no blank, no control or format character of any kind (CR, LF, NUL, DEL, U+0085, U+2028 ...).
bool plainAddress(const QString &address)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^[^\s\p{Cc}\p{Cf}\p{Z}<>(),;:"@\[\]\\]+@[^\s\p{Cc}\p{Cf}\p{Z}<>(),;:"@\[\]\\]+$)"));
    return re.match(address).hasMatch();
}

} // namespace

MailSettings MailSettings::fromConfig(TinifilePlus &config)
{
    MailSettings s;
    s.server = config.read(Keys::MailServer).trimmed();
    s.port = config.read(Keys::MailPort);
    // A mode the program does not know is read as the safe one.
    if (!parseTls(config.read(Keys::MailTls), &s.tls))
        s.tls = defaultTls();
    s.from = config.read(Keys::MailFrom).trimmed();
    s.to = addressList(config.read(Keys::MailTo));
    s.user = config.read(Keys::MailUser);
    s.caFile = config.read(Keys::MailCaFile);
    s.perHour = config.read(Keys::MailPerHour);
    if (!s.user.isEmpty())
        s.password = UserStore::value(PasswordName).toString();
    return s;
}

bool MailSettings::store(TinifilePlus &config, QString *error) const
{
    // An address that could carry a header or a command into the mail is never kept.
    for (const QString &a : QStringList{from} + to)
        if (!a.isEmpty() && !plainAddress(a)) {
            if (error)
                *error = Texts::tr("Nieprawidłowy adres e-mail: %1").arg(TextUtils::escapedForTerminal(a));
            return false;
        }
    try {
        config.write(Keys::MailServer, server);
        config.write(Keys::MailPort, port);
        config.write(Keys::MailTls, tlsName(tls));
        config.write(Keys::MailFrom, from);
        config.write(Keys::MailTo, to.join(QLatin1Char(',')));
        config.write(Keys::MailUser, user);
        config.write(Keys::MailCaFile, caFile);
        config.write(Keys::MailPerHour, perHour);
    } catch (const IniWriteError &e) {
        if (error)
            *error = Texts::tr("Nie można zapisać pliku: %1").arg(e.path);
        return false;
    }
    // Without a login no password is kept.
    if (!UserStore::setValue(PasswordName, user.isEmpty() ? QString() : password)) {
        if (error)
            *error = UserStore::writeFailure();
        return false;
    }
    return true;
}

bool MailSettings::serverIsLocal() const
{
    return db::ServerLocation::isThisMachine(server);
}

QString MailSettings::problem() const
{
    if (!configured())
        return Texts::tr("Wysyłanie alarmów e-mailem nie jest ustawione (serwer, nadawca, odbiorcy)");
    // A name or an address; a colon only inside an IPv6 address (the port is a setting of its own).
    if (server.contains(QRegularExpression(QStringLiteral(R"([\s/@?#\[\]])")))
        || (server.contains(QLatin1Char(':')) && QHostAddress(server).protocol() != QAbstractSocket::IPv6Protocol))
        return Texts::tr("Nieprawidłowa nazwa serwera: %1").arg(server);
    if (port < Keys::MailPort.min || port > Keys::MailPort.max)
        return Texts::tr("Nieprawidłowy port serwera: %1").arg(port);
    if (tls == Tls::None && !serverIsLocal())
        return Texts::tr("Poczta bez szyfrowania (none) może iść tylko do serwera na tym komputerze "
                         "(localhost, 127.0.0.1, ::1); dla innego serwera wybierz starttls lub tls");
    for (const QString &a : QStringList{from} + to)
        if (!plainAddress(a))
            return Texts::tr("Nieprawidłowy adres e-mail: %1").arg(TextUtils::escapedForTerminal(a));
    // A file that is not there would fail every message only at the encryption.
    if (!caFile.isEmpty() && !QFileInfo(caFile).isFile())
        return Texts::tr("Nie ma pliku urzędu certyfikacji: %1").arg(TextUtils::escapedForTerminal(caFile));
    return QString();
}

QString MailSettings::tlsName(Tls tls)
{
    for (const auto &[t, name] : TlsNames)
        if (t == tls)
            return QString::fromLatin1(name.data(), qsizetype(name.size()));
    return QString();
}

QStringList MailSettings::addressList(const QString &text)
{
    QStringList out;
    for (const QString &a : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    return out;
}

bool MailSettings::parseTls(const QString &name, Tls *tls)
{
    for (const auto &[t, n] : TlsNames)
        if (name.trimmed().compare(QLatin1String(n.data(), qsizetype(n.size())), Qt::CaseInsensitive) == 0) {
            *tls = t;
            return true;
        }
    return false;
}

} // namespace alarms
