/*
 * Keeps a list of paths in a text file that is read again before a change and then rewritten, so
 * no copy in memory can go stale.
 */
#include "core/lan/pendingimports.h"

#include "core/app/outputfile.h"

#include <QDir>
#include <QFile>

namespace lan {

PendingImports::PendingImports(const QString &dataFolder) : m_file(QDir(dataFolder).filePath(fileName()))
{}

QStringList PendingImports::paths() const
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line).trimmed();
        // A path that stands in the file twice is returned once, at its first place.
        if (!path.isEmpty() && !out.contains(path))
            out << path;
    }
    return out;
}

bool PendingImports::add(const QString &path)
{
    QStringList all = paths();
    if (all.contains(path))
        return true;
    all << path;
    return save(all);
}

bool PendingImports::remove(const QString &path)
{
    QStringList all = paths();
    if (!all.removeAll(path))
        return true;
    return save(all);
}

bool PendingImports::save(const QStringList &paths)
{
    // An empty list is stored as no file at all, which paths() reads back as empty; a file already
    // gone counts as success.
    if (paths.isEmpty()) {
        if (!QFile::exists(m_file) || QFile::remove(m_file))
            return true;
        m_error = QFile(m_file).errorString();
        return false;
    }
    QByteArray bytes;
    for (const QString &p : paths)
        bytes += p.toUtf8() + '\n';
    return app::OutputFile::writeAll(m_file, bytes, QString(), &m_error);
}

} // namespace lan
