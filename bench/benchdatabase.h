#pragma once
// A measurement database of many values for the benchmarks that read or change a large file:
// loggers of 16 channels, 1250 values a channel from 2022 to 2025, written in key order by one
// transaction of bare inserts, then the audit trail's digests counted as the trail counts them
// when it first meets a database that has values. The file is then what the program would have.
#include "core/audit/auditlog.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace bench {

constexpr int kChannelsPerDevice = 16;
constexpr int kValuesPerChannel = 1250;
constexpr qint64 kFirstDevice = 1000;
constexpr int kHoursBetweenValues = 21; // 1250 values cover 2022-01-01 to 2025-01-01

inline void sqliteCheck(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Builds the file with `values` values (a last channel may hold fewer); exits on failure.
inline void buildMeasurementDatabase(const QString &path, qint64 values)
{
    std::printf("building %s (%lld values) ...\n", qPrintable(path), values);
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    {
        Database schema; // the program's own tables
        if (!schema.OpenBase(path)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    sqlite3 *db = nullptr;
    sqliteCheck(sqlite3_open(QFile::encodeName(path).constData(), &db), db, "open");
    const auto exec = [db](const char *sql) { sqliteCheck(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); };
    exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF; PRAGMA cache_size=-262144; BEGIN");
    std::vector<std::string> dates;
    const QDateTime start(QDate(2022, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (int k = 0; k < kValuesPerChannel; ++k)
        dates.push_back(
            start.addSecs(qint64(k) * kHoursBetweenValues * 3600).toString("yyyy-MM-dd HH:mm:ss").toStdString());
    sqlite3_stmt *dev = nullptr, *ch = nullptr, *meas = nullptr;
    sqliteCheck(
        sqlite3_prepare_v2(db, "INSERT INTO devices(deviceID,type,name) VALUES(?,'TQ510',?)", -1, &dev, nullptr), db,
        "prep");
    sqliteCheck(sqlite3_prepare_v2(db, "INSERT INTO channels(devid,channel,munit,color,name) VALUES(?,?,'°C',255,?)",
                                   -1, &ch, nullptr),
                db, "prep");
    sqliteCheck(sqlite3_prepare_v2(db, "INSERT INTO meas(pid,date,event,value) VALUES(?,?,5,?)", -1, &meas, nullptr),
                db, "prep");
    qint64 written = 0, pid = 0;
    for (qint64 d = 0; written < values; ++d) {
        const std::string name = "Rejestrator " + std::to_string(d);
        sqlite3_bind_int64(dev, 1, kFirstDevice + d);
        sqlite3_bind_text(dev, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqliteCheck(sqlite3_step(dev), db, "device");
        sqlite3_reset(dev);
        for (int c = 1; c <= kChannelsPerDevice && written < values; ++c) {
            const std::string chName = "Kanał " + std::to_string(c);
            sqlite3_bind_int64(ch, 1, kFirstDevice + d);
            sqlite3_bind_int(ch, 2, c);
            sqlite3_bind_text(ch, 3, chName.c_str(), -1, SQLITE_TRANSIENT);
            sqliteCheck(sqlite3_step(ch), db, "channel");
            sqlite3_reset(ch);
            ++pid;
            for (int k = 0; k < kValuesPerChannel && written < values; ++k, ++written) {
                sqlite3_bind_int64(meas, 1, pid);
                sqlite3_bind_text(meas, 2, dates[k].c_str(), int(dates[k].size()), SQLITE_STATIC);
                sqlite3_bind_double(meas, 3, 20.0 + (k % 100) * 0.1);
                sqliteCheck(sqlite3_step(meas), db, "meas");
                sqlite3_reset(meas);
            }
        }
    }
    sqlite3_finalize(dev);
    sqlite3_finalize(ch);
    sqlite3_finalize(meas);
    // The bare inserts kept no digests: they start over from the values, as for a database older
    // than the trail.
    exec("DROP TABLE IF EXISTS audit_digest; COMMIT");
    sqlite3_close(db);
    auto c = Database::openConnection(path, false);
    db::Transaction t(*c);
    audit::AuditLog(*c).ensureTables();
    t.commit();
    std::printf("built in %.1f s\n", double(timer.nsecsElapsed()) / 1e9);
}

} // namespace bench
