#include "core/logfile/importer.h"

#include "core/app/appcontext.h"
#include "core/app/msg.h"
#include "core/db/database.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/linesplitter.h"
#include "core/logfile/measurementfilereader.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>

namespace {

constexpr int EventId = 4;
constexpr int EventMeasurement = 5;
constexpr int EventInformation = 6;
constexpr int ProgressIntervalMs = 50;

QString num(qint64 n)
{
    return QString::number(n);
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
            t += QLatin1Char('\n') + Msg::tr("... i %n kolejnych", nullptr, int(count - first.size()));
        return t;
    }
};

} // namespace

struct Importer::Search
{
    QString deviceType;
    qint64 id = -1;
    int channels = -2;
    bool recordOk = false;
    QList<qint64> channelKeys;
};

Importer::Importer(Database &db, ImportPrompts &prompts, ImportOptions options)
    : m_db(db), m_prompts(prompts), m_options(std::move(options))
{
}

QString Importer::resultCancelled()
{
    return Msg::tr("Anulowano");
}

QString Importer::resultStopped()
{
    return Msg::tr("Przerwano import");
}

QStringList Importer::takeLog()
{
    QStringList l;
    l.swap(m_log);
    return l;
}

void Importer::log(const QString &line)
{
    m_log << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + line;
}

void Importer::tell(const QString &text, const QString &path)
{
    if (!m_options.unattended) {
        m_prompts.warn(text);
        return;
    }
    QString line = text;
    line.replace(QLatin1Char('\n'), QStringLiteral("; "));
    log(path.isEmpty() ? line : QFileInfo(path).fileName() + QLatin1Char(' ') + line);
}

void Importer::showLowBattery(bool importPhase)
{
    if (m_lowBatteryShown)
        return;
    m_lowBatteryShown = true;
    const QString first = Msg::tr("UWAGA! W pliku znaleziono komunikat o niskim poziomie napięcia baterii.");
    if (m_options.unattended) {
        log(first);
        return;
    }
    if (importPhase)
        m_prompts.lowBattery(first + QLatin1Char('\n') + Msg::tr("Proszę sprawdzić poziom napięcia baterii w rejestratorze.")
                             + QLatin1Char('\n')
                             + Msg::tr("W przypadku napięcia mniejszego niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych."));
    else
        m_prompts.lowBattery(first + QLatin1Char('\n')
                             + Msg::tr("Proszę sprawdzić poziom napięcia baterii w rejestratorze - jeśli jest mniejsze niż 3,3V baterię należy wymienić, dalsza praca grozi utratą danych."));
}

QString Importer::importFile(const QString &path, QStringList &report, ImportCounters &counters)
{
    QString result = resultCancelled();
    if (!m_options.unattended)
        m_break = false;
    m_lowBatteryShown = false;

    Search s;
    s.deviceType = DeviceTypes::deviceTypeFromFileName(QFileInfo(path).fileName());
    AppContext::instance().currentDeviceType = s.deviceType;

    if (searchId(path, s) && !m_break && chooseLogger(path, s, result)) {
        if (s.id != -1 && s.recordOk)
            result = importRecords(path, s, report, counters);
    }

    // Always: remember the folder for the next file dialog.
    if (AppContext::instance().config) {
        try {
            AppContext::instance().config->writeString(Keys::importfolder,
                                                       QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QDir::separator());
        } catch (const IniWriteError &) {
            // The folder is only a convenience for the next dialog.
        }
    }
    return result;
}

bool Importer::searchId(const QString &path, Search &s)
{
    try {
        s.channels = DeviceTypes::NumberOfChannels(m_options.devicesXml, s.deviceType);
    } catch (const DeviceTypesError &e) {
        m_prompts.warn(e.message);
        return false;
    }
    m_prompts.phase(Msg::tr("Szukanie numeru identyfikacyjnego urządzenia"));

    MeasurementFileReader reader(path);
    if (!reader.open()) {
        m_prompts.warn(Msg::tr("Błąd szukania ID") + QLatin1Char(' ') + path);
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
    while ((s.id < 0 || s.channels < 1) && !m_break && reader.readLine(line)) {
        LineSplitter::splitLoose(line, fields);
        rec.ReadFromLst(fields);
        s.recordOk = rec.Error.isEmpty();
        if (rec.event == EventInformation && rec.info == QLatin1String("LVBAT"))
            showLowBattery(false);
        if (s.recordOk && rec.event == EventId && !rec.val.isEmpty())
            s.id = qint64(rec.val[0].value);
        if (s.recordOk && rec.event == EventMeasurement
            && (s.deviceType == DeviceTypes::noType() || s.channels == -2))
            s.channels = rec.nrofvalue;
        if (tick.elapsed() >= ProgressIntervalMs) {
            m_prompts.progress(int(reader.bytesRead() * 100 / qMax<qint64>(1, reader.size())));
            tick.restart();
        }
    }
    return true;
}

bool Importer::chooseLogger(const QString &path, Search &s, QString &result)
{
    if (s.id == -1) {
        tell(Msg::tr("Błędny format pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path));
        return false;
    }

    SQLite::Database &db = m_db.connection();
    {
        SQLite::Statement q(db, "SELECT * FROM channels WHERE devid=:id");
        q.bind(":id", static_cast<int64_t>(s.id));
        while (q.executeStep())
            s.channelKeys << q.getColumn("rowid").getInt64();
    }

    if (!s.channelKeys.isEmpty()) {
        if (s.channels < 1)
            s.channels = int(s.channelKeys.size()); // a file without measurements takes the logger's count
        if (s.channelKeys.size() == s.channels)
            return true;
        QString deviceName;
        {
            SQLite::Statement q(db, "SELECT name FROM devices WHERE deviceID=:id");
            q.bind(":id", static_cast<int64_t>(s.id));
            if (q.executeStep())
                deviceName = Database::text(q.getColumn(0));
        }
        const QString nl(QLatin1Char('\n'));
        const QString message = Msg::tr("Niezgodna liczba kanałów pomiedzy importowanym plikiem") + nl
                                + Msg::tr("a urządzeniem zapisanym w bazie danych dla numeru ID = ") + num(s.id) + nl + nl
                                + Msg::tr("Ilość kanałów w pliku") + QLatin1Char(' ') + QFileInfo(path).fileName()
                                + QStringLiteral(" = ") + num(s.channels) + nl + Msg::tr("Ilośc kanałów urządzenia")
                                + QLatin1Char(' ') + deviceName + QStringLiteral(" = ") + num(s.channelKeys.size()) + nl
                                + nl + Msg::tr("Zmień numer ID w urządzeniu z którego importujesz dane.") + nl
                                + Msg::tr("Plik zostanie pominięty przy imporcie.") + nl;
        if (!m_prompts.askMismatchContinue(message)) {
            m_break = true;
            result = resultStopped();
        }
        s.id = -1;
        return false;
    }

    // A logger the database does not know.
    if (s.channels < 1) {
        tell(Msg::tr("Błędny format pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path));
        return false;
    }
    if (m_options.unattended) {
        // Registering needs the user: leave the file where it is for an import by hand.
        log(Msg::tr("Plik %1: urządzenie o numerze ID = %2 nie jest zarejestrowane w bazie danych. "
                    "Zaimportuj ten plik ręcznie (Wczytaj pliki), aby je zarejestrować; plik pozostaje w archiwum.")
                .arg(QFileInfo(path).fileName())
                .arg(s.id));
        return false;
    }

    ImportPrompts::Registration reg;
    const bool confirmed = m_prompts.askRegistration(s.deviceType, s.id, s.channels, reg);
    if (confirmed) {
        SQLite::Statement dev(db, "INSERT INTO devices (deviceID,type,name) VALUES(:id, :type, :name)");
        dev.bind(":id", static_cast<int64_t>(s.id));
        dev.bind(":type", Database::utf8(s.deviceType));
        dev.bind(":name", Database::utf8(reg.deviceName));
        dev.exec();
        SQLite::Statement ch(db, "INSERT INTO channels (devid,channel,name,munit,report,color) "
                                 "VALUES(:devid, :channel, :name, :munit, 0, :color)");
        for (int i = 1; i <= s.channels; ++i) {
            const ImportPrompts::Channel c = i <= reg.channels.size() ? reg.channels.at(i - 1) : ImportPrompts::Channel{};
            try {
                ch.reset();
                ch.bind(":devid", static_cast<int64_t>(s.id));
                ch.bind(":channel", i);
                ch.bind(":name", Database::utf8(c.name));
                ch.bind(":munit", Database::utf8(c.unit));
                ch.bind(":color", c.color);
                ch.exec();
                s.channelKeys << db.getLastInsertRowid();
            } catch (const SQLite::Exception &) {
                m_prompts.warn(Msg::tr("Błąd dodania kanału") + QLatin1Char(' ') + c.name);
            }
        }
    } else {
        s.recordOk = false; // the record's error becomes "Break"
        result = resultCancelled();
    }
    m_prompts.devicesChanged();
    return confirmed;
}

QString Importer::importRecords(const QString &path, const Search &s, QStringList &report, ImportCounters &c)
{
    m_prompts.phase(Msg::tr("Import pomiarów do bazy"));
    m_prompts.progress(0);

    c.records = 0;
    c.numberingErrors = 0;
    c.valuesTaken = 0;
    c.formatErrors = 0;

    MeasurementFileReader reader(path);
    if (!reader.open()) {
        m_prompts.warn(Msg::tr("Błąd szukania ID") + QLatin1Char(' ') + path);
        return resultCancelled();
    }
    SQLite::Database &db = m_db.connection();
    SQLite::Statement insert(db, "INSERT OR REPLACE INTO meas (pid,date,event,value) VALUES(:pid, :date, :event, :value)");
    const int pidIdx = insert.getIndex(":pid");
    const int dateIdx = insert.getIndex(":date");
    const int eventIdx = insert.getIndex(":event");
    const int valueIdx = insert.getIndex(":value");

    tmeasrec rec;
    rec.setValueCount(s.channels);
    RecordFields fields;
    QString line;
    QByteArray date;
    qint64 previousNr = -1;
    qint64 lineNo = 0;
    qint64 pending = 0;
    bool writeFailed = false;
    bool inTransaction = false;
    ProblemList formatProblems;
    ProblemList refusedRecords;
    QElapsedTimer tick;
    tick.start();

    auto begin = [&] {
        db.exec("BEGIN");
        inTransaction = true;
    };
    auto anyError = [&] { return c.checksumErrors > 0 || c.formatErrors > 0 || c.numberingErrors > 0; };

    begin();
    while (!m_break && reader.readLine(line)) {
        ++lineNo;
        if (lineNo > 1)
            previousNr = rec.nr;
        LineSplitter::splitStrict(line, fields);
        rec.ReadFromLst(fields);

        if (!rec.Error.isEmpty() && rec.event == EventMeasurement)
            formatProblems.add(QStringLiteral("----Wiersz: ") + line + QStringLiteral(" - ") + Msg::tr("format")
                               + QLatin1Char(':') + rec.Error + QLatin1Char(':') + num(rec.event));
        if (!rec.Error.isEmpty() || rec.event != EventMeasurement) {
            if (rec.event == EventInformation && rec.info == QLatin1String("LVBAT") && !m_lowBatteryShown) {
                showLowBattery(true);
            } else if (m_options.crcCheck && !rec.Error.isEmpty()) {
                ++c.formatErrors;
                report << Msg::tr("Wiersz") + QLatin1Char(':') + num(lineNo) + QStringLiteral(" - ")
                              + Msg::tr("Nieprawidłowy format") + QStringLiteral(": ") + rec.Error;
            }
        } else {
            if (previousNr != -1 && rec.nr != previousNr + 1) {
                ++c.numberingErrors;
                report << QStringLiteral("Wiersz:") + num(lineNo) + QStringLiteral(" (Zdarzenie nr:") + num(rec.nr)
                              + QStringLiteral(") - ") + Msg::tr("Nieprawidłowa kolejność rekordów");
            }
            if (m_options.crcCheck && CRCCheck(fields, rec) == 1) {
                ++c.checksumErrors;
                report << QStringLiteral("Wiersz:") + num(lineNo) + QStringLiteral(" (Zdarzenie nr:") + num(rec.nr)
                              + QStringLiteral(") - ") + Msg::tr("Niepoprawna suma kontrolna");
            }
            if (m_options.noImport && anyError()) {
                refusedRecords.add(Msg::tr("bledy - ") + num(c.checksumErrors) + QLatin1Char(' ') + num(c.formatErrors)
                                   + QLatin1Char(' ') + num(c.numberingErrors));
            } else {
                ++c.records;
                date = fields.at(1).toLatin1();
                date += ' ';
                date += fields.at(2).toLatin1();
                const int n = int(qMin<qsizetype>(rec.val.size(), rec.nrofvalue));
                for (int i = 0; i < n; ++i) {
                    if (!rec.val[i].enable)
                        continue;
                    ++c.valuesTaken;
                    ++pending;
                    if (writeFailed)
                        continue;
                    try {
                        insert.bind(pidIdx, static_cast<int64_t>(s.channelKeys.at(i)));
                        insert.bindNoCopy(dateIdx, date.constData()); // text, not a blob: dates compare as text
                        insert.bind(eventIdx, EventMeasurement);
                        insert.bind(valueIdx, rec.val[i].value);
                        insert.exec();
                        insert.reset();
                    } catch (const SQLite::Exception &) {
                        insert.reset();
                        writeFailed = true;
                    }
                }
                if (pending >= m_options.batchRows && !writeFailed) {
                    ++c.batches;
                    try {
                        db.exec("COMMIT");
                        inTransaction = false;
                        begin();
                        pending = 0;
                    } catch (const SQLite::Exception &) {
                        writeFailed = true;
                    }
                    m_prompts.progress(int(reader.bytesRead() * 100 / qMax<qint64>(1, reader.size())));
                    tick.restart();
                }
                if (writeFailed) {
                    m_prompts.warn(Msg::tr("Błąd wstawiania do bazy") + QLatin1Char(' ') + num(c.batches + 1));
                    break;
                }
            }
        }
        if (tick.elapsed() >= ProgressIntervalMs) {
            m_prompts.progress(int(reader.bytesRead() * 100 / qMax<qint64>(1, reader.size())));
            tick.restart();
        }
    }

    // One message per file for the lines it could not read and the records it refused.
    if (formatProblems.count > 0)
        m_prompts.warn(formatProblems.text(Msg::tr("Wiersze o błędnym formacie: %1").arg(formatProblems.count)));
    if (refusedRecords.count > 0)
        m_prompts.warn(refusedRecords.text(Msg::tr("Rekordy pominięte z powodu błędów: %1").arg(refusedRecords.count)));

    const QString nl(QLatin1Char('\n'));
    if (m_options.noImport && anyError()) {
        if (inTransaction)
            db.exec("ROLLBACK");
        const qint64 found = m_options.unattended ? c.records : c.valuesTaken;
        QString message = Msg::tr("Znaleziono") + QLatin1Char(' ') + num(found) + QLatin1Char(' ') + Msg::tr("rekordów");
        if (m_options.crcCheck) {
            message += nl + Msg::tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ") + num(c.checksumErrors)
                       + nl + Msg::tr("Ilość nieciągłości numeracji") + QStringLiteral(": ") + num(c.numberingErrors) + nl
                       + Msg::tr("Import anulowany") + nl + Msg::tr("Szczegóły w pliku") + QStringLiteral(" crc_raport.txt");
            report << Msg::tr("Znaleziono") + QLatin1Char(' ') + num(found) + QLatin1Char(' ') + Msg::tr("rekordów");
            report << Msg::tr("Import anulowany");
        }
        tell(message, path);
        return resultCancelled();
    }

    try {
        if (writeFailed)
            throw SQLite::Exception("write failed");
        db.exec("COMMIT");
        inTransaction = false;
    } catch (const SQLite::Exception &) {
        if (inTransaction) {
            try {
                db.exec("ROLLBACK");
            } catch (const SQLite::Exception &) {
            }
        }
        tell(Msg::tr("Błąd tworzenia raportu importu"), path);
        return resultCancelled();
    }
    m_prompts.progress(100);

    QString summary = Msg::tr("Importowano") + QLatin1Char(' ') + num(c.valuesTaken) + QLatin1Char(' ') + Msg::tr("rekordów");
    if (m_options.crcCheck && m_options.saveLog) {
        report << Msg::tr("Importowano") + QLatin1Char(' ') + num(c.valuesTaken) + QStringLiteral(" rekordów");
        summary += nl + Msg::tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ") + num(c.checksumErrors) + nl
                   + Msg::tr("Ilość nieciągłości numeracji") + QStringLiteral(": ") + num(c.numberingErrors);
    }
    if (m_options.unattended)
        log(QFileInfo(path).fileName() + QLatin1Char(' ') + Msg::tr("Importowano") + QLatin1Char(' ') + num(c.records)
            + QLatin1Char(' ') + Msg::tr("rekordów"));
    return summary;
}
