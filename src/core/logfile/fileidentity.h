#pragma once
#include <QCoreApplication>
#include <QString>

namespace logfile {

// What makes a file one logger's file: identification records that all name the same logger,
// and at least one of them. The import refuses a file that breaks this and the verification
// reports it, by this one rule, so that a file "verified correct" is never refused by the import.
class FileIdentity
{
    Q_DECLARE_TR_FUNCTIONS(FileIdentity)

public:
    // An identification record read without error, on line (as the caller numbers lines).
    // False when it names another logger than the records before it (the first such is kept).
    bool add(qint64 id, qint64 line);

    bool found() const { return m_id >= 0; }
    bool conflicting() const { return m_otherLine >= 0; }
    qint64 id() const { return m_id; }
    qint64 otherId() const { return m_otherId; }

    // Why the file is not one logger's file, or empty when it is.
    QString problem() const;

private:
    qint64 m_id = -1;
    qint64 m_otherId = -1;
    qint64 m_otherLine = -1;
};

} // namespace logfile
