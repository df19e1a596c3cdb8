/*
 * Reads and edits an INI file as a list of lines. A read goes through load, which parses the file
 * or reuses the last parse, then looks the key up in that list; the typed readers convert the text
 * that readString gives. A write loads the list, changes, adds or removes lines and hands all of
 * it to save, which rewrites the whole file. Const reads also replace the cached parse, without a
 * lock, so one object must not be used from several threads at once.
 */
#include "core/app/tinifileplus.h"

#include "core/app/formats.h"
#include "core/app/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

IniWriteError::IniWriteError(const QString &p) : std::runtime_error(("cannot write " + p).toStdString()), path(p)
{}

TinifilePlus::TinifilePlus(const QString &fileName) : m_fileName(fileName)
{}

// An exact match wins. Otherwise the folder is searched without regard to case, and with no match
// the name comes back as given, so that a first save creates the file under that name.
QString TinifilePlus::resolvedPath() const
{
    if (QFileInfo::exists(m_fileName))
        return m_fileName;
    const QFileInfo fi(m_fileName);
    const QDir dir = fi.absoluteDir();
    // Hidden files are listed too; otherwise a differently cased hidden name would be missed and a
    // second file created beside it.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &n : names)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return m_fileName;
}

namespace {

// An encoding the converter does not know, or a character the encoding lacks, leads to the UTF-8
// form, so the character is not replaced by a substitute.
QByteArray encodeLine(const QString &text, const char *encoding)
{
    QStringEncoder enc(encoding);
    if (enc.isValid()) {
        const QByteArray b = enc.encode(text);
        if (!enc.hasError())
            return b;
    }
    return text.toUtf8();
}

} // namespace

// The first line that has a line end decides, so lines added to a CR LF file get CR LF too. An
// empty file, or a single line without a break, gives "\n".
QByteArray TinifilePlus::Document::newLineEnd() const
{
    for (const Line &l : lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return QByteArrayLiteral("\n");
}

// Sets only kind, name and value; the caller fills in the bytes or text and the line end. A
// semicolon starts a comment only at the start of a line: "Port = 5 ; x" gives the name "Port" and
// the value "5 ; x".
TinifilePlus::Line TinifilePlus::parseLine(const QString &text)
{
    Line line;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const int end = t.indexOf(QLatin1Char(']'));
        line.kind = Line::SectionHeader;
        // For "[Main]" end is 5, so four characters from position 1 are taken. Without a closing
        // bracket the rest of the line is the name.
        line.name = t.mid(1, end < 0 ? -1 : end - 1).trimmed();
        return line;
    }
    const int eq = t.indexOf(QLatin1Char('='));
    // A line without "=" or with nothing before it stays Other: no lookup finds it, but writes
    // keep it. The first "=" splits, so "a=b=c" is the key "a" with the value "b=c".
    if (eq <= 0)
        return line;
    line.kind = Line::KeyValue;
    line.name = t.left(eq).trimmed();
    line.value = t.mid(eq + 1).trimmed();
    return line;
}

TinifilePlus::Document TinifilePlus::load() const
{
    // Seconds a file must have been left alone before a parse of it is reused: more than the
    // coarsest modification-time step of the file systems the program meets (two seconds). A later
    // write then always shows as a newer modification time, or at least a newer change time.
    constexpr qint64 kSettleMs = 3000;
    const QString path = resolvedPath();
    const QFileInfo fi(path);
    if (!fi.exists()) {
        // Without a file there is nothing to reuse; the empty document makes every read give its
        // default.
        m_snapshot.reset();
        return Document();
    }
    // Size and times are taken before the parse. A write that lands in between leaves the older
    // values in the snapshot, so the next load sees a difference and parses again.
    const qint64 size = fi.size();
    const QDateTime modified = fi.lastModified();
    const QDateTime changed = fi.metadataChangeTime();
    const std::shared_ptr<const Snapshot> last = m_snapshot;
    // A snapshot that was not settled never matches, so a recently written file is parsed on each
    // load until it has been left alone long enough.
    if (last && last->settled && last->path == path && last->size == size && last->modified == modified
        && last->changed == changed)
        return last->doc;
    auto next = std::make_shared<Snapshot>();
    next->path = path;
    next->size = size;
    next->modified = modified;
    next->changed = changed;
    // Both times must be old: a writer may set the modification time back (a copy keeping its
    // time), and the change time then is the only trace, but it moves in coarse clock ticks, so
    // a change within the same tick as the last one would go unseen if that parse were reused.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Where the file system reports no change time, the modification time alone decides.
    const bool changeTimeOld = !changed.isValid() || changed.msecsTo(now) > kSettleMs;
    // A file modified 2000 ms ago is not settled, one modified 5000 ms ago is. A time in the
    // future gives a negative age and so counts as not settled.
    next->settled = modified.msecsTo(now) > kSettleMs && changeTimeOld;
    next->doc = parse(path);
    m_snapshot = next;
    return next->doc;
}

TinifilePlus::Document TinifilePlus::parse(const QString &path) const
{
    Document doc;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return doc;
    QByteArray bytes = f.readAll();

    // A UTF-16 file (byte-order mark) is split after decoding; its lines are encoded again
    // on writing, which gives the same bytes.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        doc.encoding = bytes.startsWith("\xFF\xFE") ? Document::Utf16LE : Document::Utf16BE;
        doc.bom = bytes.left(2);
        const QString text = TextCodec::decode(bytes);
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString t = parts[i];
            const bool last = i + 1 == parts.size();
            // The text "a\nb\n" splits into three parts, the last one empty: that is the end of
            // line two, not a third line.
            if (last && t.isEmpty())
                break;
            QByteArray eol = last ? QByteArray() : QByteArrayLiteral("\n");
            if (!last && t.endsWith(QLatin1Char('\r'))) {
                t.chop(1);
                eol = QByteArrayLiteral("\r\n");
            }
            Line line = parseLine(t);
            // The line stays non-verbatim, so save builds it from text; raw is left empty for
            // UTF-16 files.
            line.text = t;
            line.eol = eol;
            doc.lines.append(line);
        }
        return doc;
    }

    if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.bom = bytes.left(3);
        bytes.remove(0, 3);
    }
    // The whole file is tested at once, so a single invalid sequence makes every line read as
    // Windows-1250. A file of plain ASCII counts as UTF-8, and a line added to it is written as
    // UTF-8.
    doc.encoding = bytes.isValidUtf8() ? Document::Utf8 : Document::Windows1250;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', pos);
        QByteArray raw = bytes.mid(pos, nl < 0 ? -1 : nl - pos);
        QByteArray eol;
        if (nl >= 0) {
            eol = QByteArrayLiteral("\n");
            // Only a CR directly before the LF belongs to the line end. One at the end of an
            // unterminated last line stays in raw and is written back with it.
            if (raw.endsWith('\r')) {
                raw.chop(1);
                eol = QByteArrayLiteral("\r\n");
            }
        }
        const QString text =
            doc.encoding == Document::Utf8 ? QString::fromUtf8(raw) : TextCodec::decodeWindows1250(raw);
        Line line = parseLine(text);
        line.raw = raw;
        line.verbatim = true;
        line.eol = eol;
        doc.lines.append(line);
        pos = nl < 0 ? bytes.size() : nl + 1;
    }
    return doc;
}

void TinifilePlus::save(const Document &doc)
{
    QByteArray out = doc.bom;
    const bool utf16 = doc.encoding == Document::Utf16LE || doc.encoding == Document::Utf16BE;
    // UTF-16 text is joined first and encoded in one piece, because its line ends are two-byte
    // units as well. The encoder adds no byte-order mark by default; the one kept in doc.bom is
    // already in out.
    if (utf16) {
        QString text;
        for (const Line &l : doc.lines)
            text += l.text + QString::fromLatin1(l.eol);
        QStringEncoder enc(doc.encoding == Document::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        out += enc.encode(text);
    } else {
        for (const Line &l : doc.lines) {
            if (l.verbatim)
                out += l.raw;
            else
                out += doc.encoding == Document::Windows1250 ? encodeLine(l.text, "windows-1250") : l.text.toUtf8();
            out += l.eol;
        }
    }
    const QString path = resolvedPath();
    QSaveFile f(path);
    // Keep a symbolic link or a read-only replacement from being silently swapped out.
    f.setDirectWriteFallback(true);
    // Dropped before the write, so that neither a successful nor a failed save leaves an outdated
    // parse behind.
    m_snapshot.reset();
    // QSaveFile normally writes to a temporary file and replaces the target only in commit, so a
    // failure before that leaves the old contents in place; the direct-write fallback lacks this
    // protection.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) < 0 || !f.commit())
        throw IniWriteError(path);
}

// Headers are not passed to f, and lines before the first header belong to no section. A repeated
// section is entered again: with [A], [B], [a] in the file, "A" visits the lines of the first and
// third.
template <class F> void TinifilePlus::forEachLineIn(const Document &doc, const QString &section, F f)
{
    bool inside = false;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const Line &l = doc.lines[i];
        if (l.kind == Line::SectionHeader) {
            inside = l.name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside && !f(i))
            return;
    }
}

qsizetype TinifilePlus::findKeyLine(const Document &doc, const QString &section, const QString &key)
{
    qsizetype found = -1;
    // The first occurrence wins, as the profile functions read it.
    forEachLineIn(doc, section, [&](qsizetype i) {
        const Line &l = doc.lines[i];
        if (l.kind == Line::KeyValue && l.name.compare(key, Qt::CaseInsensitive) == 0) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

// Leaves *value untouched when the key is missing, so the result tells a missing key from one with
// an empty value.
bool TinifilePlus::lookup(const QString &section, const QString &key, QString *value) const
{
    const Document doc = load();
    const qsizetype i = findKeyLine(doc, section, key);
    if (i >= 0)
        *value = doc.lines[i].value;
    return i >= 0;
}

QString TinifilePlus::readString(const QString &section, const QString &key, const QString &def) const
{
    QString v;
    // The default is only for a missing key and is returned as it is, quotes included. A key with
    // nothing after "=" gives an empty string.
    if (!lookup(section, key, &v))
        return def;
    // The profile functions drop one pair of matching quotes around a value.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

int TinifilePlus::readInteger(const QString &section, const QString &key, int def) const
{
    const QString v = readString(section, key, QString()).trimmed();
    bool ok = false;
    // Base 10 is tried first, so "010" is 10, not octal. "0x1F" and "$1F" fail here and give 31
    // below; text that is no number or does not fit an int gives the default.
    int n = v.toInt(&ok, 10);
    if (!ok && (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)))
        n = v.mid(2).toInt(&ok, 16);
    else if (!ok && v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    return ok ? n : def;
}

// Only whole numbers count: "0" is false, "2" is true, and words such as "true" or "yes" give the
// default.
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
    QDate d = QDate::fromString(v, Formats::iniDateFormat());
    // The older form is only read; writeDate writes the current one, so a date changes form when
    // it is next written.
    if (!d.isValid())
        d = QDate::fromString(v, Formats::iniOlderDateFormat());
    return d.isValid() ? d : def;
}

void TinifilePlus::writeString(const QString &section, const QString &key, const QString &value)
{
    Document doc = load();
    // Values are single lines.
    QString v = value;
    // A line break in the value would end the line in the file, and the rest could be parsed as
    // another key or a header.
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    // Change the key's first line where it has one; otherwise add it after the last key of the
    // section's first occurrence (or after its header), or add the section at the end.
    const qsizetype keyLine = findKeyLine(doc, section, key);
    if (keyLine >= 0) {
        Line &l = doc.lines[keyLine];
        l.value = v;
        // The name keeps the file's spelling and the line end stays, but spaces around "=" are not
        // kept.
        l.text = l.name + QLatin1Char('=') + v;
        // Without this, save would write the old raw bytes and lose the new value.
        l.verbatim = false;
    } else {
        qsizetype header = -1;
        for (qsizetype i = 0; i < doc.lines.size() && header < 0; ++i)
            if (doc.lines[i].kind == Line::SectionHeader
                && doc.lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
                header = i;
        Line added;
        added.kind = Line::KeyValue;
        added.name = key;
        added.value = v;
        added.text = key + QLatin1Char('=') + v;
        added.eol = doc.newLineEnd();
        if (header < 0) {
            // An unterminated last line needs a break first, or the new header would be joined to
            // it.
            if (!doc.lines.isEmpty() && doc.lines.last().eol.isEmpty())
                doc.lines.last().eol = doc.newLineEnd();
            Line head;
            head.kind = Line::SectionHeader;
            head.name = section;
            head.text = QLatin1Char('[') + section + QLatin1Char(']');
            head.eol = doc.newLineEnd();
            doc.lines.append(head);
            doc.lines.append(added);
        } else {
            // With the header at index 4, keys at 5 and 6 and a blank line at 7, after ends at 6
            // and the key is inserted at 7. Blank lines and comments that follow the last key stay
            // behind the new one.
            qsizetype after = header;
            for (qsizetype i = header + 1; i < doc.lines.size() && doc.lines[i].kind != Line::SectionHeader; ++i)
                if (doc.lines[i].kind == Line::KeyValue)
                    after = i;
            // Only the file's last line can lack a line end; the added key would otherwise run on
            // in the same line.
            if (doc.lines[after].eol.isEmpty())
                doc.lines[after].eol = doc.newLineEnd();
            doc.lines.insert(after + 1, added);
        }
    }
    save(doc);
}

void TinifilePlus::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

// Written as digits because readBool accepts nothing but numbers.
void TinifilePlus::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TinifilePlus::writeFloat(const QString &section, const QString &key, double value)
{
    // One form whatever decimal mark the user's system or language has at the moment of
    // writing: a comma, the program's mark once a database is open. readFloat takes a comma or a
    // point, so the number reads back the same under any mark.
    writeString(section, key, Formats::formatGeneral(value, QLatin1Char(',')));
}

// An invalid date becomes an empty value, which readDate turns back into its default.
void TinifilePlus::writeDate(const QString &section, const QString &key, const QDate &value)
{
    writeString(section, key, value.toString(Formats::iniDateFormat()));
}

// A section that occurs several times is listed once, in the spelling of its first header.
QStringList TinifilePlus::readSections() const
{
    QStringList names;
    for (const Line &l : load().lines)
        if (l.kind == Line::SectionHeader && !names.contains(l.name, Qt::CaseInsensitive))
            names << l.name;
    return names;
}

// Keys from all occurrences of the section are merged, each listed once under its first spelling.
QStringList TinifilePlus::readSection(const QString &section) const
{
    const Document doc = load();
    QStringList keys;
    forEachLineIn(doc, section, [&](qsizetype i) {
        const Line &l = doc.lines[i];
        if (l.kind == Line::KeyValue && !keys.contains(l.name, Qt::CaseInsensitive))
            keys << l.name;
        return true;
    });
    return keys;
}

bool TinifilePlus::sectionExists(const QString &section) const
{
    return readSections().contains(section, Qt::CaseInsensitive);
}

bool TinifilePlus::valueExists(const QString &section, const QString &key) const
{
    QString v;
    return lookup(section, key, &v);
}

void TinifilePlus::removeLines(const QString &section, const std::function<bool(const Line &)> &remove)
{
    Document doc = load();
    const auto before = doc.lines.size();
    bool inside = false;
    // The lines are tested in file order, which inside depends on. It is captured by reference, so
    // its state is shared even if the predicate is copied.
    doc.lines.removeIf([&](const Line &l) {
        // The flag changes before the test, so the section's own header is offered to remove,
        // while the next section's header already lies outside.
        if (l.kind == Line::SectionHeader)
            inside = l.name.compare(section, Qt::CaseInsensitive) == 0;
        return inside && remove(l);
    });
    // Nothing removed means no write: the file keeps its times, and a missing file is not created.
    if (doc.lines.size() != before)
        save(doc);
}

void TinifilePlus::eraseSection(const QString &section)
{
    removeLines(section, [](const Line &) { return true; });
}

void TinifilePlus::deleteKey(const QString &section, const QString &key)
{
    // Every line of the key goes, so that no later duplicate takes the deleted value's place.
    removeLines(section, [&](const Line &l) {
        // The kind check keeps the section header when its name equals the key.
        return l.kind == Line::KeyValue && l.name.compare(key, Qt::CaseInsensitive) == 0;
    });
}

// The names are collected before the first erase, and each section is then saved separately, so a
// failed write leaves the earlier ones erased. Lines before the first header remain.
void TinifilePlus::EraseAllSections()
{
    for (const QString &s : readSections())
        eraseSection(s);
}
