// The PostgreSQL engine, each figure beside an anchor measured in the same run on a private
// cluster (tests/pg/pgcluster.sh; or the server whose URI is the first argument):
//  1. the import of 1,000,000 generated values into a server database against psql's \copy of
//     the same rows into the same table of a fresh database;
//  2. a week's report of one channel on a server holding 2M and then 20M values against the
//     same statements (the server's text of them, parameters written in) run bare by psql;
//  3. every report figure (series under each aggregation and period, statistics) of the same
//     imported files on the file and on the server, compared value by value.
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/db/pgconnection.h"
#include "core/db/sqlconnection.h"
#include "core/db/sqldialect.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/importer.h"
#include "core/report/reportjob.h"
#include "core/report/reportrun.h"
#include "core/report/reportsettings.h"
#include "core/report/reportstatements.h"
#include "sim/support/loggerfilegenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>

namespace {

// Drops ordinary messages but prints errors, so that when open() ends the run the engine's own
// reason can be read above its message.
class Silent : public DatabaseMessages
{
public:
    void showMessage(const QString &) override {}
    void showError(const QString &, const QString &text) override
    {
        std::fprintf(stderr, "database error: %s\n", qPrintable(text));
    }
};

// Answers the importer's questions without a user. An unknown logger is registered with channels
// named k1, k2 and so on, as many as the file has; a file that does not match its registration is
// refused, which importFiles turns into the end of the run.
class Register : public ImportPrompts
{
public:
    bool askRegistration(const QString &, qint64, int channels, Registration &reg) override
    {
        for (int i = 1; i <= channels; ++i)
            reg.channels << Channel{QStringLiteral("k%1").arg(i), QStringLiteral("°C"), 255};
        return true;
    }
    bool askMismatchContinue(const QString &) override { return false; }
    void warn(const QString &text) override { std::fprintf(stderr, "warning: %s\n", qPrintable(text)); }
};

// std::exit destroys static objects but not the locals of the functions that called this one.
// Whatever has to be cleaned up after a failure must therefore be owned by a static object, as the
// cluster is.
[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_pg: %s\n", qPrintable(what));
    std::exit(1);
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs a program to its end, its output thrown away; fails the benchmark on any error.
void runProgram(const QString &program, const QStringList &args)
{
    // With the output sent to the null device, the rows psql prints are not piped into this
    // process, and reading them adds nothing to the time measured. Error output is still collected
    // for the message.
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError()));
}

// The private cluster of this run, stopped when the run ends.
class Cluster
{
public:
    explicit Cluster(const QString &state) : m_state(state)
    {
        m_script = QStringLiteral(KELVARA_SOURCE_DIR "/tests/pg/pgcluster.sh");
        runProgram(m_script, {QStringLiteral("start"), m_state});
        QFile f(m_state + QStringLiteral("/uri"));
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the cluster wrote no address"));
        // The script leaves the address in a file in its state folder; trimming takes off the line
        // end, which would otherwise become part of every URI derived from this one.
        uri = QString::fromUtf8(f.readAll()).trimmed();
    }
    // Uses QProcess::execute and not runProgram, because this may run while the process is already
    // exiting: runProgram would answer a failed stop with a second call of std::exit, which is not
    // allowed there.
    ~Cluster() { QProcess::execute(m_script, {QStringLiteral("stop"), m_state}); }
    QString uri;

private:
    QString m_state, m_script;
};

// Static, so that the cluster is stopped also when fail() ends the run.
std::unique_ptr<Cluster> g_cluster;

// A fresh, empty database NAME on the server of serverUri; its URI.
QString freshDatabase(const QString &serverUri, const QString &name)
{
    const QString path = QStringLiteral("postgresql:///postgres?");
    if (!serverUri.startsWith(path))
        fail(QStringLiteral("the server's URI must start with ") + path);
    // Connects to the database postgres, since PostgreSQL cannot drop the database a connection is
    // using. The drop also fails while any other connection to NAME is open, so a Database on it
    // has to be closed or destroyed before the name is used again. NAME goes into the statements
    // unquoted and must be a plain lower-case identifier.
    db::PgConnection admin(serverUri, false, 10000);
    // Without this the server sends a notice for each DROP of a database that does not exist yet.
    admin.exec("SET client_min_messages = warning");
    admin.exec("DROP DATABASE IF EXISTS " + name.toStdString());
    admin.exec("CREATE DATABASE " + name.toStdString());
    return QStringLiteral("postgresql:///") + name + QLatin1Char('?') + serverUri.mid(path.size());
}

db::PgConnection &server(Database &db)
{
    // The COPY calls exist only on the server's connection class, so the general connection is
    // cast down; a database file ends the run here. The reference belongs to the Database and must
    // not be used once that is closed.
    auto *pg = dynamic_cast<db::PgConnection *>(&db.connection());
    if (!pg)
        fail(QStringLiteral("not a server database"));
    return *pg;
}

void open(Database &db, const QString &location, Silent &silent)
{
    if (!db.OpenBase(location, &silent))
        fail(QStringLiteral("cannot open ") + Database::displayLocation(location));
}

// The server works in other processes, so its time is not included. Elapsed time minus this figure
// is therefore roughly what an import spends waiting.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Imports the files; the seconds it took, and the seconds this process worked in *cpu.
double importFiles(Database &db, const QStringList &files, int batchRows, qint64 *values, double *cpu = nullptr)
{
    const double cpuBefore = cpuSeconds();
    Register prompts;
    ImportOptions options;
    options.crcCheck = true;
    options.batchRows = batchRows;
    Importer importer(db, prompts, options);
    *values = 0;
    // The clock covers only the files, not the importer's construction. *values is set anew on
    // each call and counts the values stored, not those read from the files.
    QElapsedTimer t;
    t.start();
    for (const QString &file : files) {
        logfile::CheckReport report;
        const logfile::FileResult r = importer.importFile(file, report);
        // Any other outcome ends the benchmark, because a time for files that were refused or only
        // partly taken could not be set beside the anchor. Files imported a second time have to
        // report Imported as well.
        if (r.outcome != logfile::FileOutcome::Imported)
            fail(QStringLiteral("import of ") + file + QStringLiteral(": ") + r.summary);
        *values += r.valuesStored;
    }
    if (cpu)
        *cpu = cpuSeconds() - cpuBefore;
    return double(t.nsecsElapsed()) / 1e9;
}

// ---- 1. the import against psql's \copy ----

void importBench(const QString &serverUri, const QStringList &files, const QString &psql, const QTemporaryDir &dir)
{
    Silent silent;
    std::printf("\n1. import of %d generated files into a server database\n", int(files.size()));
    // The rows as COPY's text, taken from a first import (which also warms the server up).
    const QString copyFile = dir.filePath(QStringLiteral("meas.copy"));
    {
        // The block closes both the database and the file at its end. The file is then completely
        // written before psql reads it in the rounds below.
        Database db;
        open(db, freshDatabase(serverUri, QStringLiteral("kelvara_warm")), silent);
        qint64 values = 0;
        importFiles(db, files, ImportOptions().batchRows, &values);
        QFile out(copyFile);
        if (!out.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write ") + copyFile);
        // COPY's default text format is what \copy reads by default, so these bytes can go back
        // into an equal table without conversion.
        server(db).copyOut("COPY meas (pid, date, event, value) TO STDOUT",
                           [&](const char *data, int bytes) { out.write(data, bytes); });
        std::printf("   %lld values, COPY text file %.1f MB\n", static_cast<long long>(values), out.size() / 1048576.0);
    }
    // The default batch is measured beside two larger ones. A batch of 1,000,000 rows is more than
    // one file can fill, since each holds at most 62,500 x 8 = 500,000 values.
    const QStringList batches{QString::number(ImportOptions().batchRows), QStringLiteral("100000"),
                              QStringLiteral("1000000")};
    double bestPsql = 1e300;
    QMap<int, double> bestImport, clientCpu;
    for (int round = 0; round < 2; ++round) {
        for (const QString &batch : batches) {
            // Declared inside the loop so that its connection is gone before the next pass drops
            // and creates kelvara_import again.
            Database db;
            open(db, freshDatabase(serverUri, QStringLiteral("kelvara_import")), silent);
            qint64 values = 0;
            double cpu = 0;
            const double s = importFiles(db, files, batch.toInt(), &values, &cpu);
            // The CPU time is taken from the same run as the best elapsed time, so that the two
            // can be subtracted from each other. A batch size not yet measured counts as 1e300,
            // and the first run always replaces it.
            if (s < bestImport.value(batch.toInt(), 1e300)) {
                bestImport[batch.toInt()] = s;
                clientCpu[batch.toInt()] = cpu;
            }
        }
        Database bare;
        const QString bareUri = freshDatabase(serverUri, QStringLiteral("kelvara_bare"));
        open(bare, bareUri, silent); // the same tables
        // The program is needed only to create the tables. Closing it leaves psql as the only user
        // of the database during the timed copy.
        bare.close();
        const double s =
            msOf([&] {
                // -X keeps a user's psqlrc from changing the run, and ON_ERROR_STOP makes a failed
                // statement end in a non-zero exit code, which runProgram checks. \copy reads the
                // file in the client, so the rows travel over a connection as the import's do. The
                // time includes psql's start.
                runProgram(psql,
                           {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                            QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), bareUri, QStringLiteral("-c"),
                            QStringLiteral("\\copy meas (pid,date,event,value) FROM '%1'").arg(copyFile)});
            })
            / 1000;
        bestPsql = std::min(bestPsql, s);
    }
    std::printf("   psql \\copy of the same rows (anchor):        %8.3f s\n", bestPsql);
    {
        // The same files once more into a database that holds them: every value is stored already.
        Database db;
        open(db, freshDatabase(serverUri, QStringLiteral("kelvara_again")), silent);
        qint64 values = 0;
        // This first import only fills the database and is not timed; the two after it meet values
        // that are already there.
        importFiles(db, files, ImportOptions().batchRows, &values);
        double best = 1e300;
        for (int round = 0; round < 2; ++round)
            best = std::min(best, importFiles(db, files, ImportOptions().batchRows, &values));
        std::printf("   import again, all stored before:             %8.3f s   ratio %.2f\n", best, best / bestPsql);
    }
    for (auto it = bestImport.cbegin(); it != bestImport.cend(); ++it)
        std::printf("   import, batchRows %7d (parse+CRC+write):  %8.3f s   ratio %.2f%s\n"
                    "      of which the program's own CPU time %.3f s, the rest waiting for the server\n",
                    it.key(), it.value(), it.value() / bestPsql,
                    it.key() == ImportOptions().batchRows ? " (default; goal <= 1.50)" : "", clientCpu.value(it.key()));
}

// ---- 2. a week's report against psql ----

constexpr int kReportChannels = 20;
constexpr qint64 kValuesPerChannel = 1000000; // one a minute: 694 days
const QDateTime kStart(QDate(2023, 1, 1), QTime(0, 0));

// COPY's text of channel pid's values, one a minute from kStart, in chunks.
void loadChannel(db::PgConnection &c, qint64 pid)
{
    // These three variables live outside the callback because COPY asks for one chunk after
    // another and each call continues where the last one stopped. With 100,000 rows a chunk, ten
    // calls deliver the channel and the eleventh returns the empty chunk that ends the copy.
    qint64 i = 0;
    QByteArray day;
    qint64 dayOf = -1;
    c.copyIn("COPY meas (pid, date, event, value) FROM STDIN", [&] {
        QByteArray chunk;
        if (i >= kValuesPerChannel)
            return chunk;
        chunk.reserve(1 << 22);
        char buf[64];
        const QByteArray prefix = QByteArray::number(pid) + '\t';
        for (int n = 0; n < 100000 && i < kValuesPerChannel; ++n, ++i) {
            // The date text changes only once in 1440 rows, so it is kept between rows. For i =
            // 1500 the day is 1500 / 1440 = 1, giving 2023-01-02, and the remaining 60 minutes are
            // written as 01:00:00. Whole calendar days are added, so clock changes play no part.
            if (i / 1440 != dayOf) {
                dayOf = i / 1440;
                day = kStart.date().addDays(dayOf).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
            }
            const int m = int(i % 1440);
            chunk += prefix;
            chunk += day;
            std::snprintf(buf, sizeof buf, " %02d:%02d:00\t5\t", m / 60, m % 60);
            chunk += buf;
            // Computed from i and pid alone, so each run loads the same values. Channel key 1
            // starts at 20 + 0 + 0 + 1 = 21, and all values lie between 15 and 29.6.
            const double v = 20.0 + 5.0 * std::sin(double(i) / 720.0) + double(i % 7) * 0.1 + double(pid % 5);
            // Writes the shortest text that reads back as exactly the same double, with a decimal
            // point whatever the locale, as COPY expects.
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            chunk.append(buf, int(r.ptr - buf));
            chunk += '\n';
        }
        return chunk;
    });
}

// Loads channels [first, last] without the primary key, then builds it again and analyzes.
void load(Database &db, int first, int last)
{
    // Filling the table without its key saves updating the index row by row. The second stage
    // drops the key of the first and builds it over all rows again, so the report meets a freshly
    // built index both times.
    db::PgConnection &c = server(db);
    c.exec("SET maintenance_work_mem = '256MB'");
    c.exec("ALTER TABLE meas DROP CONSTRAINT IF EXISTS meas_pkey");
    // The key of a channel is assigned by the database, so it is looked up by channel number and
    // not assumed to be equal to it.
    for (int ch = first; ch <= last; ++ch)
        loadChannel(
            c, db.connection().execAndGet("SELECT rowid FROM channels WHERE channel=" + std::to_string(ch)).getInt64());
    c.exec("ALTER TABLE meas ADD PRIMARY KEY (pid, date)");
    // Gives the planner figures for the rows just loaded; otherwise the reports that follow could
    // be planned with those of the much smaller table before.
    c.exec("ANALYZE");
}

// The server's text of a report statement with its parameters written in.
QString bareStatement(const BuiltStatement &b, qint64 pid)
{
    const db::dialect::Translated t = db::dialect::toPostgres(b.sql.toStdString());
    QString sql = QString::fromStdString(t.sql);
    // names[n - 1] belongs to $n. Going down matters: replacing $1 first would also hit the start
    // of $10 and leave a stray 0 behind its value. A name not found among the text parameters gets
    // the channel's key. Text is put between quotes as it is, so it must not contain a quote
    // itself.
    for (int n = int(t.names.size()); n >= 1; --n) { // $10 before $1
        QString value = QString::number(pid);
        for (const auto &[name, text] : b.textParams)
            if (name.toStdString() == t.names[size_t(n - 1)])
                value = QLatin1Char('\'') + text + QLatin1Char('\'');
        sql.replace(QLatin1Char('$') + QString::number(n), value);
    }
    return sql;
}

// The statistics statement as the report runs it: minimum, maximum, average, sum (NaN when
// there is no value). Throws db::SqlError when the engine refuses the statement.
std::array<double, 4> statistics(db::Connection &c, const ReportSettings &s, qint64 pid, const QDateTime &now)
{
    // Only :rowid is bound here, so the settings must be ones whose statement has no further
    // parameters, such as the default range over all values that the callers pass. Column 0 is
    // passed over; the four figures are read from columns 1 to 4.
    const BuiltStatement b = ReportStatements::statistics(s, now, c.engine());
    db::Statement q(c, b.sql);
    q.bind(":rowid", static_cast<std::int64_t>(pid));
    std::array<double, 4> r;
    r.fill(std::nan(""));
    // Aggregates over no rows still return one row, but with NULL in it. The test on the minimum
    // keeps NaN in all four places then, instead of zeros that would look like measurements.
    if (q.executeStep() && !q.getColumn(1).isNull())
        for (int k = 0; k < 4; ++k)
            r[size_t(k)] = q.getColumn(k + 1).getDouble();
    return r;
}

// Empty when the server runs the report's statistics statement, else its refusal.
QString statisticsProblem(db::Connection &c, qint64 pid)
{
    // Tries the statement once and drops its figures. Only the first line of the error is kept, so
    // that it fits into one line of the report.
    try {
        statistics(c, ReportSettings(), pid, QDateTime::currentDateTime());
        return QString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0);
    }
}

// Times in milliseconds, each the least of its repetitions. A kind of report the server refuses
// keeps these starting values, and rows = 0 marks it as not measured.
struct ReportFigures
{
    double job = 1e300, psql = 1e300, libpq = 1e300;
    int rows = 0;
};

ReportFigures weekReport(Database &db, const QString &uri, const QString &psql, const ReportSettings &s, qint64 pid)
{
    // Taken once, so that the program and psql work with the same moment in all repetitions.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList args{
        QStringLiteral("-X"), QStringLiteral("-q"),
        QStringLiteral("-A"), QStringLiteral("-t"),
        QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
        QStringLiteral("-d"), uri,
        QStringLiteral("-c"), bareStatement(ReportStatements::series(s, now, db::Engine::PostgreSQL), pid)};
    // Without a statistics statement the server runs, both sides run the series alone.
    const bool withStatistics = statisticsProblem(db.connection(), pid).isEmpty();
    if (withStatistics)
        args << QStringLiteral("-c")
             << bareStatement(ReportStatements::statistics(s, now, db::Engine::PostgreSQL), pid);
    ReportFigures f;
    const report::ReportJob job(db.connection());
    if (job.reportChannels({pid}).size() != 1)
        fail(QStringLiteral("the report channel is missing"));
    // Each figure keeps its own minimum of five. The first pass may have to read pages from disk;
    // a later one finds them in memory, so the minimum mostly compares the work itself.
    for (int i = 0; i < 5; ++i) {
        f.job = std::min(f.job, msOf([&] {
                             if (withStatistics) {
                                 ReportRun run;
                                 job.fetch(job.reportChannels({pid}), s, now, run);
                                 f.rows = run.reportSeries.value(0).c;
                             } else {
                                 f.rows = ReportRun::fetchSeries(db.connection(), s, pid, now)->size();
                             }
                         }));
        f.psql = std::min(f.psql, msOf([&] { runProgram(psql, args); }));
        // psql's time is mostly its start and its connection: the same texts on the open one.
        f.libpq = std::min(f.libpq, msOf([&] {
                               // The options take up places 0 to 8, the last of them being -c, so
                               // the series text stands at 9 and the statistics text, if present,
                               // at 11. A change to the list of arguments above has to be followed
                               // here.
                               for (int a = 9; a < args.size(); a += 2)
                                   server(db).run(args[a].toStdString(), {}, {});
                           }));
    }
    return f;
}

void reportBench(const QString &serverUri, const QString &psql)
{
    Silent silent;
    std::printf("\n2. a week's report of one channel (%d channels x %lld values a minute from %s)\n", kReportChannels,
                static_cast<long long>(kValuesPerChannel), qPrintable(kStart.toString(Qt::ISODate)));
    const QString uri = freshDatabase(serverUri, QStringLiteral("kelvara_report"));
    Database db;
    open(db, uri, silent);
    db.exec(QStringLiteral("INSERT INTO devices(deviceID,type,name) VALUES(1,'TQ152','bench')"));
    for (int ch = 1; ch <= kReportChannels; ++ch)
        db.exec(
            QStringLiteral("INSERT INTO channels(devid,channel,munit,report,color,name) VALUES(1,%1,'°C',1,255,'ch%1')")
                .arg(ch));
    // Channel 1 is loaded in the first stage, so the same channel with the same rows is reported
    // at both sizes and only the table around it grows.
    const qint64 pid = db.connection().execAndGet("SELECT rowid FROM channels WHERE channel=1").getInt64();

    QList<ReportSettings> kinds;
    ReportSettings raw;
    raw.rangeMode = ReportSettings::FromTo;
    // Day 300 is 2023-10-28, well inside the 694 days loaded. The week spans 7 x 1440 = 10,080
    // minutes for the raw report and 7 x 24 = 168 hours for the averages.
    raw.from = kStart.addDays(300);
    raw.to = raw.from.addDays(7);
    raw.aggregation = ReportSettings::NoGrouping;
    ReportSettings hourly = raw;
    hourly.aggregation = ReportSettings::Average;
    hourly.aggregationTime = ReportSettings::Hour;
    kinds << raw << hourly;
    // Has to keep the order of kinds, since both are read with the same index.
    const char *names[] = {"raw values", "hourly averages"};

    const QString problem = statisticsProblem(db.connection(), pid);
    if (!problem.isEmpty())
        std::printf("   the server refuses the statistics statement (%s): series statement alone,\n"
                    "   ReportRun::fetchSeries against psql\n",
                    qPrintable(problem));
    QList<ReportFigures> small, large;
    for (int stage = 0; stage < 2; ++stage) {
        // The first stage loads channels 1 and 2, which is 2 million values; the second adds
        // channels 3 to 20 and brings the table to 20 million.
        const int last = stage == 0 ? 2 : kReportChannels;
        const double loadS = msOf([&] { load(db, stage == 0 ? 1 : 3, last); }) / 1000;
        const qint64 total = db.connection().execAndGet("SELECT count(*) FROM meas").getInt64();
        std::printf("   %lld values on the server (loaded by COPY, key built, ANALYZE: %.1f s)\n",
                    static_cast<long long>(total), loadS);
        for (int k = 0; k < kinds.size(); ++k) {
            ReportFigures f;
            try {
                f = weekReport(db, uri, psql, kinds[k], pid);
            } catch (const std::exception &e) {
                // A refused report still adds an entry with its starting values. The lists small
                // and large then keep one entry for each kind, and the comparison after the loop
                // can use the same index for both.
                std::printf("     %-16s the server refuses the series statement: %s\n", names[k],
                            qPrintable(QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0)));
                (stage == 0 ? small : large) << f;
                continue;
            }
            (stage == 0 ? small : large) << f;
            std::printf("     %-16s %5d rows: psql %7.1f ms (anchor), program %7.1f ms, ratio %.2f (goal <= 2.00)\n"
                        "     %-16s same text bare through libpq on the open connection %7.1f ms, ratio %.2f\n",
                        names[k], f.rows, f.psql, f.job, f.job / f.psql, "", f.libpq, f.job / f.libpq);
        }
    }
    for (int k = 0; k < kinds.size(); ++k)
        if (small[k].rows > 0)
            std::printf("   %-16s program on 20M / on 2M: %.2f (psql: %.2f)\n", names[k], large[k].job / small[k].job,
                        large[k].psql / small[k].psql);
}

// ---- 3. every report figure on both engines ----

bool same(double a, double b)
{
    // Compares the bits, not a tolerance: 0.1 + 0.2 and 0.3 count as different, and so do 0 and
    // -0. Two NaNs are equal whatever their bits, as NaN stands for a missing figure on either
    // engine.
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

QString number(double v)
{
    // Seventeen significant digits tell any two different doubles apart, so a difference in the
    // last bit is visible in the message.
    return QString::number(v, 'g', 17);
}

void compareBench(const QString &serverUri, const QStringList &files, const QTemporaryDir &dir)
{
    Silent silent;
    std::printf("\n3. report figures of the same files on the file and on the server\n");
    // One set of files goes through the same importer into both databases, so a difference found
    // later comes from the engines or the statements written for them.
    Database file, srv;
    open(file, dir.filePath(QStringLiteral("compare.sqlite")), silent);
    open(srv, freshDatabase(serverUri, QStringLiteral("kelvara_compare")), silent);
    qint64 values = 0, serverValues = 0;
    importFiles(file, files, ImportOptions().batchRows, &values);
    importFiles(srv, files, ImportOptions().batchRows, &serverValues);
    std::printf("   imported: %lld values into the file, %lld into the server\n", static_cast<long long>(values),
                static_cast<long long>(serverValues));

    const QList<qint64> fileChannels = report::ReportJob::allChannels(file.connection());
    const QList<qint64> serverChannels = report::ReportJob::allChannels(srv.connection());
    const report::ReportJob fileJob(file.connection()), serverJob(srv.connection());
    // Channels paired by logger and channel number: the keys may differ between the engines.
    QMap<QPair<qint64, int>, ReportChannel> serverByKey;
    for (const ReportChannel &ch : serverJob.reportChannels(serverChannels))
        serverByKey.insert({ch.deviceID, ch.channel}, ch);
    const QList<ReportChannel> fileList = fileJob.reportChannels(fileChannels);
    QList<ReportChannel> serverList;
    // Builds serverList in the order of fileList, so that index i means the same logger and
    // channel in both from here on.
    for (const ReportChannel &ch : fileList) {
        if (!serverByKey.contains({ch.deviceID, ch.channel}))
            fail(QStringLiteral("channel %1/%2 is missing on the server").arg(ch.deviceID).arg(ch.channel));
        serverList << serverByKey.value({ch.deviceID, ch.channel});
    }
    // The loop above finds channels missing on the server; equal sizes rule out extra ones there.
    // The test for an empty list also guarantees the first() used for the statistics below.
    if (fileList.size() != serverByKey.size() || fileList.isEmpty())
        fail(QStringLiteral("the engines hold different channels"));

    // Both lists are indexed with the values of ReportSettings and must follow their order.
    const char *aggregations[] = {"none", "average", "minimum", "maximum"};
    const char *periods[] = {"day", "hour", "minute"};
    const QDateTime now = QDateTime::currentDateTime();
    qint64 rowsCompared = 0, figuresCompared = 0;
    int aggregationsCompared = 0;
    // Also serves as the stop signal: the loops below test it in their conditions, so the
    // comparison ends at the first difference and reports that one.
    QString difference;
    QStringList refused;
    auto channelName = [&](int i) {
        return QStringLiteral("logger %1 channel %2").arg(fileList[i].deviceID).arg(fileList[i].channel);
    };
    // Raw values are compared once and each of the other three aggregations with day, hour and
    // minute, which makes 1 + 3 x 3 = 10 passes when nothing differs.
    for (int a = ReportSettings::NoGrouping; a <= ReportSettings::Maximum && difference.isEmpty(); ++a) {
        for (int p = ReportSettings::Day; p <= ReportSettings::Minute && difference.isEmpty(); ++p) {
            ReportSettings s;
            s.rangeMode = ReportSettings::All;
            s.aggregation = a;
            s.aggregationTime = p;
            ++aggregationsCompared;
            const QString where = a == ReportSettings::NoGrouping
                                      ? QStringLiteral("aggregation none")
                                      : QStringLiteral("aggregation %1 by %2").arg(aggregations[a], periods[p]);
            for (int i = 0; i < fileList.size() && difference.isEmpty(); ++i) {
                // Read outside the try block on purpose of the check: an error from the file's
                // engine goes up to main and ends the run, while a refusal by the server is only
                // noted, and the next aggregation or period follows.
                const auto f = ReportRun::fetchSeries(file.connection(), s, fileList[i].rowid, now);
                std::shared_ptr<SeriesRows> v;
                try {
                    v = ReportRun::fetchSeries(srv.connection(), s, serverList[i].rowid, now);
                } catch (const std::exception &e) {
                    refused << where + QStringLiteral(": ")
                                   + QString::fromUtf8(e.what()).section(QLatin1Char('\n'), 0, 0);
                    break;
                }
                // Has to come before the loop over the rows, which uses the file's row count to
                // index both series.
                if (f->size() != v->size()) {
                    difference = QStringLiteral("%1, %2: %3 rows in the file, %4 on the server")
                                     .arg(where, channelName(i))
                                     .arg(f->size())
                                     .arg(v->size());
                    break;
                }
                for (int r = 0; r < f->size(); ++r) {
                    ++rowsCompared;
                    if (f->time(r) != v->time(r) || !same(f->value(r), v->value(r))) {
                        difference = QStringLiteral("%1, %2, row %3: file %4 %5, server %6 %7")
                                         .arg(where, channelName(i))
                                         .arg(r)
                                         .arg(f->date(r).toString(Qt::ISODate), number(f->value(r)),
                                              v->date(r).toString(Qt::ISODate), number(v->value(r)));
                        // Leaves only the loop over the rows; the outer loops stop because
                        // difference is no longer empty.
                        break;
                    }
                }
            }
            if (a == ReportSettings::NoGrouping)
                break; // raw values have no period
        }
    }
    // Asked once for the first channel, since the statement is the same for all of them. With a
    // refusal the statistics are skipped and the reason is printed below.
    const QString problem = statisticsProblem(srv.connection(), serverList.first().rowid);
    for (int i = 0; i < fileList.size() && difference.isEmpty() && problem.isEmpty(); ++i) {
        const ReportSettings s; // all values
        const auto f = statistics(file.connection(), s, fileList[i].rowid, now);
        const auto v = statistics(srv.connection(), s, serverList[i].rowid, now);
        const char *statNames[] = {"minimum", "maximum", "average", "sum"};
        for (int k = 0; k < 4 && difference.isEmpty(); ++k) {
            ++figuresCompared;
            if (!same(f[size_t(k)], v[size_t(k)]))
                difference =
                    QStringLiteral("%1, statistics %2: file %3, server %4")
                        .arg(channelName(i), QLatin1String(statNames[k]), number(f[size_t(k)]), number(v[size_t(k)]));
        }
    }
    std::printf("   %d channels, %d aggregations: %lld series rows and %lld statistics compared\n",
                int(fileList.size()), aggregationsCompared, static_cast<long long>(rowsCompared),
                static_cast<long long>(figuresCompared));
    for (const QString &r : std::as_const(refused))
        std::printf("   not compared, the server refuses the series statement of %s\n", qPrintable(r));
    if (!problem.isEmpty())
        std::printf("   statistics not compared: the server refuses the statement (%s)\n", qPrintable(problem));
    std::printf("   %s\n", difference.isEmpty()
                               ? (refused.isEmpty() ? "identical" : "identical where the server answered")
                               : qPrintable(QStringLiteral("first difference: ") + difference));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (psql.isEmpty())
        fail(QStringLiteral("needs psql"));
    // With a server given as argument, the kelvara_ databases named in the benchmarks are dropped
    // there and created anew, and the last ones stay after the run. Without one, a private cluster
    // is started.
    QString uri = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (uri.isEmpty()) {
        g_cluster = std::make_unique<Cluster>(dir.filePath(QStringLiteral("cluster")));
        uri = g_cluster->uri;
    }

    // Two loggers of 8 channels, 62,500 records each: 1,000,000 values, some marked missing.
    QStringList files;
    for (int n = 0; n < 2; ++n) {
        LoggerFileGenerator::Options o;
        o.deviceType = QStringLiteral("TQ999");
        // The two files carry different logger numbers, 1001 and 1002, so the second import adds
        // its own channels and does not meet the rows of the first. Fixed seeds are passed along
        // with them.
        o.id = 1001 + n;
        o.channels = 8;
        o.records = 62500;
        o.seed = quint32(n + 1);
        o.missingEvery = 997;
        files << dir.filePath(QStringLiteral("log%1.csv").arg(o.id));
        LoggerFileGenerator(o).writeFile(files.last());
    }

    // An exception that left main uncaught would end the process without destroying static
    // objects, and the private cluster would keep running. Passing it to fail() ends through
    // std::exit, which stops the cluster.
    try {
        importBench(uri, files, psql, dir);
        reportBench(uri, psql);
        compareBench(uri, files, dir);
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
