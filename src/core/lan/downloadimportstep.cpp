/*
 * Runs the import job on one downloaded file and reduces its result to the verdict that the
 * download acts on. The full result stays in m_last, where an error of the whole run replaces the
 * file's own reason and summary before verdict() reads it. verdict() looks at the outcome first
 * and at the reason only when the file was not imported.
 */
#include "core/lan/downloadimportstep.h"

#include "core/logfile/importjob.h"

#include <QRegularExpression>

namespace lan {

DownloadImportStep::DownloadImportStep(const app::JobContext &context, ImportPrompts &prompts, ImportOptions options)
    : m_context(context), m_prompts(prompts), m_options(std::move(options))
{}

ImportStepResult::Outcome DownloadImportStep::verdict(const logfile::FileResult &file)
{
    using O = ImportStepResult::Outcome;
    switch (file.outcome) {
    case logfile::FileOutcome::Imported:
    case logfile::FileOutcome::ImportedWithSkips:
        return O::Imported;
    case logfile::FileOutcome::Stopped:
    case logfile::FileOutcome::Refused:
    case logfile::FileOutcome::NotImported:
        break;
    }
    switch (file.reason) {
    case logfile::FileReason::RunStopped:
    case logfile::FileReason::Break:
        return O::Cancelled;
    case logfile::FileReason::RunFailed:
        return O::Aborted;
    default:
        return O::Failed;
    }
}

ImportStepResult DownloadImportStep::operator()(const QString &path)
{
    // Cleared first, so that lastFile() does not show the previous file's figures when this one
    // fails early.
    m_last = logfile::FileResult{};
    m_last.path = path;
    if (!m_context.db) {
        m_last.summary = tr("Brak bazy");
        return {ImportStepResult::Outcome::Failed, m_last.summary};
    }
    logfile::ImportJob job(m_context, m_prompts, m_options);
    job.setReport(m_report);
    const logfile::RunResult run = job.run({path});
    // The unattended import stamps its own lines; whoever shows them stamps them again.
    static const QRegularExpression ownStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    for (QString line : job.importer().takeLog())
        if (m_sink)
            m_sink(line.remove(ownStamp));
    // value(0) gives a default result when the run ended with no entry for the file.
    m_last = run.files.value(0);
    if (!run.error.isEmpty()) {
        // For a file that was not imported this reason makes the verdict Aborted, which ends the
        // imports of the download.
        m_last.reason = logfile::FileReason::RunFailed;
        m_last.summary = run.error;
    }
    return {verdict(m_last), m_last.summary, m_last.deviceId, m_last.lowBattery};
}

} // namespace lan
