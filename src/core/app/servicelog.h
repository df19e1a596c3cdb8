#pragma once
#include <QString>
#include <QTextStream>

#include <functional>

namespace app {

// How much a line of a service's log matters: the syslog priorities the journal reads.
enum class LogLevel { Error = 3, Warning = 4, Info = 6 };

// The log of a program that runs as a service (kelvara-cli schedule): errors and warnings go to
// standard error, informational lines to standard output. Each write() is one line: control
// characters in the text are written escaped ("\x0a", "\x1b"; a backslash as "\\").
//
// A stream that goes to the journal gets each line with its priority in front ("<3>", "<4>",
// "<6>": the journal reads and removes it) and no time stamp of ours, since the journal keeps
// one. systemd names the journal's stream in JOURNAL_STREAM ("device:inode"); a stream is the
// journal's only when its file is that one, so a child whose output was redirected, or a person
// at a terminal, sees plain lines with the local time in front.
class ServiceLog
{
public:
    using Stamp = std::function<QString(const QString &text)>;

    ServiceLog(QTextStream &out, QTextStream &err, bool outToJournal, bool errToJournal, Stamp stamp);
    // The log of this process: its standard output and error, each checked against JOURNAL_STREAM.
    static ServiceLog forProcess(Stamp stamp);

    void write(LogLevel level, const QString &text);

private:
    QTextStream &m_out;
    QTextStream &m_err;
    bool m_outToJournal;
    bool m_errToJournal;
    Stamp m_stamp;
};

} // namespace app
