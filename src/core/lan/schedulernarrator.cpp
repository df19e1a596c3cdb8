/*
 * Turns scheduler events into translated log lines and hands them to the two callbacks given at
 * construction; it keeps no log of its own. Ordinary lines go through line(), while progress lines
 * and the end of a copy call m_line directly because they may replace the line before them. The
 * flags and the copy list belong to one conversation, so conversationBegins() has to run before
 * the events of the next one. Within a conversation, the listing fills the names and sizes that
 * the copying phase, received() and fileEnded() then walk by index.
 */
#include "core/lan/schedulernarrator.h"

#include "core/app/textutils.h"

#include <QDir>

namespace lan {

// Both callbacks are called without a check for empty, and calling an empty std::function throws,
// so the caller must supply both.
SchedulerNarrator::SchedulerNarrator(Line line, Progress progress, QChar decimalMark)
    : m_line(std::move(line)), m_progress(std::move(progress)), m_mark(decimalMark)
{}

QString SchedulerNarrator::noAnswerText()
{
    return tr("Brak odpowiedzi urządzenia");
}

QString SchedulerNarrator::noLoggerText()
{
    return tr("Brak urządzenia");
}

QString SchedulerNarrator::heldText()
{
    return tr("Import wstrzymany do następnego przebiegu; pliki czekają w folderze archiwum");
}

void SchedulerNarrator::line(const QString &text, app::LogLevel level)
{
    // Cleared so that the next progress line is appended after this one instead of overwriting it.
    m_lastWasProgress = false;
    m_line(text, false, level);
}

void SchedulerNarrator::secondSchedule(const QString &holder)
{
    line(tr("Pobieranie cykliczne tej bazy danych już działa (%1); drugie nie zostanie uruchomione, bo pobierałoby "
            "te same rejestratory.")
             .arg(holder),
         app::LogLevel::Error);
}

void SchedulerNarrator::connectionLost()
{
    line(tr("Połączenie z bazą danych zostało przerwane; ponowne łączenie"), app::LogLevel::Warning);
}

void SchedulerNarrator::databaseOpened(const LoggedDatabaseMessages &messages, bool opened, const QString &location)
{
    // The level depends on the result too: a plain message is a warning if the database opened and
    // an error if it did not, while one marked as an error stays an error either way.
    for (const auto &[text, error] : messages.lines())
        line(text, error || !opened ? app::LogLevel::Error : app::LogLevel::Warning);
    if (opened)
        line(tr("Połączono z bazą danych") + QLatin1Char(' ') + location);
}

void SchedulerNarrator::importsHeld()
{
    line(heldText(), app::LogLevel::Warning);
}

void SchedulerNarrator::retryFileMissing(const QString &path)
{
    line(tr("Brak pliku do ponownego importu") + QStringLiteral(": ") + QDir::toNativeSeparators(path),
         app::LogLevel::Warning);
}

void SchedulerNarrator::retrying(const QString &path)
{
    line(tr("Ponowny import pliku") + QStringLiteral(": ") + QDir::toNativeSeparators(path));
}

void SchedulerNarrator::waitingForImport(const QString &path)
{
    line(tr("Plik czeka na import") + QStringLiteral(": ") + QDir::toNativeSeparators(path), app::LogLevel::Warning);
}

void SchedulerNarrator::taskStarted(const QString &target)
{
    line(tr("Start pobierania") + QLatin1Char(' ') + target);
}

void SchedulerNarrator::conversationBegins()
{
    // Without this reset, a silence or refusal told for one task would mute the same report for
    // the next, and listed() would append its names after the old ones. The file index and byte
    // count are reset later, when copying starts.
    m_noReplySaid = false;
    m_refusalSaid = false;
    m_copyNames.clear();
    m_copySizes.clear();
}

void SchedulerNarrator::listRequested()
{
    line(tr("Wysyłanie zapytania o listę plików"));
}

void SchedulerNarrator::phaseChanged(DownloadJob::Phase phase, ListMode mode)
{
    switch (phase) {
    case DownloadJob::Phase::Copying:
        m_fileIndex = 0;
        m_fileBytes = 0;
        // In per-file mode the first name is written here and each later one by fileEnded(), so
        // listed() must have stored the names already.
        if (mode == ListMode::Bulk)
            line(tr("Start pobierania plików"));
        else if (!m_copyNames.isEmpty())
            line(m_copyNames.first());
        break;
    case DownloadJob::Phase::Checking:
        line(tr("Wczytywanie plików do bazy"));
        break;
    case DownloadJob::Phase::Deleting:
        line(tr("Usuwanie plików z urządzenia"));
        break;
    default:
        break;
    }
}

static QString answeredText(const QString &address, int port)
{
    return SchedulerNarrator::tr("Odpowiedź urządzenia") + QLatin1Char(' ') + address + QLatin1Char(':')
           + QString::number(port);
}

void SchedulerNarrator::listed(const QString &address, int port, const FileListing &listing, bool taskBulk)
{
    line(answeredText(address, port));
    line(tr("Odczyt listy plików"));
    line(tr("Ilość plików") + QStringLiteral(": ") + QString::number(listing.count));
    // Entries without a name are skipped in both lists together, so one index always finds a name
    // and its size.
    for (const tDeviceFile &f : listing.files)
        if (!f.name.isEmpty()) {
            m_copyNames << f.name;
            m_copySizes << f.size;
        }
    // The two modes are compared only if the listing had a header. A bulk listing for a per-file
    // task gives true != false, hence the warning.
    if (listing.headerFound && (listing.mode == ListMode::Bulk) != taskBulk)
        line(tr("Urządzenie podało inny sposób pobierania niż zadanie; pobieranie według listy urządzenia"),
             app::LogLevel::Warning);
    if (listing.count == 0) {
        // Marks the empty list as told, so that a later noFiles() or refused() adds nothing.
        m_refusalSaid = true;
        line(ProtocolEngine::refusalText(ProtocolEngine::Refusal::NoFiles));
    }
}

void SchedulerNarrator::listRefused(const QString &address, int port, ProtocolEngine::Refusal why)
{
    line(answeredText(address, port));
    m_refusalSaid = true;
    // Having no files is an ordinary result and is logged as information; every other refusal is
    // an error.
    line(ProtocolEngine::refusalText(why),
         why == ProtocolEngine::Refusal::NoFiles ? app::LogLevel::Info : app::LogLevel::Error);
}

void SchedulerNarrator::received(int bytes)
{
    m_fileBytes += bytes;
    // Bytes that arrive after the last listed file, or with no list at all, produce no line; this
    // also guards the size lookup below.
    if (m_fileIndex >= m_copyNames.size())
        return;
    // The index counts from 0 and the text from 1: index 2 of 5 names reads "Plik 3/5". The
    // received total is capped at INT32_MAX before the narrowing cast, so a larger count cannot
    // turn negative.
    const QString text = tr("Plik %1/%2 %3/%4")
                             .arg(m_fileIndex + 1)
                             .arg(m_copyNames.size())
                             .arg(TextUtils::sizeText(int32_t(qMin<qint64>(m_fileBytes, INT32_MAX)), m_mark))
                             .arg(TextUtils::sizeText(int32_t(m_copySizes.at(m_fileIndex)), m_mark));
    // A progress line takes the place of the previous progress line only, so that the copy's
    // first line and the per-file names stay in the log.
    const bool replace = m_lastWasProgress;
    m_lastWasProgress = true;
    m_progress(text);
    m_line(text, replace, app::LogLevel::Info);
}

void SchedulerNarrator::fileEnded(ListMode mode)
{
    // In bulk mode no name is written, so the next file's progress goes on replacing the same
    // line. In per-file mode the name goes through line(), and progress starts on a new line
    // beneath it.
    m_fileBytes = 0;
    ++m_fileIndex;
    if (mode == ListMode::PerFile && m_fileIndex < m_copyNames.size())
        line(m_copyNames.at(m_fileIndex));
}

void SchedulerNarrator::copyFinished()
{
    // The flag is read before it is cleared: the closing line replaces the last progress line if
    // one is showing, and is otherwise appended.
    const bool replace = m_lastWasProgress;
    m_lastWasProgress = false;
    m_line(tr("Koniec pobierania plików"), replace, app::LogLevel::Info);
}

void SchedulerNarrator::deleteAnswered(ProtocolEngine::DeleteReply reply)
{
    switch (reply) {
    case ProtocolEngine::DeleteReply::Success:
        break;
    case ProtocolEngine::DeleteReply::DriveAbsent:
        line(tr("Pamięć niedostępna"), app::LogLevel::Warning);
        break;
    case ProtocolEngine::DeleteReply::FileAbsent:
        line(tr("Brak plików do usunięcia"), app::LogLevel::Warning);
        break;
    case ProtocolEngine::DeleteReply::Usb:
        line(ProtocolEngine::refusalText(ProtocolEngine::Refusal::Usb), app::LogLevel::Warning);
        break;
    case ProtocolEngine::DeleteReply::Other:
        if (!m_noReplySaid) // a silence already said so
            line(noAnswerText(), app::LogLevel::Error);
        break;
    }
}

void SchedulerNarrator::noReply(bool stopping)
{
    if (m_noReplySaid)
        return;
    // Set even when the user is stopping and nothing is written, so later reports of the same
    // silence stay quiet as well.
    m_noReplySaid = true;
    if (!stopping)
        line(noAnswerText(), app::LogLevel::Error);
}

void SchedulerNarrator::noFiles()
{
    if (!m_refusalSaid)
        line(ProtocolEngine::refusalText(ProtocolEngine::Refusal::NoFiles));
}

void SchedulerNarrator::loggerSilent(bool stopping, bool service)
{
    // Only the short no-answer line depends on the flags; the line after it is written in every
    // case.
    if (!m_noReplySaid && !stopping)
        line(noAnswerText(), app::LogLevel::Error);
    line(service ? tr("Urządzenie nie odpowiada; pobieranie przechodzi do następnego zadania")
                 : tr("Tryb pobierania cyklicznego zakończony: urządzenie nie odpowiada"),
         app::LogLevel::Error);
}

void SchedulerNarrator::copyBrokenOff()
{
    line(tr("Tryb pobierania cyklicznego zakończony: urządzenie przerwało kopiowanie"), app::LogLevel::Error);
}

void SchedulerNarrator::priorityChangeFailed()
{
    line(tr("Błąd zmiany priorytetu"), app::LogLevel::Warning);
}

void SchedulerNarrator::refused(const QStringList &messages)
{
    if (m_refusalSaid)
        return;
    for (const QString &m : messages)
        line(m, app::LogLevel::Error);
}

void SchedulerNarrator::failed(const QStringList &messages, DownloadJob::Outcome outcome)
{
    for (const QString &m : messages)
        line(m, app::LogLevel::Error);
    // With no messages the outcome's own text is used, so a failure leaves at least one line in
    // the log.
    if (messages.isEmpty())
        line(DownloadJob::outcomeText(outcome), app::LogLevel::Error);
}

} // namespace lan
