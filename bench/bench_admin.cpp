// Deleting, backing up and compacting a measurement database, each beside the bare SQLite
// statements run on a copy of the same file in the same run.
//   bench_admin DATABASE   (a database with devices 1000.., channels and values in 2023)
#include "core/admin/devicedeletion.h"
#include "core/db/database.h"
#include "core/db/databasefileops.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

static double timed(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_admin DATABASE\n");
        return 2;
    }
    const QString base = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    const auto copy = [&](const char *name) {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile::remove(p);
        QFile::copy(base, p);
        return p;
    };
    const auto report = [](const char *what, double bare, double ours) {
        std::printf("%-28s bare %7.3f s   ours %7.3f s   ratio %.2f\n", what, bare, ours, ours / bare);
    };

    {
        const QString a = copy("a.db"), b = copy("b.db");
        auto c = Database::openConnection(a, false);
        const double bare = timed([&] {
            c->exec("BEGIN; DELETE FROM meas WHERE pid IN (1,2,3,4) AND date>='2023-01-01 00:00:00' AND "
                    "date<='2023-12-31 23:59:59'; COMMIT;");
        });
        Database db;
        db.OpenBase(b);
        admin::MeasurementRange r;
        r.all = false;
        r.from = QStringLiteral("2023-01-01 00:00:00");
        r.to = QStringLiteral("2023-12-31 23:59:59");
        const double ours = timed([&] { admin::DeviceDeletion(db).deleteMeasurements({1, 2, 3, 4}, r); });
        report("delete a year of 4 channels", bare, ours);
    }
    {
        const QString a = copy("a.db"), b = copy("b.db");
        auto c = Database::openConnection(a, false);
        const double bare = timed([&] {
            c->exec("BEGIN; DELETE FROM meas WHERE pid IN (SELECT rowid FROM channels WHERE devid=1050); "
                    "DELETE FROM channels WHERE devid=1050; DELETE FROM devices WHERE deviceID=1050; COMMIT;");
        });
        Database db;
        db.OpenBase(b);
        const double ours = timed([&] { admin::DeviceDeletion(db).deleteDevice(1050, nullptr); });
        report("delete one device", bare, ours);
    }
    {
        auto c = Database::openConnection(base, true);
        const QString target1 = dir.filePath(QStringLiteral("k1.db"));
        const double bare = timed([&] {
            sqlite3 *dest = nullptr;
            sqlite3_open(QFile::encodeName(target1).constData(), &dest);
            sqlite3_backup *bk = sqlite3_backup_init(dest, "main", c->getHandle(), "main");
            sqlite3_backup_step(bk, -1);
            sqlite3_backup_finish(bk);
            sqlite3_close(dest);
        });
        const double ours = timed([&] { db::DatabaseFileOps::backup(*c, base, dir.filePath(QStringLiteral("k2.db"))); });
        report("backup", bare, ours);
    }
    {
        const QString a = copy("a.db"), b = copy("b.db");
        for (const QString &p : {a, b})
            Database::openConnection(p, false)->exec("DELETE FROM meas WHERE pid<400");
        const double bare = timed([&] { Database::openConnection(a, false)->exec("VACUUM"); });
        const double ours = timed([&] { db::DatabaseFileOps::compact(b); });
        report("compaction", bare, ours);
    }
    return 0;
}
