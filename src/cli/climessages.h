#pragma once
#include "cli/clicommand.h"
#include "core/db/databasemessages.h"

// Database messages of the command line: lines on standard error.
class CliDatabaseMessages : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override
    {
        cliErr() << text << "\n";
        cliErr().flush();
    }
    void showError(const QString &title, const QString &text) override
    {
        cliErr() << title << ": " << text << "\n";
        cliErr().flush();
        errors = true;
    }
    bool errors = false;
};
