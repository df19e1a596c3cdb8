#include "core/logfile/importer.h"

#include "core/db/database.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/loggeridentification.h"
#include "core/logfile/measurementfilereader.h"
#include "core/logfile/recordimport.h"
#include "core/logfile/registrationdefaults.h"
#include "core/logfile/registrationwriter.h"

#include <QDir>
#include <QFileInfo>

using logfile::channelKeysOf;
using logfile::FileReason;
using logfile::FileResult;
using logfile::ImportNarration;
using logfile::LoggerIdentification;
using logfile::LoggerSearch;
using logfile::RecordImport;
using logfile::RegistrationWriter;

Importer::Importer(Database &db, ImportPrompts &prompts, ImportOptions options)
    : m_db(db), m_prompts(prompts), m_options(std::move(options)), m_narration(prompts, m_options.unattended)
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
    return m_narration.takeLog();
}

FileResult Importer::importFile(const QString &path, logfile::CheckReport &report)
{
    FileResult r;
    r.path = path;
    r.summary = resultCancelled();
    if (!m_options.unattended)
        m_break = false;
    m_narration.beginFile();

    LoggerSearch s;
    s.deviceType = DeviceTypes::deviceTypeFromFileName(QFileInfo(path).fileName());
    r.deviceType = s.deviceType;

    // Anything but a regular file is refused before it is opened: a FIFO would block, a device
    // would never end.
    const QString refusal = MeasurementFileReader::refusal(path);
    if (!refusal.isEmpty()) {
        r.reason = QFileInfo::exists(path) ? FileReason::NotRegularFile : FileReason::Unreadable;
        // The file's result names what is wrong with it: nothing was cancelled.
        r.summary = r.reason == FileReason::Unreadable ? tr("Nie ma takiego pliku") : tr("To nie jest zwykły plik");
        m_narration.tell(r, refusal);
        finish(r);
        return r;
    }

    if (searchId(path, s, r) && !m_break && chooseLogger(path, s, r) && s.id != -1 && s.recordOk)
        RecordImport(m_db, m_prompts, m_options, m_narration, m_break).run(path, s, report, r);
    else if (r.reason == FileReason::None)
        r.reason = m_break ? FileReason::Break : FileReason::WrongFormat;
    finish(r);
    return r;
}

void Importer::finish(FileResult &r)
{
    r.lowBattery = r.lowBattery || m_narration.lowBatteryShown();
    if (r.skipped.total() > 0)
        r.summary += QLatin1Char('\n') + logfile::skippedText(r.skipped);
}

bool Importer::searchId(const QString &path, LoggerSearch &s, FileResult &r)
{
    QString openError;
    if (LoggerIdentification(m_prompts, m_narration, m_break).search(path, m_options.devicesXml, s, openError))
        return true;
    r.reason = FileReason::Unreadable;
    m_narration.tell(r, tr("Błąd szukania ID") + QLatin1Char(' ') + openError);
    return false;
}

bool Importer::chooseLogger(const QString &path, LoggerSearch &s, FileResult &r)
{
    const QString wrongFormat = tr("Błędny format pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path);
    if (!s.conflictingLine.isEmpty()) {
        r.reason = FileReason::ConflictingIds;
        m_narration.tell(r, wrongFormat + QLatin1Char('\n') + ImportNarration::shownLine(s.conflictingLine));
        return false;
    }
    if (s.id < 0) { // no identification record (a negative number identifies no logger either)
        r.reason = FileReason::WrongFormat;
        m_narration.tell(r, wrongFormat);
        return false;
    }
    r.deviceId = s.id;

    s.channelKeys = channelKeysOf(m_db.connection(), s.id);
    if (!s.channelKeys.isEmpty())
        return compareWithKnown(path, s, r);

    // A logger the database does not know.
    if (s.channels < 1) {
        r.reason = FileReason::WrongFormat;
        m_narration.tell(r, wrongFormat);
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
        m_narration.log(r.messages.last());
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

bool Importer::compareWithKnown(const QString &path, LoggerSearch &s, FileResult &r)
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
                            + tr("a urządzeniem zapisanym w bazie danych dla numeru ID = ") + QString::number(s.id) + nl
                            + nl + tr("Ilość kanałów w pliku") + QLatin1Char(' ') + QFileInfo(path).fileName()
                            + QStringLiteral(" = ") + QString::number(s.channels) + nl + tr("Ilośc kanałów urządzenia")
                            + QLatin1Char(' ') + deviceName + QStringLiteral(" = ")
                            + QString::number(s.channelKeys.size()) + nl + nl
                            + tr("Zmień numer ID w urządzeniu z którego importujesz dane.") + nl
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

bool Importer::registerLogger(LoggerSearch &s, const ImportPrompts::Registration &reg, FileResult &r)
{
    RegistrationWriter::Result w =
        RegistrationWriter(m_db.connection(), m_prompts, m_break).write(s.id, s.deviceType, s.channels, reg);
    s.channelKeys = w.keys;
    if (w.outcome == RegistrationWriter::Outcome::Registered)
        return true;
    if (w.outcome == RegistrationWriter::Outcome::Known) {
        try {
            return compareWithKnown(QString(r.path), s, r);
        } catch (const db::SqlError &e) {
            // After a failed registration its own error is the one told.
            if (w.failure.isEmpty())
                w.failure = RegistrationWriter::failureText(e, s.id);
        }
    }
    // Nothing of the logger stays: a logger without all its channels could never be imported into.
    s.channelKeys.clear();
    r.reason = FileReason::RegistrationFailed;
    m_narration.tell(r, w.failure);
    return false;
}
