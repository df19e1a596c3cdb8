#pragma once
#include "core/db/databaseerror.h"
#include "core/db/sqlconnection.h"
#include "core/logfile/importprompts.h"

namespace logfile {

// How often a write that finds the database held by another program tries again; each try
// waits the connection's busy timeout first (ten seconds normally: five minutes in all).
constexpr int WriteAttempts = 30;

// Another program holding the database (a long report reading, another import writing) makes a
// write wait its busy timeout and then fail with "busy". What was written so far is still whole
// in the open transaction, so the write is simply tried again: a reader never costs the import
// its values. Between the tries the window stays alive (progress at `percent`), and "Przerwij"
// (stop) ends the wait. Any other error, the last try and a stop rethrow.
template <typename Write> void writePatiently(const Write &write, ImportPrompts &prompts, const bool &stop, int percent)
{
    for (int attempt = 1;; ++attempt) {
        try {
            write();
            return;
        } catch (const db::SqlError &e) {
            if (db::faultOf(e.code()) != db::DatabaseFault::Busy || attempt >= WriteAttempts || stop)
                throw;
            prompts.progress(percent);
        }
    }
}

} // namespace logfile
