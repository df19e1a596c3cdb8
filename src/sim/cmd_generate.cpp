// kelvara-sim generate: writes a measurement file as a logger would, optionally with the
// records and faults real files contain.
#include "core/app/formats.h"
#include "sim/simcommand.h"
#include "sim/simdefaults.h"
#include "sim/support/loggerfilegenerator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// Appends the indexes of a comma list to out. Empty parts are skipped, so an empty text succeeds
// and adds nothing, and "3,,7" gives 3 and 7. A part that is not a whole number of at least 0 ends
// the parse with false; the values before it are then already in out, so the caller must not use
// the list.
bool parsePositions(const QString &text, QList<qint64> &out)
{
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok);
        if (!ok || v < 0)
            return false;
        out.append(v);
    }
    return true;
}

// Builds the option table for two users: runGenerate() feeds it to the parser, and the registrar
// at the end hands it over as the command's syntax. Defaults are texts that runGenerate() converts
// like typed values, and the help texts repeat them, so change both together.
app::Options generateOptions()
{
    app::Options opts = {
        {QStringLiteral("type"), QStringLiteral("Device type (default TQ151)."), QStringLiteral("type"),
         QStringLiteral("TQ151")},
        {QStringLiteral("id"), QStringLiteral("Identification number (default 1001)."), QStringLiteral("n"),
         QStringLiteral("1001")},
        {QStringLiteral("channels"),
         QStringLiteral("Channels (default: as the type's description in devices.xml says, else 2)."),
         QStringLiteral("n"), QStringLiteral("2")},
        {QStringLiteral("records"), QStringLiteral("Measurement records (default 100)."), QStringLiteral("n"),
         QStringLiteral("100")},
        {QStringLiteral("values"), QStringLiteral("Total values instead of --records (records = values / channels)."),
         QStringLiteral("n")},
        {QStringLiteral("start"), QStringLiteral("Time of the first record, \"%1\".").arg(Formats::dateTimeFormat()),
         QStringLiteral("time"), QStringLiteral("2024-01-01 00:00:00")},
        {QStringLiteral("interval"), QStringLiteral("Seconds between records (default 60)."), QStringLiteral("s"),
         QStringLiteral("60")},
        {QStringLiteral("first-number"), QStringLiteral("Number of the first record (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the value noise (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("ramp"), QStringLiteral("Predictable values (channel + record/10) instead of realistic ones.")},
        {QStringLiteral("decimals"), QStringLiteral("Decimals of the values (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("point"), QStringLiteral("Write a point as decimal mark instead of a comma.")},
        {QStringLiteral("order"), QStringLiteral("Checksum order: bytes, digits or mixed (default bytes)."),
         QStringLiteral("order"), QStringLiteral("bytes")},
        {QStringLiteral("alternate"), QStringLiteral("Write checksum digits with the alternate code characters G..V.")},
        {QStringLiteral("missing-every"), QStringLiteral("Every Nth value is a missing-value mark."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("lvbat"),
         QStringLiteral("LVBAT record before these measurement records (0-based, comma list)."),
         QStringLiteral("list")},
        {QStringLiteral("event"), QStringLiteral("Other event record before these measurement records."),
         QStringLiteral("list")},
        {QStringLiteral("gap"), QStringLiteral("Numbering gap before these measurement records."),
         QStringLiteral("list")},
        {QStringLiteral("bad-crc"), QStringLiteral("Wrong checksum on these measurement records."),
         QStringLiteral("list")},
        {QStringLiteral("malformed"), QStringLiteral("Unreadable value 1 on these measurement records."),
         QStringLiteral("list")},
        {QStringLiteral("id-last"), QStringLiteral("Identification record at the end of the file.")},
        {QStringLiteral("lf"), QStringLiteral("LF line ends instead of CR LF.")},
        {QStringLiteral("out"),
         QStringLiteral("Output file, or an existing folder for the logger's file name (default: current folder)."),
         QStringLiteral("path"), QStringLiteral(".")},
    };
    app::setValue(opts, QStringLiteral("out"), app::Option::Value::File);
    // These words must match the comparisons in runGenerate(), which refuses any other one.
    app::setValue(opts, QStringLiteral("order"), app::Option::Value::Choice,
                  {QStringLiteral("bytes"), QStringLiteral("digits"), QStringLiteral("mixed")});
    return opts;
}

// Fills the generator's options from the command line, checks them, and only then writes the file.
// Returns 0 when the file is written, 1 when writing fails and 2 for a value refused here; when
// parse() returns false, the exit code it set is passed on.
int runGenerate(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Writes a logger measurement file."));
    app::addOptions(p, generateOptions());
    SimOptions options(p, "generate");
    int exitCode = 0;
    if (!options.parse(args, exitCode))
        return exitCode;

    LoggerFileGenerator::Options o;
    auto number = [&](const char *name) { return options.number(name); };
    o.deviceType = p.value(QStringLiteral("type"));
    o.id = qint32(number("id"));
    o.channels = int(number("channels"));
    // An explicit --channels wins over the device type's description. This has to be settled
    // before the record count, which may be divided by it.
    if (!p.isSet(QStringLiteral("channels")))
        o.channels = describedChannels(o.deviceType, o.channels);
    o.records = number("records");
    // --values takes precedence over --records. Only whole records are written: 250 values on 4
    // channels give 62 records, so 248 values. A channel count below 1 skips the division and is
    // refused further down.
    if (p.isSet(QStringLiteral("values")))
        o.records = o.channels > 0 ? number("values") / o.channels : 0;
    o.intervalSeconds = int(number("interval"));
    o.firstNumber = number("first-number");
    o.seed = quint32(number("seed"));
    o.decimals = int(number("decimals"));
    o.missingEvery = int(number("missing-every"));
    // Checked once for all the number() calls above, so a new numeric option has to be read before
    // this line.
    if (!options.ok)
        return 2;
    // A text that does not fit the format gives an invalid QDateTime. The option's default goes
    // through here too, so it must keep to Formats::dateTimeFormat() or a run without --start
    // would fail.
    o.start = QDateTime::fromString(p.value(QStringLiteral("start")), Formats::dateTimeFormat());
    if (!o.start.isValid()) {
        simErr() << QStringLiteral("generate: --start must be \"%1\"\n").arg(Formats::dateTimeFormat());
        return 2;
    }
    // The option is the reverse of the field: values are realistic unless --ramp is given.
    o.realisticValues = !p.isSet(QStringLiteral("ramp"));
    o.decimalPoint = p.isSet(QStringLiteral("point"));
    o.alternateCodeCharacters = p.isSet(QStringLiteral("alternate"));
    o.idRecordLast = p.isSet(QStringLiteral("id-last"));
    o.lfOnly = p.isSet(QStringLiteral("lf"));
    const QString order = p.value(QStringLiteral("order"));
    if (order == QLatin1String("bytes"))
        o.checksumOrder = LoggerFileGenerator::ChecksumOrder::BytesLowDigitFirst;
    else if (order == QLatin1String("digits"))
        o.checksumOrder = LoggerFileGenerator::ChecksumOrder::DigitsLowFirst;
    else if (order == QLatin1String("mixed"))
        o.checksumOrder = LoggerFileGenerator::ChecksumOrder::Alternating;
    else {
        simErr() << "generate: --order must be bytes, digits or mixed\n";
        return 2;
    }
    // Pairs each list option with the field it fills, so that one loop parses them all and names
    // the offending option in its message. The pointers lead into o, which must therefore be
    // declared before this table.
    const std::pair<const char *, QList<qint64> *> lists[] = {{"lvbat", &o.lowBatteryBefore},
                                                              {"event", &o.otherEventBefore},
                                                              {"gap", &o.gapBefore},
                                                              {"bad-crc", &o.wrongChecksumAt},
                                                              {"malformed", &o.malformedAt}};
    for (const auto &[name, list] : lists) {
        // An option that was not given has an empty value, which parses as an empty list, so no
        // isSet() test is needed.
        if (!parsePositions(p.value(QString::fromLatin1(name)), *list)) {
            simErr() << "generate: --" << name << " takes a comma list of record indexes\n";
            return 2;
        }
    }
    // Zero records and a zero interval are accepted. This also catches the channel count that made
    // --values fall back to 0 records above.
    if (o.channels < 1 || o.records < 0 || o.intervalSeconds < 0) {
        simErr() << "generate: channels must be at least 1, records and interval not negative\n";
        return 2;
    }

    QString path = p.value(QStringLiteral("out"));
    // An existing folder, such as the default ".", gets the generator's file name appended; any
    // other path is taken as the file itself. fileName() is given the options, so this comes after
    // they are all filled in.
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(LoggerFileGenerator::fileName(o));
    const LoggerFileGenerator::Result r = LoggerFileGenerator(o).writeFile(path);
    if (!r.ok) {
        simErr() << "generate: " << path << ": " << r.error << "\n";
        return 1;
    }
    simOut() << path << ": " << r.lines << " lines, " << r.measurementRecords << " measurement records, " << r.values
             << " values (" << r.validValues << " valid), " << r.bytes << " bytes\n";
    simOut().flush();
    return 0;
}

// Constructed during static initialisation, which is how the command gets registered without a
// call from elsewhere in this file. generateOptions() runs at that time too, before main(), so it
// must not depend on anything main() sets up.
const SimCommand::Registrar registrar("generate", "generate [--type TQ151] [--id N] [--records N] [--out PATH] ...",
                                      "Write a logger measurement file, optionally with faults (see generate --help).",
                                      runGenerate, app::Syntax{generateOptions(), {}, {}});

} // namespace
