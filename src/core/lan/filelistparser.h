#pragma once
#include "core/lan/tdevicefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lan {

enum class FileListError {
    None,
    Unfinished, // the last line is not "EndOfList": the reply was cut short or is of another kind
};

// A logger's file list taken apart, before anything is asked or shown.
struct ParsedFileList
{
    FileListError error = FileListError::None;
    // listing.mode says the family only when listing.headerFound; a list without a header leaves
    // the family to whoever knows the last one.
    FileListing listing;
    // A per-file list carries the logger's password on the line after its header.
    bool hasPasswordLine = false;
    QString passwordLine;
};

// The gathered lines of a list reply, the last of which must be "EndOfList". Lines above the
// first "FileList" or "FileListTQ450" header are skipped; the entry lines after it are pairs of a
// name line and a size line. The rows are half the entry lines, halves rounded to even; a row
// whose size line is missing or not a decimal number keeps its name but stays out of the count
// and the total (its entry is empty: no name, size 0).
ParsedFileList parseFileList(const QStringList &lines);
// The same for a reply that came whole: its lines as a text reply is split.
ParsedFileList parseFileList(const QByteArray &reply);

} // namespace lan
