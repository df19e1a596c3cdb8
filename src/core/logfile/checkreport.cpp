/*
 * Passes each report line to the callback, if one is set, and to the output file, if one is open.
 * A file report needs open(), then the lines, then commit(); a write failure in between is only
 * remembered and comes out at commit().
 */
#include "core/logfile/checkreport.h"

#include "core/app/formats.h"
#include "core/app/outputfile.h"

#include <QDateTime>

namespace logfile {

CheckReport::CheckReport() = default;
CheckReport::CheckReport(LineSink sink) : m_sink(std::move(sink))
{}
// Defined here because the unique_ptr needs the complete OutputFile type to delete it.
CheckReport::~CheckReport() = default;

bool CheckReport::open(const QString &path, const QString &databasePath, const QStringList &inputs)
{
    m_file = std::make_unique<app::OutputFile>(path);
    if (!m_file->open(databasePath, inputs)) {
        m_error = m_file->error();
        m_file.reset();
        return false;
    }
    return true;
}

bool CheckReport::commit()
{
    // Without an open file this succeeds, unless an earlier open() failed and left its error.
    if (!m_file)
        return m_error.isEmpty();
    const bool ok = !m_writeFailed && m_file->commit();
    if (!ok)
        m_error = m_file->error().isEmpty() ? tr("Błąd zapisu pliku") : m_file->error();
    m_file.reset();
    return ok;
}

void CheckReport::add(const QString &line)
{
    if (m_sink)
        m_sink(line);
    // After one failed write the file gets no more lines, while the callback still gets them all.
    if (m_file && !m_writeFailed && !m_file->write(line.toUtf8() + "\r\n"))
        m_writeFailed = true;
}

QStringList CheckReport::header(const QString &fileName)
{
    return {tr("Raport sprawdzenia pliku") + QStringLiteral(": ") + fileName,
            tr("Wygenerowano") + QStringLiteral(": ") + Formats::dateTime(QDateTime::currentDateTime()), QString()};
}

void CheckReport::addHeader(const QString &fileName)
{
    for (const QString &line : header(fileName))
        add(line);
}

} // namespace logfile
