#pragma once
#include "core/app/servicelog.h"
#include "core/db/databasemessages.h"
#include "core/lan/downloadjob.h"
#include "core/lan/protocolengine.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <functional>

namespace lan {

// What opening the database has to say, for the scheduler's log: nobody is there to close a
// message box. A message box's line breaks separate parts of one message. A plain message is
// a warning when the database opened (a new empty file was made) and the reason when it did
// not; the last one said is the reason the pass gives.
class LoggedDatabaseMessages : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override { m_lines.append({oneLine(text), false}); }
    void showError(const QString &title, const QString &text) override
    {
        m_lines.append({oneLine(title + QStringLiteral(": ") + text), true});
    }
    QString last() const { return m_lines.isEmpty() ? QString() : m_lines.last().first; }
    // Each message, and whether it was an error.
    const QList<std::pair<QString, bool>> &lines() const { return m_lines; }

private:
    static QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("; ")); }
    QList<std::pair<QString, bool>> m_lines;
};

// The log of a scheduled pass: the scheduler tells what happens (a task starts, the logger
// answers, bytes arrive, a file waits for its import), the narrator turns it into the lines
// the download window shows and the service prints. It remembers what it has said in the
// running task, so that a silence or a refusal is told once however many times it is reported.
class SchedulerNarrator
{
    Q_DECLARE_TR_FUNCTIONS(lan::SchedulerNarrator)
public:
    // One line of the log; `replaceLast`: it takes the place of the last line (progress).
    using Line = std::function<void(const QString &text, bool replaceLast, app::LogLevel level)>;
    // A line that is progress only; it comes just before the same line's Line.
    using Progress = std::function<void(const QString &text)>;

    SchedulerNarrator(Line line, Progress progress, QChar decimalMark);

    // The texts that are also the reasons a task or a file gives in the pass's result.
    // The log's short line for a silent logger (the message box text of the LAN window is longer).
    static QString noAnswerText();
    static QString noLoggerText();
    // The imports of a pass stopped by a database error: what the log says once, and every file
    // that then waits says.
    static QString heldText();

    // A line as it is given: a job's message, a store's error, the alarm step's lines.
    void line(const QString &text, app::LogLevel level = app::LogLevel::Info);

    // The pass.
    void secondSchedule(const QString &holder);
    void connectionLost();
    void databaseOpened(const LoggedDatabaseMessages &messages, bool opened, const QString &location);
    void importsHeld();
    void retryFileMissing(const QString &path);
    void retrying(const QString &path);
    void waitingForImport(const QString &path);

    // A task, from its start to the end of its download.
    void taskStarted(const QString &target);
    void conversationBegins();
    void listRequested();
    void phaseChanged(DownloadJob::Phase phase, ListMode mode);
    void listed(const QString &address, int port, const FileListing &listing, bool taskBulk);
    void listRefused(const QString &address, int port, ProtocolEngine::Refusal why);
    void received(int bytes);
    void fileEnded(ListMode mode);
    void copyFinished();
    void deleteAnswered(ProtocolEngine::DeleteReply reply);
    void noReply(bool stopping);

    // How the task's download ended.
    void noFiles();
    // The silence (unless said, or the user stops), then that the mode ends, or for a service
    // that the next task follows.
    void loggerSilent(bool stopping, bool service);
    void copyBrokenOff();
    // The download could not change the process priority (for a reason other than the right).
    void priorityChangeFailed();
    // A refusal's messages, unless the refusal was said when the logger gave it.
    void refused(const QStringList &messages);
    void failed(const QStringList &messages, DownloadJob::Outcome outcome);

private:
    Line m_line;
    Progress m_progress;
    QChar m_mark;
    bool m_lastWasProgress = false;
    bool m_noReplySaid = false;
    bool m_refusalSaid = false;
    // The running copy, for its progress lines.
    QStringList m_copyNames;
    QList<qint64> m_copySizes;
    int m_fileIndex = 0;
    qint64 m_fileBytes = 0;
};

} // namespace lan
