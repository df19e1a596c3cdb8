/*
 * Turns the range words of a command line into ReportSettings fields, or into a message that
 * refuses them. readRange settles which form of range was given, reads --now, then reads the
 * chosen form; times go through readTimeOption to parseCommandTime, and the unit word is looked up
 * in lastUnitWords. An empty returned text means success, so a caller must test it before using
 * the results. The settings are filled before rangeProblem judges them, so after a refusal they
 * may already hold the refused range.
 */
#include "core/report/rangeoptions.h"

#include "core/app/formats.h"
#include "core/report/reportsettings.h"
#include "core/report/reporttexts.h"

#include <QCoreApplication>

namespace report {

std::optional<QDateTime> parseCommandTime(const QString &text, TimeEnd end)
{
    const QString t = text.trimmed();
    for (const QString &format : {Formats::dateTimeFormat(), Formats::minuteFormat()}) {
        // The format must match the whole text, so a bare date fails both forms here and falls
        // through to the date-only attempt below.
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    const QDate d = QDate::fromString(t, Formats::dateFormat());
    if (!d.isValid())
        return std::nullopt;
    return QDateTime(d, end == TimeEnd::Start ? QTime(0, 0) : QTime(23, 59, 59));
}

QStringList lastUnitWords()
{
    // A word's position is what readRange stores as the unit: "days" is found at 2, so reordering
    // this list changes what a command means.
    return {QStringLiteral("minutes"), QStringLiteral("hours"), QStringLiteral("days"), QStringLiteral("months")};
}

app::Options rangeOptions()
{
    return {
        {QStringLiteral("all"), QStringLiteral("All measurements.")},
        {QStringLiteral("from"),
         QStringLiteral("Range start, \"%1\"; a bare date is its midnight (with --to).")
             .arg(Formats::commandTimeSyntax()),
         QStringLiteral("TIME")},
        {QStringLiteral("to"),
         QStringLiteral("Range end, included, \"%1\"; a bare date is the end of that day (with --from).")
             .arg(Formats::commandTimeSyntax()),
         QStringLiteral("TIME")},
        {QStringLiteral("last"),
         QStringLiteral("The span of the last N (%1-%2) units that ends now; the unit (minutes, hours, days or "
                        "months of 30 days) follows N.")
             .arg(ReportSettings::MinLastValue)
             .arg(ReportSettings::MaxLastValue),
         QStringLiteral("N")},
        {QStringLiteral("now"),
         QStringLiteral("The time taken as now, \"%1\" (default: the clock).").arg(Formats::commandTimeSyntax()),
         QStringLiteral("TIME")},
    };
}

QString readTimeOption(const QCommandLineParser &p, const QString &name, TimeEnd end, QDateTime *out)
{
    if (!p.isSet(name))
        return QString();
    const QString value = p.value(name);
    const std::optional<QDateTime> t = parseCommandTime(value, end);
    // *out is written only past this test, so a refused value leaves the caller's time as it was.
    if (!t)
        //: %1 is an option (--from), %2 the forms it takes (not translated), %3 what was given
        return Texts::tr("%1 przyjmuje datę i czas \"%2\", nie: %3")
            .arg(QStringLiteral("--") + name, Formats::commandTimeSyntax(), value);
    *out = *t;
    return QString();
}

QString noRangeChosen()
{
    return Texts::tr("wybierz jeden zakres: --all, --from i --to albo --last N jednostka");
}

QString readRange(const QCommandLineParser &p, QStringList &operands, ReportSettings &s, QDateTime *now, bool *given)
{
    const bool all = p.isSet(QStringLiteral("all"));
    const bool between = p.isSet(QStringLiteral("from")) || p.isSet(QStringLiteral("to"));
    const bool last = p.isSet(QStringLiteral("last"));
    *given = all || between || last;
    // --from and --to count as one form: the two together sum to 1, while --all with --to sums to
    // 2 and is refused.
    if (int(all) + int(between) + int(last) > 1)
        return noRangeChosen();
    // Read ahead of the range and also without one, so a malformed --now is refused even when the
    // stored range applies.
    if (const QString why = readTimeOption(p, QStringLiteral("now"), TimeEnd::Start, now); !why.isEmpty())
        return why;
    if (all) {
        s.rangeMode = ReportSettings::All;
    } else if (between) {
        if (p.isSet(QStringLiteral("from")) != p.isSet(QStringLiteral("to")))
            return Texts::tr("--from i --to podaje się razem");
        // Both ends are parsed into locals first, so a bad --to cannot leave s with a new start
        // and its old end.
        QDateTime from, to;
        if (const QString why = readTimeOption(p, QStringLiteral("from"), TimeEnd::Start, &from); !why.isEmpty())
            return why;
        if (const QString why = readTimeOption(p, QStringLiteral("to"), TimeEnd::End, &to); !why.isEmpty())
            return why;
        s.rangeMode = ReportSettings::FromTo;
        s.from = from;
        s.to = to;
    } else if (last) {
        bool ok = false;
        // Read as 64 bits so that 4294967297 reaches the bounding below whole; cast straight to
        // int it would become 1. A number too long for 64 bits clears ok.
        const qint64 n = p.value(QStringLiteral("last")).trimmed().toLongLong(&ok);
        const int unit = operands.isEmpty() ? -1 : int(lastUnitWords().indexOf(operands.first()));
        if (!ok || unit < 0)
            return Texts::tr("--last przyjmuje liczbę całkowitą N, a po niej jednostkę: minutes, hours, days lub "
                             "months");
        operands.removeFirst();
        s.rangeMode = ReportSettings::LastN;
        // Beyond the bounds by one either way: the rule below refuses it, a huge N does not wrap.
        s.lastValue =
            int(qBound(qint64(ReportSettings::MinLastValue - 1), n, qint64(ReportSettings::MaxLastValue + 1)));
        s.lastUnit = unit;
    }
    // A stored range is not the command line's to refuse: the run that reads it says so.
    return *given ? s.rangeProblem() : QString();
}

} // namespace report
