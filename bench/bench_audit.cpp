// Verifying the audit trail of a measurement database of N values (default 10 million: 500
// loggers of 16 channels, 1250 values a channel), beside one bare SQLite scan of the same file
// in the same run.
//   bench_audit [--values N] [DATABASE]
// DATABASE is built once when it does not exist (default: kelvara-bench-audit-N.sqlite in the
// temporary folder), its digests counted by the trail's own start, and only read afterwards.
//
// Anchor: `SELECT count(*), sum(value) FROM meas` on a plain connection to the same file, the
// least any recount of every stored value has to read.
#include "core/audit/auditlog.h"
#include "core/audit/auditverification.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>

#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kChannelsPerDevice = 16;
constexpr int kValuesPerChannel = 1250;
constexpr qint64 kFirstDevice = 1000;
constexpr int kHoursBetweenValues = 21;

double timed(const std::function<void()> &f)
{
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

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

// The values in one transaction in key order, then the digests as the trail counts them when it
// first meets a database that has values.
void build(const QString &path, qint64 values)
{
    std::printf("building %s (%lld values) ...\n", qPrintable(path), values);
    std::fflush(stdout);
    const double seconds = timed([&] {
        {
            Database schema;
            if (!schema.OpenBase(path)) {
                std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
                std::exit(1);
            }
        }
        sqlite3 *db = nullptr;
        check(sqlite3_open(QFile::encodeName(path).constData(), &db), db, "open");
        exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF; PRAGMA cache_size=-262144; BEGIN");
        std::vector<std::string> dates;
        const QDateTime start(QDate(2022, 1, 1), QTime(0, 0), QTimeZone::utc());
        for (int k = 0; k < kValuesPerChannel; ++k)
            dates.push_back(
                start.addSecs(qint64(k) * kHoursBetweenValues * 3600).toString("yyyy-MM-dd HH:mm:ss").toStdString());
        sqlite3_stmt *dev = nullptr, *ch = nullptr, *meas = nullptr;
        check(
            sqlite3_prepare_v2(db, "INSERT INTO devices(deviceID,type,name) VALUES(?,'TQ510','R')", -1, &dev, nullptr),
            db, "prep");
        check(sqlite3_prepare_v2(db, "INSERT INTO channels(devid,channel,munit,color,name) VALUES(?,?,'°C',255,'K')",
                                 -1, &ch, nullptr),
              db, "prep");
        check(sqlite3_prepare_v2(db, "INSERT INTO meas(pid,date,event,value) VALUES(?,?,5,?)", -1, &meas, nullptr), db,
              "prep");
        qint64 written = 0, pid = 0;
        for (qint64 d = 0; written < values; ++d) {
            sqlite3_bind_int64(dev, 1, kFirstDevice + d);
            check(sqlite3_step(dev), db, "device");
            sqlite3_reset(dev);
            for (int c = 1; c <= kChannelsPerDevice && written < values; ++c) {
                sqlite3_bind_int64(ch, 1, kFirstDevice + d);
                sqlite3_bind_int(ch, 2, c);
                check(sqlite3_step(ch), db, "channel");
                sqlite3_reset(ch);
                ++pid;
                for (int k = 0; k < kValuesPerChannel && written < values; ++k, ++written) {
                    sqlite3_bind_int64(meas, 1, pid);
                    sqlite3_bind_text(meas, 2, dates[k].c_str(), int(dates[k].size()), SQLITE_STATIC);
                    sqlite3_bind_double(meas, 3, 20.0 + (k % 100) * 0.1);
                    check(sqlite3_step(meas), db, "meas");
                    sqlite3_reset(meas);
                }
            }
        }
        sqlite3_finalize(dev);
        sqlite3_finalize(ch);
        sqlite3_finalize(meas);
        // The digests start over from the values, as they do for a database older than the trail.
        exec(db, "DROP TABLE IF EXISTS audit_digest; COMMIT");
        sqlite3_close(db);
        auto c = Database::openConnection(path, false);
        db::Transaction t(*c);
        audit::AuditLog(*c).ensureTables();
        t.commit();
    });
    std::printf("built in %.1f s\n", seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 values = 10'000'000;
    QString path;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--values") && i + 1 < argc)
            values = QString::fromLocal8Bit(argv[++i]).toLongLong();
        else
            path = a;
    }
    if (values <= 0) {
        std::fprintf(stderr, "usage: bench_audit [--values N] [DATABASE]\n");
        return 2;
    }
    if (path.isEmpty())
        path = QDir::temp().filePath(QStringLiteral("kelvara-bench-audit-%1.sqlite").arg(values));
    if (!QFile::exists(path))
        build(path, values);

    // Each side once untimed, so that both find the file in the page cache; then alternately.
    constexpr int reps = 5;
    sqlite3 *bare = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(path).constData(), &bare, SQLITE_OPEN_READONLY, nullptr), bare, "open");
    double anchorSum = 0;
    qint64 anchorCount = 0;
    const auto runBare = [&] {
        sqlite3_stmt *q = nullptr;
        check(sqlite3_prepare_v2(bare, "SELECT count(*), sum(value) FROM meas", -1, &q, nullptr), bare, "prep");
        check(sqlite3_step(q), bare, "step");
        anchorCount = sqlite3_column_int64(q, 0);
        anchorSum = sqlite3_column_double(q, 1);
        sqlite3_finalize(q);
    };
    auto ours = Database::openConnection(path, true);
    const auto runOurs = [&] {
        const audit::AuditVerification::Result r = audit::AuditVerification::run(*ours);
        if (!r.agrees) {
            std::fprintf(stderr, "verify: %s\n", qPrintable(r.message));
            std::exit(1);
        }
    };
    runBare();
    runOurs();
    double tBare = 0, tOurs = 0;
    for (int i = 0; i < reps; ++i) {
        if (i % 2) {
            tBare += timed(runBare);
            tOurs += timed(runOurs);
        } else {
            tOurs += timed(runOurs);
            tBare += timed(runBare);
        }
    }
    sqlite3_close(bare);
    std::printf("%lld values (sum %.1f)\n", anchorCount, anchorSum);
    const double ratio = tOurs / tBare;
    std::printf("audit verify (x%d)   bare %8.3f s   ours %8.3f s   ratio %.2f  (bound 2.0) %s\n", reps, tBare / reps,
                tOurs / reps, ratio, ratio <= 2.0 ? "ok" : "MISSED");
    return 0;
}
