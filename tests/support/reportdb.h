/*
 * Opens a fresh SQLite file in a temporary folder and lets a test fill it row by row through one
 * connection. The ids chain the calls: the id given to device() goes to channel(), whose returned
 * rowid serves value() as pid and reportFlag() as the row to look up.
 */
#pragma once
#include "core/db/database.h"
#include "core/db/schema.h"
#include "core/db/sqlconnection.h"
#include "support/recordingmessages.h"

#include <QString>
#include <QTemporaryDir>

// A small measurement database for the report tests: devices, channels and values added in a
// line each.
class ReportDb
{
public:
    ReportDb()
    {
        RecordingMessages msgs;
        db.OpenBase(dir.filePath(QStringLiteral("r.sqlite")), &msgs);
    }
    db::Connection &conn() { return db.connection(); }
    // Makes it a database from before the program kept alarms: the measurement tables alone.
    void withoutAlarmTables() { dropAlarmTables(conn()); }
    static void dropAlarmTables(db::Connection &c)
    {
        // Goes by the schema's own list, so each program table outside the Measurements part is
        // dropped.
        for (const QString &table : Database::programTables())
            if (!db::schema::names(db::schema::Part::Measurements).contains(table))
                c.exec(QStringLiteral("DROP TABLE %1").arg(table));
    }

    void device(qint64 id, const QString &name)
    {
        db::Statement q(conn(), "INSERT INTO devices(deviceID,type,name) VALUES(:i,'n/d',:n)");
        q.bind(":i", static_cast<int64_t>(id));
        q.bind(":n", name.toStdString());
        q.exec();
    }
    qint64 channel(qint64 devid, int number, const QString &name, qint64 color = 255)
    {
        db::Statement q(conn(), "INSERT INTO channels(devid,channel,munit,color,name) VALUES(:d,:c,'°C',:col,:n)");
        q.bind(":d", static_cast<int64_t>(devid));
        q.bind(":c", number);
        q.bind(":col", static_cast<int64_t>(color));
        q.bind(":n", name.toStdString());
        q.exec();
        // SQLite numbers a new row one above the largest rowid, so the maximum is the row just
        // inserted: 1 in an empty table.
        return conn().execAndGet("SELECT max(rowid) FROM channels").getInt64();
    }
    void value(qint64 pid, const QString &date, double v)
    {
        // A row that clashes on a unique key replaces the earlier one instead of failing.
        db::Statement q(conn(), "INSERT OR REPLACE INTO meas(pid,date,event,value) VALUES(:p,:d,5,:v)");
        q.bind(":p", static_cast<int64_t>(pid));
        q.bind(":d", date.toStdString());
        q.bind(":v", v);
        q.exec();
    }
    int reportFlag(qint64 rowid)
    {
        return conn().execAndGet("SELECT report FROM channels WHERE rowid=" + std::to_string(rowid)).getInt();
    }

    // Declared before db, so the database is destroyed before its folder is removed.
    QTemporaryDir dir;
    Database db;
};
