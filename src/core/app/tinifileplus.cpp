#include "core/app/tinifileplus.h"

#include "core/app/formats.h"
#include "core/app/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

IniWriteError::IniWriteError(const QString &p)
    : std::runtime_error(("cannot write " + p).toStdString()), path(p)
{
}

TinifilePlus::TinifilePlus(const QString &fileName) : m_fileName(fileName) {}

QString TinifilePlus::resolvedPath() const
{
    if (QFileInfo::exists(m_fileName))
        return m_fileName;
    const QFileInfo fi(m_fileName);
    const QDir dir = fi.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &n : names)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return m_fileName;
}

QList<TinifilePlus::Section> TinifilePlus::load() const
{
    QList<Section> sections;
    QFile f(resolvedPath());
    if (!f.open(QIODevice::ReadOnly))
        return sections;
    const QString text = TextCodec::decode(f.readAll());
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.startsWith(QLatin1Char('['))) {
            const int end = t.indexOf(QLatin1Char(']'));
            const QString name = t.mid(1, end < 0 ? -1 : end - 1).trimmed();
            current = findSection(sections, name);
            if (!current) {
                sections.append(Section{name, {}});
                current = &sections.last();
            }
            continue;
        }
        if (!current)
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = t.left(eq).trimmed();
        QString value = t.mid(eq + 1).trimmed();
        bool seen = false;
        for (const Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                seen = true; // the first occurrence wins, as the profile functions read it
        if (!seen)
            current->entries.append(Entry{key, value});
    }
    return sections;
}

void TinifilePlus::save(const QList<Section> &sections)
{
    QString text;
    for (const Section &s : sections) {
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry &e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
    }
    const QString path = resolvedPath();
    QSaveFile f(path);
    // Keep a symbolic link or a read-only replacement from being silently swapped out.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
        throw IniWriteError(path);
}

TinifilePlus::Section *TinifilePlus::findSection(QList<Section> &sections, const QString &name)
{
    for (Section &s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool TinifilePlus::lookup(const QString &section, const QString &key, QString *value) const
{
    QList<Section> sections = load();
    Section *s = findSection(sections, section);
    if (!s)
        return false;
    for (const Entry &e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            *value = e.value;
            return true;
        }
    }
    return false;
}

QString TinifilePlus::readString(const QString &section, const QString &key, const QString &def) const
{
    QString v;
    if (!lookup(section, key, &v))
        return def;
    // The profile functions drop one pair of matching quotes around a value.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

int TinifilePlus::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key, QString()).trimmed();
    bool ok = false;
    int n = v.toInt(&ok, 10);
    if (!ok && (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)))
        n = v.mid(2).toInt(&ok, 16);
    else if (!ok && v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    return ok ? n : def;
}

bool TinifilePlus::readBool(const QString &section, const QString &key, bool def) const
{
    const QString v = readString(section, key, QString()).trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n != 0 : def;
}

double TinifilePlus::readFloat(const QString &section, const QString &key, double def) const
{
    bool ok = false;
    const double d = Formats::parseNumber(readString(section, key, QString()), &ok);
    return ok ? d : def;
}

QDate TinifilePlus::readDate(const QString &section, const QString &key, const QDate &def) const
{
    const QString v = readString(section, key, QString()).trimmed();
    QDate d = QDate::fromString(v, dateFormat());
    if (!d.isValid())
        d = QDate::fromString(v, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d : def;
}

void TinifilePlus::writeString(const QString &section, const QString &key, const QString &value)
{
    QList<Section> sections = load();
    Section *s = findSection(sections, section);
    if (!s) {
        sections.append(Section{section, {}});
        s = &sections.last();
    }
    // Values are single lines.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool found = false;
    for (Entry &e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = v;
            found = true;
            break;
        }
    }
    if (!found)
        s->entries.append(Entry{key, v});
    save(sections);
}

void TinifilePlus::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TinifilePlus::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TinifilePlus::writeFloat(const QString &section, const QString &key, double value)
{
    writeString(section, key, Formats::formatGeneral(value));
}

void TinifilePlus::writeDate(const QString &section, const QString &key, const QDate &value)
{
    writeString(section, key, value.toString(dateFormat()));
}

QStringList TinifilePlus::readSections() const
{
    QStringList names;
    for (const Section &s : load())
        names << s.name;
    return names;
}

QStringList TinifilePlus::readSection(const QString &section) const
{
    QList<Section> sections = load();
    QStringList keys;
    if (Section *s = findSection(sections, section))
        for (const Entry &e : s->entries)
            keys << e.key;
    return keys;
}

bool TinifilePlus::sectionExists(const QString &section) const
{
    QList<Section> sections = load();
    return findSection(sections, section) != nullptr;
}

bool TinifilePlus::valueExists(const QString &section, const QString &key) const
{
    QString v;
    return lookup(section, key, &v);
}

void TinifilePlus::eraseSection(const QString &section)
{
    QList<Section> sections = load();
    const auto before = sections.size();
    sections.removeIf([&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    if (sections.size() != before)
        save(sections);
}

void TinifilePlus::deleteKey(const QString &section, const QString &key)
{
    QList<Section> sections = load();
    Section *s = findSection(sections, section);
    if (!s)
        return;
    const auto before = s->entries.size();
    s->entries.removeIf([&](const Entry &e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
    if (s->entries.size() != before)
        save(sections);
}

void TinifilePlus::EraseAllSections()
{
    for (const QString &s : readSections())
        eraseSection(s);
}
