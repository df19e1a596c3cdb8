#pragma once
#include <QList>
#include <QString>

class ImportPrompts;

namespace logfile {

class ImportNarration;

// What the identification of a file found, and then the logger chosen for it.
struct LoggerSearch
{
    QString deviceType;
    qint64 id = -1;            // the logger's identification number; -1: none (or a binary file)
    int channels = -2;         // from the device description, else the first measurement record
    bool recordOk = false;     // the last record read while searching had no error
    QList<qint64> channelKeys; // the logger's channels in the database, channel 1 first
    QString conflictingLine;   // a second identification record with another number
};

// Reads a measurement file for the logger that wrote it: its identification number and its
// number of channels. Once both are known the rest of the file is read for identification
// records only, so that a file naming two loggers is caught.
class LoggerIdentification
{
public:
    LoggerIdentification(ImportPrompts &prompts, ImportNarration &narration, const bool &stop)
        : m_prompts(prompts), m_narration(narration), m_stop(stop)
    {}

    // Fills s (its deviceType set by the caller); false when the file could not be opened
    // (openError says why). An unreadable description file throws.
    bool search(const QString &path, const QString &devicesXml, LoggerSearch &s, QString &openError);

private:
    ImportPrompts &m_prompts;
    ImportNarration &m_narration;
    const bool &m_stop;
};

} // namespace logfile
