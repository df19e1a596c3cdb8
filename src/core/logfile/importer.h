#pragma once
#include "core/logfile/importprompts.h"

#include <QString>
#include <QStringList>

class Database;

struct ImportOptions
{
    bool crcCheck = false;   // "Weryfikuj CRC przy imporcie"
    bool noImport = false;   // "Nie importuj błędnych"
    bool saveLog = false;    // "Zapisuj log przy weryfikacji"
    QString devicesXml;      // the program folder's "devices.xml" (channel count of a type)
    int batchRows = 20000;   // rows written per transaction, at least
    // The unattended variant: never registers a logger, writes log lines instead of asking,
    // and counts records instead of values in its cancellation summary.
    bool unattended = false;
};

// The counters of one file; the caller sets them to 0 before each file.
struct ImportCounters
{
    qint64 records = 0;         // measurement records whose values were taken
    qint64 valuesTaken = 0;
    int checksumErrors = 0;
    int numberingErrors = 0;
    int formatErrors = 0;
    int batches = 0;
};

// Imports one measurement file into the database: finds the logger's identification number,
// chooses or registers the logger, then checks every record's format, numbering and (when
// asked) checksum and writes the values with one prepared INSERT OR REPLACE, committing a
// transaction every batchRows rows. The file is streamed: memory does not grow with its size.
class Importer
{
public:
    Importer(Database &db, ImportPrompts &prompts, ImportOptions options);

    // Imports a file; appends check report lines to report; returns the result text for the
    // summary ("Anulowano", "Przerwano import" or the import summary), translated.
    QString importFile(const QString &path, QStringList &report, ImportCounters &counters);

    // The break mark: ends the file being imported (set by "Przerwij"). Cleared when a file begins,
    // except in the unattended variant, whose stop mark belongs to its window.
    void requestBreak() { m_break = true; }
    bool breakRequested() const { return m_break; }
    void clearBreak() { m_break = false; }

    // The results the callers compare with.
    static QString resultCancelled();     // "Anulowano"
    static QString resultStopped();       // "Przerwano import"
    // The log lines of the unattended variant (low battery, imported, unknown logger).
    QStringList takeLog();

    // At most this many problem lines are listed in the one message a file brings.
    static constexpr int ListedProblemLines = 10;

private:
    struct Search;
    bool searchId(const QString &path, Search &s);
    bool chooseLogger(const QString &path, Search &s, QString &result);
    QString importRecords(const QString &path, const Search &s, QStringList &report, ImportCounters &c);
    void showLowBattery(bool importPhase);
    void log(const QString &line);
    // A message box in the interactive variant, a log line (naming the file) in the unattended one.
    void tell(const QString &text, const QString &path = QString());

    Database &m_db;
    ImportPrompts &m_prompts;
    ImportOptions m_options;
    bool m_break = false;
    bool m_lowBatteryShown = false;
    QStringList m_log;
};
