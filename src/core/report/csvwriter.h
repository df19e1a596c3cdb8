#pragma once
#include <QChar>
#include <QCoreApplication>
#include <QString>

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

// Writes a table as CSV: a header line with the column names (without control characters),
// then one line per row in the table's order; every field wrapped in the text delimiter without
// escaping, fields separated by the field delimiter, every line ended by CR LF. UTF-8 without a
// byte-order mark. The file goes through app::OutputFile: a path that resolves to the database
// or one of its side files is refused, and a failed write leaves the old file whole.
class CsvWriter
{
    Q_DECLARE_TR_FUNCTIONS(CsvWriter)

public:
    // False with a translated reason in *error when the file was refused or not written.
    static bool write(const ExportTable &table, const QString &fileName, const CsvOptions &options,
                      const QString &databasePath, QString *error);
    static QString fieldText(const class QVariant &cell, QChar decimalSeparator);
};
