#pragma once
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringDecoder>

// Reads a measurement file line by line without holding more than one buffer of it. A line
// ends at LF; a CR ends the line's text and the rest up to the LF is ignored. Lines are ASCII
// in practice; a line with other bytes is decoded as UTF-8, or Windows-1250 when it is not UTF-8.
// A UTF-8 byte-order mark is dropped; a UTF-16 one selects that encoding for the whole file.
//
// Only regular files are read: a device (/dev/zero), a FIFO or a folder is refused before it is
// opened, so that a reader never blocks on a pipe nor reads an endless stream. A line longer
// than MaxLineBytes is not held: it is read past and reported as too long.
class MeasurementFileReader
{
    Q_DECLARE_TR_FUNCTIONS(MeasurementFileReader)

public:
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    explicit MeasurementFileReader(const QString &path);

    // Why path cannot be read as a measurement file, before anything is opened: not a regular
    // file, or missing. Empty when it may be opened.
    static QString refusal(const QString &path);

    // False (with error()) when the file is refused or cannot be opened.
    bool open();
    QString error() const { return m_error; }

    enum class Line { Text, TooLong, End };
    // The next line: its text, or TooLong (line left empty), or End.
    Line next(QString &line);
    // The next line's text; false at the end of the file. A line that is too long reads as empty
    // here, which every parser takes for a format error.
    bool readLine(QString &line);

    qint64 size() const { return m_size; }
    qint64 bytesRead() const { return m_consumed; }
    // Progress through the file in percent.
    int percent() const;
    // True when the file holds a NUL byte in its first block: binary data, not a logger file.
    bool looksBinary() const { return m_binary; }
    void rewind();

private:
    bool fill();
    Line skipLongLine(QString &line);
    QFile m_file;
    QString m_error;
    QByteArray m_buf;
    QByteArray m_block;
    qsizetype m_pos = 0;
    qint64 m_size = 0;
    qint64 m_consumed = 0;
    bool m_eof = false;
    bool m_binary = false;
    bool m_utf16 = false;
    QStringDecoder m_decoder;
};
