// Alarm e-mail against a real SMTP server on 127.0.0.1 (tests/smtp/smtpserver.py): what arrives,
// with which encryption and login, and what the outbox keeps when the server refuses or cannot
// be reached. The outbox cases run on the database file and on the PostgreSQL server alike.
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmservice.h"
#include "core/alarms/alarmstore.h"
#include "core/app/tinifileplus.h"
#include "core/app/userstore.h"
#include "core/db/database.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/loggersimprocess.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"
#include "support/smtptestserver.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using alarms::MailSettings;
using SmtpTest::readAll;

namespace {

// Builds the change most tests queue, with fixed values that the expected texts spell out: ID
// 1001, limit 8, start 10:00, raised 10:30. The end and clearing times stay unset, so a caller
// that asks for Cleared has to fill them in itself.
alarms::Change limitAlarm(const QString &device, double extreme, alarms::Change::Type type = alarms::Change::Raised)
{
    alarms::Change c;
    c.type = type;
    c.alarm.kind = alarms::Kind::Limit;
    c.alarm.deviceId = 1001;
    c.alarm.pid = 7;
    c.alarm.deviceName = device;
    c.alarm.channelName = QStringLiteral("Temperatura");
    // The side decides the wording the tests compare with: an upper limit reads as above the
    // limit, with the highest value as the extreme.
    c.alarm.side = QStringLiteral("upper");
    c.alarm.limit = 8;
    c.alarm.extreme = extreme;
    c.alarm.start = QDateTime(QDate(2024, 6, 1), QTime(10, 0));
    c.alarm.raised = QDateTime(QDate(2024, 6, 1), QTime(10, 30));
    return c;
}

// What the tests look at in one alarm_mail row. It is read straight from the table, so a check on
// it does not lean on the counts that sendPending reports.
struct Row
{
    int attempts = 0;
    QString lastError;
    bool sent = false;
};

// Returns the rows in the order of their id, and the tests rely on this being the order of
// queueing: rows[0] is the message queued first.
QList<Row> outboxRows(db::Connection &c)
{
    QList<Row> rows;
    db::Statement q(c, "SELECT attempts, last_error, sent FROM alarm_mail ORDER BY id");
    while (q.executeStep())
        rows.append({q.getColumn(0).getInt(), q.getColumn(1).text(), !q.getColumn(2).isNull()});
    // The sent column holds a time once the message has gone and is null until then, so the flag
    // is simply whether it is null.
    return rows;
}

} // namespace

// Each test starts its own SMTP server and uses a database of its own. What they share is the
// temporary folder and the certificate in it, which initTestCase has to make before the first
// encrypted case runs.
class TestAlarmMail : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Paths set by initTestCase. The server gets both files as its identity, while the client gets
    // just the certificate, as the authority to check against.
    QString m_cert, m_key;

    // Settings that are valid as they stand, with two recipients, so that a test changes the one
    // thing it is about. The hourly limit keeps its default unless a test sets it.
    MailSettings settings(int port, MailSettings::Tls tls = MailSettings::Tls::None) const
    {
        MailSettings s;
        s.server = QStringLiteral("127.0.0.1");
        s.port = port;
        s.tls = tls;
        s.from = QStringLiteral("alarmy@example.com");
        s.to = QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")};
        // The certificate is self-signed, so the system's authorities do not know it. Without this
        // file a client that verifies would refuse the connection, which is what the "not trusted"
        // rows use by clearing it again.
        if (tls != MailSettings::Tls::None)
            s.caFile = m_cert;
        return s;
    }
    // The mode flag is followed by the certificate and the key, in that order, as the test
    // server's arguments.
    QStringList tlsFlags(const char *mode) const { return {QString::fromLatin1(mode), m_cert, m_key}; }

    // A fresh, empty database of the engine the row names.
    std::unique_ptr<Database> database(const QString &engine)
    {
        // The engine "server" picks PostgreSQL and other names pick a file. Returns null when no
        // database could be made or opened, so callers check the pointer before they use the
        // connection.
        auto db = std::make_unique<Database>();
        QString location;
        if (engine == QLatin1String("server")) {
            QString error;
            location = PgTestServer::freshDatabase(QStringLiteral("kelvara_alarmmail"), &error);
            if (location.isEmpty())
                qWarning("%s", qPrintable(error));
        } else {
            // Named after the data row with blanks turned into underscores, so "file, 554" becomes
            // "file,_554.sqlite". A test without data rows has no tag and gets just ".sqlite".
            location = m_dir.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentDataTag()).replace(' ', '_'));
            // Several tests have a row called "file" and so share one path. Removing what an
            // earlier one left is what makes the database empty.
            QFile::remove(location);
        }
        if (location.isEmpty() || !db->OpenBase(location))
            return nullptr;
        // The caller owns the database. An Outbox works on its connection, so the tests declare
        // the database first and it is destroyed last.
        return db;
    }
    // Apart from addEngineRows because tests that combine the engine with a second column need
    // this column but name their own rows.
    static void addEngineColumn() { QTest::addColumn<QString>("engine"); }
    // One row per engine, named after it.
    static void addEngineRows()
    {
        addEngineColumn();
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("server") << QStringLiteral("server");
    }
    static void requireEngine(const QString &engine)
    {
        if (engine == QLatin1String("server")) {
            if (!PgTestServer::configured())
                QSKIP("No PostgreSQL test server: run this test through ctest, or set KELVARA_TEST_PG");
            // A server that is configured but not available counts as a failure with its reason,
            // not as a skip, so a broken setup does not pass unnoticed.
            QString why;
            QVERIFY2(PgTestServer::available(&why), qPrintable(why));
        }
    }

    // kelvara-cli with a data folder of its own.
    ProgramRun cli(const QString &dataDir, const QStringList &args)
    {
        // The language is fixed to Polish because the tests look for Polish fragments in the
        // output. The given arguments follow "alarms mail", so an empty list runs the bare
        // command.
        return runProgram(QStringLiteral("kelvara-cli"),
                          QStringList{"--data-dir", dataDir, "--lang", "pl", "alarms", "mail"} + args, 60000);
    }

private Q_SLOTS:
    // Qt Test runs this once before the test functions, and none of them runs when it fails. A
    // missing Python module or openssl therefore shows as one clear failure here.
    void initTestCase()
    {
        QVERIFY2(SmtpTest::serverAvailable(), "python3 with aiosmtpd (Debian's python3-aiosmtpd) is needed");
        // A certificate of the test's own, for 127.0.0.1: its file serves as the authority.
        m_cert = m_dir.filePath(QStringLiteral("cert.pem"));
        m_key = m_dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        // -nodes leaves the key without a passphrase, so the server can load it unattended. The
        // client connects by IP address, and a certificate is matched against an address through
        // its IP entry under subjectAltName, so the common name alone would not do.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_key,
                       QStringLiteral("-out"), m_cert, QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        // This is also false when openssl could not be started at all. The exit code is looked at
        // afterwards, because it means something only for a process that has finished.
        QVERIFY(openssl.waitForFinished(60000));
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
    }

    // Each queued change arrives once, to every recipient, as a proper message with the alarm's
    // text.
    void queuedMessageArrivesWithHeadersAndText_data() { addEngineRows(); }
    // Runs two messages through the whole path: queue, sendPending, the server. They are checked
    // twice, first as the server parsed them and then as raw bytes, because a parser forgives
    // mistakes in line ends and headers that another mail program may not.
    void queuedMessageArrivesWithHeadersAndText()
    {
        QFETCH(QString, engine);
        requireEngine(engine);
        const auto db = database(engine);
        QVERIFY(db);
        SmtpServer server({});
        QVERIFY(server.port());
        alarms::Outbox outbox(db->connection());
        // A cleared change needs the two times limitAlarm leaves out. They differ on purpose: the
        // end of the alarm, 11:00, belongs in the subject, and the time it was cleared, 11:05, in
        // the body.
        alarms::Change cleared = limitAlarm(QStringLiteral("Chłodnia 2"), 11.5, alarms::Change::Cleared);
        cleared.alarm.end = QDateTime(QDate(2024, 6, 1), QTime(11, 0));
        cleared.alarm.cleared = QDateTime(QDate(2024, 6, 1), QTime(11, 5));
        // Two passes, one change each.
        outbox.queue({limitAlarm(QStringLiteral("Chłodnia 2"), 11.5)});
        outbox.queue({cleared});
        // The outbox counts messages, not changes. Each call of queue makes one, so two calls with
        // one change each give 2, whereas both changes in a single call would give 1.
        QCOMPARE(outbox.waiting(), 2);

        const alarms::Outbox::SendResult r = outbox.sendPending(settings(server.port()));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.sent, 2);
        QCOMPARE(r.waiting, 0);
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0]["mail_from"].toString(), QStringLiteral("alarmy@example.com"));
        QCOMPARE(got[0]["rcpt_tos"].toVariant().toStringList(), QStringList({"a@example.com", "b@example.com"}));
        // The subject of an alarm that goes on has a start but no end. The same sentence opens the
        // body, followed by an empty line and the time it was raised.
        const QString raised = QStringLiteral("Alarm: Chłodnia 2 (ID 1001), kanał Temperatura: powyżej limitu 8, "
                                              "najwyższa wartość 11.5, od 2024-06-01 10:00:00");
        QCOMPARE(got[0]["subject"].toString(), raised);
        QCOMPARE(got[0]["text"].toString(), raised + QStringLiteral("\n\nZgłoszony: 2024-06-01 10:30:00\n"));
        const QString over = QStringLiteral("Koniec alarmu: Chłodnia 2 (ID 1001), kanał Temperatura: powyżej limitu "
                                            "8, najwyższa wartość 11.5, od 2024-06-01 10:00:00 do 2024-06-01 11:00:00");
        QCOMPARE(got[1]["subject"].toString(), over);
        QCOMPARE(got[1]["text"].toString(), over
                                                + QStringLiteral("\n\nZgłoszony: 2024-06-01 10:30:00\n"
                                                                 "Zakończony: 2024-06-01 11:05:00\n"));

        // raw() counts messages from 1, while the list from messages() starts at 0, so this is the
        // message checked above as got[0].
        const QByteArray raw = server.raw(1);
        // The +2 keeps the CRLF of the last header, without which a pattern ending in \\r$ could
        // not match that header. If the empty line were missing, indexOf would give -1 and one
        // character would be left, so the header checks below would fail.
        const QByteArray head = raw.left(raw.indexOf("\r\n\r\n") + 2);
        // Finds a line feed that follows something other than a carriage return. Reading the bytes
        // as Latin-1 maps each byte to one character, so nothing is lost or replaced before the
        // search.
        QVERIFY2(!QString::fromLatin1(raw).contains(QRegularExpression(QStringLiteral("[^\r]\n"))),
                 "a line not ended by CRLF");
        // The day and month names have to be English although the message is Polish, since the
        // mail format fixes them. The subject is matched just by its beginning: it holds non-ASCII
        // letters and goes as encoded words, whose decoded text was compared above.
        for (const char *header :
             {"^From: alarmy@example.com\r$", "^To: a@example.com, b@example.com\r$", "^Subject: =\\?UTF-8\\?B\\?",
              "^Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} "
              "\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r$",
              "^Message-ID: <[^@<> ]+@example.com>\r$", "^MIME-Version: 1.0\r$",
              "^Content-Type: text/plain; charset=UTF-8\r$", "^Content-Transfer-Encoding: quoted-printable\r$"}) {
            // The multiline option lets ^ and $ match at each line. The $ stands before the line
            // feed, so the carriage return is still part of the line and the patterns name it.
            const QRegularExpression re(QString::fromLatin1(header), QRegularExpression::MultilineOption);
            QVERIFY2(re.match(QString::fromLatin1(head)).hasMatch(),
                     qPrintable(header + QStringLiteral("\nin:\n") + head));
        }

        // Sent is kept as sent: the next pass sends nothing again.
        const alarms::Outbox::SendResult again = outbox.sendPending(settings(server.port()));
        // The error is not enough here: a second delivery would succeed just as well, so both the
        // result and the server's own count are checked.
        QCOMPARE(again.sent, 0);
        QCOMPARE(server.messages().size(), 2);
        const QList<Row> rows = outboxRows(db->connection());
        QCOMPARE(rows.size(), 2);
        for (const Row &row : rows) {
            QVERIFY(row.sent);
            // Still 1 after two passes, so the second pass did not even try the rows already
            // marked as sent.
            QCOMPARE(row.attempts, 1);
        }
    }

    // What the text and subject hold reaches the reader unchanged: lines that SMTP would read as
    // the end of the message, lines longer than a mail line may be, blanks at a line's end, and a
    // subject longer than one encoded word.
    void textSurvivesTheTransport_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        // Recipients to add to the two that settings() already has.
        QTest::addColumn<int>("recipients");
        // In SMTP a line with a single dot ends the message, and the receiver takes one leading
        // dot off other lines. Unprotected, this text would be cut at its first line.
        QTest::newRow("dot lines") << QStringLiteral("Kropki") << QStringLiteral(".\n..\n.end\nkoniec") << 0;
        // Each of the 300 letters is two bytes in UTF-8 and six characters in quoted-printable,
        // 1800 in all, so the line has to be broken softly and joined again by the reader. The
        // "=x" at the end shows that the escape character itself is escaped.
        QTest::newRow("long line") << QStringLiteral("Długa linia")
                                   << QString(300, QChar(0x017C)) + QStringLiteral("=x") << 0;
        // Blanks and tabs at the end of a line may be dropped on the way, so quoted-printable has
        // to encode them there. Those inside or at the start of a line may stay as they are.
        QTest::newRow("blanks at line end") << QStringLiteral("Odstępy") << QStringLiteral("a \nb\t\n  c  ") << 0;
        // Both kinds of line break arrive as a single one, so the reader gets three lines: jeden,
        // dwa, trzy.
        QTest::newRow("CRLF in the text") << QStringLiteral("CRLF") << QStringLiteral("jeden\r\ndwa\rtrzy") << 0;
        // The 40 letters alone take 80 bytes, more than the 75 characters one encoded word may
        // have. The subject is therefore split into several words, and no split may fall inside a
        // letter.
        QTest::newRow("long subject") << QStringLiteral("Zażółć gęślą jaźń: ") + QString(40, QChar(0x0119))
                                      << QStringLiteral("treść") << 0;
        // Makes 14 recipients. An address added here has at least 42 characters, so two do not fit
        // on a line of 78 and the To header has to be folded.
        QTest::newRow("many recipients") << QStringLiteral("Do wielu") << QStringLiteral("treść") << 12;
    }
    // Calls sendMail directly, without an outbox or a database, because only the encoding of the
    // message is in question.
    void textSurvivesTheTransport()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(int, recipients);
        SmtpServer server({});
        QVERIFY(server.port());
        MailSettings s = settings(server.port());
        for (int n = 0; n < recipients; ++n)
            s.to << QStringLiteral("odbiorca-numer-%1@dzial-chlodni.example.com").arg(n);
        const QString error = alarms::sendMail(s, subject, body);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["subject"].toString(), subject);
        QString expected = body;
        // CRLF has to be replaced first. The other way round its carriage return would become a
        // line feed of its own, and "jeden\\r\\ndwa" would be expected with an empty line in
        // between.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The message ends with a line break even when the given text does not, hence the one
        // added here.
        QCOMPARE(got[0]["text"].toString(), expected + QLatin1Char('\n'));
        QCOMPARE(got[0]["rcpt_tos"].toArray().size(), s.to.size());
        // No line of the message is longer than a mail line should be.
        for (const QByteArray &line : server.raw(1).split('\n'))
            QVERIFY2(line.size() <= 78, line.constData());
    }

    // The mail goes encrypted whenever encryption was asked for, or not at all.
    void encryptionIsKeptOrNothingIsSent_data()
    {
        // Empty stands for a server started without any flags, which offers no encryption.
        QTest::addColumn<QString>("serverMode"); // what the server offers
        // The mode travels as an int and is cast back to MailSettings::Tls in the test.
        QTest::addColumn<int>("tls");
        QTest::addColumn<bool>("trustTheCertificate");
        QTest::addColumn<bool>("arrives");
        const int starttls = int(MailSettings::Tls::StartTls), tls = int(MailSettings::Tls::Tls),
                  none = int(MailSettings::Tls::None);
        QTest::newRow("STARTTLS with the server's authority")
            << QStringLiteral("--starttls") << starttls << true << true;
        QTest::newRow("STARTTLS, certificate not trusted")
            << QStringLiteral("--starttls") << starttls << false << false;
        // The certificate is trusted in this row, so the missing STARTTLS is the one thing that
        // can stop the mail. Falling back to clear text would show up as a message at the server.
        QTest::newRow("server without STARTTLS: no clear text") << QStringLiteral("") << starttls << true << false;
        QTest::newRow("TLS at once") << QStringLiteral("--tls") << tls << true << true;
        QTest::newRow("TLS at once, certificate not trusted") << QStringLiteral("--tls") << tls << false << false;
        // Without encryption settings() sets no authority file, so the trust column changes
        // nothing in this row.
        QTest::newRow("clear text to this machine") << QStringLiteral("") << none << false << true;
    }
    // There are two permitted outcomes: no error and one message that came with the encryption
    // asked for, or an error and nothing at the server. An error together with a delivered message
    // fails, and so does silence about a message that did not go.
    void encryptionIsKeptOrNothingIsSent()
    {
        QFETCH(QString, serverMode);
        QFETCH(int, tls);
        QFETCH(bool, trustTheCertificate);
        QFETCH(bool, arrives);
        // The pointer from qPrintable lives until the end of this full expression, and tlsFlags
        // copies the text into a QString before that.
        SmtpServer server(serverMode.isEmpty() ? QStringList() : tlsFlags(qPrintable(serverMode)));
        QVERIFY(server.port());
        MailSettings s = settings(server.port(), MailSettings::Tls(tls));
        if (!trustTheCertificate)
            s.caFile.clear();
        const QString error = alarms::sendMail(s, QStringLiteral("Test"), QStringLiteral("Treść"), 15000);
        const QList<QJsonObject> got = server.messages();
        if (!arrives) {
            QVERIFY(!error.isEmpty());
            QCOMPARE(got.size(), 0);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(got.size(), 1);
        // The flag is what the server saw on its side of the connection, not what the client
        // believes it did.
        QCOMPARE(got[0]["tls"].toBool(), tls != int(MailSettings::Tls::None));
    }

    // The settings are checked before anything is sent: clear text is for a server on this
    // machine only, and a server's name carries no port or URL of its own.
    void settingsAreCheckedBeforeSending_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("tls");
        QTest::addColumn<bool>("allowed");
        const int none = int(MailSettings::Tls::None), starttls = int(MailSettings::Tls::StartTls);
        QTest::newRow("clear text, localhost") << QStringLiteral("localhost") << none << true;
        QTest::newRow("clear text, 127.0.0.1") << QStringLiteral("127.0.0.1") << none << true;
        QTest::newRow("clear text, ::1") << QStringLiteral("::1") << none << true;
        QTest::newRow("clear text, a name") << QStringLiteral("mail.example.com") << none << false;
        QTest::newRow("clear text, another address") << QStringLiteral("192.0.2.1") << none << false;
        // Guards against comparing just the beginning of the name: this one starts with localhost
        // but belongs to another machine.
        QTest::newRow("clear text, a name beginning like localhost")
            << QStringLiteral("localhost.example.com") << none << false;
        QTest::newRow("STARTTLS, a name") << QStringLiteral("mail.example.com") << starttls << true;
        // The colons of an IPv6 address must not be taken for a port, while the one in the row
        // below must be.
        QTest::newRow("STARTTLS, an IPv6 address") << QStringLiteral("2001:db8::1") << starttls << true;
        QTest::newRow("a port in the name") << QStringLiteral("mail.example.com:25") << starttls << false;
        QTest::newRow("a URL for a name") << QStringLiteral("smtp://mail.example.com") << starttls << false;
        QTest::newRow("a login in the name") << QStringLiteral("user@mail.example.com") << starttls << false;
    }
    // The allowed rows are only checked and not sent, since their servers need not exist. The port
    // just fills its field.
    void settingsAreCheckedBeforeSending()
    {
        QFETCH(QString, server);
        QFETCH(int, tls);
        QFETCH(bool, allowed);
        MailSettings s = settings(25, MailSettings::Tls(tls));
        s.server = server;
        QCOMPARE(s.problem().isEmpty(), allowed);
        // Getting exactly the text of problem() back shows that sendMail stopped at the check. A
        // failed connection would have brought a different reason.
        if (!allowed)
            QCOMPARE(alarms::sendMail(s, QStringLiteral("x"), QStringLiteral("y"), 2000), s.problem());
    }

    // A server that refuses a message: it stays in the outbox with the reason and its count, and
    // a later pass against a server that takes it sends it once.
    void refusedMessageStaysAndIsSentOnceLater_data()
    {
        addEngineColumn();
        QTest::addColumn<QString>("code");
        // Two engines with two codes make four rows. By SMTP's rules 554 is a permanent refusal
        // and 451 a temporary one; the outbox is expected to keep the message in both cases.
        for (const char *engine : {"file", "server"})
            for (const char *code : {"554", "451"})
                QTest::addRow("%s, %s", engine, code) << QString::fromLatin1(engine) << QString::fromLatin1(code);
    }
    // Follows two messages through three passes: refused, accepted, nothing left to do. The rows
    // in the table are compared after the first and after the last.
    void refusedMessageStaysAndIsSentOnceLater()
    {
        QFETCH(QString, engine);
        QFETCH(QString, code);
        requireEngine(engine);
        const auto db = database(engine);
        QVERIFY(db);
        alarms::Outbox outbox(db->connection());
        outbox.queue({limitAlarm(QStringLiteral("Pierwszy"), 9)});
        outbox.queue({limitAlarm(QStringLiteral("Drugi"), 10)});
        {
            // The refusing server lives in a block of its own and is gone before the working one
            // starts.
            SmtpServer refusing({QStringLiteral("--refuse"), code});
            QVERIFY(refusing.port());
            const alarms::Outbox::SendResult r = outbox.sendPending(settings(refusing.port()));
            QCOMPARE(r.sent, 0);
            QCOMPARE(r.waiting, 2);
            QVERIFY2(r.error.contains(code), qPrintable(r.error));
            QCOMPARE(refusing.messages().size(), 0);
        }
        QList<Row> rows = outboxRows(db->connection());
        QCOMPARE(rows.size(), 2);
        for (const Row &row : rows) {
            // Both messages were tried, each once. A refusal of one message does not end the pass,
            // unlike a server that cannot be reached.
            QCOMPARE(row.attempts, 1);
            QVERIFY(!row.sent);
            QVERIFY2(row.lastError.contains(code), qPrintable(row.lastError));
        }

        SmtpServer working({});
        QVERIFY(working.port());
        const alarms::Outbox::SendResult r = outbox.sendPending(settings(working.port()));
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.sent, 2);
        QCOMPARE(r.waiting, 0);
        // A third pass finds nothing to send, so the messages got[0] and got[1] below are all
        // there is.
        QCOMPARE(outbox.sendPending(settings(working.port())).sent, 0);
        const QList<QJsonObject> got = working.messages();
        QCOMPARE(got.size(), 2);
        // The messages go out in the order they were queued, also after a failed pass.
        QVERIFY(got[0]["subject"].toString().contains(QStringLiteral("Pierwszy")));
        QVERIFY(got[1]["subject"].toString().contains(QStringLiteral("Drugi")));
        rows = outboxRows(db->connection());
        for (const Row &row : rows) {
            // The count takes in the successful try as well: one refused and one accepted make 2.
            QCOMPARE(row.attempts, 2);
            QVERIFY(row.sent);
        }
    }

    // The login's password comes from the per-user store, never from Kelvara.ini; a wrong one
    // sends nothing and its reason does not show the password.
    void loginWithThePasswordFromTheUserStore_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("right password") << QStringLiteral("Tajne-hasło-1") << true;
        QTest::newRow("wrong password") << QStringLiteral("Złe-hasło-22") << false;
    }
    // The settings are written through one configuration object and read back through another, so
    // the password used for the login has really been stored and fetched. The server accepts one
    // login, and the row decides whether the password fits it.
    void loginWithThePasswordFromTheUserStore()
    {
        QFETCH(QString, password);
        QFETCH(bool, arrives);
        SmtpServer server(tlsFlags("--starttls")
                          + QStringList{QStringLiteral("--auth"), QStringLiteral("alarm:Tajne-hasło-1")});
        QVERIFY(server.port());
        // The bool becomes 1 or 0 in the name, so the two rows do not share a file.
        const QString iniPath = m_dir.filePath(QStringLiteral("Kelvara-%1.ini").arg(arrives));
        {
            TinifilePlus ini(iniPath);
            MailSettings s = settings(server.port(), MailSettings::Tls::StartTls);
            s.user = QStringLiteral("alarm");
            s.password = password;
            QString error;
            QVERIFY2(s.store(ini, &error), qPrintable(error));
        }
        // Checked first, because an empty or missing file would pass the next check without
        // proving anything.
        QVERIFY(!readAll(iniPath).isEmpty());
        QVERIFY(!QString::fromUtf8(readAll(iniPath)).contains(password));
        QVERIFY(QString::fromUtf8(readAll(UserStore::location())).contains(QStringLiteral("alarmMailPassword")));
        // Masks out three rights, reading by the group and by others and writing by others, and
        // expects none of them to be set. The owner's rights are not looked at.
        QCOMPARE(QFile::permissions(UserStore::location())
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        TinifilePlus ini(iniPath);
        // The user comes from the configuration file and the password does not, as the checks
        // above showed. Both have to be together again in the settings that are read.
        const MailSettings read = MailSettings::fromConfig(ini);
        QCOMPARE(read.user, QStringLiteral("alarm"));
        QCOMPARE(read.password, password);
        const QString error = alarms::sendMail(read, QStringLiteral("Login"), QStringLiteral("Treść"), 15000);
        const QList<QJsonObject> got = server.messages();
        if (!arrives) {
            QVERIFY(!error.isEmpty());
            // The reason ends up where others may read it, such as the outbox's last_error, so it
            // must not quote the password that was tried.
            QVERIFY2(!error.contains(password), qPrintable(error));
            QCOMPARE(got.size(), 0);
            return;
        }
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["login"].toString(), QStringLiteral("alarm"));
        QVERIFY(got[0]["tls"].toBool());
    }

    // A server nobody answers for ends the pass within the connection's bound, after one try:
    // the messages behind the first wait for the next pass untried.
    void unreachableServerEndsThePassWithinTheBound_data()
    {
        // Four rows, two ways of not answering on each engine. They fail at different points: a
        // silent server lets the connection open and then leaves the client waiting for the
        // greeting, while a closed port refuses at once.
        addEngineColumn();
        QTest::addColumn<bool>("silent"); // accepts connections but never greets; else: nobody listens
        for (const char *engine : {"file", "server"}) {
            QTest::addRow("%s, silent server", engine) << QString::fromLatin1(engine) << true;
            QTest::addRow("%s, nobody listening", engine) << QString::fromLatin1(engine) << false;
        }
    }
    // Three messages are needed to tell a pass that stops after the first from one that tries each
    // and waits again every time.
    void unreachableServerEndsThePassWithinTheBound()
    {
        QFETCH(QString, engine);
        QFETCH(bool, silent);
        requireEngine(engine);
        const auto db = database(engine);
        QVERIFY(db);
        // The system completes incoming connections for a listening socket by itself. Nothing in
        // this test takes them or writes to them, which makes the server a silent one.
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        const int port = listener.serverPort();
        // Closed only after the port was read, since a server that no longer listens reports port
        // 0. The port was free a moment ago, so nobody is expected to answer there.
        if (!silent)
            listener.close();
        alarms::Outbox outbox(db->connection());
        for (const char *device : {"A", "B", "C"})
            outbox.queue({limitAlarm(QString::fromLatin1(device), 9)});
        QElapsedTimer clock;
        clock.start();
        const alarms::Outbox::SendResult r = outbox.sendPending(settings(port));
        const qint64 took = clock.elapsed();
        // Bounded by the connection's wait, well below one message's own limit (15 s).
        QVERIFY2(took < alarms::Outbox::ConnectTimeoutMs + 5000, qPrintable(QString::number(took)));
        QCOMPARE(r.sent, 0);
        QCOMPARE(r.waiting, 3);
        QVERIFY(!r.error.isEmpty());
        const QList<Row> rows = outboxRows(db->connection());
        QCOMPARE(rows.size(), 3);
        // Just the first row carries the try and the reason. The others keep 0, so a dead server
        // does not use up tries of messages that were never offered to it.
        QCOMPARE(rows[0].attempts, 1);
        QCOMPARE(rows[0].lastError, r.error);
        QCOMPARE(rows[1].attempts, 0);
        QCOMPARE(rows[2].attempts, 0);
    }

    // Wrong settings are refused before anything is stored, with the reason.
    void commandRefusesWrongSettings_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("why");
        // Valid addresses for the rows whose fault lies elsewhere, so that the command cannot
        // refuse them for a missing sender or recipient.
        const QStringList addresses{"--from", "alarmy@example.com", "--to", "a@example.com"};
        QTest::newRow("clear text to another server")
            << QStringList{"--server", "mail.example.com:25", "--tls", "none"} + addresses
            << QStringLiteral("tylko do serwera na tym komputerze");
        QTest::newRow("unknown mode") << QStringList{"--server", "127.0.0.1", "--tls", "ssl"} + addresses
                                      << QStringLiteral("--tls");
        QTest::newRow("port out of range")
            << QStringList{"--server", "127.0.0.1:70000"} + addresses << QStringLiteral("z portem 1-65535");
        QTest::newRow("no recipients") << QStringList{"--server", "127.0.0.1", "--from", "alarmy@example.com"}
                                       << QStringLiteral("nie jest ustawione");
        // The expected reason is the missing login, even though /dev/null is no regular file
        // either.
        QTest::newRow("password without a login")
            << QStringList{"--password-file", "/dev/null"} + addresses << QStringLiteral("--user");
        // Reading this device to its end would never finish, so the kind of file has to be
        // checked, not just what was read from it.
        QTest::newRow("a password file that never ends")
            << QStringList{"--server", "127.0.0.1", "--user", "alarm", "--password-file", "/dev/zero"} + addresses
            << QStringLiteral("musi być zwykłym plikiem");
        // The file is made here, before the rows run, and closed by the end of the block. Its 5000
        // bytes are above the limit of 4096 that the message names.
        const QString longFile = m_dir.filePath(QStringLiteral("long-password"));
        {
            QFile f(longFile);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(5000, 'x'));
        }
        QTest::newRow("a password file too long")
            << QStringList{"--server", "127.0.0.1", "--user", "alarm", "--password-file", longFile} + addresses
            << QStringLiteral("dłuższy niż 4096 bajtów");
        // The list is split at the comma: its first address is fine and the second holds the
        // character U+0001. One bad address is enough to refuse the whole command.
        QTest::newRow("a control character in a recipient")
            << QStringList{"--server", "127.0.0.1",
                           "--from",   "alarmy@example.com",
                           "--to",     QStringLiteral("a@example.com,b") + QChar(1) + QStringLiteral("c@example.com")}
            << QStringLiteral("Nieprawidłowy adres");
        // Written into a header as it stands, the line break would end the From line and turn the
        // rest into a Bcc header with a recipient of its own.
        QTest::newRow("a header in an address")
            << QStringList{"--server", "127.0.0.1",    "--from", "a@example.com\r\nBcc: x@example.com",
                           "--to",     "a@example.com"}
            << QStringLiteral("Nieprawidłowy adres");
    }
    // Each row gets a new data folder, so an AlarmMail section found there could only come from
    // this call. Exit code 2 means refused settings; the command returns 1 when the settings were
    // accepted but the test message did not go.
    void commandRefusesWrongSettings()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, why);
        QTemporaryDir data;
        const ProgramRun r = cli(data.path(), args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(why), qPrintable(r.err));
        // The command may or may not have created the configuration file; either is fine as long
        // as it holds no mail settings.
        QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("Kelvara.ini")))
                || !QString::fromUtf8(readAll(data.filePath(QStringLiteral("Kelvara.ini")))).contains("AlarmMail"));
    }

    // An address with a control or format character is refused wherever it is set, and nothing
    // goes to it: it could end an SMTP command or a header line.
    void addressWithControlCharactersIsNeverUsed_data()
    {
        QTest::addColumn<QString>("address");
        // Covers more than ASCII: besides the null, two other low control characters and delete,
        // there are U+0085 and U+2028, which count as line breaks in Unicode, and the invisible
        // U+FEFF. The character is appended as a QChar, so the null does not end the string.
        for (const char16_t c : {u'\x00', u'\x01', u'\x1b', u'\x7f', u'\x85', u'\x2028', u'\xfeff'})
            QTest::addRow("U+%04X", unsigned(c))
                << QStringLiteral("odbiorca") + QChar(c) + QStringLiteral("@example.com");
    }
    // Tries the same address in the three places it could slip through: problem(), store() and
    // sendMail(). The two good recipients from settings() stay in the list, and they get nothing
    // either.
    void addressWithControlCharactersIsNeverUsed()
    {
        QFETCH(QString, address);
        SmtpServer server({});
        QVERIFY(server.port());
        MailSettings s = settings(server.port());
        s.to << address;
        QVERIFY(!s.problem().isEmpty());
        const QString iniPath = m_dir.filePath(QStringLiteral("control.ini"));
        TinifilePlus ini(iniPath);
        QString error;
        QVERIFY(!s.store(ini, &error));
        QVERIFY2(error.contains(QStringLiteral("Nieprawidłowy adres")), qPrintable(error));
        QVERIFY(!alarms::sendMail(s, QStringLiteral("x"), QStringLiteral("y"), 5000).isEmpty());
        QCOMPARE(server.messages().size(), 0);
    }

    // The changes of one pass are one message, however many: the first in full, the rest counted.
    // No more than the hour's number of messages goes; the rest wait, said in the result, and go
    // once the hour allows.
    void onePassIsOneMessageAndTheHourIsBounded_data() { addEngineRows(); }
    // Uses three messages against a limit of two an hour. The first of them carries 25 changes, so
    // the test also shows that the limit counts messages and not the alarms in them.
    void onePassIsOneMessageAndTheHourIsBounded()
    {
        QFETCH(QString, engine);
        requireEngine(engine);
        const auto db = database(engine);
        QVERIFY(db);
        SmtpServer server({});
        QVERIFY(server.port());
        alarms::Outbox outbox(db->connection());
        // Hala 0 to Hala 24, with extremes from 9 to 33, all above the limit of 8.
        QList<alarms::Change> noisy;
        for (int n = 0; n < 25; ++n)
            noisy << limitAlarm(QStringLiteral("Hala %1").arg(n), 9 + n);
        outbox.queue(noisy);
        QCOMPARE(outbox.waiting(), 1);
        outbox.queue({limitAlarm(QStringLiteral("Druga"), 9)});
        outbox.queue({limitAlarm(QStringLiteral("Trzecia"), 9)});
        MailSettings s = settings(server.port());
        // Lowered so that three messages are enough to reach it.
        s.perHour = 2;

        alarms::Outbox::SendResult r = outbox.sendPending(s);
        QCOMPARE(r.sent, 2);
        // A held message is also one of the waiting ones, so both counts are 1: three were queued
        // and two went.
        QCOMPARE(r.held, 1);
        QCOMPARE(r.waiting, 1);
        QVERIFY2(
            r.notes.join('\n').contains(QStringLiteral("Wstrzymano wiadomości o alarmach: 1 (najwyżej 2 na godzinę)")),
            qPrintable(r.notes.join('\n')));
        QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0]["subject"].toString(), QStringLiteral("Alarmy Kelvara: zgłoszone 25, zakończone 0"));
        const QString text = got[0]["text"].toString();
        // The first ten changes, Hala 0 to Hala 9, are written out, and the remaining 25 - 10 = 15
        // appear as a number.
        QCOMPARE(text.count(QStringLiteral("Alarm: Hala ")), 10);
        // The blank after "Hala 10" belongs to the search: a change written out has its ID after
        // the name.
        QVERIFY2(text.contains(QStringLiteral("Alarm: Hala 9 (ID 1001)")) && !text.contains(QStringLiteral("Hala 10 ")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("nie wymienione tutaj: 15")), qPrintable(text));
        QVERIFY(got[1]["subject"].toString().contains(QStringLiteral("Druga")));

        // Still within the hour: the third waits.
        r = outbox.sendPending(s);
        QCOMPARE(r.sent, 0);
        QCOMPARE(r.held, 1);
        QCOMPARE(server.messages().size(), 2);

        // An hour later it goes.
        db->connection().exec("UPDATE alarm_mail SET sent = '2000-01-01 00:00:00' WHERE sent IS NOT NULL");
        // The hour is judged by the times stored in the rows. The update moved those of the two
        // sent messages far into the past and left the waiting row alone, which frees the limit
        // without a real hour passing.
        r = outbox.sendPending(s);
        QCOMPARE(r.sent, 1);
        QCOMPARE(r.held, 0);
        QCOMPARE(r.waiting, 0);
        got = server.messages();
        QCOMPARE(got.size(), 3);
        QVERIFY(got[2]["subject"].toString().contains(QStringLiteral("Trzecia")));
    }

    // The alarms of a pass and their message are kept together or not at all: when the message
    // cannot be written, the alarm is not kept either and the next pass judges the values again;
    // then the alarm is raised once and its message sent once.
    void alarmAndItsMessageAreKeptTogether()
    {
        // Works on a file database, since the fault is provoked with an SQLite trigger. The
        // service is driven directly through afterPass, the call that both judges the values and
        // sends the mail.
        SmtpServer server({});
        QVERIFY(server.port());
        const QString dir = m_dir.filePath(QStringLiteral("together/"));
        QVERIFY(QDir().mkpath(dir));
        TinifilePlus config(dir + QStringLiteral("Kelvara.ini"));
        QString error;
        // The service is handed the configuration and not a MailSettings, so the server's port has
        // to be stored there first.
        QVERIFY2(settings(server.port()).store(config, &error), qPrintable(error));
        Database db;
        QVERIFY(db.OpenBase(dir + QStringLiteral("db.sqlite")));
        db::Connection &c = db.connection();
        c.exec("INSERT INTO devices (deviceID, type, name) VALUES (1001, 'TQ152', 'Chłodnia')");
        c.exec("INSERT INTO channels (devid, channel, munit, name) VALUES (1001, 1, 'C', 'temperatura')");
        // There is one channel in the table, so the query needs no condition. Its row number is
        // the key that both the limits and the measurement refer to.
        const qint64 pid = c.execAndGet("SELECT rowid FROM channels").getInt64();
        alarms::AlarmStore(c).setLimits({pid, std::nullopt, 8.0, 0});
        c.exec("INSERT INTO meas (pid, date, value) VALUES (" + std::to_string(pid) + ", '2026-01-01 00:00:00', 9.5)");
        // The trigger below is attached to alarm_mail, so that table has to exist before it.
        alarms::Outbox(c).ensureTables();
        // Aborts each insert into alarm_mail, so judging the values works and writing their
        // message fails.
        c.exec("CREATE TRIGGER refuse_mail BEFORE INSERT ON alarm_mail BEGIN SELECT RAISE(ABORT, 'locked'); END");

        app::JobContext context;
        // The context holds plain pointers. The configuration and the database are declared before
        // the service and so outlive it.
        context.config = &config;
        context.db = &db;
        // The character is the decimal separator for the texts, which is why the subject is
        // expected to hold 9.5 with a point.
        alarms::AlarmService service(context, QLatin1Char('.'));
        QStringList log;
        const auto line = [&](const QString &text, app::LogLevel) { log << text; };
        // No change is reported, because a change whose message could not be written was not kept.
        // The error goes to the log and does not leave the call.
        QCOMPARE(service.afterPass({}, line).size(), 0);
        QVERIFY2(log.join('\n').contains(QStringLiteral("Błąd oceny alarmów")), qPrintable(log.join('\n')));
        // The decisive check: an alarm left here without its message would count as already
        // raised, and the next pass would have nothing to announce.
        QCOMPARE(c.execAndGet("SELECT count(*) FROM alarm_log").getInt64(), 0);
        QCOMPARE(c.execAndGet("SELECT count(*) FROM alarm_mail").getInt64(), 0);
        QCOMPARE(server.messages().size(), 0);

        c.exec("DROP TRIGGER refuse_mail");
        log.clear();
        // The measurement is still there and no alarm was kept, so the same value raises it now.
        // The call after it finds the alarm open and reports nothing new.
        QCOMPARE(service.afterPass({}, line).size(), 1);
        QCOMPARE(service.afterPass({}, line).size(), 0);
        QCOMPARE(c.execAndGet("SELECT count(*) FROM alarm_log").getInt64(), 1);
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        QVERIFY(got[0]["subject"].toString().contains(QStringLiteral("9.5")));
    }

    // A server that takes the message and does not confirm it in time: the pass stays within its
    // bound, the message is sent once more with the same Message-ID, then never again; the log
    // says so each time.
    void unconfirmedMessageIsSentOnceMore()
    {
        // The server takes the message but holds back its 250 reply, the confirmation, for longer
        // than a pass waits. The client cannot know whether the message was accepted.
        SmtpServer server({QStringLiteral("--slow-250"), QStringLiteral("100")});
        QVERIFY(server.port());
        // Any name other than "server" gives a database file, so this test runs on a file.
        const auto db = database(QStringLiteral("unconfirmed"));
        QVERIFY(db);
        alarms::Outbox outbox(db->connection());
        outbox.queue({limitAlarm(QStringLiteral("Wolny"), 9)});
        // In the order of the tries: the first says that the message will be sent once more, the
        // second that it will not be sent again.
        const QStringList says{QStringLiteral("zostanie wysłana jeszcze raz"),
                               QStringLiteral("nie będzie wysyłana ponownie")};
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            const alarms::Outbox::SendResult r = outbox.sendPending(settings(server.port()));
            const qint64 took = clock.elapsed();
            QVERIFY2(took < alarms::Outbox::PassBudgetMs + 3000, qPrintable(QString::number(took)));
            // Not counted as sent, although the server did get it: the sender has no confirmation,
            // so it is reported separately as unconfirmed.
            QCOMPARE(r.sent, 0);
            QCOMPARE(r.unconfirmed, 1);
            QVERIFY2(r.notes.join('\n').contains(says.at(attempt - 1)), qPrintable(r.notes.join('\n')));
            // After the first try the message still waits. After the second it is given up and
            // leaves the queue, so the count drops to 0 without a confirmed delivery.
            QCOMPARE(r.waiting, attempt == 1 ? 1 : 0);
            QCOMPARE(server.messages().size(), attempt);
        }
        QCOMPARE(outbox.sendPending(settings(server.port())).sent, 0);
        QCOMPARE(server.messages().size(), 2);
        const QRegularExpression id(QStringLiteral("^Message-ID: (.*)\r$"), QRegularExpression::MultilineOption);
        const QString first = id.match(QString::fromLatin1(server.raw(1))).captured(1);
        // Without this check two messages that both lack the header would compare as equal.
        QVERIFY(!first.isEmpty());
        // The same ID lets the receiving side recognise the second copy as a repeat of the first.
        QCOMPARE(id.match(QString::fromLatin1(server.raw(2))).captured(1), first);
    }

    // The command stores the settings, reads the password from a file, never shows or writes it
    // where others read, and its test message says truthfully whether it went.
    void commandStoresTheSettingsAndSendsATest()
    {
        SmtpServer server(tlsFlags("--starttls")
                          + QStringList{QStringLiteral("--auth"), QStringLiteral("alarm:Hasło z pliku")});
        QVERIFY(server.port());
        QTemporaryDir data;
        const QString passwordFile = data.filePath(QStringLiteral("password"));
        {
            QFile f(passwordFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The password is the first line alone. The login below succeeds only if the command
            // drops the line break and what follows it.
            f.write("Hasło z pliku\nsecond line\n");
        }
        // No --tls is given, and the status asked for below still names starttls, so that is what
        // the command uses by default.
        ProgramRun r = cli(data.path(), {"--server", QStringLiteral("127.0.0.1:%1").arg(server.port()), "--from",
                                         "alarmy@example.com", "--to", "a@example.com,b@example.com", "--user", "alarm",
                                         "--password-file", passwordFile, "--ca-file", m_cert, "--test"});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(QStringLiteral("Wiadomość próbna wysłana do: a@example.com, b@example.com")),
                 qPrintable(r.out));
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["login"].toString(), QStringLiteral("alarm"));
        QVERIFY(got[0]["tls"].toBool());

        // Without arguments the command shows the stored settings. It says that a password is kept
        // without showing it.
        r = cli(data.path(), {});
        QCOMPARE(r.code, 0);
        for (const QString &line :
             {QStringLiteral("Serwer: 127.0.0.1:%1").arg(server.port()), QStringLiteral("Szyfrowanie: starttls"),
              QStringLiteral("Logowanie: alarm (hasło zapisane)")})
            QVERIFY2(r.out.contains(line), qPrintable(r.out));
        QVERIFY(!r.out.contains(QStringLiteral("Hasło z pliku")));
        QVERIFY(!QString::fromUtf8(readAll(data.filePath(QStringLiteral("Kelvara.ini"))))
                     .contains(QStringLiteral("Hasło")));

        // Nobody at the server: the test message says it did not go.
        QTcpServer closed;
        // Borrows a free port and gives it back, so that there is an address where nobody is
        // expected to listen.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const int port = closed.serverPort();
        closed.close();
        // Sender, recipients and login are not repeated, so they come from the settings stored by
        // the first call. Exit code 1 and the message on the error output tell a script that the
        // test did not go.
        r = cli(data.path(), {"--server", QStringLiteral("127.0.0.1:%1").arg(port), "--tls", "none", "--test"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("nie została wysłana")), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("Hasło z pliku")));
    }
    // "kelvara-cli schedule --once" over a simulated logger with mail configured: the pass that
    // raises the alarm sends one message naming the logger, the limit, the extreme value and the
    // start; a pass with nothing new sends nothing; the pass with the values back sends one
    // clearing message.
    void scheduledPassesMailEachChangeOnce()
    {
        // Everything here goes through the real program: import, limits, mail settings and three
        // scheduled passes. The passes share one database, which is how a later one knows that the
        // alarm is already open.
        SmtpServer server({});
        QVERIFY(server.port() > 0);
        const QString root = m_dir.filePath(QStringLiteral("e2e/"));
        const QString data = root + "data/", storage = root + "storage", db = root + "db.sqlite";
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QDir().mkpath(storage));
        auto write = [](const QString &path, const QByteArray &text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        // Written before the mail command runs, which then adds its settings to this same file.
        QVERIFY(write(data + "Kelvara.ini", "[Konfiguracja]\ncsvfolder=" + storage.toUtf8() + "\n"));
        // The section name has to match the one in cfglan.ini, which gives the port of the same
        // logger and is written anew for each pass.
        QVERIFY(write(data + "timetable.ini", "[a]\nIP=127.0.0.1\nct=UDP\n"));
        auto run = [&](const QStringList &args) {
            return runProgram("kelvara-cli", QStringList{"--data-dir", data, "--lang", "pl"} + args, 120000);
        };

        // Channel 1 of these files reads 1.0, 1.1, 1.2 ... one value a minute from midnight.
        LoggerFileGenerator::Options o;
        o.deviceType = QStringLiteral("TQ152");
        o.id = 1001;
        o.channels = 2;
        // Gives the plain rising series that the minutes and values below are worked out from.
        o.realisticValues = false;
        o.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        o.records = 5;
        QVERIFY(LoggerFileGenerator(o).writeFile(root + "first.csv").ok);
        // The device has to be registered before limits can be set for it. These five records run
        // from 00:00 to 00:04 and reach 1.4, below the limit set next.
        ProgramRun r = run({"import", "--db", db, "--register", root + "first.csv"});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QCOMPARE(
            run({"device", "limits", "1001", "1", "--upper", "2.05", "--delay", "10", "--reason", "próba", "--db", db})
                .code,
            0);
        // Clear text is accepted here because the server is on this machine.
        r = run({"alarms", "mail", "--server", QStringLiteral("127.0.0.1:%1").arg(server.port()), "--tls", "none",
                 "--from", "kelvara@localhost", "--to", "chlodnia@localhost"});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));

        int passNo = 0;
        // Runs one scheduled pass against a new simulated logger. A new folder each time means
        // that the logger offers just this pass's file, or none at all when records is 0.
        auto pass = [&](int startMinute, int records) {
            const QString folder = root + QStringLiteral("logger%1").arg(++passNo);
            QDir().mkpath(folder);
            if (records > 0) {
                LoggerFileGenerator::Options f = o;
                f.start = o.start.addSecs(qint64(startMinute) * 60);
                f.records = records;
                LoggerFileGenerator(f).writeFile(folder + "/" + LoggerFileGenerator::fileName(f));
            }
            // Lives until the lambda returns and so answers for as long as the program runs. Its
            // port is known only after the start, so cfglan.ini is written after that.
            LoggerSimProcess sim;
            if (!sim.start({"--folder", folder}))
                return ProgramRun{};
            write(data + "cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + sim.portText().toUtf8() + "\nState=1\n");
            return run({"schedule", "--once", "--local-port", "0", "--reply-timeout", "600", "--db", db});
        };

        // 00:05 to 00:34: above 2.05 from 00:16 on, longer than the delay.
        r = pass(5, 30);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QList<QJsonObject> got = server.messages();
        QCOMPARE(got.size(), 1);
        const QString first = got[0]["subject"].toString() + QLatin1Char('\n') + got[0]["text"].toString();
        // The numbers have a decimal comma here, unlike the texts made directly in the tests
        // above.
        for (const char *part : {"1001", "2,05", "3,9", "00:16"})
            QVERIFY2(first.contains(QLatin1String(part)), qPrintable(first + " lacks " + part));

        // The logger has nothing new and the alarm is still open. An open alarm is not mailed
        // again.
        r = pass(0, 0);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QCOMPARE(server.messages().size(), 1);

        // The new file starts at 1.0 and reaches 1.4, so the value is back below the limit from
        // 00:35 on, and that minute is the end named in the second message.
        r = pass(35, 5);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        got = server.messages();
        QCOMPARE(got.size(), 2);
        const QString second = got[1]["subject"].toString() + QLatin1Char('\n') + got[1]["text"].toString();
        QVERIFY2(second.contains("1001") && second.contains("00:35"), qPrintable(second));
    }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestAlarmMail)
#include "tst_alarmmail.moc"
