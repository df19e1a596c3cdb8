#include "core/lan/downloadsplitter.h"

#include "core/app/outputfile.h"
#include "core/app/textcodec.h"
#include "core/app/textutils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace lan {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// The file being walked: its name is known from its name line; at its "EndOfFile" its bytes
// are copied from the download file into the archive.
class FileBeingSplit
{
public:
    FileBeingSplit(const QString &folder, const QByteArray &nameLine, const QString &databasePath)
        : m_databasePath(databasePath)
    {
        result.name = TextCodec::decode(nameLine);
        const QString fileName = DownloadSplitter::fileNameFor(result.name);
        if (DownloadSplitter::isSafeName(fileName))
            result.path = QDir(folder).filePath(fileName);
    }

    // The file's bytes are source[from, from + streamBytes).
    SplitFile finish(QFile &source, qint64 from, qint64 streamBytes, int finalBreak,
                     const DownloadSplitter::ListedSizes *listed)
    {
        result.streamBytes = streamBytes;
        result.finalBreakBytes = finalBreak;
        qint64 toWrite = streamBytes;
        if (listed) {
            const auto it = listed->constFind(result.name);
            if (it == listed->cend() || !result.arrivedWhole(*it)) {
                result.keptOut = true;
                result.path.clear();
                return result;
            }
            toWrite = *it; // without the break the framing added
        }
        const QString shown =
            result.path.isEmpty() ? TextUtils::escapedForTerminal(result.name) : QDir::toNativeSeparators(result.path);
        result.ok = !result.path.isEmpty() && write(source, from, toWrite) && readBackMatches();
        if (!result.ok)
            result.error = DownloadSplitter::tr("Błąd zapisu pliku") + QLatin1Char(' ') + shown;
        return result;
    }

private:
    bool write(QFile &source, qint64 from, qint64 n)
    {
        app::OutputFile file(result.path);
        if (!file.open(m_databasePath) || !source.seek(from))
            return false;
        while (n > 0) {
            const QByteArray piece = source.read(qMin(n, kChunk));
            if (piece.isEmpty())
                return false;
            m_hash.addData(piece);
            if (!file.write(piece))
                return false;
            result.bytes += piece.size();
            n -= piece.size();
        }
        return file.commit();
    }

    // The file must exist afterwards, a plain file with exactly the bytes written.
    bool readBackMatches() const
    {
        const QFileInfo info(result.path);
        if (info.isSymLink() || !info.isFile())
            return false;
        QFile check(result.path);
        if (!check.open(QIODevice::ReadOnly) || check.size() != result.bytes)
            return false;
        QCryptographicHash again(QCryptographicHash::Md5);
        if (!again.addData(&check))
            return false;
        return again.result() == m_hash.result();
    }

    SplitFile result;
    QString m_databasePath;
    QCryptographicHash m_hash{QCryptographicHash::Md5};
};

} // namespace

bool DownloadSplitter::isSafeName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty() || t.contains(QLatin1String("..")))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            return false;
    return true;
}

QString DownloadSplitter::fileNameFor(const QString &loggerName)
{
    return TextUtils::withoutControlChars(loggerName);
}

QList<SplitFile> DownloadSplitter::split(const QString &downloadFile, const QString &archiveFolder,
                                         const QString &databasePath, const ListedSizes *listed)
{
    QList<SplitFile> out;
    QFile in(downloadFile);
    QFile source(downloadFile); // a second reader: each file's bytes are copied from here
    if (!in.open(QIODevice::ReadOnly) || !source.open(QIODevice::ReadOnly))
        return out;

    std::unique_ptr<FileBeingSplit> current;
    // Where the current file's content began in the download file and where its last data
    // line's text ended, so that the bytes as they arrived and the final line break are known.
    qint64 contentStart = -1;
    qint64 lastTextEnd = -1;
    bool lastLineEmpty = false;
    auto takeLine = [&](const QByteArray &line, qint64 lineStart) {
        if (line.contains(".csv")) {
            current = std::make_unique<FileBeingSplit>(archiveFolder, line, databasePath);
            contentStart = lastTextEnd = -1;
        } else if (line == "EndOfFile") {
            if (!current)
                current = std::make_unique<FileBeingSplit>(archiveFolder, QByteArray(), databasePath);
            const qint64 from = contentStart < 0 ? lineStart : contentStart;
            // Only a break after text can be the one the framing adds to a file without a final
            // line break; after an empty line the file itself ended with a break.
            const bool mayBeAdded = lastTextEnd >= 0 && !lastLineEmpty;
            out.append(
                current->finish(source, from, lineStart - from, mayBeAdded ? int(lineStart - lastTextEnd) : 0, listed));
            current.reset();
        } else if (current) {
            if (contentStart < 0)
                contentStart = lineStart;
            lastTextEnd = lineStart + line.size();
            lastLineEmpty = line.isEmpty();
        }
    };

    QByteArray line;
    qint64 lineStart = 0; // offset of the line being gathered in the download file
    qint64 base = 0;      // offset of the chunk in the download file
    bool afterCR = false; // a CR ended the last line; an LF right after it belongs to it
    QByteArray chunk;
    while (!(chunk = in.read(kChunk)).isEmpty()) {
        const char *p = chunk.constData();
        const qsizetype n = chunk.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            if (c != '\r' && c != '\n') {
                afterCR = false;
                continue;
            }
            if (c == '\n' && afterCR && i == start && line.isEmpty()) {
                afterCR = false;
                start = i + 1;
                lineStart = base + start;
                continue;
            }
            line.append(p + start, i - start);
            takeLine(line, lineStart);
            line.clear();
            afterCR = c == '\r';
            start = i + 1;
            lineStart = base + start;
        }
        line.append(p + start, n - start);
        base += n;
    }
    if (!line.isEmpty())
        takeLine(line, lineStart);
    // A file without its "EndOfFile" is dropped: nothing of it was written.
    return out;
}

} // namespace lan
