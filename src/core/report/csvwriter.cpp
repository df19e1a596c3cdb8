#include "core/report/csvwriter.h"

#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/report/exporttable.h"
#include "core/report/reporttext.h"

#include <QDateTime>
#include <QFile>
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
    if (ini.readBool(Keys::Tab.s(), Keys::Tab.k(), false))
        o.fieldDelimiter = QStringLiteral("\t");
    else
        o.fieldDelimiter = ini.readString(Keys::FieldDelimiter.s(), Keys::FieldDelimiter.k(), systemListSeparator());
    const QString dec = ini.readString(Keys::DecimalSeparator.s(), Keys::DecimalSeparator.k(), systemDecimalSeparator());
    o.decimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.front();
    o.textDelimiter = ini.readString(Keys::TextDelimiter.s(), Keys::TextDelimiter.k(), QStringLiteral("\""));
    return o;
}

QString CsvWriter::fieldText(const QVariant &cell, QChar dec)
{
    if (!cell.isValid() || cell.isNull())
        return QString();
    switch (cell.typeId()) {
    case QMetaType::Double:
        return ReportText::general(cell.toDouble(), dec);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(cell.toLongLong());
    case QMetaType::QDateTime:
        return ReportText::dateTime(cell.toDateTime());
    default:
        return cell.toString();
    }
}

void CsvWriter::write(const ExportTable &table, const QString &fileName, const CsvOptions &o)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw CsvWriteError(fileName);
    const int cols = table.columnCount();
    QString line;
    auto flush = [&]() {
        line += QStringLiteral("\r\n");
        if (f.write(line.toUtf8()) < 0)
            throw CsvWriteError(fileName);
        line.clear();
    };
    for (int c = 0; c < cols; ++c) {
        if (c > 0)
            line += o.fieldDelimiter;
        line += o.textDelimiter + table.columnName(c) + o.textDelimiter;
    }
    flush();
    const int rows = table.rowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c > 0)
                line += o.fieldDelimiter;
            line += o.textDelimiter + fieldText(table.cell(r, c), o.decimalSeparator) + o.textDelimiter;
        }
        flush();
    }
    if (!f.flush())
        throw CsvWriteError(fileName);
}
