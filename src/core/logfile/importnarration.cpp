/*
 * Delivers an import's messages in one of two ways, chosen by m_unattended: to the prompts at
 * once, or time-stamped into m_log, where they wait until takeLog empties it. What goes through
 * tell is also kept in the file's result. The low-battery warning is given once until beginFile
 * resets its flag, so beginFile has to run for each new file.
 */
#include "core/logfile/importnarration.h"

#include "core/app/formats.h"
#include "core/app/textutils.h"
#include "core/logfile/importer.h"
#include "core/logfile/importprompts.h"

#include <QDateTime>
#include <QFileInfo>

namespace logfile {

namespace {
// A line shown in a message is cut here: a message box is no place for 64 KiB of text.
constexpr int ShownLineChars = 120;
} // namespace

QString ImportNarration::shownLine(const QString &line)
{
    // Cleaned before it is measured, so removed characters do not use up the limit: 121 remaining
    // characters are shown as 120 and an ellipsis, 120 are shown whole.
    const QString clean = TextUtils::withoutControlChars(line);
    return clean.size() > ShownLineChars ? clean.left(ShownLineChars) + QChar(0x2026) : clean;
}

QStringList ImportNarration::takeLog()
{
    QStringList l;
    l.swap(m_log);
    return l;
}

void ImportNarration::log(const QString &line)
{
    m_log << Formats::formatDateTime(QDateTime::currentDateTime()) + QLatin1Char(' ') + line;
}

void ImportNarration::tell(FileResult &r, const QString &text)
{
    r.messages << text;
    if (!m_unattended) {
        m_prompts.warn(text);
        return;
    }
    // One message makes one log line: a text of two lines is logged with "; " between them, while
    // r.messages keeps the line break.
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral("; "));
    log(QFileInfo(r.path).fileName() + QLatin1Char(' ') + line);
}

void ImportNarration::lowBattery(bool importPhase)
{
    if (m_lowBatteryShown)
        return;
    m_lowBatteryShown = true;
    const QString first = Importer::tr("UWAGA! W pliku znaleziono komunikat o niskim poziomie napięcia baterii.");
    if (m_unattended) {
        log(first);
        return;
    }
    if (importPhase)
        m_prompts.lowBattery(first + QLatin1Char('\n')
                             + Importer::tr("Proszę sprawdzić poziom napięcia baterii w rejestratorze.")
                             + QLatin1Char('\n')
                             + Importer::tr("W przypadku napięcia mniejszego niż 3,3V baterię należy wymienić, dalsza "
                                            "praca grozi utratą danych."));
    else
        m_prompts.lowBattery(first + QLatin1Char('\n')
                             + Importer::tr("Proszę sprawdzić poziom napięcia baterii w rejestratorze - jeśli jest "
                                            "mniejsze niż 3,3V baterię należy wymienić, dalsza praca grozi utratą "
                                            "danych."));
}

} // namespace logfile
