#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

namespace app {

// Every file the program writes for the user (check reports, CSV tables, pictures, PDF,
// backups) goes through here, for two reasons:
//  - a mistyped output option must never overwrite the measurement database or a file the
//    command reads: a target that resolves (through links, ".." or another letter case of an
//    existing file) to the database, one of its side files or an input is refused before
//    anything is opened;
//  - a failed or interrupted write leaves the old file whole, and a link planted at the target
//    is replaced rather than followed: the text goes into a temporary file beside the target
//    and is renamed over the target's name only when everything was written. (QSaveFile is not
//    used: it writes to the target of a link planted under the name.)
//  - only a plain file is replaced: a name that stands for a folder, a device, a pipe or a socket
//    is refused, also through a link (a link to a plain file is replaced by the new file and the
//    file it pointed to stays as it was, like any link at the target; a link to a device is
//    refused, since what its user meant, writing into the device, is not what happens).
class OutputFile
{
    Q_DECLARE_TR_FUNCTIONS(OutputFile)

public:
    // A user-facing reason why path may not be written while databasePath is the database and
    // inputs are the files the command reads, or an empty string when it may. databasePath may
    // be empty (no database in play).
    static QString refusal(const QString &path, const QString &databasePath, const QStringList &inputs = {});

    // Opens the temporary file for path. False (with error()) when refused or not writable.
    // After open(), write through device() and finish with commit().
    explicit OutputFile(const QString &path);
    bool open(const QString &databasePath = QString(), const QStringList &inputs = {});
    QIODevice *device() { return &m_file; }
    bool write(const QByteArray &bytes);
    // Renames the finished file into place; false (with error()) when anything failed.
    bool commit();
    QString error() const { return m_error; }

    // The whole of bytes into path in one call.
    static bool writeAll(const QString &path, const QByteArray &bytes, const QString &databasePath, QString *error);

private:
    QTemporaryFile m_file;
    QString m_path;
    QString m_error;
};

} // namespace app
