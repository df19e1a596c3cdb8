#include "core/lan/downloadsplitter.h"

#include "core/app/msg.h"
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

// The file being gathered: written as it comes and committed at its "EndOfFile".
class FileBeingSplit
{
public:
    FileBeingSplit(const QString &folder, const QByteArray &nameLine, const QString &databasePath)
    {
        result.name = TextCodec::decode(nameLine);
        const QString fileName = DownloadSplitter::fileNameFor(result.name);
        if (!DownloadSplitter::isSafeName(fileName))
            return;
        result.path = QDir(folder).filePath(fileName);
        file = std::make_unique<app::OutputFile>(result.path);
        if (!file->open(databasePath))
            failed = true;
    }

    void addLine(const QByteArray &line)
    {
        if (!file || failed)
            return;
        hash.addData(line);
        hash.addData(QByteArrayView("\r\n", 2));
        if (!file->write(line) || !file->write(QByteArrayLiteral("\r\n")))
            failed = true;
        result.bytes += line.size() + 2;
    }

    // The raw bytes of the file as they arrived: from the line after the name line to the
    // "EndOfFile" line.
    void setStream(qint64 bytes, int finalBreak)
    {
        result.streamBytes = bytes;
        result.finalBreakBytes = finalBreak;
    }

    SplitFile finish()
    {
        const QString shown = result.path.isEmpty() ? TextUtils::escapedForTerminal(result.name)
                                                    : QDir::toNativeSeparators(result.path);
        result.ok = file && !failed && file->commit() && readBackMatches();
        if (!result.ok)
            result.error = Msg::tr("Błąd zapisu pliku") + QLatin1Char(' ') + shown;
        return result;
    }

private:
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
        return again.result() == hash.result();
    }

    SplitFile result;
    std::unique_ptr<app::OutputFile> file;
    QCryptographicHash hash{QCryptographicHash::Md5};
    bool failed = false;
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
                                         const QString &databasePath)
{
    QList<SplitFile> out;
    QFile in(downloadFile);
    if (!in.open(QIODevice::ReadOnly))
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
            current->setStream(lineStart - from, mayBeAdded ? int(lineStart - lastTextEnd) : 0);
            out.append(current->finish());
            current.reset();
        } else if (current) {
            if (contentStart < 0)
                contentStart = lineStart;
            lastTextEnd = lineStart + line.size();
            lastLineEmpty = line.isEmpty();
            current->addLine(line);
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
    // A file without its "EndOfFile" is dropped; QSaveFile leaves nothing behind.
    return out;
}

} // namespace lan
