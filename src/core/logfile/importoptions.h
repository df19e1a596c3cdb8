#pragma once
#include "core/app/settingskeys.h"
#include "core/audit/auditlog.h"

#include <QString>

class TinifilePlus;

// How an import treats a file. The user's choices come from the configuration through
// fromConfig(), so that every front end that imports reads the same keys in the same way.
struct ImportOptions
{
    bool crcCheck = Keys::CRCCheck.def; // "Weryfikuj CRC przy imporcie"
    bool noImport = Keys::NoImport.def; // "Nie importuj błędnych"
    bool saveLog = Keys::SaveLog.def;   // "Zapisuj log przy weryfikacji"
    QString devicesXml;                 // the program folder's "devices.xml" (channel count of a type)
    int batchRows = 20000;              // rows written per transaction, at least
    // The name of the check report file the caller writes, for the messages that point to it;
    // empty when no report file is written.
    QString reportFileName;
    // The unattended variant: never registers a logger, writes log lines instead of asking,
    // and counts records instead of values in its cancellation summary.
    bool unattended = false;
    // The clock of the audit trail's entries; empty for the system's.
    audit::AuditLog::Clock auditClock;

    // The user's import options ("CRCCheck", "NoImport", "SaveLog"); the defaults above when
    // config is null.
    static ImportOptions fromConfig(const TinifilePlus *config);
};
