/*
 * Turns an ExportTable into a CSV file and chooses the separators for it.
 * CsvOptions::fromSettings() takes them from the ini file, with the system's conventions as
 * fallback, and CsvWriter::write() gathers lines in a memory buffer that goes to an
 * app::OutputFile in large pieces. One ok flag links the steps: after a failed write no further
 * write is tried, and the file is committed only while the flag is still true. fieldText() gives
 * the text of a single cell.
 */
#include "core/report/csvwriter.h"

#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/app/settingskeys.h"
#include "core/app/textutils.h"
#include "core/app/tinifileplus.h"
#include "core/report/exporttable.h"
#include "core/report/reporttext.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QVariant>

QString CsvOptions::systemListSeparator()
{
    // Qt has no list separator; the usual rule: ";" where the decimal mark is a comma, else ",".
    return QLocale::system().decimalPoint() == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
}

QString CsvOptions::systemDecimalSeparator()
{
    const QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QStringLiteral(".") : p;
}

CsvOptions CsvOptions::fromSettings(const TinifilePlus &ini)
{
    CsvOptions o;
    if (ini.read(Keys::Tab))
        o.fieldDelimiter = QStringLiteral("\t");
    else
        o.fieldDelimiter = ini.readString(Keys::FieldDelimiter.s(), Keys::FieldDelimiter.k(), systemListSeparator());
    const QString dec =
        ini.readString(Keys::DecimalSeparator.s(), Keys::DecimalSeparator.k(), systemDecimalSeparator());
    // Only the first character of the stored text counts; the empty case is tested first because
    // front() needs one.
    o.decimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.front();
    o.textDelimiter = ini.read(Keys::TextDelimiter);
    return o;
}

QString CsvWriter::fieldText(const QVariant &cell, QChar dec)
{
    // Tested before the type: a null cell of type double would otherwise convert to 0 and look
    // like a measured value.
    if (!cell.isValid() || cell.isNull())
        return QString();
    switch (cell.typeId()) {
    case QMetaType::Double:
        return ReportText::general(cell.toDouble(), dec);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(cell.toLongLong());
    case QMetaType::QDateTime:
        // The form every spreadsheet reads as a date and time, whatever the user's language,
        // with the seconds in every row: midnight included.
        return Formats::formatDateTime(cell.toDateTime());
    default:
        return cell.toString();
    }
}

bool CsvWriter::write(const ExportTable &table, const QString &fileName, const CsvOptions &o,
                      const QString &databasePath, QString *error)
{
    app::OutputFile out(fileName);
    if (!out.open(databasePath)) {
        if (error)
            *error = out.error();
        return false;
    }
    const QByteArray field = o.fieldDelimiter.toUtf8();
    const QByteArray quote = o.textDelimiter.toUtf8();
    const QByteArray decimalBytes = QString(o.decimalSeparator).toUtf8();
    // A one-byte mark is written straight into the number; any other is put in afterwards.
    const char mark = decimalBytes.size() == 1 ? decimalBytes.front() : '.';
    // A comma is one byte and goes in as mark. A character such as U+066B takes two bytes in
    // UTF-8, so mark is then a point and decimal carries the real one.
    const CellFormat format{mark, o.decimalSeparator};

    QByteArray buffer;
    constexpr qsizetype kChunk = 1 << 20;
    buffer.reserve(kChunk + 4096);
    bool ok = true;
    // The size is tested only at a line's end, so these pieces are whole lines of at least 1 MiB
    // together. ok is captured by reference, and a failure here also stops the row loop.
    auto endLine = [&]() {
        buffer += "\r\n";
        if (buffer.size() >= kChunk) {
            ok = ok && out.write(buffer);
            buffer.clear();
        }
    };
    const int cols = table.columnCount();
    for (int c = 0; c < cols; ++c) {
        if (c > 0)
            buffer += field;
        // A line break inside a column name would split the header line.
        buffer += quote + TextUtils::withoutControlChars(table.columnName(c)).toUtf8() + quote;
    }
    endLine();
    const int rows = table.rowCount();
    for (int r = 0; r < rows && ok; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                buffer += field;
            buffer += quote;
            table.appendCell(r, c, format, buffer);
            buffer += quote;
        }
        endLine();
    }
    // What is left below 1 MiB; for a small table this is the whole file.
    ok = ok && out.write(buffer);
    if (ok && out.commit())
        return true;
    // The output file's own reason is preferred; the general text with the path stands in when it
    // has none.
    if (error)
        *error = !out.error().isEmpty()
                     ? out.error()
                     : tr("Błąd zapisu pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(fileName);
    return false; // the temporary file is discarded; an old file of that name stays whole
}
