/*
 * Imports one copied file through the core step and gathers its check lines. The step writes to
 * m_lines, whose callback adds them to m_log; run() begins the file in the log before the step and
 * adds the summary after it.
 */
#include "ui/lancopyimport.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/logfile/importoptions.h"
#include "ui/fileopener.h"

#include <QFileInfo>

// Members are built in declaration order, so m_prompts exists before m_step takes it. The lambda
// holds this, so the object must stay where it was built.
LanCopyImport::LanCopyImport(QWidget *window, const app::JobContext &context, LanImportPrompts::NamesRequest askNames)
    : m_window(window), m_context(context),
      m_prompts(window, context.folders.productFolder + QStringLiteral("devices.xml"), std::move(askNames)),
      m_lines([this](const QString &line) { m_log.add(line); }),
      m_step(context, m_prompts, ImportOptions::fromConfig(context.config))
{
    m_step.setCheckReport(&m_lines);
}

lan::ImportStepResult LanCopyImport::run(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    m_log.beginFile();
    const lan::ImportStepResult r = m_step(path);
    m_log.addResult(r.summary);
    if (m_step.options().saveLog) {
        const TinifilePlus &ini = *m_context.config;
        const QString folder = m_context.folders.databaseFolder(ini);
        QString error;
        // A failed write only adds its error to the log; the import's result is returned
        // unchanged.
        if (!m_log.writeReport(folder, name, m_context.db ? m_context.db->path() : QString(), &error))
            m_log.add(error);
        else if (m_step.options().crcCheck && ini.read(Keys::ShowLog))
            FileOpener::open(m_window, lan::CopyCheckLog::reportPath(folder, name));
    }
    return r;
}
