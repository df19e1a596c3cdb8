// Deleting, backing up and compacting a measurement database of 10 million values (500 loggers
// of 16 channels, 1250 values a channel from 2022 to 2024), each beside the bare SQLite work
// done on an equal copy of the same file in the same run.
//   bench_admin [DATABASE [PART...]]   PART: delete, device, backup, compaction (default: all)
// DATABASE is built once when it does not exist (default: kelvara-bench-10m.sqlite in the
// temporary folder) and only read afterwards; every measurement works on fresh copies of it.
//
// Anchors: the bare DELETE statements on a plain connection with the program's pragmas (so only
// the statements differ), the sqlite3 shell's ".backup", and a bare VACUUM.
#include "benchdatabase.h"
#include "core/admin/devicedeletion.h"
#include "core/db/database.h"
#include "core/db/databasefileops.h"
#include "core/db/sqlconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Dirty pages of the copies and of the run before are written out first, so that one run's
// write-back is not counted in the next one's time.
void settle()
{
#ifdef Q_OS_UNIX
    ::sync();
#endif
}

constexpr int kDevices = 500;
using bench::kChannelsPerDevice;
using bench::kFirstDevice;
using bench::kValuesPerChannel;

double timed(const std::function<void()> &f)
{
    settle();
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3 *db, const std::string &sql)
{
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

struct Pair
{
    double bare = 0;
    double ours = 0;
};

void report(const char *what, const Pair &p, double bound)
{
    const double ratio = p.ours / p.bare;
    std::printf("%-34s bare %8.3f s   ours %8.3f s   ratio %.2f  (bound %.1f) %s\n", what, p.bare, p.ours, ratio, bound,
                ratio <= bound ? "ok" : "MISSED");
    std::fflush(stdout);
}

// Both sides of one repetition, the order alternating, so that neither always runs first.
void alternate(int repetition, const std::function<void()> &bare, const std::function<void()> &ours)
{
    if (repetition % 2) {
        bare();
        ours();
    } else {
        ours();
        bare();
    }
}

// A plain connection with the pragmas the program sets, so that only the statements differ.
sqlite3 *bareConnection(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(path).constData(), &db), db, "open");
    exec(db, "PRAGMA synchronous=OFF; PRAGMA temp_store=2");
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString base =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(QStringLiteral("kelvara-bench-10m.sqlite"));
    if (!QFile::exists(base))
        bench::buildMeasurementDatabase(base, qint64(kDevices) * kChannelsPerDevice * kValuesPerChannel);
    QStringList parts;
    for (int i = 2; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    const auto wanted = [&](const char *part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };
    QTemporaryDir dir(QFileInfo(base).absolutePath() + QStringLiteral("/kelvara-bench-XXXXXX"));
    const auto copy = [&](const char *name) {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile::remove(p);
        if (!QFile::copy(base, p)) {
            std::fprintf(stderr, "cannot copy to %s\n", qPrintable(p));
            std::exit(1);
        }
        return p;
    };

    // Deletions: each repetition takes other channels (other devices) of the same two copies,
    // so every repetition starts from untouched rows on both sides; the order alternates.
    const QString a = copy("a.db"), b = copy("b.db");
    sqlite3 *bare = bareConnection(a);
    Database ours;
    ours.OpenBase(b);
    if (wanted("delete")) {
        constexpr int reps = 20;
        Pair p;
        admin::MeasurementRange range;
        range.all = false;
        range.from = QStringLiteral("2023-01-01 00:00:00");
        range.to = QStringLiteral("2023-12-31 23:59:59");
        for (int i = 0; i < reps; ++i) {
            QList<qint64> pids;
            std::string sql = "BEGIN;";
            for (int k = 1; k <= 4; ++k) {
                const qint64 pid = i * kChannelsPerDevice + k;
                pids << pid;
                sql += "DELETE FROM meas WHERE \"pid\"=" + std::to_string(pid)
                       + " AND date>='2023-01-01 00:00:00' AND date<='2023-12-31 23:59:59';";
            }
            sql += "COMMIT;";
            const auto runBare = [&] { p.bare += timed([&] { exec(bare, sql); }); };
            const auto runOurs = [&] {
                p.ours += timed([&] {
                    const admin::DeletionResult r = admin::DeviceDeletion(ours).deleteMeasurements(pids, range);
                    if (!r.ok || r.valuesDeleted != 4 * 417) {
                        std::fprintf(stderr, "deleted %lld values: %s\n", r.valuesDeleted, qPrintable(r.error));
                        std::exit(1);
                    }
                });
            };
            alternate(i, runBare, runOurs);
        }
        report("delete a year of 4 channels (x20)", p, 1.5);
    }
    if (wanted("device")) {
        constexpr int reps = 20;
        Pair p;
        for (int i = 0; i < reps; ++i) {
            const qint64 id = kFirstDevice + 100 + i;
            // The statements one by one: the channels' values, the channels, the device.
            const auto runBare = [&] {
                p.bare += timed([&] {
                    std::string sql = "BEGIN;";
                    sqlite3_stmt *q = nullptr;
                    const std::string select = "SELECT rowid FROM channels WHERE \"devid\"=" + std::to_string(id);
                    check(sqlite3_prepare_v2(bare, select.c_str(), -1, &q, nullptr), bare, "prep");
                    while (sqlite3_step(q) == SQLITE_ROW)
                        sql += "DELETE FROM meas WHERE \"pid\"=" + std::to_string(sqlite3_column_int64(q, 0)) + ";";
                    sqlite3_finalize(q);
                    sql += "DELETE FROM channels WHERE \"devid\"=" + std::to_string(id) + ";";
                    sql += "DELETE FROM devices WHERE \"deviceID\"=" + std::to_string(id) + ";COMMIT;";
                    exec(bare, sql);
                });
            };
            const auto runOurs = [&] {
                p.ours += timed([&] {
                    const admin::DeletionResult r = admin::DeviceDeletion(ours).deleteDevice(id, nullptr);
                    if (!r.ok || r.valuesDeleted != kChannelsPerDevice * kValuesPerChannel) {
                        std::fprintf(stderr, "deleted %lld values: %s\n", r.valuesDeleted, qPrintable(r.error));
                        std::exit(1);
                    }
                });
            };
            alternate(i, runBare, runOurs);
        }
        report("delete one device (x20)", p, 1.5);
    }
    sqlite3_close(bare);
    ours.close();

    if (wanted("backup")) {
        // The whole file each time; the targets are removed between repetitions.
        constexpr int reps = 3;
        Pair p;
        auto source = Database::openConnection(base, true);
        const QString t1 = dir.filePath(QStringLiteral("k1.sqlite")), t2 = dir.filePath(QStringLiteral("k2.sqlite"));
        for (int i = 0; i < reps; ++i) {
            QFile::remove(t1);
            QFile::remove(t2);
            const auto runBare = [&] {
                p.bare += timed([&] {
                    QProcess shell;
                    shell.start(QStringLiteral("sqlite3"), {base, QStringLiteral(".backup '%1'").arg(t1)});
                    if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
                        std::fprintf(stderr, "sqlite3 .backup failed: %s\n", shell.readAllStandardError().constData());
                        std::exit(1);
                    }
                });
            };
            const auto runOurs = [&] {
                p.ours += timed([&] {
                    const QString error = db::DatabaseFileOps::backup(*source, base, t2);
                    if (!error.isEmpty()) {
                        std::fprintf(stderr, "backup: %s\n", qPrintable(error));
                        std::exit(1);
                    }
                });
            };
            alternate(i, runBare, runOurs);
        }
        QFile::remove(t1);
        QFile::remove(t2);
        report("backup (x3)", p, 1.5);
    }
    if (wanted("compaction")) {
        // A tenth of the values deleted first, so that there is something to give back.
        constexpr int reps = 3;
        Pair p;
        for (int i = 0; i < reps; ++i) {
            const QString ca = copy("a.db"), cb = copy("b.db");
            for (const QString &path : {ca, cb})
                Database::openConnection(path, false)->exec("DELETE FROM meas WHERE pid<=800");
            const auto runBare = [&] {
                p.bare += timed([&] {
                    sqlite3 *db = nullptr;
                    check(sqlite3_open(QFile::encodeName(ca).constData(), &db), db, "open");
                    exec(db, "VACUUM");
                    sqlite3_close(db);
                });
            };
            const auto runOurs = [&] {
                p.ours += timed([&] {
                    const QString error = db::DatabaseFileOps::compact(cb);
                    if (!error.isEmpty()) {
                        std::fprintf(stderr, "compact: %s\n", qPrintable(error));
                        std::exit(1);
                    }
                });
            };
            const Pair before = p;
            alternate(i, runBare, runOurs);
            std::printf("  compaction %d: bare %.3f s, ours %.3f s\n", i + 1, p.bare - before.bare,
                        p.ours - before.ours);
        }
        report("compaction (x3)", p, 1.2);
    }
    return 0;
}
