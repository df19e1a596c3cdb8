#include "core/app/servicelog.h"

#include "core/app/commandline.h"
#include "core/app/textutils.h"
#include "platform/journalstream.h"

namespace app {

ServiceLog::ServiceLog(QTextStream &out, QTextStream &err, bool outToJournal, bool errToJournal, Stamp stamp)
    : m_out(out), m_err(err), m_outToJournal(outToJournal), m_errToJournal(errToJournal), m_stamp(std::move(stamp))
{}

ServiceLog ServiceLog::forProcess(Stamp stamp)
{
    // Descriptors 1 and 2 are standard output and standard error.
    const QByteArray journal = qgetenv("JOURNAL_STREAM");
    return ServiceLog(standardOut(), standardErr(), JournalStream::isJournal(1, journal),
                      JournalStream::isJournal(2, journal), std::move(stamp));
}

void ServiceLog::write(LogLevel level, const QString &text)
{
    const bool toErr = level != LogLevel::Info;
    QTextStream &stream = toErr ? m_err : m_out;
    const bool journal = toErr ? m_errToJournal : m_outToJournal;
    // One call is one line. Texts carry names other programs stored (a device, a channel, a
    // file): a line break or an escape sequence in one must not start a line that reads as an
    // entry of ours, with its own time stamp or priority, so control characters go escaped.
    const QString line = TextUtils::escapedForTerminal(text);
    if (journal)
        stream << '<' << int(level) << '>' << line << '\n';
    else
        stream << (m_stamp ? m_stamp(line) : line) << '\n';
    stream.flush();
}

} // namespace app
