// kelvara-cli lan: lists, copies, deletes and names a logger's files over the network with the
// same protocol engine as the LAN download window.
#include "cli/clicommand.h"
#include "cli/lanimport.h"
#include "core/app/appcontext.h"
#include "core/app/msg.h"
#include "core/app/settingskeys.h"
#include "core/lan/downloadsplitter.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/protocolengine.h"
#include "core/lan/tcpnamesrequest.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QSet>

LanImportHook &lanImportHook()
{
    static LanImportHook hook;
    return hook;
}

namespace {

using lan::ProtocolEngine;

enum Exit { Ok = 0, Refused = 1, Usage = 2, NoAnswer = 3 };

// The logger's password comes from --password; there is nobody to ask again.
class OptionPasswordPrompt : public lan::PasswordPrompt
{
public:
    explicit OptionPasswordPrompt(const QString &pin) : m_pin(pin) {}
    bool askLoggerPassword(lan::LoggerPasswordCheck &check) override
    {
        if (m_pin.isEmpty()) {
            cliErr() << Msg::tr("Urządzenie wymaga hasła: podaj je opcją --password") << Qt::endl;
            return false;
        }
        if (check.submit(m_pin))
            return true;
        wrong = true;
        cliErr() << Msg::tr("Błędne hasło") << Qt::endl;
        check.waitPenalty();
        return false;
    }
    bool wrong = false;

private:
    QString m_pin;
};

// Runs the event loop until one of the engine's endings sets the exit code.
class Waiter
{
public:
    void done(int code)
    {
        if (m_code < 0)
            m_code = code;
        m_loop.quit();
    }
    int wait()
    {
        m_code = -1;
        m_loop.exec();
        return m_code;
    }

private:
    QEventLoop m_loop;
    int m_code = -1;
};

struct Session
{
    ProtocolEngine engine;
    OptionPasswordPrompt prompt;
    Waiter waiter;
    QString ip;
    QString port;

    explicit Session(const QString &pin) : prompt(pin)
    {
        engine.setPasswordPrompt(&prompt);
        QObject::connect(&engine, &ProtocolEngine::message, [](const QString &text) { cliErr() << text << Qt::endl; });
        QObject::connect(&engine, &ProtocolEngine::noReply, [this] { waiter.done(NoAnswer); });
    }

    // Lists the logger's files; Ok with the listing, or the exit code of the failure.
    int list()
    {
        QMetaObject::Connection a = QObject::connect(&engine, &ProtocolEngine::listReady, [this] { waiter.done(Ok); });
        QMetaObject::Connection b = QObject::connect(&engine, &ProtocolEngine::listRefused, [this](ProtocolEngine::Refusal why) {
            waiter.done(why == ProtocolEngine::Refusal::NoFiles ? -2 : Refused);
        });
        QMetaObject::Connection c = QObject::connect(&engine, &ProtocolEngine::listAbandoned, [this] { waiter.done(Refused); });
        int rc = Refused;
        if (engine.listRequest(ip, port))
            rc = waiter.wait();
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(c);
        return rc;
    }
};

int listCommand(Session &s)
{
    const int rc = s.list();
    if (rc == -2)
        return Ok; // "Nofiles": the message was printed
    if (rc != Ok)
        return rc;
    const lan::FileListing &l = s.engine.listing();
    for (const lan::tDeviceFile &f : l.files)
        if (!f.name.isEmpty())
            cliOut() << f.name << '\t' << f.size << '\n';
    cliOut() << Msg::tr("Ilość plików") << ": " << l.count << '\t' << Msg::tr("Całkowity rozmiar plików") << ": "
             << l.total << Qt::endl;
    return Ok;
}

int deleteOnLogger(Session &s, const QStringList &names)
{
    bool allGood = true;
    auto a = QObject::connect(&s.engine, &ProtocolEngine::deleteAnswered, [&](ProtocolEngine::DeleteReply r) {
        if (r != ProtocolEngine::DeleteReply::Success)
            allGood = false;
        if (s.engine.listMode() == lan::ListMode::Bulk)
            s.waiter.done(Ok);
    });
    auto b = QObject::connect(&s.engine, &ProtocolEngine::deletesFinished, [&] { s.waiter.done(Ok); });
    const bool started = s.engine.listMode() == lan::ListMode::Bulk ? s.engine.bulkDelete() : s.engine.deleteFiles(names);
    int rc = started ? s.waiter.wait() : Refused;
    QObject::disconnect(a);
    QObject::disconnect(b);
    if (rc == Ok && !allGood)
        rc = Refused;
    return rc;
}

int copyCommand(Session &s, const QCommandLineParser &p)
{
    const bool import = p.isSet(QStringLiteral("import"));
    if (import && !lanImportHook()) {
        cliErr() << Msg::tr("Import do bazy nie jest jeszcze dostępny w tym programie") << Qt::endl;
        return Refused;
    }
    QString archive = p.value(QStringLiteral("archive"));
    if (archive.isEmpty())
        archive = AppContext::instance().config->readString(Keys::csvfolder.s(), Keys::csvfolder.k(),
                                                             AppContext::instance().folders.archiveFolder);
    if (!QDir().mkpath(archive)) {
        cliErr() << Msg::tr("Niepoprawny folder przechowywania plików archiwum") << Qt::endl;
        return Refused;
    }
    s.engine.setAcknowledged(p.isSet(QStringLiteral("ack")));

    int rc = s.list();
    if (rc == -2)
        return Ok;
    if (rc != Ok)
        return rc;
    const lan::FileListing &listing = s.engine.listing();
    if (listing.count == 0) {
        cliErr() << Msg::tr("Brak plików z pomiarami") << Qt::endl;
        return Ok;
    }
    QStringList names;
    QHash<QString, qint64> listedSize;
    for (const lan::tDeviceFile &f : listing.files)
        if (!f.name.isEmpty()) {
            names << f.name;
            listedSize.insert(f.name, f.size);
        }
    const bool bulk = s.engine.listMode() == lan::ListMode::Bulk;
    if (p.isSet(QStringLiteral("files"))) {
        if (bulk)
            cliErr() << Msg::tr("To urządzenie kopiuje zawsze wszystkie pliki; --files pominięto") << Qt::endl;
        else
            names = p.value(QStringLiteral("files")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    auto a = QObject::connect(&s.engine, &ProtocolEngine::copyFinished, [&] { s.waiter.done(Ok); });
    auto b = QObject::connect(&s.engine, &ProtocolEngine::copyRefused, [&] { s.waiter.done(Refused); });
    const bool started = bulk ? s.engine.bulkCopy() : s.engine.copyFiles(names);
    rc = started ? s.waiter.wait() : Refused;
    QObject::disconnect(a);
    QObject::disconnect(b);
    if (rc != Ok)
        return rc;

    const QList<lan::SplitFile> files = lan::DownloadSplitter::split(s.engine.tempFilePath(), archive);
    bool allWritten = true;
    QSet<QString> arrived;
    for (const lan::SplitFile &f : files) {
        arrived.insert(f.name);
        if (!f.ok) {
            allWritten = false;
            cliErr() << f.error << Qt::endl;
            continue;
        }
        // The protocol has no check of its own: a lost datagram only shows as a file shorter
        // than listed (line ends only grow when written, so a whole file is never shorter).
        if (f.bytes < listedSize.value(f.name, 0)) {
            allWritten = false;
            cliErr() << Msg::tr("Plik skopiowany niekompletnie") << ": " << f.name << Qt::endl;
            continue;
        }
        cliOut() << f.name << '\t' << f.bytes << '\t' << QDir::toNativeSeparators(f.path) << Qt::endl;
        if (import) {
            QString summary;
            const bool imported = lanImportHook()(LanImportRequest{f.path, p.value(QStringLiteral("db")),
                                                                   p.isSet(QStringLiteral("register"))},
                                                  summary);
            if (!summary.isEmpty())
                cliOut() << summary << Qt::endl;
            if (!imported)
                allWritten = false;
        }
    }
    // A file that never arrived counts as not written: deleting it would lose it.
    for (const QString &name : names)
        if (!arrived.contains(name)) {
            allWritten = false;
            cliErr() << Msg::tr("Błąd zapisu pliku") << ' ' << QDir::toNativeSeparators(QDir(archive).filePath(name))
                     << Qt::endl;
        }
    if (!allWritten)
        return Refused;
    if (p.isSet(QStringLiteral("delete")))
        return deleteOnLogger(s, names);
    return Ok;
}

int namesCommand(Session &s, bool tcp)
{
    auto print = [](const QString &text) {
        // Lines end at CR, LF or CR LF; a final line break makes no empty last line.
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList lines = t.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (const QString &line : lines)
            cliOut() << line << '\n';
        cliOut().flush();
    };
    if (!tcp) {
        if (!s.engine.setTarget(s.ip, s.port))
            return Usage;
        auto a = QObject::connect(&s.engine, &ProtocolEngine::namesReceived, [&](const QString &text) {
            print(text);
            s.waiter.done(Ok);
        });
        const int rc = s.engine.namesRequest() ? s.waiter.wait() : Refused;
        QObject::disconnect(a);
        return rc;
    }
    bool ok = false;
    const int port = s.port.trimmed().toInt(&ok);
    if (!ok) {
        cliErr() << Msg::tr("Błędny port UDP") << Qt::endl;
        return Usage;
    }
    lan::TcpNamesRequest request;
    request.setTimings(s.engine.timings());
    QObject::connect(&request, &lan::TcpNamesRequest::namesReceived, [&](const QString &text) {
        print(text);
        s.waiter.done(Ok);
    });
    QObject::connect(&request, &lan::TcpNamesRequest::gaveUp, [&] { s.waiter.done(Refused); });
    QObject::connect(&request, &lan::TcpNamesRequest::noAnswer, [&] { s.waiter.done(NoAnswer); });
    QObject::connect(&request, &lan::TcpNamesRequest::connectFailed, [&](const QString &message) {
        cliErr() << message << Qt::endl;
        s.waiter.done(NoAnswer);
    });
    request.start(s.ip.trimmed(), quint16(port & 0xFFFF));
    return s.waiter.wait();
}

int runLan(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("list, copy or names"));
    p.addOptions({
        {QStringLiteral("ip"), QStringLiteral("The logger's IPv4 address or name."), QStringLiteral("addr")},
        {QStringLiteral("port"), QStringLiteral("The logger's port (default 80)."), QStringLiteral("n"), QStringLiteral("80")},
        {QStringLiteral("local-port"), QStringLiteral("Local UDP port (default [LAN] LocalPort, 80)."), QStringLiteral("n")},
        {QStringLiteral("password"), QStringLiteral("The logger's four-digit password."), QStringLiteral("pin")},
        {QStringLiteral("reply-timeout"), QStringLiteral("Reply wait in ms (default 5000)."), QStringLiteral("ms")},
        {QStringLiteral("ack"), QStringLiteral("copy: acknowledge every datagram (per-file loggers).")},
        {QStringLiteral("archive"), QStringLiteral("copy: the archive folder (default [Konfiguracja] csvfolder)."), QStringLiteral("dir")},
        {QStringLiteral("files"), QStringLiteral("copy: only these files (per-file loggers)."), QStringLiteral("name,...")},
        {QStringLiteral("import"), QStringLiteral("copy: import every copied file into the database.")},
        {QStringLiteral("db"), QStringLiteral("copy --import: the database file."), QStringLiteral("file")},
        {QStringLiteral("register"), QStringLiteral("copy --import: register unknown loggers.")},
        {QStringLiteral("delete"), QStringLiteral("copy: delete the files on the logger once all were written.")},
        {QStringLiteral("tcp"), QStringLiteral("names: ask over TCP (per-file loggers).")},
    });
    if (!p.parse(QStringList{QStringLiteral("kelvara-cli lan")} + args)) {
        cliErr() << "lan: " << p.errorText() << Qt::endl;
        return Usage;
    }
    const QStringList pos = p.positionalArguments();
    const QString action = pos.value(0);
    if (pos.size() != 1
        || (action != QLatin1String("list") && action != QLatin1String("copy") && action != QLatin1String("names"))) {
        cliErr() << "lan: expected one action: list, copy or names" << Qt::endl;
        return Usage;
    }
    if (!p.isSet(QStringLiteral("ip")) || p.value(QStringLiteral("ip")).trimmed().isEmpty()) {
        cliErr() << Msg::tr("Podaj IP urządzenia") << Qt::endl;
        return Usage;
    }
    bool portOk = false;
    p.value(QStringLiteral("port")).trimmed().toInt(&portOk);
    if (!portOk) {
        cliErr() << Msg::tr("Błędny port UDP") << Qt::endl;
        return Usage;
    }
    if ((p.isSet(QStringLiteral("db")) || p.isSet(QStringLiteral("register"))) && !p.isSet(QStringLiteral("import"))) {
        cliErr() << "lan: --db and --register go with --import" << Qt::endl;
        return Usage;
    }

    Session s(p.value(QStringLiteral("password")));
    s.ip = p.value(QStringLiteral("ip"));
    s.port = p.value(QStringLiteral("port"));
    int localPort = AppContext::instance().config->readInteger(Keys::LanLocalPort.s(), Keys::LanLocalPort.k(), 80);
    if (p.isSet(QStringLiteral("local-port"))) {
        bool ok = false;
        localPort = p.value(QStringLiteral("local-port")).toInt(&ok);
        if (!ok || localPort < 0 || localPort > 65535) {
            cliErr() << "lan: --local-port takes 0..65535" << Qt::endl;
            return Usage;
        }
    }
    s.engine.setLocalPort(quint16(localPort));
    if (p.isSet(QStringLiteral("reply-timeout"))) {
        bool ok = false;
        const int ms = p.value(QStringLiteral("reply-timeout")).toInt(&ok);
        if (!ok || ms < 10) {
            cliErr() << "lan: --reply-timeout takes milliseconds (10 or more)" << Qt::endl;
            return Usage;
        }
        lan::ProtocolTimings t;
        t.replyMs = ms;
        t.deleteReplyMs = ms * 4;
        t.watchdogTickMs = qMax(1, ms / 25);
        t.tcpWaitMs = qMax(10, ms * 3 / 10);
        s.engine.setTimings(t);
    }

    int rc = Ok;
    if (action == QLatin1String("list"))
        rc = listCommand(s);
    else if (action == QLatin1String("copy"))
        rc = copyCommand(s, p);
    else
        rc = namesCommand(s, p.isSet(QStringLiteral("tcp")));
    s.engine.close();
    return rc;
}

CliCommand::Registrar reg{"lan",
                          "lan list|copy|names --ip ADDR [--port N] [--local-port N] [--password PIN] [--ack] "
                          "[--archive DIR] [--files NAME,...] [--import [--db FILE] [--register]] [--delete] [--tcp]",
                          "Lists, copies, deletes and names a logger's files over the network", runLan};

} // namespace
