/*
 * Reads a measurement file line by line to find the logger's identification number and, where the
 * device type does not settle it, the channel count. Once both are known, the rest of the file is
 * scanned for identification records only, to catch a second logger. The findings go into
 * LoggerSearch; the return value is false only when the file cannot be opened, so true does not
 * mean that a number was found.
 */
#include "core/logfile/loggeridentification.h"

#include "core/logfile/devicetypes.h"
#include "core/logfile/fileidentity.h"
#include "core/logfile/importer.h"
#include "core/logfile/importnarration.h"
#include "core/logfile/importprompts.h"
#include "core/logfile/linesplitter.h"
#include "core/logfile/measurementfilereader.h"
#include "core/logfile/recordevents.h"
#include "core/logfile/tmeasrec.h"

#include <QElapsedTimer>

namespace logfile {

bool LoggerIdentification::search(const QString &path, const QString &devicesXml, LoggerSearch &s, QString &openError)
{
    s.channels = DeviceTypes::NumberOfChannels(devicesXml, s.deviceType);
    m_prompts.phase(Importer::tr("Szukanie numeru identyfikacyjnego urządzenia"));

    MeasurementFileReader reader(path);
    if (!reader.open()) {
        openError = reader.error();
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
    FileIdentity identity;
    qint64 lineNo = 0;
    MeasurementFileReader::Line kind;
    while (!m_stop && (kind = reader.next(line)) != MeasurementFileReader::Line::End) {
        // Counted before overlong lines are skipped, so that lineNo stays the line's position in
        // the file.
        ++lineNo;
        if (kind == MeasurementFileReader::Line::TooLong)
            continue;
        LineSplitter::splitLoose(line, fields);
        const bool searching = s.id < 0 || s.channels < 1;
        if (!searching) {
            // The rest of the file is read for identification records only: a file that names
            // two loggers would otherwise store the second one's values under the first's number.
            int event = 0;
            if (fields.size() < 6 || !tmeasrec::parseInt32(fields.at(3), event) || event != RecordEvent::Id)
                continue;
        }
        rec.ReadFromLst(fields);
        const bool ok = rec.Error.isEmpty();
        if (searching) {
            // Overwritten by each record read while searching, so it ends up describing the last
            // of them.
            s.recordOk = ok;
            if (rec.event == RecordEvent::Information && rec.info == QLatin1String("LVBAT"))
                m_narration.lowBattery(false);
        }
        if (ok && rec.event == RecordEvent::Id && !rec.val.isEmpty()) {
            if (!identity.add(qint64(rec.val[0].value), lineNo)) {
                // The search ends here with s.id still holding the earlier number; a filled
                // conflictingLine is what tells the caller of the conflict.
                s.conflictingLine = line;
                break;
            }
            s.id = identity.id();
        }
        // With channels at -2, a first readable measurement record of 3 values sets 3. Without a
        // device type, each further one sets the count again until the search is over.
        if (searching && ok && rec.event == RecordEvent::Measurement
            && (s.deviceType == DeviceTypes::noType() || s.channels == -2))
            s.channels = rec.nrofvalue;
        if (tick.elapsed() >= ImportNarration::ProgressIntervalMs) {
            m_prompts.progress(reader.percent());
            tick.restart();
        }
    }
    return true;
}

} // namespace logfile
