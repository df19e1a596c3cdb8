#pragma once
#include "core/app/commandline.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

struct ReportSettings;

// The time range of the command line, read alike by every command that takes one ("report",
// "measurements delete"): --all, --from T --to T, or --last N UNIT, and --now T. What the range
// may be is ReportSettings::rangeProblem()'s to say; this only reads the words.
namespace report {

// Which end of a range a time given as a bare date stands for.
enum class TimeEnd { Start, End };

// A time in one of the forms of Formats::commandTimeSyntax(): the database's time text, without
// its seconds, or a bare date, which is its midnight as a start and its last second as an end
// (both ends of a range are included).
std::optional<QDateTime> parseCommandTime(const QString &text, TimeEnd end);

// Reads the time option named (without its dashes) into *out when it is given; *out keeps its value
// otherwise. The refusal of a value that is not a time, or empty. Every command's time options
// are read by this.
QString readTimeOption(const QCommandLineParser &p, const QString &name, TimeEnd end, QDateTime *out);

// The unit words of --last, in the order of ReportSettings::LastUnit.
QStringList lastUnitWords();

// --all, --from, --to, --last and --now, as every such command's help shows them.
app::Options rangeOptions();

// Reads the range options into s (and --now into *now, which keeps its value when --now is not
// given); the unit of --last is taken from the front of operands. The text of a usage error, or
// empty; *given tells whether the options chose a range at all. Two ranges at once are refused, and
// a range given is put to ReportSettings::rangeProblem().
QString readRange(const QCommandLineParser &p, QStringList &operands, ReportSettings &s, QDateTime *now, bool *given);

// The refusal of a command that must be told its range.
QString noRangeChosen();

} // namespace report
