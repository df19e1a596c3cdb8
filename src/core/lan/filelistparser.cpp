#include "core/lan/filelistparser.h"

#include "core/lan/replytext.h"

#include <cmath>

namespace lan {

ParsedFileList parseFileList(const QStringList &lines)
{
    ParsedFileList parsed;
    if (lines.isEmpty() || lines.last() != QLatin1String("EndOfList")) {
        parsed.error = FileListError::Unfinished;
        return parsed;
    }
    const QStringList &L = lines;
    const qsizetype last = L.size() - 1; // "EndOfList"
    FileListing &listing = parsed.listing;

    qsizetype header = last;
    for (qsizetype i = 0; i < last; ++i)
        if (L[i] == QLatin1String("FileListTQ450") || L[i] == QLatin1String("FileList")) {
            header = i;
            break;
        }
    qsizetype first = last; // first entry line
    if (header < last) {
        listing.headerFound = true;
        listing.mode = L[header] == QLatin1String("FileListTQ450") ? ListMode::PerFile : ListMode::Bulk;
        first = header + 1;
        if (listing.mode == ListMode::PerFile && first < last) {
            parsed.hasPasswordLine = true;
            parsed.passwordLine = L[first];
            ++first;
        }
    }

    const qsizetype entries = last - first;
    // Half the entry lines, halves rounded to even: 5 lines give 2 rows, 7 give 4.
    const qsizetype rows = qsizetype(std::nearbyint(entries / 2.0));
    for (qsizetype r = 0; r < rows; ++r) {
        const qsizetype nameLine = first + 2 * r;
        const qsizetype sizeLine = nameLine + 1;
        const QString name = nameLine < last ? L[nameLine] : QString();
        listing.rowNames.append(name);
        tDeviceFile entry;
        bool ok = false;
        const int size = sizeLine < last ? L[sizeLine].trimmed().toInt(&ok, 10) : 0;
        if (ok) {
            entry.name = name;
            entry.size = size;
            listing.total += size;
            ++listing.count;
        }
        listing.files.append(entry);
    }
    return parsed;
}

ParsedFileList parseFileList(const QByteArray &reply)
{
    QStringList lines = ReplyText::lines(reply);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return parseFileList(lines);
}

} // namespace lan
