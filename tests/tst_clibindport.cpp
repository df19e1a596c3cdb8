// A local port the program may not bind: what the message says, from the socket's error and from
// a real refusal.
#include "core/app/translation.h"
#include "core/lan/protocolengine.h"
#include "support/testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestCliBindPort : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // A local port the program may not bind: the message says how to grant the right to this
    // very program or to every program for that port, or which other port to choose, in both
    // languages; any other failure keeps the socket's own text.
    void bindRefusalSaysWhatToDo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("pl") << "pl"
                            << QStringList{"Brak uprawnień do portu UDP 80",
                                           "\"sudo setcap cap_net_bind_service=+ep /usr/bin/kelvara-cli\"",
                                           "\"sudo sysctl net.ipv4.ip_unprivileged_port_start=80\"", "[LAN] LocalPort",
                                           "--local-port"};
        QTest::newRow("en") << "en"
                            << QStringList{"No permission to use UDP port 80",
                                           "\"sudo setcap cap_net_bind_service=+ep /usr/bin/kelvara-cli\"",
                                           "\"sudo sysctl net.ipv4.ip_unprivileged_port_start=80\"", "[LAN] LocalPort",
                                           "--local-port"};
    }
    void bindRefusalSaysWhatToDo()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, parts);
        QVERIFY(Translation::select(language, TestEnv::binDir()));
        const QString text = lan::EngineNotice::bindErrorText(QAbstractSocket::SocketAccessError, "Permission denied",
                                                              80, "/usr/bin/kelvara-cli");
        Translation::select("pl", TestEnv::binDir());
        for (const QString &part : parts)
            QVERIFY2(text.contains(part), qPrintable(text));
        QCOMPARE(lan::EngineNotice::bindErrorText(QAbstractSocket::AddressInUseError, "Address in use", 80,
                                                  "/usr/bin/kelvara-cli"),
                 QString("Address in use"));
    }

    // The same from a real refusal: kelvara-cli without the right to bind port 80 (as root, with
    // the capability dropped) names its own path in the command to run.
    void portWithoutRightRefused()
    {
        QFile start("/proc/sys/net/ipv4/ip_unprivileged_port_start");
        if (start.open(QIODevice::ReadOnly) && start.readAll().trimmed().toInt() <= 80)
            QSKIP("every port may be bound on this machine");
        const QString cli = TestEnv::program("kelvara-cli");
        QString program = cli;
        QStringList args{"--data-dir",
                         m_dir.filePath("portdata"),
                         "--lang",
                         "en",
                         "lan",
                         "list",
                         "--ip",
                         "127.0.0.1",
                         "--port",
                         "9",
                         "--local-port",
                         "80",
                         "--reply-timeout",
                         "300"};
        if (::geteuid() == 0) {
            const QString capsh = QStandardPaths::findExecutable("capsh", {"/usr/sbin", "/sbin", "/usr/bin"});
            if (capsh.isEmpty())
                QSKIP("running as root without capsh to drop the right");
            args = QStringList{"--drop=cap_net_bind_service", "--", "-c", "exec \"$0\" \"$@\"", cli} + args;
            program = capsh;
        }
        QProcess p;
        p.start(program, args);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() != 0, qPrintable(err));
        QVERIFY2(err.contains("No permission to use UDP port 80"), qPrintable(err));
        QVERIFY2(err.contains("\"sudo setcap cap_net_bind_service=+ep " + QFileInfo(cli).canonicalFilePath() + "\""),
                 qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestCliBindPort)
#include "tst_clibindport.moc"
