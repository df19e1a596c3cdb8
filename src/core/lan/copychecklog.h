#pragma once
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lan {

// The check log of one copy in the LAN window: it begins with the time it was made, then every
// imported file adds an empty line and the importer's own lines (its header with the file's
// path, every problem it found, its result). After each file the whole log so far can be written
// as that file's report, "crc_raport-" + the file's name + ".txt": the log is not emptied
// between files, so each report holds every file imported so far in this copy.
class CopyCheckLog
{
    Q_DECLARE_TR_FUNCTIONS(CopyCheckLog)

public:
    explicit CopyCheckLog(const QDateTime &made = QDateTime::currentDateTime());

    // A new file's part begins (the empty line before its lines).
    void beginFile() { m_lines << QString(); }
    void add(const QString &line) { m_lines << line; }
    // The import's result text, unless its last line already said it.
    void addResult(const QString &summary);
    const QStringList &lines() const { return m_lines; }

    static QString reportPath(const QString &folder, const QString &fileName);
    // The log so far into the report of fileName in folder (UTF-8, CR LF; never over the
    // database). False with *error when it could not be written.
    bool writeReport(const QString &folder, const QString &fileName, const QString &databasePath, QString *error) const;

private:
    QStringList m_lines;
};

} // namespace lan
