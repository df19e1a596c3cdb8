#pragma once
#include "core/db/sqlconnection.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace db {

// The measurement database as a file: a consistent backup copy, compaction, and a check.
// Each returns an empty text on success, else the reason (the database's own error text).
class DatabaseFileOps
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseFileOps)

public:
    // Copies the database that source has open to target with SQLite's online backup: the copy
    // is one consistent state even while another connection writes. The copy is made beside
    // the target and renamed over it only when complete, so a failed backup leaves an existing
    // target whole. A target that is the database itself (also in another letter case, through
    // a link or as its journal) is refused before anything is written.
    static QString backup(db::Connection &source, const QString &sourcePath, const QString &target);

    // VACUUM on a second connection to the file; the caller's own connection may stay open.
    static QString compact(const QString &path);

    // SQLite's integrity check, and the rows that break the tables' relations: loggers whose
    // channel rows are not numbered 1..N once each, channels of no logger, values of no channel.
    // An empty list means no fault was found.
    static QStringList check(db::Connection &db);
};

} // namespace db
