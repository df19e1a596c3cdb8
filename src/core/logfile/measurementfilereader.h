#pragma once
#include <QFile>
#include <QString>

// Reads a measurement file line by line without holding more than one buffer of it. A line
// ends at LF; a CR ends the line's text and the rest up to the LF is ignored. Lines are ASCII
// in practice; a line with other bytes is decoded as UTF-8, or Windows-1250 when it is not UTF-8.
class MeasurementFileReader
{
public:
    explicit MeasurementFileReader(const QString &path);
    bool open();
    bool atEnd() const;
    // The next line's text; false at the end of the file.
    bool readLine(QString &line);
    qint64 size() const { return m_size; }
    qint64 bytesRead() const { return m_consumed; }
    // True when the file holds a NUL byte in its first block: binary data, not a logger file.
    bool looksBinary() const { return m_binary; }
    void rewind();

private:
    bool fill();
    QFile m_file;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_size = 0;
    qint64 m_consumed = 0;
    bool m_eof = false;
    bool m_binary = false;
};
