/*
 * Keeps template text files and the list of their names in step. startUp fills the list from the
 * folder, and saveAs and remove then edit it, while load and save touch only the file. Paths are
 * plain concatenation, so the folder must already end with a separator.
 */
#include "core/report/templatestore.h"

#include "core/app/startup.h"
#include "core/app/textcodec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

void TemplateStore::startUp(const QString &defaultText, const QString &defaultFile)
{
    m_names = Startup::ensureTemplates(m_folder, defaultText, defaultFile);
}

int TemplateStore::validIndex(int stored) const
{
    if (m_names.isEmpty())
        return -1;
    // An index beyond the list, such as 5 with three names, falls back to 0.
    return stored >= 0 && stored < m_names.size() ? stored : 0;
}

QStringList TemplateStore::load(const QString &name, bool *exists) const
{
    QFile f(fileOf(name));
    if (!f.open(QIODevice::ReadOnly)) {
        if (exists)
            *exists = false;
        return {};
    }
    if (exists)
        *exists = true;
    return TextCodec::decodeLines(f.readAll());
}

void TemplateStore::save(const QString &name, const QStringList &lines) const
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    // The text goes to a temporary file that replaces the template only on commit, so a failed
    // write leaves the previous one intact.
    QSaveFile f(fileOf(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        throw TemplateWriteError(fileOf(name));
}

int TemplateStore::saveAs(const QString &name, const QStringList &lines)
{
    save(name, lines); // the list changes only once the file is written
    m_names << name;
    return int(m_names.size()) - 1;
}

bool TemplateStore::remove(const QString &name)
{
    if (QFile::exists(fileOf(name)))
        QFile::remove(fileOf(name));
    const int i = int(m_names.indexOf(name));
    if (i < 0)
        return false;
    m_names.removeAt(i);
    return true;
}

bool TemplateStore::isRejected(QChar c)
{
    // The characters a file name cannot hold on the systems the templates travel between.
    static const QString rejected = QStringLiteral("\"*/:<>?\\|");
    return rejected.contains(c);
}

QString TemplateStore::filterName(const QString &typed)
{
    QString out;
    // Control characters go too: typing "a/b:c" gives "abc", and a name of rejected characters
    // alone gives an empty string.
    for (QChar c : typed)
        if (!isRejected(c) && c.unicode() >= 0x20)
            out += c;
    return out;
}
