// kelvara-cli report: the report run without windows, over the same core as the report page.
#include "cli/clicommand.h"
#include "core/app/appcontext.h"
#include "core/app/msg.h"
#include "core/db/database.h"
#include "core/db/databasemessages.h"
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/reportrun.h"
#include "core/report/reporttext.h"
#include "core/report/summarytable.h"
#include "core/report/templatestore.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>
#include <optional>

namespace {

class CliDatabaseMessages : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override { cliErr() << text << Qt::endl; }
    void showError(const QString &title, const QString &text) override { cliErr() << title << ": " << text << Qt::endl; }
};

struct Options
{
    QString db;
    QString channels = QStringLiteral("ticked");
    std::optional<int> rangeMode;
    QDateTime from, to;
    int lastValue = 0, lastUnit = 0;
    std::optional<int> aggregation, period, precision;
    bool newestFirst = false;
    bool stats = false;
    QString channelCsvDir, summaryCsv;
};

int usage(const QString &why)
{
    cliErr() << "report: " << why << Qt::endl;
    cliErr() << "Usage: " << CliCommand::find(QStringLiteral("report"))->usage << Qt::endl;
    return 2;
}

// Parses the arguments; returns an exit status when they are not usable.
std::optional<int> parse(const QStringList &args, Options &o)
{
    auto fail = [](const QString &why) { return std::optional<int>(usage(why)); };
    bool hasFrom = false, hasTo = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        auto next = [&](QString *out) {
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--db")) {
            if (!next(&o.db))
                return fail(QStringLiteral("--db needs a file"));
        } else if (a == QLatin1String("--channels")) {
            if (!next(&o.channels))
                return fail(QStringLiteral("--channels needs ticked, all or ROWID,..."));
        } else if (a == QLatin1String("--all")) {
            o.rangeMode = ReportSettings::All;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            if (!next(&v))
                return fail(a + QStringLiteral(" needs \"yyyy-MM-dd HH:mm:ss\""));
            const QDateTime dt = QDateTime::fromString(v, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dt.isValid())
                return fail(QStringLiteral("not a date and time \"yyyy-MM-dd HH:mm:ss\": ") + v);
            (a == QLatin1String("--from") ? o.from : o.to) = dt;
            (a == QLatin1String("--from") ? hasFrom : hasTo) = true;
            o.rangeMode = ReportSettings::FromTo;
        } else if (a == QLatin1String("--last")) {
            QString unit;
            if (!next(&v) || !next(&unit))
                return fail(QStringLiteral("--last needs N and minutes|hours|days|months"));
            bool ok = false;
            o.lastValue = v.toInt(&ok);
            if (!ok || o.lastValue < 1 || o.lastValue > 100)
                return fail(QStringLiteral("--last takes a whole number from 1 to 100"));
            const QStringList units{QStringLiteral("minutes"), QStringLiteral("hours"), QStringLiteral("days"),
                                    QStringLiteral("months")};
            o.lastUnit = int(units.indexOf(unit));
            if (o.lastUnit < 0)
                return fail(QStringLiteral("--last unit is minutes, hours, days or months"));
            o.rangeMode = ReportSettings::LastN;
        } else if (a == QLatin1String("--group")) {
            const QStringList kinds{QStringLiteral("none"), QStringLiteral("avg"), QStringLiteral("min"), QStringLiteral("max")};
            if (!next(&v) || kinds.indexOf(v) < 0)
                return fail(QStringLiteral("--group takes none, avg, min or max"));
            o.aggregation = int(kinds.indexOf(v));
        } else if (a == QLatin1String("--per")) {
            const QStringList periods{QStringLiteral("day"), QStringLiteral("hour"), QStringLiteral("minute")};
            if (!next(&v) || periods.indexOf(v) < 0)
                return fail(QStringLiteral("--per takes day, hour or minute"));
            o.period = int(periods.indexOf(v));
        } else if (a == QLatin1String("--precision")) {
            bool ok = false;
            const int p = next(&v) ? v.toInt(&ok) : -1;
            if (!ok || p < 0 || p > 3)
                return fail(QStringLiteral("--precision takes 0 to 3"));
            o.precision = p;
        } else if (a == QLatin1String("--newest-first")) {
            o.newestFirst = true;
        } else if (a == QLatin1String("--stats")) {
            o.stats = true;
        } else if (a == QLatin1String("--channel-csv")) {
            if (!next(&o.channelCsvDir))
                return fail(QStringLiteral("--channel-csv needs a folder"));
        } else if (a == QLatin1String("--summary-csv")) {
            if (!next(&o.summaryCsv))
                return fail(QStringLiteral("--summary-csv needs a file"));
        } else {
            return fail(QStringLiteral("unknown option ") + a);
        }
    }
    if (hasFrom != hasTo)
        return fail(QStringLiteral("--from and --to go together"));
    if (!o.stats && o.channelCsvDir.isEmpty() && o.summaryCsv.isEmpty())
        return fail(QStringLiteral("choose at least one output: --stats, --channel-csv DIR, --summary-csv FILE"));
    return std::nullopt;
}

// The ticks of the channels of existing devices as --channels chooses them.
std::optional<QList<ChannelTick>> chooseChannels(SQLite::Database &db, const QString &choice, QString *error)
{
    QList<ChannelTick> ticks;
    QList<qint64> wanted;
    const bool all = choice == QLatin1String("all"), ticked = choice == QLatin1String("ticked");
    if (!all && !ticked) {
        for (const QString &part : choice.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = part.trimmed().toLongLong(&ok);
            if (!ok) {
                *error = QStringLiteral("--channels takes ticked, all or ROWID,...: ") + part;
                return std::nullopt;
            }
            wanted << id;
        }
    }
    SQLite::Statement q(db, "SELECT rowid, report FROM channels");
    QList<qint64> known;
    while (q.executeStep()) {
        const qint64 id = q.getColumn(0).getInt64();
        known << id;
        ticks << ChannelTick{id, all ? true : ticked ? q.getColumn(1).getInt() == 1 : wanted.contains(id)};
    }
    for (qint64 id : std::as_const(wanted))
        if (!known.contains(id)) {
            *error = QStringLiteral("no channel with rowid ") + QString::number(id);
            return std::nullopt;
        }
    return ticks;
}

// The report flags are the desktop's tree ticks: a script's report puts them back afterwards.
class FlagRestorer
{
public:
    FlagRestorer(SQLite::Database &db, QList<ChannelTick> previous) : m_db(db), m_previous(std::move(previous)) {}
    ~FlagRestorer()
    {
        try {
            ReportRun::markChannels(m_db, m_previous);
        } catch (const std::exception &e) {
            cliErr() << "report: " << e.what() << Qt::endl;
        }
    }

private:
    SQLite::Database &m_db;
    QList<ChannelTick> m_previous;
};

QString number(double v)
{
    return ReportText::general(v, QLatin1Char('.'));
}

QString fileSafe(QString name)
{
    for (QChar &c : name)
        if (TemplateStore::isRejected(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return name;
}

int runReport(const QStringList &args)
{
    Options o;
    if (auto rc = parse(args, o))
        return *rc;
    AppContext &ctx = AppContext::instance();
    const QDateTime now = QDateTime::currentDateTime();
    ReportSettings s = ReportSettings::load(*ctx.config, now);
    if (o.rangeMode)
        s.rangeMode = *o.rangeMode;
    if (s.rangeMode == ReportSettings::FromTo && o.from.isValid()) {
        s.from = o.from;
        s.to = o.to;
    }
    if (o.rangeMode == ReportSettings::LastN) {
        s.lastValue = o.lastValue;
        s.lastUnit = o.lastUnit;
    }
    if (o.aggregation)
        s.aggregation = *o.aggregation;
    if (o.period)
        s.aggregationTime = *o.period;
    if (o.precision)
        s.precision = QString::number(*o.precision);
    if (o.newestFirst)
        s.sortTable = true;

    if (s.effectiveRangeMode() == ReportSettings::FromTo && s.to < s.from) {
        cliErr() << Msg::tr("Data początku zakresu czasu poźniejsza od daty końca") << Qt::endl;
        return 1;
    }
    const QString dbFile = o.db.isEmpty() ? ctx.databaseFile() : o.db;
    if (!QFileInfo::exists(dbFile)) {
        cliErr() << Msg::tr("Brak pliku bazy danych") << ": " << dbFile << Qt::endl;
        return 1;
    }
    CliDatabaseMessages messages;
    Database database;
    if (!database.OpenBase(dbFile, &messages))
        return 1;
    SQLite::Database &db = database.connection();

    try {
        QString error;
        const auto ticks = chooseChannels(db, o.channels, &error);
        if (!ticks)
            return usage(error);
        QList<ChannelTick> previous;
        {
            SQLite::Statement q(db, "SELECT rowid, report FROM channels");
            while (q.executeStep())
                previous << ChannelTick{q.getColumn(0).getInt64(), q.getColumn(1).getInt() == 1};
        }
        FlagRestorer restore(db, previous);

        ReportRun run;
        run.reset();
        run.reportChannelCount = ReportRun::markChannels(db, *ticks);
        const QList<ReportChannel> channels = ReportRun::loadChannels(db);
        if (channels.isEmpty()) {
            cliErr() << Msg::tr("Wybierz punkty do raportu") << Qt::endl;
            return 1;
        }
        run.fetch(db, s, channels, now);

        if (o.stats) {
            for (const seriestable &r : std::as_const(run.reportSeries)) {
                cliOut() << r.channel.rowid << '\t' << r.displayName << '\t' << r.c;
                if (r.c > 0)
                    cliOut() << '\t' << number(r.ymin) << '\t' << number(r.ymax) << '\t' << number(r.yavg) << '\t'
                             << number(r.ysum);
                else
                    cliOut() << "\t\t\t\t";
                cliOut() << '\n';
            }
            cliOut().flush();
        }
        const CsvOptions csv = CsvOptions::fromSettings(*ctx.config);
        if (!o.channelCsvDir.isEmpty()) {
            if (!QDir().mkpath(o.channelCsvDir)) {
                cliErr() << "report: cannot create " << o.channelCsvDir << Qt::endl;
                return 1;
            }
            for (const seriestable &r : std::as_const(run.reportSeries)) {
                const QString file = QDir(o.channelCsvDir).filePath(QString::number(r.channel.rowid) + QLatin1Char('_')
                                                                     + fileSafe(r.displayName) + QStringLiteral(".csv"));
                CsvWriter::write(ChannelExportTable(*r.Q), file, csv);
            }
        }
        if (!o.summaryCsv.isEmpty()) {
            const SummaryTable::Result res = SummaryTable::RaportTabelaZbiorcza(db, *ticks, s, now);
            if (res.status != SummaryTable::Status::Done) {
                cliErr() << res.message << Qt::endl;
                return 1;
            }
            CsvWriter::write(SummaryExportTable(res.rows), o.summaryCsv, csv);
        }
    } catch (const std::exception &e) {
        cliErr() << "report: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}

CliCommand::Registrar reg{
    "report",
    "report [--db FILE] [--channels ticked|all|ROWID,...] [--all | --from \"yyyy-MM-dd HH:mm:ss\" --to \"yyyy-MM-dd "
    "HH:mm:ss\" | --last N minutes|hours|days|months] [--group none|avg|min|max] [--per day|hour|minute] "
    "[--precision 0-3] [--newest-first] (--stats | --channel-csv DIR | --summary-csv FILE)...",
    "Runs a report over the chosen channels: statistics per channel, the channel tables and the summary table as CSV",
    runReport};

} // namespace
