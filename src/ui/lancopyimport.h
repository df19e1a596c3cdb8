#pragma once
#include "core/app/jobcontext.h"
#include "core/lan/copychecklog.h"
#include "core/lan/downloadimportstep.h"
#include "core/logfile/checkreport.h"
#include "ui/lanprompts.h"

class QWidget;

// The import after a copy in the LAN window: the core step with the window's dialogs, writing
// the importer's lines into the copy's check log, which is saved (and shown, when asked for)
// beside the database as the import options say.
class LanCopyImport
{
public:
    LanCopyImport(QWidget *window, const app::JobContext &context, LanImportPrompts::NamesRequest askNames);

    lan::ImportStepResult run(const QString &path);
    // The last file's figures, for the window's list.
    const logfile::FileResult &lastFile() const { return m_step.lastFile(); }

private:
    QWidget *m_window;
    app::JobContext m_context;
    LanImportPrompts m_prompts;
    lan::CopyCheckLog m_log;
    logfile::CheckReport m_lines;
    lan::DownloadImportStep m_step;
};
