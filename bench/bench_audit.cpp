// Verifying the audit trail of a measurement database of N values (default 10 million: 500
// loggers of 16 channels, 1250 values a channel), beside one bare SQLite scan of the same file
// in the same run.
//   bench_audit [--values N] [DATABASE]
// DATABASE is built once when it does not exist (default: kelvara-bench-audit-N.sqlite in the
// temporary folder), its digests counted by the trail's own start, and only read afterwards.
//
// Anchor: `SELECT count(*), sum(value) FROM meas` on a plain connection to the same file, the
// least any recount of every stored value has to read.
#include "benchdatabase.h"
#include "core/audit/auditverification.h"
#include "core/db/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

double timed(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

using bench::sqliteCheck;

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
        bench::buildMeasurementDatabase(path, values);

    // Each side once untimed, so that both find the file in the page cache; then alternately.
    constexpr int reps = 5;
    sqlite3 *bare = nullptr;
    sqliteCheck(sqlite3_open_v2(QFile::encodeName(path).constData(), &bare, SQLITE_OPEN_READONLY, nullptr), bare,
                "open");
    double anchorSum = 0;
    qint64 anchorCount = 0;
    const auto runBare = [&] {
        sqlite3_stmt *q = nullptr;
        sqliteCheck(sqlite3_prepare_v2(bare, "SELECT count(*), sum(value) FROM meas", -1, &q, nullptr), bare, "prep");
        sqliteCheck(sqlite3_step(q), bare, "step");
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
