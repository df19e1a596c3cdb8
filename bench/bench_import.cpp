// The import of a generated file of 1,000,000 values (125,000 records x 8 channels, checksums
// verified) into a fresh database, beside SQLite's own limit measured in the same run: a bare
// loop binding the same already-parsed rows into the same prepared statement, with the same
// connection settings and the same 20000-row transactions. Also the peak memory of the import,
// and the same file imported a second time, against the same limit.
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/db/sqlconnection.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/importer.h"
#include "sim/support/loggerfilegenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// Discards every message, including errors, so a database problem shows here only through the
// summary and figures that main prints.
class Silent : public DatabaseMessages
{
public:
    void showMessage(const QString &) override {}
    void showError(const QString &, const QString &) override {}
};

// Stands in for the user during the import: a logger not yet registered is accepted at once, with
// channels named k1, k2 and so on up to the count the importer asks for.
class Register : public ImportPrompts
{
public:
    bool askRegistration(const QString &, qint64, int channels, Registration &reg) override
    {
        for (int i = 1; i <= channels; ++i)
            reg.channels << Channel{QStringLiteral("k%1").arg(i), QStringLiteral("°C"), 255};
        return true;
    }
    // A mismatch is answered with no, so the importer is never told to carry on past one.
    bool askMismatchContinue(const QString &) override { return false; }
    void warn(const QString &text) override { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
};

// The date is held as an owned byte array because a column's text in SQLite does not outlive the
// next step of the statement it came from.
struct Row
{
    qint64 pid;
    QByteArray date;
    double value;
};

// The figure is a high-water mark that never falls. A difference of two calls is therefore growth
// of the peak, and it is 0 when the work between them stayed below an earlier peak.
long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 125000;
    QTemporaryDir dir;
    LoggerFileGenerator::Options o;
    o.deviceType = QStringLiteral("TQ999");
    o.channels = 8;
    o.records = records;
    const QString file = dir.filePath(QStringLiteral("log.csv"));
    const auto written = LoggerFileGenerator(o).writeFile(file);
    std::printf("file: %lld records x %d channels, %lld values, %.1f MB\n", static_cast<long long>(records), o.channels,
                static_cast<long long>(written.validValues), written.bytes / 1048576.0);

    // The import, with checksums verified.
    const long before = peakKiB();
    Silent silent;
    Database db;
    db.OpenBase(dir.filePath(QStringLiteral("import.sqlite")), &silent);
    Register prompts;
    ImportOptions options;
    options.crcCheck = true;
    Importer importer(db, prompts, options);
    logfile::CheckReport report;
    QElapsedTimer t;
    t.start();
    const logfile::FileResult counters = importer.importFile(file, report);
    const QString result = counters.summary;
    const double importSeconds = t.nsecsElapsed() / 1e9;
    const long importPeak = peakKiB();
    std::printf("import: %s\n", qPrintable(result));

    // The same file once more: every value is already stored, as when a file is imported again
    // or a scheduled pass meets a file it stored before.
    t.restart();
    const logfile::FileResult again = importer.importFile(file, report);
    const double againSeconds = t.nsecsElapsed() / 1e9;
    std::printf("import again: %s\n", qPrintable(again.summary));

    // The rows the import wrote, parsed once, then bound into the same statement.
    std::vector<Row> rows;
    {
        db::Statement q(db.connection(), "SELECT pid, date, value FROM meas");
        while (q.executeStep())
            rows.push_back(
                Row{q.getColumn(0).getInt64(), QByteArray(q.getColumn(1).getText()), q.getColumn(2).getDouble()});
    }
    Database bare;
    bare.OpenBase(dir.filePath(QStringLiteral("bare.sqlite")), &silent);
    db::Connection &c = bare.connection();
    db::Statement insert(c, "INSERT OR REPLACE INTO meas (pid,date,event,value) VALUES(:pid, :date, :event, :value)");
    t.restart();
    c.exec("BEGIN");
    qint64 pending = 0;
    for (const Row &r : rows) {
        insert.bind(1, static_cast<int64_t>(r.pid));
        insert.bind(2, r.date.constData());
        insert.bind(3, 5);
        insert.bind(4, r.value);
        insert.exec();
        insert.reset();
        if (++pending >= 20000) {
            c.exec("COMMIT");
            c.exec("BEGIN");
            pending = 0;
        }
    }
    c.exec("COMMIT");
    const double bareSeconds = t.nsecsElapsed() / 1e9;

    const double importRate = counters.valuesTaken / importSeconds;
    const double bareRate = rows.size() / bareSeconds;
    std::printf("import (parse + checksum + insert): %.0f values/s (%.3f s)\n", importRate, importSeconds);
    std::printf("SQLite limit (bare insert loop):    %.0f values/s (%.3f s)\n", bareRate, bareSeconds);
    std::printf("import / limit: %.1f %%\n", 100.0 * importRate / bareRate);
    const double againRate = again.valuesTaken / againSeconds;
    std::printf("import again (all stored before):   %.0f values/s (%.3f s), / limit: %.1f %%\n", againRate,
                againSeconds, 100.0 * againRate / bareRate);
    std::printf("peak memory during the import: %ld KiB more than before it (process peak %ld KiB)\n",
                importPeak - before, importPeak);
    return 0;
}
