/*
 * Runs the simulator as a child process and turns its standard output into state that a test can
 * query. start() launches it and returns once a line has given the port; collect() then splits the
 * output into lines and sorts them into port, commands and TCP requests. The output signal calls
 * collect() while events run, and commands() and tcpRequests() call it themselves before they
 * answer.
 */
#pragma once
#include "support/testenv.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

// "kelvara-sim serve --log" on 127.0.0.1 for a test: started with the test's options, it
// reports its port and every command it receives. Stopped when the object goes.
class LoggerSimProcess
{
public:
    LoggerSimProcess() = default;
    ~LoggerSimProcess() { stop(); }
    LoggerSimProcess(const LoggerSimProcess &) = delete;
    LoggerSimProcess &operator=(const LoggerSimProcess &) = delete;

    bool start(const QStringList &options)
    {
        m_proc.setProgram(TestEnv::program(QStringLiteral("kelvara-sim")));
        m_proc.setArguments(QStringList{QStringLiteral("serve"), QStringLiteral("--log")} + options);
        m_proc.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::connect(&m_proc, &QProcess::readyReadStandardOutput, [this] { collect(); });
        m_proc.start();
        if (!m_proc.waitForStarted(10000))
            return false;
        QDeadlineTimer deadline(15000);
        // qWait runs the event loop, through which collect() gets called and sets m_port. The loop
        // also ends when the process exits early, so a failed start need not use up the 15
        // seconds.
        while (m_port == 0 && !deadline.hasExpired() && m_proc.state() == QProcess::Running)
            QTest::qWait(10);
        if (m_port == 0)
            qWarning() << "kelvara-sim:" << m_proc.readAllStandardError();
        return m_port != 0;
    }

    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }

    quint16 port() const { return m_port; }
    QString portText() const { return QString::number(m_port); }
    // Commands received so far ("ListFil", "CopyFilTQ1.csv", ...), in order.
    QStringList commands()
    {
        collect();
        return m_commands;
    }
    int count(const QString &command) { return int(commands().count(command)); }
    QStringList tcpRequests()
    {
        collect();
        return m_tcp;
    }

private:
    void collect()
    {
        // Output arrives in pieces of any size, so an unfinished line stays in the buffer until
        // its newline comes.
        m_buffer += m_proc.readAllStandardOutput();
        int nl;
        while ((nl = int(m_buffer.indexOf('\n'))) >= 0) {
            const QString line = QString::fromLatin1(m_buffer.left(nl)).trimmed();
            m_buffer.remove(0, nl + 1);
            // The port is the third field: "listening x 40123" gives 40123. Text that is no number
            // gives 0, which start() takes as no port yet.
            if (line.startsWith(QLatin1String("listening ")))
                m_port = quint16(line.section(QLatin1Char(' '), 2, 2).toUInt());
            else if (line.startsWith(QLatin1String("command ")))
                m_commands << line.mid(8);
            else if (line.startsWith(QLatin1String("tcp-request ")))
                m_tcp << line.mid(12);
        }
    }

    QProcess m_proc;
    QByteArray m_buffer;
    quint16 m_port = 0;
    QStringList m_commands;
    QStringList m_tcp;
};
