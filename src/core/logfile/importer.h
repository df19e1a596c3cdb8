#pragma once
#include "core/logfile/importnarration.h"
#include "core/logfile/importoptions.h"
#include "core/logfile/importprompts.h"
#include "core/logfile/importresult.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Database;

namespace logfile {
class CheckReport;
struct LoggerSearch;
} // namespace logfile

// Imports one measurement file into the database: finds the logger's identification number
// (LoggerIdentification), chooses or registers the logger (RegistrationWriter), then checks and
// writes the records (RecordImport). It reads and writes no program-wide state: the device type
// and the folder are in the result. The import's texts, in all its parts, are Importer's.
//
// Errors it does not handle itself (an unreadable "devices.xml", a database that cannot be
// read) are thrown (std::exception); whatever transaction was open is rolled back.
class Importer
{
    Q_DECLARE_TR_FUNCTIONS(Importer)

public:
    Importer(Database &db, ImportPrompts &prompts, ImportOptions options);
    Database &database() const { return m_db; }

    logfile::FileResult importFile(const QString &path, logfile::CheckReport &report);

    // The break mark: ends the file being imported (set by "Przerwij"). Cleared when a file begins,
    // except in the unattended variant, whose stop mark belongs to its window.
    void requestBreak() { m_break = true; }
    bool breakRequested() const { return m_break; }
    void clearBreak() { m_break = false; }

    static QString resultCancelled(); // "Anulowano"
    static QString resultStopped();   // "Przerwano import"
    // The log lines of the unattended variant (low battery, imported, unknown logger).
    QStringList takeLog();

    // At most this many problem lines are listed in the one message a file brings.
    static constexpr int ListedProblemLines = 10;

private:
    bool searchId(const QString &path, logfile::LoggerSearch &s, logfile::FileResult &r);
    bool chooseLogger(const QString &path, logfile::LoggerSearch &s, logfile::FileResult &r);
    bool registerLogger(logfile::LoggerSearch &s, const ImportPrompts::Registration &reg, logfile::FileResult &r);
    bool compareWithKnown(const QString &path, logfile::LoggerSearch &s, logfile::FileResult &r);
    void finish(logfile::FileResult &r);

    Database &m_db;
    ImportPrompts &m_prompts;
    ImportOptions m_options;
    bool m_break = false;
    logfile::ImportNarration m_narration;
};
