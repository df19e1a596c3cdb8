/*
 * Turns the counters of an import into text and totals. The RunResult methods walk the file list
 * afresh on each call, so they follow any change to it.
 */
#include "core/logfile/importresult.h"

#include "core/app/msg.h"

namespace logfile {

QString skippedText(const SkippedRecords &s)
{
    QStringList why;
    // A zero count adds nothing: format 2 and checksum 1 give two entries and a total of 3.
    auto add = [&](qint64 n, const QString &text) {
        if (n > 0)
            why << text + QStringLiteral(": ") + QString::number(n);
    };
    add(s.format, Msg::tr("błędny format"));
    add(s.beyondChannels, Msg::tr("więcej wartości niż kanałów"));
    add(s.checksum, Msg::tr("suma kontrolna"));
    add(s.numbering, Msg::tr("nieciągłość numeracji"));
    add(s.afterError, Msg::tr("po wcześniejszym błędzie"));
    add(s.uncommitted, Msg::tr("partia niezapisana"));
    add(s.afterWriteError, Msg::tr("po błędzie zapisu"));
    return Msg::tr("Nie zapisano %1 rekordów").arg(s.total()) + QStringLiteral(" (") + why.join(QStringLiteral(", "))
           + QLatin1Char(')');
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
