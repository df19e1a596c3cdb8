#pragma once
#include <QString>
#include <QStringList>

// Checks every record of a measurement file (format and checksum) without importing anything.
struct VerificationResult
{
    bool readable = false;
    int formatErrors = 0;
    int checksumErrors = 0;
    QStringList problems; // one report line per problem, lines numbered from 0
    bool hasErrors() const { return formatErrors > 0 || checksumErrors > 0; }
};

namespace FileVerifier {
VerificationResult verify(const QString &path);
// The three header lines of a check report: "Raport sprawdzenia pliku: <name>", the time it was
// made, an empty line.
QStringList reportHeader(const QString &fileName);
// The message shown when errors were found (without the report-file line).
QString errorMessage(const VerificationResult &r);
// Writes a check report: UTF-8, CR LF line ends, an existing file replaced. False on failure.
bool writeReport(const QString &path, const QStringList &lines);
} // namespace FileVerifier
