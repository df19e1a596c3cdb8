#include "core/logfile/importresult.h"

#include "core/logfile/importtexts.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace logfile {

int countForm(qint64 n)
{
    return int(std::clamp<qint64>(n, 0, std::numeric_limits<int>::max()));
}

QString exactCount(QString counted, qint64 n)
{
    const int shown = countForm(n);
    return shown == n ? counted : counted.replace(QString::number(shown), QString::number(n));
}

QString skippedText(const SkippedRecords &s)
{
    QStringList why;
    auto add = [&](qint64 n, const QString &text) {
        if (n > 0)
            why << text + QStringLiteral(": ") + QString::number(n);
    };
    add(s.format, Texts::tr("błędny format"));
    add(s.beyondChannels, Texts::tr("więcej wartości niż kanałów"));
    add(s.checksum, Texts::tr("suma kontrolna"));
    add(s.numbering, Texts::tr("nieciągłość numeracji"));
    add(s.afterError, Texts::tr("po wcześniejszym błędzie"));
    add(s.uncommitted, Texts::tr("partia niezapisana"));
    add(s.afterWriteError, Texts::tr("po błędzie zapisu"));
    const qint64 total = s.total();
    return exactCount(Texts::tr("Nie zapisano %n rekordów", nullptr, countForm(total)), total) + QStringLiteral(" (")
           + why.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString storedText(const FileResult &f)
{
    // Each count after its word, so that the text reads right for any number.
    //: the values an import stored for channels and times the database had no value for
    QString t = Texts::tr("nowe") + QStringLiteral(": ") + QString::number(f.valuesNew)
                + QStringLiteral(", ")
                //: the values an import found stored already, the same
                + Texts::tr("bez zmian") + QStringLiteral(": ") + QString::number(f.valuesUnchanged);
    if (f.valuesChanged > 0)
        //: the values an import stored in place of another value stored before
        t += QStringLiteral(", ") + Texts::tr("zmienione") + QStringLiteral(": ") + QString::number(f.valuesChanged);
    return t;
}

qint64 RunResult::valuesStored() const
{
    qint64 n = 0;
    for (const FileResult &f : files)
        n += f.valuesStored;
    return n;
}

qint64 RunResult::recordsNotStored() const
{
    qint64 n = 0;
    for (const FileResult &f : files)
        n += f.skipped.total();
    return n;
}

bool RunResult::complete() const
{
    // Checked first because an error can leave later files out of the list, where the loop below
    // cannot see them.
    if (!error.isEmpty())
        return false;
    for (const FileResult &f : files)
        if (!f.complete())
            return false;
    return true;
}

} // namespace logfile
