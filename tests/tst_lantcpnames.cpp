// The TCP channel-names request against kelvara-sim on 127.0.0.1, with shortened waits; and the
// channel-names window over both transports.
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/lan/tcpnamesrequest.h"
#include "support/fasttimings.h"
#include "support/loggersimprocess.h"
#include "support/teststartup.h"
#include "ui/tflan.h"
#include "ui/tfnamesfromdevice.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using lan::TcpNamesRequest;

// Apart from the frame and refused-connection tests, each test starts a simulator whose options
// shape its answer, sends a single request and checks what came of it. The request tests go
// through run(), which turns signals into counts. The window test drives TfNamesFromDevice instead
// and needs the startup done by initTestCase().
class TestLanTcpNames : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Milliseconds given to the request as its TCP wait unless a test passes another value. The
    // bounds on elapsed time are computed from it.
    static constexpr int kWait = 150;

    // Yields exactly 300 bytes. Rows 0 to 9 take 13 bytes each and later ones 14, so the loop
    // stops at 312 after row 22. The cut at 298 falls right behind row 21, and the added CR LF
    // makes an empty last line.
    QByteArray names300() const
    {
        QByteArray text;
        for (int i = 0; text.size() < 300; ++i)
            text += "Kanal " + QByteArray::number(i) + "\r\n*C\r\n";
        return text.left(298) + "\r\n";
    }

    // A single names.txt serves all tests, and opening it for writing drops the former text. It is
    // opened without text mode, so CR LF and bytes above 0x7F reach the simulator as given.
    QString namesFile(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("names.txt"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
        return path;
    }

    // The outcomes are counted, not flagged, so a signal emitted twice fails a comparison with 1.
    struct Run
    {
        QString names;
        int received = 0;
        int gaveUp = 0;
        int noAnswer = 0;
        QStringList failures;
        qint64 elapsed = 0;
    };

    // Bounds on elapsed time are generous above: a loaded machine may be slow, never fast.
    static constexpr int kSlack = 3000;

    // Sends one request and returns what it signalled. The wait for its end is bounded at 3 *
    // waitMs + 10000, which is 10450 ms for the usual 150, so a request that never finishes fails
    // the test and does not hang it.
    Run run(quint16 port, int waitMs = kWait)
    {
        TcpNamesRequest request;
        lan::ProtocolTimings t;
        t.tcpWaitMs = waitMs;
        request.setTimings(t);
        Run r;
        connect(&request, &TcpNamesRequest::namesReceived, this, [&](const QString &text) {
            r.names = text;
            ++r.received;
        });
        connect(&request, &TcpNamesRequest::gaveUp, this, [&] { ++r.gaveUp; });
        connect(&request, &TcpNamesRequest::noAnswer, this, [&] { ++r.noAnswer; });
        connect(&request, &TcpNamesRequest::connectFailed, this, [&](const QString &m) { r.failures << m; });
        // Connected before start(), so the count covers the whole life of the request.
        QSignalSpy finished(&request, &TcpNamesRequest::finished);
        QElapsedTimer clock;
        clock.start();
        request.start(QStringLiteral("127.0.0.1"), port);
        finished.wait(3 * waitMs + 10000);
        r.elapsed = clock.elapsed();
        QTest::qWait(2 * kWait); // nothing more may follow
        // QCOMPARE leaves its function with a plain return, which a function returning Run does
        // not allow. The lambda confines it: a mismatch is recorded as a failure and r is still
        // returned.
        [&] { QCOMPARE(finished.count(), 1); }();
        return r;
    }

private Q_SLOTS:
    // Startup comes first because the second statement writes through the configuration held by
    // AppContext. The data folder lies in the temporary directory.
    void initTestCase()
    {
        Startup::run(TestEnv::startupIn(dir.filePath(QStringLiteral("data"))));
        AppContext::instance().config->write(Keys::LanLocalPort, 0);
    }

    void namesWindowTakesWholeRepliesWithTheirLetters_data()
    {
        QTest::addColumn<QByteArray>("sent"); // two channels, then the device's name
        QTest::addColumn<int>("transport");
        QTest::addColumn<QString>("firstName"); // empty: the reply is refused, the window stays
        // 0x9c and 0xe6 are ś and ć in Windows-1250. 0x9c cannot begin a UTF-8 character, so the
        // expected name comes out only if the text is not taken for UTF-8.
        const QByteArray cp1250 = "Wilgotno\x9c\xe6\r\n%RH\r\nTemperatura\r\n*C\r\nMagazyn\r\n";
        QTest::newRow("udp, Windows-1250") << cp1250 << int(DeviceTransport::Udp) << QStringLiteral("Wilgotność");
        QTest::newRow("udp, UTF-8") << QStringLiteral("Łódź\r\n%RH\r\nB\r\n*C\r\nMagazyn\r\n").toUtf8()
                                    << int(DeviceTransport::Udp) << QStringLiteral("Łódź");
        QTest::newRow("tcp, Windows-1250") << cp1250 << int(DeviceTransport::Tcp) << QStringLiteral("Wilgotność");
        // Two lines, where two channels and the device's name need 2 * 2 + 1 = 5.
        QTest::newRow("udp, too short") << QByteArray("A\r\n*C\r\n") << int(DeviceTransport::Udp) << QString();
    }

    // Success shows as the window closing itself with the caller's rows filled, refusal as a
    // message with the window still open. Both are awaited, since the answer arrives through the
    // event loop.
    void namesWindowTakesWholeRepliesWithTheirLetters()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, transport);
        QFETCH(QString, firstName);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--names-file", namesFile(sent)}));
        AppContext &ctx = AppContext::instance();
        // This is state of the whole program and keeps its value after the test, so each data row
        // sets it before its window is built.
        ctx.deviceTransport = DeviceTransport(transport);
        // The window fills these rows in place. Declared before it, they are destroyed after it.
        ChannelGridRows rows{{"1", "a", "x"}, {"2", "b", "y"}};
        TfNamesFromDevice w(app::JobContext{ctx.folders, ctx.config.get(), nullptr}, rows);
        w.engine().setTimings(fastTimings());
        QStringList messages;
        w.inform = [&messages](const QString &t) { messages << t; };
        w.connection()->address()->setEditText(QStringLiteral("127.0.0.1"));
        w.connection()->port()->setEditText(sim.portText());
        w.show();
        w.BtnListClick();
        if (!firstName.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 10000);
            QVERIFY(w.filled());
            QCOMPARE(rows.at(0).name, firstName);
            // The unit is sent as "*C" and must arrive in the grid with a degree sign.
            QCOMPARE(rows.at(1).unit, QStringLiteral("°C"));
            QVERIFY(messages.isEmpty());
        } else {
            // An answer too short for the channels is no success: said, and the window stays.
            QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 10000);
            // Comparing the whole list also proves that the refusal is told just once.
            QCOMPARE(messages,
                     QStringList{QStringLiteral("Odpowiedź urządzenia jest niepełna: brak nazw wszystkich kanałów")});
            QVERIFY(w.isVisible());
            QVERIFY(!w.filled());
            QVERIFY(w.findChild<QPushButton *>(QStringLiteral("BtnList"))->isEnabled());
            QCOMPARE(rows.at(0).name, QStringLiteral("a"));
        }
    }

    // Pins the frame byte by byte; its 24 hex digits are also what the simulator must report in
    // the test of the three pieces.
    void requestFrameIsTheTwelveBytes()
    {
        QCOMPARE(TcpNamesRequest::requestFrame().toHex(), QByteArray("000000000006ff6800010001"));
    }

    // The pause of 40 ms between pieces stays well below the wait of 150 ms, so no wait runs out
    // before the text is whole. The request must not hand over a part, nor ask a second time.
    void textInThreePiecesIsHandedOverOnce()
    {
        const QByteArray text = names300();
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--names-file", namesFile(text), "--tcp-pieces", "3", "--tcp-piece-delay", "40"}));
        const Run r = run(sim.port());
        QCOMPARE(r.received, 1);
        QCOMPARE(r.names, QString::fromLatin1(text));
        QCOMPARE(sim.tcpRequests(), QStringList{QStringLiteral("000000000006ff6800010001")});
    }

    // 100 of the 300 bytes arrive and then nothing. The part already received must not be handed
    // over as names.
    void stalledTextGivesUpAfterThreeSilentWaits()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--names-file", namesFile(names300()), "--tcp-stall-after", "100"}));
        const Run r = run(sim.port());
        QCOMPARE(r.received, 0);
        QCOMPARE(r.gaveUp, 1);
        // With a wait of 150 ms the bounds are 405 and 3600 ms. The tenth taken off below allows
        // for a timer that fires slightly early.
        QVERIFY2(r.elapsed >= 3 * kWait * 9 / 10 && r.elapsed < 4 * kWait + kSlack,
                 qPrintable(QString::number(r.elapsed)));
    }

    void zeroLengthMakesOneTurn_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("waitsFully");
        QTest::addColumn<int>("waitMs");
        // The one turn takes whatever has arrived; with nothing it waits the whole turn. With
        // text there it ends long before a (long) turn is over.
        QTest::newRow("nothing follows") << QByteArray() << true << kWait;
        // The wait is 6000 ms here, so an end before 3000 ms shows that the turn was cut short by
        // the text and did not run out.
        QTest::newRow("text follows anyway") << QByteArray("A\r\nB\r\n") << false << 2 * kSlack;
    }

    // The announced length is 0 whatever the file holds. Even when nothing follows, the outcome is
    // one namesReceived with an empty text, not gaveUp or noAnswer.
    void zeroLengthMakesOneTurn()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, waitsFully);
        QFETCH(int, waitMs);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--tcp-length", "0", "--names-file", namesFile(sent)}));
        const Run r = run(sim.port(), waitMs);
        QCOMPARE(r.received, 1);
        QCOMPARE(r.names, QString::fromLatin1(sent));
        if (waitsFully)
            QVERIFY2(r.elapsed >= kWait * 9 / 10, qPrintable(QString::number(r.elapsed)));
        else
            QVERIFY2(r.elapsed < kSlack, qPrintable(QString::number(r.elapsed)));
    }

    // With no answer at all a single wait ends the request, between 135 and 3150 ms, whereas a
    // text that has begun is given three. noAnswer must be the only outcome.
    void silentLoggerEndsWithoutMessage()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--tcp-silent"}));
        const Run r = run(sim.port());
        QCOMPARE(r.noAnswer, 1);
        QCOMPARE(r.received + r.gaveUp + int(r.failures.size()), 0);
        QVERIFY2(r.elapsed >= kWait * 9 / 10 && r.elapsed < kWait + kSlack, qPrintable(QString::number(r.elapsed)));
    }

    void refusedConnectionShowsTheFourPartMessage()
    {
        // Listening on port 0 lets the system pick a free port. Once the server is closed nothing
        // listens there, so the connection is refused at once.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        const Run r = run(port);
        QCOMPARE(r.failures, QStringList{TcpNamesRequest::connectFailedText()});
        QVERIFY(r.failures.first().startsWith(QStringLiteral(
            "Błąd połączenia.\nSprawdź poprawność podłączenia urządzenia oraz konfiguracji komunikacji:\n")));
        QVERIFY(r.failures.first().endsWith(QStringLiteral("adres IP, numer portu TCP oraz inne ustawienia.")));
    }
};

// The class sits in a .cpp file, so the moc output for its Q_OBJECT has to be included here, after
// the class.
QTEST_MAIN(TestLanTcpNames)
#include "tst_lantcpnames.moc"
