#pragma once
#include "core/app/jobcontext.h"
#include "core/logfile/importer.h"
#include "core/logfile/importresult.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>

namespace logfile {

class CheckReport;

// The import of a list of measurement files, the one workflow behind "Wczytaj pliki",
// "kelvara-cli import" and every import of downloaded files. Takes its inputs explicitly (the
// job context, the options, the check report), asks through ImportPrompts and returns a typed
// result per file; it reads and writes no program-wide state: the folder of the files and the
// device type come back in the result for the front end to keep.
//
// The run ends early in two ways: "Przerwij" in the channel count dialog marks every later file
// "Przerwano import" without trying it; an error the import cannot handle itself (an unreadable
// "devices.xml", a database that cannot be read) ends the run there, with RunResult::error set
// and no later file listed.
class ImportJob
{
    Q_DECLARE_TR_FUNCTIONS(ImportJob)

public:
    // options.devicesXml defaults to the context's.
    ImportJob(const app::JobContext &context, ImportPrompts &prompts, ImportOptions options);

    // The check report the files' lines go to (header lines included); none by default.
    void setReport(CheckReport *report) { m_report = report; }
    // Called as each file begins (index from 1) and ends.
    std::function<void(int index, int count, const QString &path)> fileStarted;
    std::function<void(int index)> fileDone;

    RunResult run(const QStringList &files);
    // One file, on its own (the imports of downloaded files).
    FileResult runOne(const QString &file);

    // "Przerwij": ends the file being imported.
    void requestBreak() { m_importer.requestBreak(); }
    Importer &importer() { return m_importer; }

private:
    app::JobContext m_context;
    Importer m_importer;
    CheckReport *m_report = nullptr;
};

} // namespace logfile
