#pragma once
#include <QString>

#include <functional>

// Checks every record of a measurement file (format and checksum) without importing anything.
struct VerificationResult
{
    bool readable = false;
    QString error; // why the file could not be read
    qint64 formatErrors = 0;
    qint64 checksumErrors = 0;
    // Why the file is not one logger's file (no identification record, or two loggers'), or
    // empty: the import refuses such a file, so it is not correct.
    QString fileProblem;
    bool hasErrors() const { return formatErrors > 0 || checksumErrors > 0 || !fileProblem.isEmpty(); }
};

namespace FileVerifier {
// Reads the file line by line; every problem goes to problem as it is found (lines numbered
// from 0), so that neither the file nor its problems are ever held whole.
VerificationResult verify(const QString &path, const std::function<void(const QString &)> &problem = {});
// The message shown when errors were found (without the report-file line).
QString errorMessage(const VerificationResult &r);
} // namespace FileVerifier
