#pragma once
#include "core/logfile/importoptions.h"
#include "core/logfile/importresult.h"

#include <QString>

class Database;
class ImportPrompts;

namespace logfile {

class CheckReport;
class ImportNarration;
struct LoggerSearch;

// The record loop of an import: reads the file of a chosen logger line by line, checks every
// record's format, numbering and (when asked) checksum, writes the values with one prepared
// INSERT OR REPLACE, a transaction every batchRows values, and fills in the file's result. The
// file is streamed: memory does not grow with its size.
class RecordImport
{
public:
    // `stop` is the break mark: it ends the loop between two lines.
    RecordImport(Database &db, ImportPrompts &prompts, const ImportOptions &options, ImportNarration &narration,
                 const bool &stop)
        : m_db(db), m_prompts(prompts), m_options(options), m_narration(narration), m_stop(stop)
    {}

    // s names the logger and its channel keys.
    void run(const QString &path, const LoggerSearch &s, CheckReport &report, FileResult &c);

private:
    Database &m_db;
    ImportPrompts &m_prompts;
    const ImportOptions &m_options;
    ImportNarration &m_narration;
    const bool &m_stop;
};

} // namespace logfile
