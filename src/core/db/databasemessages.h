#pragma once
#include <QString>

// How the database layer talks to the user without knowing about windows. The main window
// implements it with message boxes, the command line with lines on standard error and the
// tests with a recorder. Texts arrive already translated.
class DatabaseMessages
{
public:
    virtual ~DatabaseMessages() = default;
    // A plain message box (for example "Brak bazy").
    virtual void showMessage(const QString &text) = 0;
    // An error box with its own title (for example "Błąd").
    virtual void showError(const QString &title, const QString &text) = 0;
};
