#pragma once
#include "core/app/settingskeys.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// Raised when a configuration write cannot reach the file.
class IniWriteError : public std::runtime_error
{
public:
    explicit IniWriteError(const QString &path);
    QString path;
};

// An INI file with the Windows profile semantics the program's files rely on:
// section and key names compare without regard to case, sections and keys keep the order
// of the file, every operation goes straight to the file, every read has a default
// (a missing or unreadable file, section, key or value gives it), and a failed write raises.
// Two names that differ only in case ("cfglan.ini", "cfgLAN.ini") reach one file.
class TinifilePlus
{
public:
    explicit TinifilePlus(const QString &fileName);

    QString fileName() const { return m_fileName; }
    // The file actually used: an existing file whose name matches without regard to case.
    QString resolvedPath() const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    double readFloat(const QString &section, const QString &key, double def) const;
    QDate readDate(const QString &section, const QString &key, const QDate &def) const;

    // Writes of keys named only at run time: a device's or a window's own section.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // The same, for a key of the main configuration file.
    QString readString(const Keys::Key &k, const QString &def) const { return readString(k.s(), k.k(), def); }
    int readInteger(const Keys::Key &k, int def) const { return readInteger(k.s(), k.k(), def); }
    bool readBool(const Keys::Key &k, bool def) const { return readBool(k.s(), k.k(), def); }
    double readFloat(const Keys::Key &k, double def) const { return readFloat(k.s(), k.k(), def); }
    QDate readDate(const Keys::Key &k, const QDate &def) const { return readDate(k.s(), k.k(), def); }

    // A key that carries its type and default (settingskeys.h). A whole number outside the key's
    // bounds reads as the key says.
    bool read(const Keys::Flag &k) const { return readBool(k, k.def); }
    int read(const Keys::Int &k) const { return k.bounded(readInteger(k, k.def)); }
    double read(const Keys::Decimal &k) const { return readFloat(k, k.def); }
    QString read(const Keys::Text &k) const { return readString(k, QString::fromUtf8(k.def)); }

    // A key of the main configuration file, written in its type (settingskeys.h). A value of
    // another type is refused at compile time rather than converted (an index into a flag, a
    // decimal into a whole number).
    void write(const Keys::Typed<bool> &k, bool v) { writeBool(k.s(), k.k(), v); }
    void write(const Keys::Typed<int> &k, int v) { writeInteger(k.s(), k.k(), v); }
    void write(const Keys::Typed<double> &k, double v) { writeFloat(k.s(), k.k(), v); }
    void write(const Keys::Typed<QString> &k, const QString &v) { writeString(k.s(), k.k(), v); }
    void write(const Keys::Typed<QDate> &k, const QDate &v) { writeDate(k.s(), k.k(), v); }
    template <class V, class W> void write(const Keys::Typed<V> &, const W &) = delete;

    QStringList readSections() const;
    QStringList readSection(const QString &section) const; // key names in file order
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    // Erases every section, in file order.
    void EraseAllSections();

private:
    void writeFloat(const QString &section, const QString &key, double value);
    void writeDate(const QString &section, const QString &key, const QDate &value);

    // The file as lines. A line that no write touches goes back to the file byte for byte:
    // comments, blank lines, duplicate keys, lines the format does not know and the line ends
    // all stay as they were, as with the Windows profile functions.
    struct Line
    {
        enum Kind { Other, SectionHeader, KeyValue };
        Kind kind = Other;
        QString name;          // section or key name (trimmed)
        QString value;         // value of a key line (trimmed)
        bool verbatim = false; // written back as raw
        QByteArray raw;        // the bytes as read, without the line end
        QString text;          // the text of a line to encode (new, changed, or of a UTF-16 file)
        QByteArray eol;        // "\r\n", "\n", or nothing for a last line without a line break
    };
    struct Document
    {
        enum Encoding { Utf8, Windows1250, Utf16LE, Utf16BE };
        Encoding encoding = Utf8;
        QByteArray bom;
        QList<Line> lines;
        QByteArray newLineEnd() const;
    };
    // The file as it is on disk now. Parsed once and reused while the file stays the one it was
    // (see Snapshot): reading a schedule of a thousand tasks key by key must not parse the whole
    // file for every key.
    Document load() const;
    Document parse(const QString &path) const;
    void save(const Document &doc);
    static Line parseLine(const QString &text);
    // Calls f(index) for every line inside a section with the given name, in file order;
    // f returns false to stop.
    template <class F> static void forEachLineIn(const Document &doc, const QString &section, F f);
    // The line of the key's first occurrence in the section, or -1.
    static qsizetype findKeyLine(const Document &doc, const QString &section, const QString &key);
    bool lookup(const QString &section, const QString &key, QString *value) const;
    // Removes the section's lines (its header included) that the predicate picks, in every
    // occurrence of the section, and writes the file when anything went.
    void removeLines(const QString &section, const std::function<bool(const Line &)> &remove);

    // The last parse, with what identified the file then. It is trusted only while path, size,
    // modification and change times are the same, and only when the file had not been modified for
    // a few seconds when it was read: a write in the same clock tick with the same size would
    // otherwise go unseen (the racy-timestamp rule version control systems use).
    struct Snapshot
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        bool settled = false;
        Document doc;
    };
    mutable std::shared_ptr<const Snapshot> m_snapshot;

    QString m_fileName;
};
