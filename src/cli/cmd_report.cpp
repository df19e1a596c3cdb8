// kelvara-cli report: the report job without windows. It reads the database only: the channels
// come from --channels, the stored report flags (the desktop tree's ticks) stay as they are.
#include "cli/clicommand.h"
#include "cli/clidatabase.h"
#include "cli/climessages.h"
#include "core/app/appcontext.h"
#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/report/chartexport.h"
#include "core/report/chartsettings.h"
#include "core/report/csvwriter.h"
#include "core/report/exporttable.h"
#include "core/report/pdfreport.h"
#include "core/report/rangeoptions.h"
#include "core/report/reportalarms.h"
#include "core/report/reportchart.h"
#include "core/report/reportexcursions.h"
#include "core/report/reportjob.h"
#include "core/report/statisticstext.h"
#include "core/report/templatestore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>

#include <cmath>
#include <optional>

namespace {
// Computes a report from the database and sends it to any mix of outputs: figures on standard
// output, CSV tables, chart pictures and a PDF. runReport loads the stored report settings, lets
// readOptions lay the command line over them, and opens the database read-only. chooseChannels
// turns the channel choice into keys, and one ReportJob run supplies the series that the
// statistics, channel tables and charts share. The summary CSV has its own query. Output paths are
// checked against the database before anything is written, and writeChartFiles comes last.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ReportCommand)
};
} // namespace

namespace {

// Used by the probe in unknownOption, the real parser in runReport and the registered syntax. All
// three must see the same options, or the probe would refuse one that the parser knows.
app::Options reportOptions()
{
    using app::Option;
    return app::Options{
               databaseOption(),
               Option::choice(QStringLiteral("channels"), {QStringLiteral("ticked"), QStringLiteral("all")},
                              QStringLiteral("ticked (the channels ticked in the desktop's tree), all, or channel "
                                             "keys ROWID,... (default: ticked)."),
                              QStringLiteral("ticked"), QStringLiteral("LIST")),
           }
           + report::rangeOptions()
           + app::Options{
               Option::choice(
                   QStringLiteral("group"),
                   {QStringLiteral("none"), QStringLiteral("avg"), QStringLiteral("min"), QStringLiteral("max")},
                   QStringLiteral("Grouping: none, avg, min or max."), QString(), QStringLiteral("KIND")),
               Option::choice(
                   QStringLiteral("per"), {QStringLiteral("day"), QStringLiteral("hour"), QStringLiteral("minute")},
                   QStringLiteral("Grouping period: day, hour or minute."), QString(), QStringLiteral("PERIOD")),
               {QStringLiteral("precision"), QStringLiteral("Decimals of averages and sums, 0 to 3."),
                QStringLiteral("P")},
               {QStringLiteral("newest-first"), QStringLiteral("Rows newest first.")},
               {QStringLiteral("stats"), QStringLiteral("Print each channel's statistics.")},
               {QStringLiteral("excursions"),
                QStringLiteral("--stats: add seconds above and below the thresholds, the number of excursions, the "
                               "longest one in seconds and the mean kinetic temperature (channels in degrees "
                               "Celsius).")},
               {QStringLiteral("lower"),
                QStringLiteral("--excursions: the lower threshold (default: the stored one when its box is ticked)."),
                QStringLiteral("X")},
               {QStringLiteral("upper"),
                QStringLiteral("--excursions: the upper threshold (default: the stored one when its box is ticked)."),
                QStringLiteral("Y")},
               Option::folder(QStringLiteral("channel-csv"),
                              QStringLiteral("Write each channel's table as CSV into DIR.")),
               Option::file(QStringLiteral("summary-csv"), QStringLiteral("Write the summary table as CSV to FILE.")),
               Option::file(QStringLiteral("png"), QStringLiteral("Write the chart as a PNG picture to FILE.")),
               Option::file(QStringLiteral("wmf"), QStringLiteral("Write the chart as a Windows metafile to FILE.")),
               Option::file(QStringLiteral("pdf"),
                            QStringLiteral("Write the whole report (chart, statistics, tables; the summary table when "
                                           "TableAll is on) as PDF to FILE.")),
               {QStringLiteral("alarms"),
                QStringLiteral("--pdf: add the alarms raised within the report's period (when the database keeps an "
                               "alarm log).")},
               {QStringLiteral("size"),
                QStringLiteral("Size of the chart in the PNG and WMF files (default 1024x600); given, also the size "
                               "the chart is laid out at on the PDF's chart page, scaled to fit it (default: the "
                               "page's)."),
                QStringLiteral("WxH"), QStringLiteral("1024x600")},
           };
}

// Unlike the other commands there is no action word: the one bare operand allowed is the unit that
// follows --last.
app::Syntax reportSyntax()
{
    app::Syntax s;
    s.options = reportOptions();
    s.operand = {app::Option::Value::Choice, report::lastUnitWords()};
    return s;
}

// A usage error for an option that names no option of the command, in the command's own words.
std::optional<QString> unknownOption(const QStringList &args)
{
    // A throwaway parser does the looking. QCommandLineParser::parse only records what it did not
    // recognise, without printing or ending the process, so the caller can still choose how to
    // report it.
    QCommandLineParser probe;
    app::addOptions(probe, reportOptions());
    // Without this the probe would take --help for an unknown option.
    probe.addHelpOption();
    // parse treats the first element as the program name and skips it, so a word is put in front
    // of the real arguments.
    probe.parse(QStringList{QStringLiteral("report")} + args);
    if (probe.unknownOptionNames().isEmpty())
        return std::nullopt;
    return probe.errorText();
}

// Holds the choices of one run that have no place in ReportSettings: where to read, which
// channels, and which outputs to produce. An empty path means that the output was not asked for.
struct Request
{
    QString db;
    QString channels;
    QDateTime now;
    bool stats = false;
    bool excursions = false;
    // Optional, because 0 is a valid threshold and has to be told apart from "not given", which
    // leaves the stored one in force.
    std::optional<double> lower, upper; // thresholds given on the command line
    QString channelCsvDir, summaryCsv;
    QString png, wmf, pdf;
    QSize size{1024, 600};
    bool sizeGiven = false; // the PDF's chart page follows --size only when it is given
    bool alarms = false;    // the PDF lists the period's alarms
    // The PDF counts as well, since it contains the chart; all three outputs need the job's
    // series.
    bool drawsChart() const { return !png.isEmpty() || !wmf.isEmpty() || !pdf.isEmpty(); }
};

// Fills settings and request from the options; an empty text when they are usable.
QString readOptions(const QCommandLineParser &p, ReportSettings &s, Request &r)
{
    r.db = p.value(QStringLiteral("db"));
    r.channels = p.value(QStringLiteral("channels"));
    r.stats = p.isSet(QStringLiteral("stats"));
    r.excursions = p.isSet(QStringLiteral("excursions"));
    // Both thresholds go through the same check. The first letter of the name then picks the
    // field, so renaming either option would need that test changed too.
    for (const char *name : {"lower", "upper"}) {
        if (!p.isSet(QString::fromLatin1(name)))
            continue;
        bool ok = false;
        const double v = p.value(QString::fromLatin1(name)).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return Texts::tr("--%1 przyjmuje liczbę: ").arg(QString::fromLatin1(name))
                   + p.value(QString::fromLatin1(name));
        (name[0] == 'l' ? r.lower : r.upper) = v;
    }
    // The dependencies are checked from the outside in: a lone --lower is first told about
    // --stats, and only with --stats present about --excursions.
    if ((r.excursions || r.lower || r.upper) && !r.stats)
        return Texts::tr("--excursions, --lower i --upper wymagają --stats");
    if ((r.lower || r.upper) && !r.excursions)
        return Texts::tr("--lower i --upper wymagają --excursions");
    r.channelCsvDir = p.value(QStringLiteral("channel-csv"));
    r.summaryCsv = p.value(QStringLiteral("summary-csv"));
    r.png = p.value(QStringLiteral("png"));
    r.wmf = p.value(QStringLiteral("wmf"));
    r.pdf = p.value(QStringLiteral("pdf"));
    r.alarms = p.isSet(QStringLiteral("alarms"));
    if (r.alarms && r.pdf.isEmpty())
        return Texts::tr("--alarms wymaga --pdf");
    {
        // At most five digits a side keeps the numbers within an int. The limits are applied
        // afterwards, so "99999x600" matches the pattern but is still refused.
        static const QRegularExpression wxh(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
        const QRegularExpressionMatch m = wxh.match(p.value(QStringLiteral("size")));
        // Text that does not match gives 0 for both sides and so falls into the same refusal as a
        // size that is too small.
        const int w = m.hasMatch() ? m.captured(1).toInt() : 0, h = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (w < 100 || h < 100 || w > 10000 || h > 10000)
            return Texts::tr("--size przyjmuje SZERxWYS, każde od 100 do 10000 pikseli: ")
                   + p.value(QStringLiteral("size"));
        r.size = QSize(w, h);
        // value() also returns the option's default, so 1024x600 passes through the check above
        // when nothing was given. Only isSet tells a typed size from the default, and the PDF
        // depends on that difference.
        r.sizeGiven = p.isSet(QStringLiteral("size"));
    }
    // The current time is the starting value; readRange receives its address and can put another
    // moment in its place. The report, the alarms and the PDF's print time all use the result.
    r.now = QDateTime::currentDateTime();
    QStringList positional = p.positionalArguments();
    // Without a range option the report takes the stored range, as the desktop's report does.
    bool rangeGiven = false;
    if (const QString why = report::readRange(p, positional, s, &r.now, &rangeGiven); !why.isEmpty())
        return why;
    // readRange works on this copy of the positional arguments, so a word left over belongs to no
    // option.
    if (!positional.isEmpty())
        return Texts::tr("nieoczekiwany argument ") + positional.first();
    // Stores the position of the word in the list as the setting: for --group, "min" is the third
    // word and gives 2. The order of the words is therefore part of their meaning and must not be
    // changed. An option not given returns true and leaves the stored setting alone; an unknown
    // word returns false and changes nothing.
    auto choice = [&p](const char *name, const QStringList &words, int *out) {
        if (!p.isSet(QString::fromLatin1(name)))
            return true;
        const int i = int(words.indexOf(p.value(QString::fromLatin1(name))));
        if (i >= 0)
            *out = i;
        return i >= 0;
    };
    if (!choice("group", {QStringLiteral("none"), QStringLiteral("avg"), QStringLiteral("min"), QStringLiteral("max")},
                &s.aggregation))
        return Texts::tr("--group przyjmuje none, avg, min albo max");
    if (!choice("per", {QStringLiteral("day"), QStringLiteral("hour"), QStringLiteral("minute")}, &s.aggregationTime))
        return Texts::tr("--per przyjmuje day, hour albo minute");
    if (p.isSet(QStringLiteral("precision"))) {
        bool ok = false;
        // "2.5" fails the conversion, while "-1" converts and is stopped by the range test.
        const int digits = p.value(QStringLiteral("precision")).toInt(&ok);
        if (!ok || digits < 0 || digits > 3)
            return Texts::tr("--precision przyjmuje od 0 do 3");
        s.precision = QString::number(digits);
    }
    // The option can only switch the order on. Without it the stored order applies, which may be
    // newest first already.
    if (p.isSet(QStringLiteral("newest-first")))
        s.sortTable = true;
    // Comes after the other checks, so a mistyped value is reported before the lack of an output.
    if (!r.stats && r.channelCsvDir.isEmpty() && r.summaryCsv.isEmpty() && !r.drawsChart())
        return QStringLiteral("choose at least one output: --stats, --channel-csv DIR, --summary-csv FILE, --png FILE, "
                              "--wmf FILE, --pdf FILE");
    return QString();
}

// The channel keys --channels names; an empty optional (with *error) for an unusable choice.
std::optional<QList<qint64>> chooseChannels(db::Connection &db, const QString &choice, QString *error)
{
    using report::ReportJob;
    // Returns the ticked keys as they are stored. The list may be empty, which is not an error at
    // this point.
    if (choice == QLatin1String("ticked"))
        return ReportJob::tickedChannels(db);
    // Read even when keys were typed, because each of them is looked up in it below.
    const QList<qint64> known = ReportJob::allChannels(db);
    if (choice == QLatin1String("all"))
        return known;
    QList<qint64> wanted;
    for (const QString &part : choice.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok) {
            *error = Texts::tr("--channels przyjmuje ticked, all albo ROWID,...: ") + part;
            return std::nullopt;
        }
        // One unknown key refuses the whole request, so a report cannot silently lack a channel
        // that was asked for.
        if (!known.contains(id)) {
            *error = QStringLiteral("no channel with rowid ") + QString::number(id);
            return std::nullopt;
        }
        wanted << id;
    }
    // The keys stay in the order they were typed.
    return wanted;
}

// Works on its own copy and replaces each rejected or control character by one underscore, so "A",
// tab, "B" becomes "A_B" and the length stays the same. Different names can end up equal, so the
// result is not unique by itself.
QString fileSafe(QString name)
{
    for (QChar &c : name)
        if (TemplateStore::isRejected(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    return name;
}

// The lines of the chosen header or footer template when the configuration shows it; none
// otherwise (the desktop's chart shows them under the same keys).
QStringList templateLines(const QString &folder, const Keys::Flag &shown, const Keys::Int &index)
{
    // The configuration decides twice: first whether the lines are shown at all, then by index
    // which template supplies them.
    TinifilePlus &ini = *AppContext::instance().config;
    if (!ini.read(shown))
        return {};
    const QStringList names = Startup::templateNames(folder);
    if (names.isEmpty())
        return {};
    // value() returns its second argument for an index outside the list, so a stored 5 with only
    // three templates loads the first one.
    return TemplateStore(folder).load(names.value(ini.read(index), names.first()));
}

// The chart of the run as PNG, WMF and the whole report as PDF, as asked.
bool writeChartFiles(const Request &request, const report::ReportJob::Result &res, const ReportSettings &s,
                     const QString &dbFile, const QList<alarms::Alarm> &alarms)
{
    AppContext &ctx = AppContext::instance();
    // Numbers on paper as the desktop's report shows them: with the mark of the language.
    Formats::useLanguageDecimalMark();
    // Read after the switch above, so the chart and the PDF get the same mark. The statistics on
    // standard output are not affected, as they ask for a point explicitly.
    const QChar mark = Formats::decimalMark();
    // Set up once and used for each picture and the PDF, so the outputs of one run share the same
    // settings, header and footer.
    ReportChart chart;
    report::ChartExport::setUp(chart, res.run, ChartSettings::load(*ctx.config), s.unit,
                               templateLines(ctx.folders.headTemplateFolder(), Keys::PokazNaglowek, Keys::NaglowekNr),
                               templateLines(ctx.folders.footTemplateFolder(), Keys::PokazStopke, Keys::StopkaNr));
    chart.decimalMark = mark;
    QString error;
    bool ok = true;
    // The argument is evaluated before the body, so the writer has filled in error by the time it
    // is printed. A failure is noted but does not stop the remaining outputs; the function returns
    // false if at least one failed.
    auto report = [&](bool written) {
        if (!written) {
            cliErr() << error << Qt::endl;
            ok = false;
        }
    };
    // The lambda does not hide the namespace of the same name: before "::" the language looks only
    // for namespaces and types.
    if (!request.png.isEmpty())
        report(report::ChartExport::savePng(chart, request.size, request.png, dbFile, &error));
    if (!request.wmf.isEmpty())
        report(report::ChartExport::saveWmf(chart, request.size, request.wmf, dbFile, &error));
    if (!request.pdf.isEmpty()) {
        // The input holds pointers to the local chart and to parts of the result, so both must
        // live until write returns.
        report::PdfReport::Input in;
        in.chart = &chart;
        // Left unset otherwise, so that the PDF lays the chart out at its page's own size and not
        // at the 1024x600 meant for pictures.
        if (request.sizeGiven)
            in.chartSize = request.size;
        in.run = &res.run;
        // A null pointer tells the writer that no summary table was computed; the job makes one
        // only when the stored TableAll setting asks for it.
        in.summary = res.summary ? &res.summary->rows : nullptr;
        in.unit = s.unit;
        in.decimals = s.statisticsDecimals();
        in.mark = mark;
        in.printed = request.now;
        in.excursions = res.excursions;
        in.limits = res.limits;
        in.withAlarms = request.alarms;
        in.alarms = alarms;
        report(report::PdfReport::write(in, request.pdf, dbFile, &error));
    }
    return ok;
}

// Returns 0 on success, 1 when the database, the report or a file fails, and 2 for wrong use,
// which includes an output path that is refused.
int runReport(const QStringList &args)
{
    QCommandLineParser parser;
    app::addOptions(parser, reportOptions());
    parser.addPositionalArgument(QStringLiteral("UNIT"), QStringLiteral("The unit of --last."),
                                 QStringLiteral("[UNIT]"));
    app::CommandOptions options(parser, QStringLiteral("kelvara-cli report"));
    // Must come before the real parse, so that an unknown option is answered in this command's own
    // words.
    if (const auto why = unknownOption(args))
        return options.usageError(*why);
    int rc = 0;
    if (!options.parse(args, rc))
        return rc;

    AppContext &ctx = AppContext::instance();
    Request request;
    // The stored settings come first and readOptions overwrites only what was given, so anything
    // left out behaves as it does in the desktop's report.
    ReportSettings s = ReportSettings::load(*ctx.config, QDateTime::currentDateTime());
    if (const QString why = readOptions(parser, s, request); !why.isEmpty())
        return options.usageError(why);

    const QString dbFile = request.db.isEmpty() ? ctx.databaseFile() : request.db;
    // A server location is not a path, so only a database file is tested for existence.
    if (!Database::isServer(dbFile) && !QFileInfo::exists(dbFile)) {
        cliErr() << Texts::tr("Brak pliku bazy danych") << ": " << Database::displayLocation(dbFile) << Qt::endl;
        return 1;
    }
    // Opened read-only, a folder would only say "disk I/O error".
    if (const QString why = Database::folderRefusal(dbFile); !why.isEmpty()) {
        cliErr() << TextUtils::escapedForTerminal(why) << Qt::endl;
        return 1;
    }
    // An output that resolves to the database or its journal is refused before anything runs.
    for (const QString &file : {request.summaryCsv, request.png, request.wmf, request.pdf}) {
        // Outputs that were not asked for are empty and skipped. The channel files are missing
        // from this list because their names depend on the series, which are known only after the
        // run.
        const QString why = file.isEmpty() ? QString() : app::OutputFile::refusal(file, dbFile);
        if (!why.isEmpty()) {
            cliErr() << why << Qt::endl;
            return 2;
        }
    }

    try {
        // A report only reads: the connection is read-only, so neither the flags nor anything
        // else can change, and a read-only database file serves as well.
        const auto db = Database::openConnection(dbFile, true);
        // A report reads as every other command opens: not a newer version's database, nor an
        // unfinished copy, whose missing part the report would pass over without a word.
        if (const QString why = Database::refusal(*db); !why.isEmpty()) {
            cliErr() << TextUtils::escapedForTerminal(why) << Qt::endl;
            return 1;
        }
        QString error;
        const auto channels = chooseChannels(*db, request.channels, &error);
        // Only an unusable choice gives no value; an empty list of channels still goes on to the
        // job.
        if (!channels)
            return options.usageError(error);

        const report::ReportJob job(*db);
        // The channels' series are fetched only for the outputs that read them; the summary
        // table is a statement of its own. The audit figures, for --excursions and the PDF
        // report, go against the stored thresholds whose boxes are ticked, each side replaced
        // by its option when given.
        const ChartSettings chart = ChartSettings::load(*ctx.config);
        report::ReportJob::Options jobOptions;
        // This summary is for the PDF alone. The one for --summary-csv is queried separately
        // further down, whatever TableAll says.
        jobOptions.summary = !request.pdf.isEmpty() && s.tableAll;
        // The PDF needs these figures even without --excursions, while the printed statistics need
        // them only with it.
        jobOptions.excursions = (request.stats && request.excursions) || !request.pdf.isEmpty();
        jobOptions.limits = report::ReportExcursions::limitsOf(chart);
        // Each side is replaced separately, so --upper alone keeps the stored lower threshold if
        // there is one.
        if (request.lower)
            jobOptions.limits.lower = request.lower;
        if (request.upper)
            jobOptions.limits.upper = request.upper;
        jobOptions.activationEnergy = report::ReportExcursions::activationEnergy(*ctx.config);
        jobOptions.chart = chart;
        report::ReportJob::Result res;
        // With --summary-csv as the only output the run is skipped and the result stays empty; the
        // later steps that read it are skipped by the same conditions.
        if (request.stats || !request.channelCsvDir.isEmpty() || request.drawsChart()) {
            res = job.run(*channels, s, request.now, jobOptions);
            if (res.outcome != report::ReportJob::Outcome::Done) {
                cliErr() << res.message << Qt::endl;
                return 1;
            }
        }

        // Every output path is checked before the first file is written.
        QList<std::pair<QString, const seriestable *>> channelFiles;
        // Pairs each path with a pointer into the result's list of series. The result must not be
        // changed from here on, as a reallocation would leave the pointers dangling.
        if (!request.channelCsvDir.isEmpty()) {
            const QDir dir(request.channelCsvDir);
            // The rowid in front keeps the files apart when two channels have the same name or
            // become equal in fileSafe: rowid 12 named "Hala" gives "12_Hala.csv".
            for (const seriestable &r : res.run.reportSeries)
                channelFiles.append({dir.filePath(QString::number(r.channel.rowid) + QLatin1Char('_')
                                                  + fileSafe(r.displayName) + QStringLiteral(".csv")),
                                     &r});
            // A loop of its own ahead of the writing, so that one refused path leaves no channel
            // file behind.
            for (const auto &[file, r] : std::as_const(channelFiles))
                if (const QString why = app::OutputFile::refusal(file, dbFile); !why.isEmpty()) {
                    cliErr() << why << Qt::endl;
                    return 2;
                }
        }

        if (request.stats) {
            // Counted by index because the excursion figures are a parallel list: entry i belongs
            // to series i.
            for (qsizetype i = 0; i < res.run.reportSeries.size(); ++i) {
                const seriestable &r = res.run.reportSeries.at(i);
                cliOut() << r.channel.rowid << '\t' << TextUtils::escapedForTerminal(r.displayName) << '\t' << r.c;
                // The point is fixed as the decimal mark whatever the language, so scripts can
                // read the columns.
                cliOut() << '\t' << report::statisticsFigures(r, s.statisticsDecimals(), '.').join('\t');
                if (request.excursions) {
                    const report::ExcursionFigures &f = res.excursions.at(i);
                    // When no threshold was crossed there is no longest excursion, and 0 is
                    // printed to keep the number of columns the same in every row.
                    cliOut() << '\t' << f.secondsAbove << '\t' << f.secondsBelow << '\t' << f.count << '\t'
                             << (f.longestSide == report::ExcursionSide::None ? 0 : f.longestSeconds()) << '\t'
                             << report::mktText(f, '.');
                }
                cliOut() << '\n';
            }
            // Flushed before files are written, so the figures are out even if a later output
            // fails.
            cliOut().flush();
        }
        const CsvOptions csv = CsvOptions::fromSettings(*ctx.config);
        // The folder is made only now, after all paths have passed. mkpath also succeeds when the
        // folder already exists, and with no series the folder is not created at all.
        if (!channelFiles.isEmpty() && !QDir().mkpath(request.channelCsvDir)) {
            cliErr() << "report: cannot create " << request.channelCsvDir << Qt::endl;
            return 1;
        }
        // The first failure ends the command; files already written stay, and the outputs that
        // follow are not attempted.
        for (const auto &[file, r] : std::as_const(channelFiles))
            if (!CsvWriter::write(ChannelExportTable(*r->Q), file, csv, dbFile, &error)) {
                cliErr() << error << Qt::endl;
                return 1;
            }
        if (!request.summaryCsv.isEmpty()) {
            // Runs its own query on the same connection with the same channels, settings and
            // moment as the main run, so the two cover the same period.
            const SummaryTable::Result sum = job.summary(*channels, s, request.now);
            if (sum.status != SummaryTable::Status::Done) {
                cliErr() << sum.message << Qt::endl;
                return 1;
            }
            if (!CsvWriter::write(SummaryExportTable(sum.rows), request.summaryCsv, csv, dbFile, &error)) {
                cliErr() << error << Qt::endl;
                return 1;
            }
        }
        // The alarms are read while the connection is still open, then passed on as a finished
        // list; without --alarms no query is made.
        const QList<alarms::Alarm> alarms =
            request.alarms ? report::periodAlarms(*db, s, request.now) : QList<alarms::Alarm>();
        // By now the statistics and CSV files are complete, so a failed picture or PDF changes the
        // exit code but does not undo them.
        if (request.drawsChart() && !writeChartFiles(request, res, s, dbFile, alarms))
            return 1;
    } catch (const std::exception &e) {
        // Exceptions from opening the database, from the queries and from the writers end here as
        // an ordinary failure with a message.
        cliErr() << "report: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}

// Being a namespace-scope object, it passes the command's name, help text, entry function and
// syntax to the registrar during static initialization. reportSyntax therefore runs before the
// configuration is loaded and must not read it.
CliCommand::Registrar reg{
    "report",
    "report [--db FILE] [--channels ticked|all|ROWID,...] [--all | --from T --to T | --last N "
    "minutes|hours|days|months] [--group none|avg|min|max] [--per day|hour|minute] "
    "[--precision 0-3] [--newest-first] [--now T] (--stats [--excursions [--lower X] [--upper "
    "Y]] "
    "| --channel-csv DIR | --summary-csv FILE | --png FILE | --wmf FILE | --pdf FILE [--alarms])... [--size WxH]",
    "Runs a report over the chosen channels: statistics per channel, the channel tables and the summary table as CSV, "
    "the chart as PNG or WMF, the whole report as PDF; reads the database only",
    runReport, reportSyntax()};

} // namespace
