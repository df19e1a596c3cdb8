#pragma once
#include "core/app/jobcontext.h"
#include "core/logfile/importoptions.h"
#include "core/logfile/importresult.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class ImportPrompts;

namespace logfile {
class CheckReport;
}

namespace lan {

// What the import step made of one copied file: the verdict the download job acts on.
struct ImportStepResult
{
    enum class Outcome {
        Imported,
        Failed,    // this file is not imported; the next one is tried
        Cancelled, // the user broke the import off: no further file of this download is imported
        // An error outside the file ended the import (the database busy past its timeout or its
        // connection lost, an unreadable "devices.xml"): no further file of this download is
        // imported now, and nobody asked for that; the files wait for a later try.
        Aborted,
    };
    Outcome outcome = Outcome::Failed;
    QString summary; // the import's result text for this file
    // What the file said of its logger, for the alarms after a scheduled pass.
    qint64 deviceId = -1; // -1: no identification found
    bool lowBattery = false;
};
// Imports one measurement file just written into the archive folder; the download job only
// calls it.
using ImportStep = std::function<ImportStepResult(const QString &path)>;

// The import of the files a download has just written into the archive folder: one step for
// the LAN window, "kelvara-cli lan copy --import" and the scheduled pass. It takes the
// options once (normally ImportOptions::fromConfig of the context's configuration), runs the
// import job on each file and turns the import's result into the verdict. Front ends supply
// only their prompts (dialogs, or lines), and, when they want them, a sink for the import's own
// lines and a check report.
//
// A file read to its end counts as imported even when some of its records could not be stored:
// they never will be, and the file stays in the archive. An error the import cannot handle
// itself (Aborted) or the user's "Przerwij" (Cancelled) ends the imports of the download.
class DownloadImportStep
{
    Q_DECLARE_TR_FUNCTIONS(DownloadImportStep)

public:
    using LineSink = std::function<void(const QString &line)>;

    // The context's database is used; without one every file fails with "Brak bazy".
    DownloadImportStep(const app::JobContext &context, ImportPrompts &prompts, ImportOptions options);

    // The unattended import's own log lines (without their time stamp) go here.
    void setLineSink(LineSink sink) { m_sink = std::move(sink); }
    // The check report every file's lines go to (none by default).
    void setCheckReport(logfile::CheckReport *report) { m_report = report; }

    ImportStepResult operator()(const QString &path);
    // As the download job's step; this object must outlive the job's run.
    ImportStep step()
    {
        return [this](const QString &path) { return (*this)(path); };
    }

    const ImportOptions &options() const { return m_options; }
    // The full result of the last file imported (counts for a window's grid).
    const logfile::FileResult &lastFile() const { return m_last; }

    static ImportStepResult::Outcome verdict(const logfile::FileResult &file);

private:
    app::JobContext m_context;
    ImportPrompts &m_prompts;
    ImportOptions m_options;
    LineSink m_sink;
    logfile::CheckReport *m_report = nullptr;
    logfile::FileResult m_last;
};

} // namespace lan
