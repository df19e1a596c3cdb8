#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace app {
class OutputFile;
}

namespace logfile {

// The check report "crc_raport.txt": one line per problem of the files read. Lines are passed
// on as they come, never gathered, so a file with millions of faulty lines costs no memory:
// into a file (UTF-8, CR LF line ends, written through app::OutputFile so that the database is
// never overwritten and a failed write leaves the old report), to a callback, or nowhere.
class CheckReport
{
    Q_DECLARE_TR_FUNCTIONS(CheckReport)

public:
    using LineSink = std::function<void(const QString &line)>;

    CheckReport();                       // lines go nowhere: no report was asked for
    explicit CheckReport(LineSink sink); // every line to sink
    ~CheckReport();
    CheckReport(const CheckReport &) = delete;
    CheckReport &operator=(const CheckReport &) = delete;

    // Writes the report into path from now on. False (with error()) when the path is refused
    // (the database or its side files, or one of inputs: the files the report is about) or
    // cannot be written.
    bool open(const QString &path, const QString &databasePath, const QStringList &inputs = {});
    // Puts the written report in place; false (with error()) when anything failed.
    bool commit();
    QString error() const { return m_error; }

    void add(const QString &line);
    // The three header lines of a file: "Raport sprawdzenia pliku: <name>", the time the report
    // was made (short date, long time), an empty line.
    void addHeader(const QString &fileName);
    static QStringList header(const QString &fileName);

private:
    std::unique_ptr<app::OutputFile> m_file;
    LineSink m_sink;
    QString m_error;
    bool m_writeFailed = false;
};

} // namespace logfile
