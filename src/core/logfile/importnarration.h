#pragma once
#include "core/logfile/importresult.h"

#include <QString>
#include <QStringList>

class ImportPrompts;

namespace logfile {

// What an import tells about a file: a message box in the interactive variant, a time-stamped
// log line (naming the file) in the unattended one, and the low-battery warning once a file.
class ImportNarration
{
public:
    // How often a long step reports its progress (and lets the window breathe).
    static constexpr int ProgressIntervalMs = 50;

    ImportNarration(ImportPrompts &prompts, bool unattended) : m_prompts(prompts), m_unattended(unattended) {}

    // Kept in the result's messages as well.
    void tell(FileResult &r, const QString &text);
    void log(const QString &line);
    QStringList takeLog();

    // A new file: its low-battery warning has not been shown.
    void beginFile() { m_lowBatteryShown = false; }
    bool lowBatteryShown() const { return m_lowBatteryShown; }
    // The warning, worded for the phase it was found in (the identification or the import).
    void lowBattery(bool importPhase);

    // A file's line as a message shows it: without control characters, cut when it is long.
    static QString shownLine(const QString &line);

private:
    ImportPrompts &m_prompts;
    bool m_unattended;
    bool m_lowBatteryShown = false;
    QStringList m_log;
};

} // namespace logfile
