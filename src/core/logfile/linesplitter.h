#pragma once
#include "core/logfile/recordfields.h"

#include <QStringList>
#include <QStringView>

// The three ways the readers of measurement files cut a line into fields.
//
// - loose: ";" and any run of characters with codes 1..32 separate fields; such characters at
//   the start of the line and after a field are skipped; an empty field between two ";" stays;
//   a ";" at the very end adds an empty field. Used while searching a file for its
//   identification record, so that a record with a blank between date and time is still found.
// - strict: ";" only; every other character belongs to a field; a ";" at the very end adds an
//   empty field; an empty line gives no field at all. Used by the import.
//   Both of these read a field that begins with a double quote as a quoted field: it ends at
//   the next single double quote, two double quotes inside stand for one, and an unterminated
//   quote runs to the end of the line. What follows the closing quote up to the next separator
//   is read as a field of its own.
// - plain: ";" only, no quoting, always at least one field. Used by the verification.
//
// The fields returned view the line: keep the line alive while the fields are used.
class LineSplitter
{
public:
    enum class Mode { Loose, Strict, Plain };

    static void split(Mode mode, QStringView line, RecordFields &out);
    static void splitLoose(QStringView line, RecordFields &out);
    static void splitStrict(QStringView line, RecordFields &out);
    static void splitPlain(QStringView line, RecordFields &out);

    // Convenience for callers that want owned texts.
    static QStringList split(Mode mode, QStringView line);
};
