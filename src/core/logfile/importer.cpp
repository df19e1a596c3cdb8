#include "core/logfile/importer.h"

#include "core/alarms/alarmstore.h"
#include "core/app/formats.h"
#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/measurementwriter.h"
#include "core/db/sqldialect.h"
#include "core/logfile/checkreport.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/fileidentity.h"
#include "core/logfile/linesplitter.h"
#include "core/logfile/measurementfilereader.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/registrationdefaults.h"
#include "core/logfile/tmeasrec.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sqlite3.h>

using logfile::FileOutcome;
using logfile::FileReason;
using logfile::FileResult;

namespace {

constexpr int EventId = 4;
constexpr int EventMeasurement = 5;
constexpr int EventInformation = 6;
constexpr int ProgressIntervalMs = 50;
// How often a write that finds the database held by another program tries again; each try
// waits the connection's busy timeout first (ten seconds normally: five minutes in all).
constexpr int WriteAttempts = 30;
// A line shown in a message is cut here: a message box is no place for 64 KiB of text.
constexpr int ShownLineChars = 120;

QString num(qint64 n)
{
    return QString::number(n);
}

// "300 rekordów (600 wartości)": the records, and their values when they are not as many (a
// logger of two channels writes two values per record).
QString countText(qint64 records, qint64 values)
{
    //: A count of records, as in "Imported 300 records"
    QString t = logfile::exactCount(Importer::tr("%n rekordów", nullptr, logfile::countForm(records)), records);
    if (values != records)
        //: A count of values, as in "300 records (600 values)"
        t += QStringLiteral(" (")
             + logfile::exactCount(Importer::tr("%n wartości", nullptr, logfile::countForm(values)), values)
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
    QString t = logfile::exactCount(Importer::tr("%n rekordów", nullptr, logfile::countForm(records)), records)
                + QStringLiteral(" (");
    if (values != records)
        t += logfile::exactCount(Importer::tr("%n wartości", nullptr, logfile::countForm(values)), values)
             + QStringLiteral("; ");
    return t + logfile::storedText(c) + QLatin1Char(')');
}

QString shownLine(const QString &line)
{
    const QString clean = TextUtils::withoutControlChars(line);
    return clean.size() > ShownLineChars ? clean.left(ShownLineChars) + QChar(0x2026) : clean;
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

// Another program holding the database (a long report reading, another import writing) makes a
// write wait its busy timeout and then fail with "busy". What was written so far is still whole
// in the open transaction, so the write is simply tried again: a reader never costs the import
// its values. Between the tries the window stays alive, and "Przerwij" (stop) ends the wait.
template <typename Write> void writePatiently(const Write &write, ImportPrompts &prompts, const bool &stop, int percent)
{
    for (int attempt = 1;; ++attempt) {
        try {
            write();
            return;
        } catch (const db::SqlError &e) {
            if (db::faultOf(e.code()) != db::DatabaseFault::Busy || attempt >= WriteAttempts || stop)
                throw;
            prompts.progress(percent);
        }
    }
}

// The next record number after previous, when there is one.
bool follows(qint64 nr, qint64 previous)
{
    return previous != std::numeric_limits<qint64>::max() && nr == previous + 1;
}

QList<qint64> channelKeysOf(db::Connection &db, qint64 id)
{
    QList<qint64> keys;
    db::Statement q(db, QStringLiteral("SELECT * FROM channels WHERE devid=:id")
                            + db::dialect::scanOrder(db.engine(), "rowid"));
    q.bind(":id", static_cast<int64_t>(id));
    while (q.executeStep())
        keys << q.getColumn("rowid").getInt64();
    return keys;
}

} // namespace

struct Importer::Search
{
    QString deviceType;
    qint64 id = -1;
    int channels = -2;
    bool recordOk = false;
    QList<qint64> channelKeys;
    QString conflictingLine; // a second identification record with another number
};

Importer::Importer(Database &db, ImportPrompts &prompts, ImportOptions options)
    : m_db(db), m_prompts(prompts), m_options(std::move(options))
{}

QString Importer::resultCancelled()
{
    return tr("Anulowano");
}

QString Importer::resultStopped()
{
    return tr("Przerwano import");
}

QStringList Importer::takeLog()
{
    QStringList l;
    l.swap(m_log);
    return l;
}

void Importer::log(const QString &line)
{
    m_log << Formats::formatDateTime(QDateTime::currentDateTime()) + QLatin1Char(' ') + line;
}

void Importer::tell(FileResult &r, const QString &text)
{
    r.messages << text;
    if (!m_options.unattended) {
        m_prompts.warn(text);
        return;
    }
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral("; "));
    log(QFileInfo(r.path).fileName() + QLatin1Char(' ') + line);
}

void Importer::showLowBattery(bool importPhase)
{
    if (m_lowBatteryShown)
        return;
    m_lowBatteryShown = true;
    const QString first = tr("UWAGA! W pliku znaleziono komunikat o niskim poziomie napięcia baterii.");
    if (m_options.unattended) {
        log(first);
        return;
    }
    if (importPhase)
        m_prompts.lowBattery(
            first + QLatin1Char('\n') + tr("Proszę sprawdzić poziom napięcia baterii w rejestratorze.")
            + QLatin1Char('\n')
            + tr(
                "W przypadku napięcia mniejszego niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych."));
    else
        m_prompts.lowBattery(first + QLatin1Char('\n')
                             + tr("Proszę sprawdzić poziom napięcia baterii w rejestratorze - jeśli jest mniejsze "
                                  "niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych."));
}

FileResult Importer::importFile(const QString &path, logfile::CheckReport &report)
{
    FileResult r;
    r.path = path;
    r.summary = resultCancelled();
    if (!m_options.unattended)
        m_break = false;
    m_lowBatteryShown = false;

    Search s;
    s.deviceType = DeviceTypes::deviceTypeFromFileName(QFileInfo(path).fileName());
    r.deviceType = s.deviceType;

    // Anything but a regular file is refused before it is opened: a FIFO would block, a device
    // would never end.
    const QString refusal = MeasurementFileReader::refusal(path);
    if (!refusal.isEmpty()) {
        r.reason = QFileInfo::exists(path) ? FileReason::NotRegularFile : FileReason::Unreadable;
        // The file's result names what is wrong with it: nothing was cancelled.
        r.summary = r.reason == FileReason::Unreadable ? tr("Nie ma takiego pliku") : tr("To nie jest zwykły plik");
        tell(r, refusal);
        finish(r);
        return r;
    }

    if (searchId(path, s, r) && !m_break && chooseLogger(path, s, r) && s.id != -1 && s.recordOk)
        importRecords(path, s, report, r);
    else if (r.reason == FileReason::None)
        r.reason = m_break ? FileReason::Break : FileReason::WrongFormat;
    finish(r);
    return r;
}

void Importer::finish(FileResult &r)
{
    r.lowBattery = r.lowBattery || m_lowBatteryShown;
    if (r.skipped.total() > 0)
        r.summary += QLatin1Char('\n') + logfile::skippedText(r.skipped);
}

bool Importer::searchId(const QString &path, Search &s, FileResult &r)
{
    // An unreadable description file is the caller's to hear of: it throws.
    s.channels = DeviceTypes::NumberOfChannels(m_options.devicesXml, s.deviceType);
    m_prompts.phase(tr("Szukanie numeru identyfikacyjnego urządzenia"));

    MeasurementFileReader reader(path);
    if (!reader.open()) {
        r.reason = FileReason::Unreadable;
        tell(r, tr("Błąd szukania ID") + QLatin1Char(' ') + reader.error());
        return false;
    }
    if (reader.looksBinary()) {
        s.id = -1;
        return true; // reported as a wrong format when the logger is chosen
    }
    tmeasrec rec;
    rec.setValueCount(16);
    RecordFields fields;
    QString line;
    QElapsedTimer tick;
    tick.start();
    logfile::FileIdentity identity;
    qint64 lineNo = 0;
    MeasurementFileReader::Line kind;
    while (!m_break && (kind = reader.next(line)) != MeasurementFileReader::Line::End) {
        ++lineNo;
        if (kind == MeasurementFileReader::Line::TooLong)
            continue;
        LineSplitter::splitLoose(line, fields);
        const bool searching = s.id < 0 || s.channels < 1;
        if (!searching) {
            // The rest of the file is read for identification records only: a file that names
            // two loggers would otherwise store the second one's values under the first's number.
            int event = 0;
            if (fields.size() < 6 || !tmeasrec::parseInt32(fields.at(3), event) || event != EventId)
                continue;
        }
        rec.ReadFromLst(fields);
        const bool ok = rec.Error.isEmpty();
        if (searching) {
            s.recordOk = ok;
            if (rec.event == EventInformation && rec.info == QLatin1String("LVBAT"))
                showLowBattery(false);
        }
        if (ok && rec.event == EventId && !rec.val.isEmpty()) {
            if (!identity.add(qint64(rec.val[0].value), lineNo)) {
                s.conflictingLine = line;
                break;
            }
            s.id = identity.id();
        }
        if (searching && ok && rec.event == EventMeasurement
            && (s.deviceType == DeviceTypes::noType() || s.channels == -2))
            s.channels = rec.nrofvalue;
        if (tick.elapsed() >= ProgressIntervalMs) {
            m_prompts.progress(reader.percent());
            tick.restart();
        }
    }
    return true;
}

bool Importer::chooseLogger(const QString &path, Search &s, FileResult &r)
{
    const QString wrongFormat = tr("Błędny format pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path);
    if (!s.conflictingLine.isEmpty()) {
        r.reason = FileReason::ConflictingIds;
        tell(r, wrongFormat + QLatin1Char('\n') + shownLine(s.conflictingLine));
        return false;
    }
    if (s.id < 0) { // no identification record (a negative number identifies no logger either)
        r.reason = FileReason::WrongFormat;
        tell(r, wrongFormat);
        return false;
    }
    r.deviceId = s.id;

    s.channelKeys = channelKeysOf(m_db.connection(), s.id);
    if (!s.channelKeys.isEmpty())
        return compareWithKnown(path, s, r);

    // A logger the database does not know.
    if (s.channels < 1) {
        r.reason = FileReason::WrongFormat;
        tell(r, wrongFormat);
        return false;
    }
    if (m_options.unattended) {
        // Registering needs the user: leave the file where it is for an import by hand.
        r.reason = FileReason::NotRegistered;
        r.messages
            << tr("Plik %1: urządzenie o numerze ID = %2 nie jest zarejestrowane w bazie danych. "
                  "Zaimportuj ten plik ręcznie (Wczytaj pliki), aby je zarejestrować; plik pozostaje w archiwum.")
                   .arg(QFileInfo(path).fileName())
                   .arg(s.id);
        log(r.messages.last());
        return false;
    }

    // Proposed colours none of the stored channels has, so the new logger's lines read apart.
    ImportPrompts::Registration reg;
    QSet<int> taken;
    db::Statement colors(m_db.connection(), "SELECT DISTINCT color FROM channels");
    while (colors.executeStep())
        taken.insert(int(colors.getColumn(0).getInt64()));
    for (const int color : RegistrationDefaults::freeColors(s.channels, taken))
        reg.channels << ImportPrompts::Channel{QString(), QString(), color};
    const bool confirmed = m_prompts.askRegistration(s.deviceType, s.id, s.channels, reg);
    bool chosen = false;
    if (confirmed) {
        chosen = registerLogger(s, reg, r);
    } else {
        s.recordOk = false; // the record's error becomes "Break"
        r.reason = FileReason::NotRegistered;
    }
    m_prompts.devicesChanged();
    return chosen;
}

bool Importer::compareWithKnown(const QString &path, Search &s, FileResult &r)
{
    if (s.channels < 1)
        s.channels = int(s.channelKeys.size()); // a file without measurements takes the logger's count
    if (s.channelKeys.size() == s.channels)
        return true;
    QString deviceName;
    {
        db::Statement q(m_db.connection(), "SELECT name FROM devices WHERE deviceID=:id");
        q.bind(":id", static_cast<int64_t>(s.id));
        if (q.executeStep())
            deviceName = Database::text(q.getColumn(0));
    }
    const QString nl(QLatin1Char('\n'));
    const QString message = tr("Niezgodna liczba kanałów pomiedzy importowanym plikiem") + nl
                            + tr("a urządzeniem zapisanym w bazie danych dla numeru ID = ") + num(s.id) + nl + nl
                            + tr("Ilość kanałów w pliku") + QLatin1Char(' ') + QFileInfo(path).fileName()
                            + QStringLiteral(" = ") + num(s.channels) + nl + tr("Ilośc kanałów urządzenia")
                            + QLatin1Char(' ') + deviceName + QStringLiteral(" = ") + num(s.channelKeys.size()) + nl
                            + nl + tr("Zmień numer ID w urządzeniu z którego importujesz dane.") + nl
                            + tr("Plik zostanie pominięty przy imporcie.") + nl;
    r.messages << message;
    r.reason = FileReason::ChannelMismatch;
    if (!m_prompts.askMismatchContinue(message)) {
        m_break = true;
        r.reason = FileReason::RunStopped;
        r.summary = resultStopped();
    }
    s.id = -1;
    return false;
}

bool Importer::registerLogger(Search &s, const ImportPrompts::Registration &reg, FileResult &r)
{
    db::Connection &db = m_db.connection();
    QString channelName;
    try {
        // One transaction that takes the write lock first: a logger is registered whole or not
        // at all, and two programs registering the same new logger at once register it once.
        db::Transaction transaction(db, db::Connection::Begin::Immediate);
        s.channelKeys = channelKeysOf(db, s.id);
        if (!s.channelKeys.isEmpty()) {
            transaction.commit();
            return compareWithKnown(QString(r.path), s, r);
        }
        db::Statement dev(db, "INSERT INTO devices (deviceID,type,name) VALUES(:id, :type, :name)");
        dev.bind(":id", static_cast<int64_t>(s.id));
        dev.bind(":type", Database::utf8(s.deviceType));
        dev.bind(":name", Database::utf8(TextUtils::withoutControlChars(reg.deviceName)));
        dev.exec();
        db::Statement ch(db, "INSERT INTO channels (devid,channel,name,munit,report,color) "
                             "VALUES(:devid, :channel, :name, :munit, 0, :color)");
        for (int i = 1; i <= s.channels; ++i) {
            const ImportPrompts::Channel c =
                i <= reg.channels.size() ? reg.channels.at(i - 1) : ImportPrompts::Channel{};
            channelName = TextUtils::withoutControlChars(c.name);
            ch.reset();
            ch.bind(":devid", static_cast<int64_t>(s.id));
            ch.bind(":channel", i);
            ch.bind(":name", Database::utf8(channelName));
            ch.bind(":munit", Database::utf8(TextUtils::withoutControlChars(c.unit)));
            ch.bind(":color", c.color);
            ch.exec();
        }
        channelName.clear();
        // The engines number new rows each their own way: the keys are read back, in order.
        const QList<qint64> keys = channelKeysOf(db, s.id);
        writePatiently([&] { transaction.commit(); }, m_prompts, m_break, 0);
        s.channelKeys = keys;
        return true;
    } catch (const db::SqlError &e) {
        // Another workstation registered the same logger a moment earlier: the server's unique
        // key refused this one, and the logger is taken as it was registered there.
        if ((e.code() & 0xff) == SQLITE_CONSTRAINT && db.engine() == db::Engine::PostgreSQL) {
            try {
                s.channelKeys = channelKeysOf(db, s.id);
                if (!s.channelKeys.isEmpty())
                    return compareWithKnown(QString(r.path), s, r);
            } catch (const db::SqlError &) {
                // The first error is the one told below.
            }
        }
        // Nothing of the logger stays: a logger without all its channels could never be imported into.
        s.channelKeys.clear();
        r.reason = FileReason::RegistrationFailed;
        tell(r, channelName.isEmpty() ? tr("Błąd rejestracji urządzenia") + QStringLiteral(": ")
                                            + db::errorText(e, tr("rejestracja urządzenia ID = %1").arg(s.id))
                                      : tr("Błąd dodania kanału") + QLatin1Char(' ') + channelName);
        return false;
    }
}

void Importer::importRecords(const QString &path, const Search &s, logfile::CheckReport &report, FileResult &c)
{
    m_prompts.phase(tr("Import pomiarów do bazy"));
    m_prompts.progress(0);

    MeasurementFileReader reader(path);
    if (!reader.open()) {
        c.reason = FileReason::Unreadable;
        tell(c, tr("Błąd szukania ID") + QLatin1Char(' ') + reader.error());
        return;
    }
    db::Connection &db = m_db.connection();
    const std::unique_ptr<db::MeasurementWriter> writer = db::MeasurementWriter::create(db);
    // The alarms learn which values this import wrote, whatever their times.
    writer->setBatchHook(alarms::AlarmStore::importHook());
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
    const QString lineWord = tr("Wiersz");
    const QString eventWord = tr("Zdarzenie nr");
    auto problemAt = [&](const QString &what) {
        return lineWord + QLatin1Char(':') + num(lineNo) + QStringLiteral(" (") + eventWord + QLatin1Char(':')
               + num(rec.nr) + QStringLiteral(") - ") + what;
    };
    auto anyError = [&] { return c.checksumErrors > 0 || c.formatErrors > 0 || c.numberingErrors > 0; };
    auto patiently = [&](const auto &write) { writePatiently(write, m_prompts, m_break, reader.percent()); };
    auto writeOperation = [&] { return tr("zapis pomiarów do bazy, partia %1").arg(c.batches + 1); };
    QString writeError; // why writing failed, for the messages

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
    while (!m_break && (kind = reader.next(line)) != MeasurementFileReader::Line::End) {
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
            if (rec.Error.isEmpty() && rec.event == EventMeasurement && rec.nrofvalue > s.channels)
                beyondChannels = true;
        }

        if (!rec.Error.isEmpty() || beyondChannels) {
            // A line too long to read may have been anything; it counts as an unreadable record.
            if (rec.event == EventMeasurement || kind == MeasurementFileReader::Line::TooLong) {
                const QString shown =
                    kind == MeasurementFileReader::Line::TooLong
                        ? tr("(wiersz dłuższy niż %1 bajtów)").arg(MeasurementFileReader::MaxLineBytes)
                        : shownLine(line);
                const QString error = beyondChannels ? tr("więcej wartości niż kanałów urządzenia") : rec.Error;
                formatProblems.add(QStringLiteral("----") + lineWord + QStringLiteral(": ")
                                   + shown
                                   //: The layout of a record, as in "line 12 - format: too few fields"
                                   + QStringLiteral(" - ") + tr("format") + QLatin1Char(':') + error + QLatin1Char(':')
                                   + num(rec.event));
                ++(beyondChannels ? c.skipped.beyondChannels : c.skipped.format);
            }
        }
        if (!rec.Error.isEmpty() || beyondChannels || rec.event != EventMeasurement) {
            if (rec.event == EventInformation && rec.info == QLatin1String("LVBAT") && !m_lowBatteryShown) {
                showLowBattery(true);
            } else if (m_options.crcCheck && beyondChannels) {
                ++c.formatErrors;
                report.add(problemAt(tr("więcej wartości niż kanałów urządzenia")));
            } else if (m_options.crcCheck && !rec.Error.isEmpty()) {
                ++c.formatErrors;
                report.add(lineWord + QLatin1Char(':') + num(lineNo) + QStringLiteral(" - ")
                           + tr("Nieprawidłowy format") + QStringLiteral(": ") + rec.Error);
            }
        } else {
            const bool gap = previousNr != -1 && !follows(rec.nr, previousNr);
            if (gap) {
                ++c.numberingErrors;
                report.add(problemAt(tr("Nieprawidłowa kolejność rekordów")));
            }
            const bool badChecksum = m_options.crcCheck && CRCCheck(fields, rec) == 1;
            if (badChecksum) {
                ++c.checksumErrors;
                report.add(problemAt(tr("Niepoprawna suma kontrolna")));
            }
            if (m_options.noImport && anyError()) {
                ++(gap ? c.skipped.numbering : badChecksum ? c.skipped.checksum : c.skipped.afterError);
                refusedRecords.add(QStringLiteral("----") + lineWord + QStringLiteral(": ") + shownLine(line)
                                   + QStringLiteral(" - ") + tr("bledy - ") + num(c.checksumErrors) + QLatin1Char(' ')
                                   + num(c.formatErrors) + QLatin1Char(' ') + num(c.numberingErrors));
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
                        patiently([&] { replaces = writer->add(pid, date, EventMeasurement, value); });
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
                    report.add(problemAt(tr("Czas taki sam jak we wcześniejszym rekordzie; jego wartości zastąpiono")));
                }
                if (pendingValues >= m_options.batchRows && !writeFailed) {
                    try {
                        patiently([&] { writer->commit(); });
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
                    tell(c, tr("Błąd wstawiania do bazy") + QLatin1Char(' ') + num(c.batches + 1) + QLatin1Char('\n')
                                + writeError);
            }
        }
        if (tick.elapsed() >= ProgressIntervalMs) {
            m_prompts.progress(reader.percent());
            tick.restart();
        }
    }
    const bool broken = m_break;

    // One message per file for the lines it could not read and the records it refused.
    QStringList problems;
    if (formatProblems.count > 0)
        problems << formatProblems.text(tr("Wiersze o błędnym formacie: %1").arg(formatProblems.count));
    if (refusedRecords.count > 0)
        problems << refusedRecords.text(tr("Rekordy pominięte z powodu błędów: %1").arg(refusedRecords.count));

    const QString nl(QLatin1Char('\n'));
    const QString details = m_options.reportFileName.isEmpty()
                                ? QString()
                                : nl + tr("Szczegóły w pliku") + QLatin1Char(' ') + m_options.reportFileName;
    if (m_options.noImport && anyError()) {
        writer->rollback(); // the pending rows are dropped; committed batches stay
        c.skipped.uncommitted += pendingRecords;
        const QString foundLine = tr("Znaleziono") + QLatin1Char(' ') + countText(c.records, c.valuesTaken);
        QString message = foundLine;
        if (m_options.crcCheck) {
            message += nl + tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ") + num(c.checksumErrors)
                       + nl + tr("Ilość nieciągłości numeracji") + QStringLiteral(": ") + num(c.numberingErrors) + nl
                       + tr("Import anulowany") + details;
            report.add(foundLine);
            report.add(tr("Import anulowany"));
        }
        problems.prepend(message);
        tell(c, problems.join(QStringLiteral("\n\n")));
        c.reason = FileReason::ErrorsFound;
        c.outcome = c.valuesStored > 0 ? FileOutcome::Stopped : FileOutcome::Refused;
        takeCounts();
        c.summary = (c.valuesStored > 0 ? tr("Import anulowany po błędach, zapisano %1 wartości").arg(c.valuesStored)
                                              + QStringLiteral(" (") + logfile::storedText(c) + QLatin1Char(')')
                                        : resultCancelled());
        return;
    }
    if (!problems.isEmpty())
        tell(c, problems.join(QStringLiteral("\n\n")));

    const bool failedBefore = writeFailed;
    if (!writeFailed) {
        try {
            patiently([&] { writer->commit(); });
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
            tell(c, tr("Błąd wstawiania do bazy") + QLatin1Char(' ') + num(c.batches + 1) + nl + writeError);
        c.reason = FileReason::WriteFailed;
        c.outcome = c.valuesStored > 0 ? FileOutcome::Stopped : FileOutcome::Refused;
        takeCounts();
        c.summary = c.valuesStored > 0 ? tr("Błąd zapisu do bazy, zapisano %1 wartości").arg(c.valuesStored)
                                             + QStringLiteral(" (") + logfile::storedText(c) + QLatin1Char(')')
                                       : resultCancelled();
        return;
    }
    c.valuesStored += pendingValues - pendingReplaced;
    takeCounts();
    m_prompts.progress(100);

    if (broken) {
        c.reason = FileReason::Break;
        c.outcome = FileOutcome::Stopped;
        c.summary = tr("Import przerwany, zapisano %1 wartości z %2 rekordów (%3); reszty pliku nie wczytano")
                        .arg(c.valuesStored)
                        .arg(c.records)
                        .arg(logfile::storedText(c));
    } else {
        c.outcome = c.skipped.total() > 0 ? FileOutcome::ImportedWithSkips : FileOutcome::Imported;
        c.summary = tr("Importowano") + QLatin1Char(' ') + importedText(c);
        if (c.repeatedRecords > 0)
            c.summary +=
                nl + tr("Rekordy z czasem wcześniejszego rekordu (zastąpiły jego wartości): %1").arg(c.repeatedRecords);
    }
    if (m_options.crcCheck && m_options.saveLog)
        report.add(tr("Importowano") + QLatin1Char(' ') + importedText(c));
    // With a report written both counts are given; otherwise checksum faults and numbering gaps
    // are named whenever there are any: a result line that hid them would pass a damaged file for
    // a sound one. (A zero is not claimed for checksums that were not checked.)
    const bool bothCounts = m_options.crcCheck && m_options.saveLog;
    if (bothCounts || c.checksumErrors > 0)
        c.summary += nl + tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ") + num(c.checksumErrors);
    if (bothCounts || c.numberingErrors > 0)
        c.summary += nl + tr("Ilość nieciągłości numeracji") + QStringLiteral(": ") + num(c.numberingErrors);
    if (m_options.unattended)
        log(QFileInfo(path).fileName() + QLatin1Char(' ') + tr("Importowano") + QLatin1Char(' ') + importedText(c));
}
