/*
 * Gathers the check log of one copy line by line and writes all of it so far, as UTF-8 with CR LF
 * line ends, to a report named after one file.
 */
#include "core/lan/copychecklog.h"

#include "core/app/formats.h"
#include "core/app/outputfile.h"

#include <QDir>

namespace lan {

CopyCheckLog::CopyCheckLog(const QDateTime &made)
    : m_lines{tr("Wygenerowano") + QStringLiteral(": ") + Formats::dateTime(made)}
{}

void CopyCheckLog::addResult(const QString &summary)
{
    // last() needs a list that is not empty; the constructor's first line sees to that.
    if (m_lines.last() != summary)
        m_lines << summary;
}

QString CopyCheckLog::reportPath(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(QStringLiteral("crc_raport-") + fileName + QStringLiteral(".txt"));
}

bool CopyCheckLog::writeReport(const QString &folder, const QString &fileName, const QString &databasePath,
                               QString *error) const
{
    QByteArray bytes;
    for (const QString &line : m_lines)
        bytes += line.toUtf8() + "\r\n";
    return app::OutputFile::writeAll(reportPath(folder, fileName), bytes, databasePath, error);
}

} // namespace lan
