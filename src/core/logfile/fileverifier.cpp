/*
 * Reads a measurement file once, from start to end, and tallies its faults without touching the
 * database. Each line becomes a record that is tested for format first and for checksum only if
 * the format holds, while identification records feed one identity that is judged after the last
 * line. Counts and the file-level verdict gather in the result, from which the closing message is
 * built.
 */
#include "core/logfile/fileverifier.h"

#include "core/logfile/fileidentity.h"
#include "core/logfile/importtexts.h"
#include "core/logfile/linesplitter.h"
#include "core/logfile/measurementfilereader.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"

#include <QCoreApplication>

namespace FileVerifier {

VerificationResult verify(const QString &path, const std::function<void(const QString &)> &problem)
{
    VerificationResult r;
    MeasurementFileReader reader(path);
    if (!reader.open()) {
        r.error = reader.error();
        return r;
    }
    // Set before any line is read: from here on, faults in the content are counted and error stays
    // empty.
    r.readable = true;
    tmeasrec rec;
    rec.setValueCount(16);
    RecordFields fields;
    QString line;
    //: A line of the measurement file, as in "Line 12: wrong checksum"
    const QString lineWord = logfile::Texts::tr("Wiersz");
    logfile::FileIdentity identity;
    MeasurementFileReader::Line kind;
    for (qint64 i = 0; (kind = reader.next(line)) != MeasurementFileReader::Line::End; ++i) {
        if (kind == MeasurementFileReader::Line::TooLong) {
            // The line was not parsed, so fields and the rest of rec are still the previous
            // line's; this error keeps them from being checked again.
            rec.Error = QStringLiteral("Length");
        } else {
            LineSplitter::splitPlain(line, fields);
            rec.ReadFromLst(fields);
        }
        if (!rec.Error.isEmpty()) {
            ++r.formatErrors;
            if (problem)
                problem(lineWord + QLatin1Char(':') + QString::number(i) + QStringLiteral(" - ")
                        + logfile::Texts::tr("Nieprawidłowy format") + QStringLiteral(" (") + rec.Error
                        + QLatin1Char(')'));
        } else if (rec.event == 4 && !rec.val.isEmpty()) {
            // The result can be ignored: identity remembers a conflict, and the remaining lines
            // are still checked.
            identity.add(qint64(rec.val[0].value), i);
        }
        // A line adds to one count at most: with a bad format, its checksum is not tested.
        if (rec.Error.isEmpty() && CRCCheck(fields, rec) == 1) {
            ++r.checksumErrors;
            if (problem)
                problem(lineWord + QLatin1Char(':') + QString::number(i) + QStringLiteral(" (")
                        + logfile::Texts::tr("Zdarzenie nr") + QLatin1Char(':') + QString::number(rec.nr)
                        + QStringLiteral(") - ") + logfile::Texts::tr("Niepoprawna suma kontrolna"));
        }
    }
    // A file the import would refuse for whose logger it is, is not correct either.
    r.fileProblem = identity.problem();
    if (!r.fileProblem.isEmpty() && problem)
        problem(r.fileProblem);
    return r;
}

// Does not use r.error, so callers should test readable first; an unreadable file would show two
// zero counts.
QString errorMessage(const VerificationResult &r)
{
    const QString nl(QLatin1Char('\n'));
    return logfile::Texts::tr("Znaleziono błędy:") + nl + logfile::Texts::tr("Wierszy o błędnym formacie")
           + QStringLiteral(": ") + QString::number(r.formatErrors) + nl
           + logfile::Texts::tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ")
           + QString::number(r.checksumErrors) + (r.fileProblem.isEmpty() ? QString() : nl + r.fileProblem);
}

} // namespace FileVerifier
