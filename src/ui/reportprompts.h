#pragma once
#include <QString>

#include <functional>

class QPrinter;

// How the report page talks to the user: message boxes and file and print dialogs by default;
// tests replace them.
struct ReportPrompts
{
    std::function<void(const QString &)> showMessage;
    std::function<void(const QString &)> showError;
    std::function<QString(const QString &proposed)> askCsvFile;
    // The print dialog: true when the user confirms the printer.
    std::function<bool(QPrinter &)> askPrinter;
    // A save dialog for the picture and PDF exports.
    std::function<QString(const QString &caption, const QString &proposed, const QString &filter)> askSaveFile;
};
