#pragma once
#include "core/app/jobcontext.h"
#include "core/app/servicelog.h"
#include "core/lan/downloadjob.h"

#include <QString>

#include <functional>

namespace lan {

// The import of a scheduled pass, for the window and the service: the import engine's
// unattended variant, with its lines handed to the scheduler's log instead of dialogs.
//
// Without `registerNew` a logger the database does not know is not registered: a log line says
// so and the file stays in the storage folder and on the logger. With it (the service's
// --register) the logger is registered with the proposed names and colours, as
// "kelvara-cli import --register" does.
class ScheduledImport
{
public:
    // A line of the import with its weight: the result of a file that was imported is
    // information, everything else (a file not imported, a logger not registered) a warning.
    using LogLine = std::function<void(const QString &, app::LogLevel)>;

    ScheduledImport(const app::JobContext &context, bool registerNew, const QString &helpLanguage, LogLine logLine);

    ImportStepResult operator()(const QString &path) const;

private:
    app::JobContext m_context;
    bool m_registerNew;
    QString m_helpLanguage;
    LogLine m_log;
};

} // namespace lan
