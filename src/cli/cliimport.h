#pragma once
// What the command-line imports share: "kelvara-cli import", and the import of files that
// "kelvara-cli lan copy --import" and the scheduled download have just written.
#include "core/app/jobcontext.h"
#include "core/logfile/importprompts.h"

#include <QString>

#include <memory>

class Database;

namespace cli {

// A text for the terminal: each line with its control characters shown, not obeyed (file and
// channel names come from files and loggers).
QString terminalText(const QString &text);

// Questions of the import answered without anybody to ask: an unknown logger is registered
// with the proposed names only when registerUnknown is set; messages go to standard error.
class CliImportPrompts : public ImportPrompts
{
public:
    bool registerUnknown = false;

    bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) override;
    bool askMismatchContinue(const QString &message) override;
    void warn(const QString &text) override;
};

// The job context of the command line: the program's folders and configuration, and db.
app::JobContext jobContext(Database &db);

// The database the imports of a download write to: databasePath, or the configured one when
// empty. Null when it cannot be opened (the reasons were printed).
std::unique_ptr<Database> openImportDatabase(const QString &databasePath);

} // namespace cli
