#include "core/lan/downloadsplitter.h"

#include "core/app/msg.h"
#include "core/app/textcodec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace lan {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// The file being gathered: written as it comes and committed at its "EndOfFile".
class FileBeingSplit
{
public:
    FileBeingSplit(const QString &folder, const QByteArray &nameLine)
    {
        result.name = TextCodec::decode(nameLine);
        if (!DownloadSplitter::isSafeName(result.name))
            return;
        result.path = QDir(folder).filePath(result.name);
        file = std::make_unique<QSaveFile>(result.path);
        if (!file->open(QIODevice::WriteOnly))
            failed = true;
    }

    void addLine(const QByteArray &line)
    {
        if (!file || failed)
            return;
        hash.addData(line);
        hash.addData(QByteArrayView("\r\n", 2));
        if (file->write(line) != line.size() || file->write("\r\n", 2) != 2)
            failed = true;
        result.bytes += line.size() + 2;
    }

    SplitFile finish()
    {
        const QString shown = result.path.isEmpty() ? result.name : QDir::toNativeSeparators(result.path);
        result.ok = file && !failed && file->commit() && readBackMatches();
        if (!result.ok)
            result.error = Msg::tr("Błąd zapisu pliku") + QLatin1Char(' ') + shown;
        return result;
    }

private:
    // The file must exist afterwards with exactly the bytes written.
    bool readBackMatches() const
    {
        QFile check(result.path);
        if (!check.open(QIODevice::ReadOnly) || check.size() != result.bytes)
            return false;
        QCryptographicHash again(QCryptographicHash::Md5);
        if (!again.addData(&check))
            return false;
        return again.result() == hash.result();
    }

    SplitFile result;
    std::unique_ptr<QSaveFile> file;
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

QList<SplitFile> DownloadSplitter::split(const QString &downloadFile, const QString &archiveFolder)
{
    QList<SplitFile> out;
    QFile in(downloadFile);
    if (!in.open(QIODevice::ReadOnly))
        return out;

    std::unique_ptr<FileBeingSplit> current;
    auto takeLine = [&](const QByteArray &line) {
        if (line.contains(".csv")) {
            current = std::make_unique<FileBeingSplit>(archiveFolder, line);
        } else if (line == "EndOfFile") {
            if (!current)
                current = std::make_unique<FileBeingSplit>(archiveFolder, QByteArray());
            out.append(current->finish());
            current.reset();
        } else if (current) {
            current->addLine(line);
        }
    };

    QByteArray line;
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
                continue;
            }
            line.append(p + start, i - start);
            takeLine(line);
            line.clear();
            afterCR = c == '\r';
            start = i + 1;
        }
        line.append(p + start, n - start);
    }
    if (!line.isEmpty())
        takeLine(line);
    // A file without its "EndOfFile" is dropped; QSaveFile leaves nothing behind.
    return out;
}

} // namespace lan
