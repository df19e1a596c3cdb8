#pragma once
#include <QString>
#include <QStringList>

namespace lan {

// The archive files a scheduled pass wrote whole (so the logger may have deleted them) but could
// not import: the logger was not registered yet, a record was refused, the import was broken
// off. The list lives in the data folder, so that the window and the service, and every later
// pass, try them again until an import succeeds. A file the user imported by hand meanwhile
// imports again without harm (its records replace themselves) and leaves the list then.
//
// One path per line, UTF-8; written whole at every change.
class PendingImports
{
public:
    explicit PendingImports(const QString &dataFolder);

    QStringList paths() const; // in the order they were added
    // False (with error()) when the list cannot be written.
    bool add(const QString &path);
    bool remove(const QString &path);
    QString error() const { return m_error; }

    static QString fileName() { return QStringLiteral("pendingimports.txt"); }

private:
    bool save(const QStringList &paths);

    QString m_file;
    QString m_error;
};

} // namespace lan
