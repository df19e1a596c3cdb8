#include "core/logfile/recordimport.h"

#include "core/alarms/alarmstore.h"
#include "core/audit/importaudit.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/measurementwriter.h"
#include "core/logfile/busyretry.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/importer.h"
#include "core/logfile/importnarration.h"
#include "core/logfile/linesplitter.h"
#include "core/logfile/loggeridentification.h"
#include "core/logfile/measurementfilereader.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/recordevents.h"
#include "core/logfile/tmeasrec.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <limits>

namespace logfile {

namespace {

QString num(qint64 n)
{
    return QString::number(n);
}

// "300 rekordów (600 wartości)": the records, and their values when they are not as many (a
// logger of two channels writes two values per record).
QString countText(qint64 records, qint64 values)
{
    //: A count of records, as in "Imported 300 records"
    QString t = exactCount(Importer::tr("%n rekordów", nullptr, countForm(records)), records);
    if (values != records)
        //: A count of values, as in "300 records (600 values)"
        t += QStringLiteral(" (") + exactCount(Importer::tr("%n wartości", nullptr, countForm(values)), values)
             + QLatin1Char(')');
    return t;
}

// "300 rekordów (600 wartości; nowe: 200, bez zmian: 400)": what an import stored, and how its
// values met the database: a file imported again stores nothing new. The values are named when
// they are not as many as the records (a logger of two channels writes two values per record).
QString importedText(const FileResult &c)
{
    const qint64 records = c.records - c.repeatedRecords;
    const qint64 values = c.valuesTaken - c.valuesReplaced;
    QString t = exactCount(Importer::tr("%n rekordów", nullptr, countForm(records)), records) + QStringLiteral(" (");
    if (values != records)
        t += exactCount(Importer::tr("%n wartości", nullptr, countForm(values)), values) + QStringLiteral("; ");
    return t + storedText(c) + QLatin1Char(')');
}

// Problem lines of one file, gathered so that a file brings one message, not one per line.
struct ProblemList
{
    QStringList first;
    qint64 count = 0;
    void add(const QString &line)
    {
        if (first.size() < Importer::ListedProblemLines)
            first << line;
        ++count;
    }
    QString text(const QString &heading) const
    {
        QString t = heading + QLatin1Char('\n') + first.join(QLatin1Char('\n'));
        if (count > first.size())
            t += QLatin1Char('\n')
                 + Importer::tr("... i %n kolejnych", nullptr, int(qMin<qint64>(count - first.size(), INT_MAX)));
        return t;
    }
};

// The database date text of a record ("yyyy-MM-dd HH:mm:ss"), from the date and time as read:
// a file that writes "2024-6-1" or "1:2:3" stores the same text as one that writes them in full,
// so that its values sort and replace like every other.
void databaseDateText(double days, QByteArray &out)
{
    const double whole = std::floor(days);
    qint64 ms = std::llround((days - whole) * 86400000.0);
    qint64 julianDay = qint64(whole) + 2415019; // 1899-12-30
    if (ms >= 86400000) {
        ms -= 86400000;
        ++julianDay;
    }
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(julianDay).getDate(&y, &m, &d);
    const int s = int(ms / 1000);
    char buf[32];
    const int n =
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, s / 3600, s / 60 % 60, s % 60);
    out = QByteArray(buf, n);
}

// The next record number after previous, when there is one.
bool follows(qint64 nr, qint64 previous)
{
    return previous != std::numeric_limits<qint64>::max() && nr == previous + 1;
}

} // namespace

void RecordImport::run(const QString &path, const LoggerSearch &s, CheckReport &report, FileResult &c)
{
    m_prompts.phase(Importer::tr("Import pomiarów do bazy"));
    m_prompts.progress(0);

    MeasurementFileReader reader(path);
    if (!reader.open()) {
        c.reason = FileReason::Unreadable;
        m_narration.tell(c, Importer::tr("Błąd szukania ID") + QLatin1Char(' ') + reader.error());
        return;
    }
    db::Connection &db = m_db.connection();
    const std::unique_ptr<db::MeasurementWriter> writer = db::MeasurementWriter::create(db);
    // The alarms learn which values this import wrote, whatever their times.
    writer->addBatchHook(alarms::AlarmStore::importHook());
    // The import's entry in the audit trail, and the values it replaced in the history.
    audit::ImportAudit audit(path, s.id, m_options.auditClock);
    writer->addBatchHook(audit.hook());
    QByteArray date; // the record's database date text

    tmeasrec rec;
    rec.setValueCount(s.channels);
    RecordFields fields;
    QString line;
    qint64 previousNr = -1;
    qint64 lineNo = 0;
    qint64 pendingValues = 0;
    qint64 pendingReplaced = 0; // pending values that replace an earlier value of this file
    qint64 pendingRecords = 0;
    bool writeFailed = false;
    ProblemList formatProblems;
    ProblemList refusedRecords;
    QElapsedTimer tick;
    tick.start();
    //: A line of the measurement file, as in "Line 12: wrong checksum"
    const QString lineWord = Importer::tr("Wiersz");
    const QString eventWord = Importer::tr("Zdarzenie nr");
    auto problemAt = [&](const QString &what) {
        return lineWord + QLatin1Char(':') + num(lineNo) + QStringLiteral(" (") + eventWord + QLatin1Char(':')
               + num(rec.nr) + QStringLiteral(") - ") + what;
    };
    auto anyError = [&] { return c.checksumErrors > 0 || c.formatErrors > 0 || c.numberingErrors > 0; };
    auto patiently = [&](const auto &write) { writePatiently(write, m_prompts, m_stop, reader.percent()); };
    auto writeOperation = [&] { return Importer::tr("zapis pomiarów do bazy, partia %1").arg(c.batches + 1); };
    QString writeError; // why writing failed, for the messages
    // Committed values that no last batch gave their entry get it on their own.
    auto auditCommitted = [&] {
        try {
            audit.finish(db, {c.valuesStored, c.skipped.total()});
        } catch (const db::SqlError &e) {
            m_narration.tell(c, Importer::tr("Błąd wstawiania do bazy") + QLatin1Char('\n')
                                    + db::errorText(e, writeOperation()));
        }
    };

    // Each batch is one transaction; whatever way this function is left, an open one rolls back.
    struct Batch
    {
        db::MeasurementWriter &w;
        ~Batch() { w.rollback(); }
    } batch{*writer};
    // How the committed values met the database, for the summary.
    auto takeCounts = [&] {
        const db::MeasurementWriter::Counts counts = writer->counts();
        c.valuesNew = counts.added;
        c.valuesUnchanged = counts.unchanged;
        c.valuesChanged = counts.changed;
    };
    writer->begin();
    MeasurementFileReader::Line kind;
    while (!m_stop && (kind = reader.next(line)) != MeasurementFileReader::Line::End) {
        ++lineNo;
        if (lineNo > 1)
            previousNr = rec.nr;
        bool beyondChannels = false;
        if (kind == MeasurementFileReader::Line::TooLong) {
            // Read past, never held: the record keeps what the previous line left, as for "File".
            rec.Error = QStringLiteral("Length");
        } else {
            LineSplitter::splitStrict(line, fields);
            rec.ReadFromLst(fields);
            // More values than the logger has channels: which value belongs to which channel is
            // not known, so none is taken.
            if (rec.Error.isEmpty() && rec.event == RecordEvent::Measurement && rec.nrofvalue > s.channels)
                beyondChannels = true;
        }

        if (!rec.Error.isEmpty() || beyondChannels) {
            // A line too long to read may have been anything; it counts as an unreadable record.
            if (rec.event == RecordEvent::Measurement || kind == MeasurementFileReader::Line::TooLong) {
                const QString shown =
                    kind == MeasurementFileReader::Line::TooLong
                        ? Importer::tr("(wiersz dłuższy niż %1 bajtów)").arg(MeasurementFileReader::MaxLineBytes)
                        : ImportNarration::shownLine(line);
                const QString error =
                    beyondChannels ? Importer::tr("więcej wartości niż kanałów urządzenia") : rec.Error;
                formatProblems.add(QStringLiteral("----") + lineWord + QStringLiteral(": ")
                                   + shown
                                   //: The layout of a record, as in "line 12 - format: too few fields"
                                   + QStringLiteral(" - ") + Importer::tr("format") + QLatin1Char(':') + error
                                   + QLatin1Char(':') + num(rec.event));
                ++(beyondChannels ? c.skipped.beyondChannels : c.skipped.format);
            }
        }
        if (!rec.Error.isEmpty() || beyondChannels || rec.event != RecordEvent::Measurement) {
            if (rec.event == RecordEvent::Information && rec.info == QLatin1String("LVBAT")
                && !m_narration.lowBatteryShown()) {
                m_narration.lowBattery(true);
            } else if (m_options.crcCheck && beyondChannels) {
                ++c.formatErrors;
                report.add(problemAt(Importer::tr("więcej wartości niż kanałów urządzenia")));
            } else if (m_options.crcCheck && !rec.Error.isEmpty()) {
                ++c.formatErrors;
                report.add(lineWord + QLatin1Char(':') + num(lineNo) + QStringLiteral(" - ")
                           + Importer::tr("Nieprawidłowy format") + QStringLiteral(": ") + rec.Error);
            }
        } else {
            const bool gap = previousNr != -1 && !follows(rec.nr, previousNr);
            if (gap) {
                ++c.numberingErrors;
                report.add(problemAt(Importer::tr("Nieprawidłowa kolejność rekordów")));
            }
            const bool badChecksum = m_options.crcCheck && CRCCheck(fields, rec) == 1;
            if (badChecksum) {
                ++c.checksumErrors;
                report.add(problemAt(Importer::tr("Niepoprawna suma kontrolna")));
            }
            if (m_options.noImport && anyError()) {
                ++(gap ? c.skipped.numbering : badChecksum ? c.skipped.checksum : c.skipped.afterError);
                refusedRecords.add(QStringLiteral("----") + lineWord + QStringLiteral(": ")
                                   + ImportNarration::shownLine(line) + QStringLiteral(" - ") + Importer::tr("bledy - ")
                                   + num(c.checksumErrors) + QLatin1Char(' ') + num(c.formatErrors) + QLatin1Char(' ')
                                   + num(c.numberingErrors));
            } else if (writeFailed) {
                // Writing has failed: the rest of the file is still read, only to count what it
                // held, so that the result says how much was lost, not just the batch that failed.
                ++c.skipped.afterWriteError;
            } else {
                ++c.records;
                ++pendingRecords;
                databaseDateText(rec.date, date);
                // Two records of the file with the same time: the second replaces the first's
                // values (one value per channel and time), so they are not counted twice.
                bool repeats = false;
                const int n = int(qMin<qsizetype>(rec.val.size(), rec.nrofvalue));
                for (int i = 0; i < n; ++i) {
                    if (!rec.val[i].enable)
                        continue;
                    ++c.valuesTaken;
                    ++pendingValues;
                    if (writeFailed)
                        continue;
                    try {
                        const qint64 pid = s.channelKeys.at(i);
                        const double value = rec.val[i].value;
                        bool replaces = false;
                        patiently([&] { replaces = writer->add(pid, date, RecordEvent::Measurement, value); });
                        if (replaces) {
                            repeats = true;
                            ++c.valuesReplaced;
                            ++pendingReplaced;
                        }
                    } catch (const db::SqlError &e) {
                        writeFailed = true;
                        writeError = db::errorText(e, writeOperation());
                    }
                }
                if (repeats) {
                    ++c.repeatedRecords;
                    report.add(problemAt(
                        Importer::tr("Czas taki sam jak we wcześniejszym rekordzie; jego wartości zastąpiono")));
                }
                if (pendingValues >= m_options.batchRows && !writeFailed) {
                    try {
                        patiently([&] { writer->commit(); });
                        audit.batchCommitted();
                        ++c.batches;
                        c.valuesStored += pendingValues - pendingReplaced;
                        pendingValues = 0;
                        pendingReplaced = 0;
                        pendingRecords = 0;
                        writer->begin();
                    } catch (const db::SqlError &e) {
                        writeFailed = true;
                        writeError = db::errorText(e, writeOperation());
                    }
                    m_prompts.progress(reader.percent());
                    tick.restart();
                }
                if (writeFailed) // the first failure: later records take the branch above
                    m_narration.tell(c, Importer::tr("Błąd wstawiania do bazy") + QLatin1Char(' ') + num(c.batches + 1)
                                            + QLatin1Char('\n') + writeError);
            }
        }
        if (tick.elapsed() >= ImportNarration::ProgressIntervalMs) {
            m_prompts.progress(reader.percent());
            tick.restart();
        }
    }
    const bool broken = m_stop;

    // One message per file for the lines it could not read and the records it refused.
    QStringList problems;
    if (formatProblems.count > 0)
        problems << formatProblems.text(Importer::tr("Wiersze o błędnym formacie: %1").arg(formatProblems.count));
    if (refusedRecords.count > 0)
        problems << refusedRecords.text(
            Importer::tr("Rekordy pominięte z powodu błędów: %1").arg(refusedRecords.count));

    const QString nl(QLatin1Char('\n'));
    const QString details = m_options.reportFileName.isEmpty()
                                ? QString()
                                : nl + Importer::tr("Szczegóły w pliku") + QLatin1Char(' ') + m_options.reportFileName;
    if (m_options.noImport && anyError()) {
        writer->rollback(); // the pending rows are dropped; committed batches stay
        c.skipped.uncommitted += pendingRecords;
        const QString foundLine = Importer::tr("Znaleziono") + QLatin1Char(' ') + countText(c.records, c.valuesTaken);
        QString message = foundLine;
        if (m_options.crcCheck) {
            message += nl + Importer::tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ")
                       + num(c.checksumErrors) + nl + Importer::tr("Ilość nieciągłości numeracji")
                       + QStringLiteral(": ") + num(c.numberingErrors) + nl + Importer::tr("Import anulowany")
                       + details;
            report.add(foundLine);
            report.add(Importer::tr("Import anulowany"));
        }
        problems.prepend(message);
        m_narration.tell(c, problems.join(QStringLiteral("\n\n")));
        c.reason = FileReason::ErrorsFound;
        c.outcome = c.valuesStored > 0 ? FileOutcome::Stopped : FileOutcome::Refused;
        takeCounts();
        auditCommitted();
        c.summary =
            (c.valuesStored > 0 ? Importer::tr("Import anulowany po błędach, zapisano %1 wartości").arg(c.valuesStored)
                                      + QStringLiteral(" (") + storedText(c) + QLatin1Char(')')
                                : Importer::resultCancelled());
        return;
    }
    if (!problems.isEmpty())
        m_narration.tell(c, problems.join(QStringLiteral("\n\n")));

    const bool failedBefore = writeFailed;
    if (!writeFailed) {
        try {
            audit.lastBatch({c.valuesStored + pendingValues - pendingReplaced, c.skipped.total()});
            patiently([&] { writer->commit(); });
            audit.batchCommitted();
        } catch (const db::SqlError &e) {
            writeFailed = true;
            writeError = db::errorText(e, writeOperation());
        }
    }
    if (writeFailed) {
        writer->rollback();
        c.skipped.uncommitted += pendingRecords;
        // The reason was given with the failed batch already; a failed last write gives it here,
        // in the same words: it is the database that failed, not the import's report.
        if (!failedBefore)
            m_narration.tell(c, Importer::tr("Błąd wstawiania do bazy") + QLatin1Char(' ') + num(c.batches + 1) + nl
                                    + writeError);
        c.reason = FileReason::WriteFailed;
        c.outcome = c.valuesStored > 0 ? FileOutcome::Stopped : FileOutcome::Refused;
        takeCounts();
        auditCommitted();
        c.summary = c.valuesStored > 0 ? Importer::tr("Błąd zapisu do bazy, zapisano %1 wartości").arg(c.valuesStored)
                                             + QStringLiteral(" (") + storedText(c) + QLatin1Char(')')
                                       : Importer::resultCancelled();
        return;
    }
    c.valuesStored += pendingValues - pendingReplaced;
    takeCounts();
    auditCommitted();
    m_prompts.progress(100);

    if (broken) {
        c.reason = FileReason::Break;
        c.outcome = FileOutcome::Stopped;
        c.summary = Importer::tr("Import przerwany, zapisano %1 wartości z %2 rekordów (%3); reszty pliku nie wczytano")
                        .arg(c.valuesStored)
                        .arg(c.records)
                        .arg(storedText(c));
    } else {
        c.outcome = c.skipped.total() > 0 ? FileOutcome::ImportedWithSkips : FileOutcome::Imported;
        c.summary = Importer::tr("Importowano") + QLatin1Char(' ') + importedText(c);
        if (c.repeatedRecords > 0)
            c.summary += nl
                         + Importer::tr("Rekordy z czasem wcześniejszego rekordu (zastąpiły jego wartości): %1")
                               .arg(c.repeatedRecords);
    }
    if (m_options.crcCheck && m_options.saveLog)
        report.add(Importer::tr("Importowano") + QLatin1Char(' ') + importedText(c));
    // With a report written both counts are given; otherwise checksum faults and numbering gaps
    // are named whenever there are any: a result line that hid them would pass a damaged file for
    // a sound one. (A zero is not claimed for checksums that were not checked.)
    const bool bothCounts = m_options.crcCheck && m_options.saveLog;
    if (bothCounts || c.checksumErrors > 0)
        c.summary +=
            nl + Importer::tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ") + num(c.checksumErrors);
    if (bothCounts || c.numberingErrors > 0)
        c.summary += nl + Importer::tr("Ilość nieciągłości numeracji") + QStringLiteral(": ") + num(c.numberingErrors);
    if (m_options.unattended)
        m_narration.log(QFileInfo(path).fileName() + QLatin1Char(' ') + Importer::tr("Importowano") + QLatin1Char(' ')
                        + importedText(c));
}

} // namespace logfile
