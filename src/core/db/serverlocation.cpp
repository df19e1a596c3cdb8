#include "core/db/serverlocation.h"

#include "core/db/database.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace db {

namespace {

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

const QLatin1String SslModeKey("sslmode");

bool isSocketFolder(const QString &host)
{
    return host.startsWith(QLatin1Char('/'));
}

} // namespace

ServerLocation ServerLocation::parse(const QString &uri)
{
    ServerLocation s;
    const QUrl url(uri);
    if (!Database::isServer(uri) || !url.isValid())
        return s;
    s.host = url.host(QUrl::FullyDecoded);
    s.port = url.port(DefaultPort);
    s.user = url.userName(QUrl::FullyDecoded);
    s.password = url.password(QUrl::FullyDecoded);
    s.database = QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).mid(1).toLatin1());
    // libpq also takes the parts of the address as parameters.
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == SslModeKey)
            s.sslMode = value;
        else if (key == QLatin1String("host") && !isSocketFolder(value))
            s.host = value; // a socket folder has no field: it stays a parameter
        else if (key == QLatin1String("port") && value.toInt() > 0)
            s.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            s.database = value;
        else if (key == QLatin1String("user"))
            s.user = value;
        else if (key == QLatin1String("password"))
            s.password = value;
        else
            s.extra.append({key, value});
    }
    return s;
}

QString ServerLocation::uri() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host, QUrl::DecodedMode);
    if (host.isEmpty() || !url.isValid())
        return QString();
    if (!user.isEmpty())
        url.setUserName(user, QUrl::DecodedMode);
    if (!password.isEmpty())
        url.setPassword(password, QUrl::DecodedMode);
    url.setPort(port);
    // A "/" in the name is encoded too: the path holds the name and nothing else.
    url.setPath(QLatin1Char('/') + encoded(database), QUrl::StrictMode);
    QUrlQuery query;
    if (!sslMode.isEmpty())
        query.addQueryItem(SslModeKey, encoded(sslMode));
    for (const auto &[key, value] : extra)
        query.addQueryItem(encoded(key), encoded(value));
    if (!query.isEmpty())
        url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

bool ServerLocation::isThisMachine(const QString &host)
{
    QString h = host.trimmed();
    if (h.size() > 2 && h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

bool ServerLocation::reachedOverNetwork(const QString &host)
{
    const QString h = host.trimmed();
    return !h.isEmpty() && !isSocketFolder(h) && !isThisMachine(h);
}

bool ServerLocation::crossesNetwork(const QString &uri)
{
    // Read from the text: QUrl refuses the whole of a location with a list of hosts.
    const QUrlQuery query(uri.section(QLatin1Char('?'), 1));
    QStringList hosts;
    for (const QString &key : {QStringLiteral("host"), QStringLiteral("hostaddr")})
        if (query.hasQueryItem(key))
            hosts += query.queryItemValue(key, QUrl::FullyDecoded).split(QLatin1Char(','));
    if (hosts.isEmpty()) {
        // The authority as written: QUrl refuses a list of hosts, which libpq accepts.
        QString authority = uri.section(QStringLiteral("://"), 1);
        authority = authority.left(authority.indexOf(QRegularExpression(QStringLiteral("[/?]"))));
        authority = authority.section(QLatin1Char('@'), -1);
        for (QString h : authority.split(QLatin1Char(','))) {
            if (h.startsWith(QLatin1Char('[')))
                h = h.left(h.indexOf(QLatin1Char(']')) + 1);
            else
                h = h.section(QLatin1Char(':'), 0, 0);
            hosts << QUrl::fromPercentEncoding(h.toUtf8());
        }
    }
    hosts.removeAll(QString());
    if (hosts.isEmpty())
        hosts = qEnvironmentVariable("PGHOST").split(QLatin1Char(','));
    for (const QString &h : std::as_const(hosts))
        if (reachedOverNetwork(h))
            return true;
    return false;
}

QString ServerLocation::proposedSslMode(const QString &host)
{
    return reachedOverNetwork(host) ? QStringLiteral("require") : QStringLiteral("prefer");
}

} // namespace db
