/*
 * Imports the listed files in order through a single Importer and gathers one result per file
 * reached. Each file gets its header in the check report and, unless an earlier one stopped the
 * run, goes through importFile. An exception thrown there becomes that file's result and the run's
 * error, which ends the loop.
 */
#include "core/logfile/importjob.h"

#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/devicetypes.h"

#include <QDir>
#include <QFileInfo>

namespace logfile {

namespace {
ImportOptions withDefaults(ImportOptions options, const app::JobContext &context)
{
    if (options.devicesXml.isEmpty())
        options.devicesXml = context.devicesXml();
    return options;
}
} // namespace

ImportJob::ImportJob(const app::JobContext &context, ImportPrompts &prompts, ImportOptions options)
    : m_context(context), m_importer(*context.db, prompts, withDefaults(std::move(options), context))
{}

FileResult ImportJob::runOne(const QString &file)
{
    // A closed database leaves the list empty; value(0) then gives a default FileResult where
    // indexing would be out of range.
    return run({file}).files.value(0);
}

RunResult ImportJob::run(const QStringList &files)
{
    RunResult out;
    // Without a database nothing can be stored: one message says so, not a result per file.
    if (!m_importer.database().isOpen()) {
        out.error = Database::notOpenText();
        return out;
    }
    CheckReport none;
    CheckReport &report = m_report ? *m_report : none;
    bool runStopped = false;
    const int n = int(files.size());
    for (int i = 1; i <= n; ++i) {
        const QString &file = files[i - 1];
        if (fileStarted)
            fileStarted(i, n, file);
        report.addHeader(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
        FileResult r;
        if (runStopped) {
            r.path = file;
            r.outcome = FileOutcome::NotImported;
            r.reason = FileReason::RunStopped;
            r.summary = Importer::resultStopped();
        } else {
            try {
                r = m_importer.importFile(file, report);
            } catch (const std::exception &e) {
                // The throw came before r was assigned, so r still holds its defaults: outcome
                // Refused, deviceId -1.
                r.path = file;
                r.reason = FileReason::RunFailed;
                r.summary = Importer::resultCancelled();
                // A database that is busy or damaged is named as such; other errors say what they say.
                out.error = db::errorText(e, tr("import pliku %1").arg(QFileInfo(file).fileName()));
            }
            // Only RunStopped carries over to later files; after a file that ended with Break the
            // next one is still tried.
            runStopped = r.reason == FileReason::RunStopped;
            out.importFolder = QDir::toNativeSeparators(QFileInfo(file).absolutePath()) + QDir::separator();
            out.deviceType = DeviceTypes::deviceTypeFromFileName(QFileInfo(file).fileName());
        }
        out.files << r;
        if (fileDone)
            fileDone(i);
        // Tested after the append, so the failing file is listed too: when file 2 of 5 throws,
        // out.files holds two results.
        if (!out.error.isEmpty())
            break;
    }
    return out;
}

} // namespace logfile
