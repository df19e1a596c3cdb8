#pragma once
// The test SMTP server of tests/smtp/smtpserver.py, on 127.0.0.1, for the alarm e-mail tests.
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

namespace SmtpTest {

inline QString python()
{
    // Debian's interpreter, which has the python3-aiosmtpd package, before any other on the path.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the server can run here: python3 with aiosmtpd (Debian's python3-aiosmtpd).
inline bool serverAvailable()
{
    QProcess check;
    check.start(python(), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
    return check.waitForFinished(30000) && check.exitCode() == 0 && check.error() == QProcess::UnknownError;
}

} // namespace SmtpTest

// One SMTP server of tests/smtp/smtpserver.py, stopped when it goes.
class SmtpServer
{
public:
    explicit SmtpServer(const QStringList &flags)
    {
        QDir().mkpath(m_folder.path());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(SmtpTest::python(),
                        QStringList{TestEnv::sourceDir() + QStringLiteral("tests/smtp/smtpserver.py"),
                                    QStringLiteral("--folder"), m_folder.path()}
                            + flags);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000 && m_process.state() != QProcess::NotRunning && !m_process.canReadLine())
            m_process.waitForReadyRead(200);
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("listening "))
            m_port = line.mid(10).toInt();
    }
    ~SmtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }
    // What arrived: the records the server wrote, in order.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> out;
        for (int n = 1; QFileInfo::exists(m_folder.filePath(QStringLiteral("%1.json").arg(n))); ++n)
            out << QJsonDocument::fromJson(SmtpTest::readAll(m_folder.filePath(QStringLiteral("%1.json").arg(n))))
                       .object();
        return out;
    }
    QByteArray raw(int n) const { return SmtpTest::readAll(m_folder.filePath(QStringLiteral("%1.eml").arg(n))); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};
