#pragma once
#include "core/logfile/importoptions.h"
#include "core/logfile/importprompts.h"
#include "core/logfile/importresult.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Database;
class tmeasrec;
class RecordFields;

namespace logfile {
class CheckReport;
}

// Imports one measurement file into the database: finds the logger's identification number,
// chooses or registers the logger, then checks every record's format, numbering and (when
// asked) checksum and writes the values with one prepared INSERT OR REPLACE, committing a
// transaction every batchRows rows. The file is streamed: memory does not grow with its size.
// It reads and writes no program-wide state: the device type and the folder are in the result.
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
    struct Search;
    bool searchId(const QString &path, Search &s, logfile::FileResult &r);
    bool chooseLogger(const QString &path, Search &s, logfile::FileResult &r);
    bool registerLogger(Search &s, const ImportPrompts::Registration &reg, logfile::FileResult &r);
    bool compareWithKnown(const QString &path, Search &s, logfile::FileResult &r);
    void importRecords(const QString &path, const Search &s, logfile::CheckReport &report, logfile::FileResult &r);
    void finish(logfile::FileResult &r);
    void showLowBattery(bool importPhase);
    void log(const QString &line);
    // A message box in the interactive variant, a log line (naming the file) in the unattended one.
    void tell(logfile::FileResult &r, const QString &text);

    Database &m_db;
    ImportPrompts &m_prompts;
    ImportOptions m_options;
    bool m_break = false;
    bool m_lowBatteryShown = false;
    QStringList m_log;
};
