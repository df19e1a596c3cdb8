#include "core/report/rangeoptions.h"

#include "core/report/reportsettings.h"

#include <QCoreApplication>

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Report)
};
} // namespace

namespace report {

std::optional<QDateTime> parseCommandTime(const QString &text, TimeEnd end)
{
    const QString t = text.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return QDateTime(d, end == TimeEnd::Start ? QTime(0, 0) : QTime(23, 59, 59));
}

QStringList lastUnitWords()
{
    return {QStringLiteral("minutes"), QStringLiteral("hours"), QStringLiteral("days"), QStringLiteral("months")};
}

app::Options rangeOptions()
{
    return {
        {QStringLiteral("all"), QStringLiteral("All measurements.")},
        {QStringLiteral("from"),
         QStringLiteral("Range start, \"yyyy-MM-dd[ HH:mm[:ss]]\"; a bare date is its midnight (with --to)."),
         QStringLiteral("TIME")},
        {QStringLiteral("to"),
         QStringLiteral("Range end, included, \"yyyy-MM-dd[ HH:mm[:ss]]\"; a bare date is the end of that day "
                        "(with --from)."),
         QStringLiteral("TIME")},
        {QStringLiteral("last"),
         QStringLiteral("The span of the last N (%1-%2) units that ends now; the unit (minutes, hours, days or "
                        "months of 30 days) follows N.")
             .arg(ReportSettings::MinLastValue)
             .arg(ReportSettings::MaxLastValue),
         QStringLiteral("N")},
        {QStringLiteral("now"),
         QStringLiteral("The time taken as now, \"yyyy-MM-dd[ HH:mm[:ss]]\" (default: the clock)."),
         QStringLiteral("TIME")},
    };
}

static QString timeRefusal(const QString &option, const QString &value)
{
    //: %1 is an option (--from), %2 what was given; the format is not translated
    return Texts::tr("%1 przyjmuje datę i czas \"yyyy-MM-dd[ HH:mm[:ss]]\", nie: %2").arg(option, value);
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
    if (int(all) + int(between) + int(last) > 1)
        return noRangeChosen();
    if (p.isSet(QStringLiteral("now"))) {
        const std::optional<QDateTime> t = parseCommandTime(p.value(QStringLiteral("now")), TimeEnd::Start);
        if (!t)
            return timeRefusal(QStringLiteral("--now"), p.value(QStringLiteral("now")));
        *now = *t;
    }
    if (all) {
        s.rangeMode = ReportSettings::All;
    } else if (between) {
        if (p.isSet(QStringLiteral("from")) != p.isSet(QStringLiteral("to")))
            return Texts::tr("--from i --to podaje się razem");
        const std::optional<QDateTime> from = parseCommandTime(p.value(QStringLiteral("from")), TimeEnd::Start);
        if (!from)
            return timeRefusal(QStringLiteral("--from"), p.value(QStringLiteral("from")));
        const std::optional<QDateTime> to = parseCommandTime(p.value(QStringLiteral("to")), TimeEnd::End);
        if (!to)
            return timeRefusal(QStringLiteral("--to"), p.value(QStringLiteral("to")));
        s.rangeMode = ReportSettings::FromTo;
        s.from = *from;
        s.to = *to;
    } else if (last) {
        bool ok = false;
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
