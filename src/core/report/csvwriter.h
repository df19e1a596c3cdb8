#pragma once
#include <QChar>
#include <QString>
#include <stdexcept>

class ExportTable;
class TinifilePlus;

struct CsvOptions
{
    QString fieldDelimiter = QStringLiteral(";");
    QChar decimalSeparator = QLatin1Char(',');
    QString textDelimiter = QStringLiteral("\"");

    // "Tab" replaces the field delimiter; an emptied decimal separator becomes a point.
    static CsvOptions fromSettings(const TinifilePlus &ini);
    // The defaults of a fresh installation: the system's list separator and decimal mark.
    static QString systemListSeparator();
    static QString systemDecimalSeparator();
};

class CsvWriteError : public std::runtime_error
{
public:
    explicit CsvWriteError(const QString &path) : std::runtime_error(("cannot write " + path).toStdString()) {}
};

// Writes a table as CSV: a header line with the column names, then one line per row in the
// table's order; every field wrapped in the text delimiter without escaping, fields separated
// by the field delimiter, every line ended by CR LF. UTF-8 without a byte-order mark.
class CsvWriter
{
public:
    static void write(const ExportTable &table, const QString &fileName, const CsvOptions &options);
    static QString fieldText(const class QVariant &cell, QChar decimalSeparator);
};
