/*
 * Turns database messages into text lines for the callback given at construction or, without one,
 * for standard error. An error also raises a flag that callers check after opening a database.
 */
#pragma once
#include "cli/clicommand.h"
#include "core/app/servicelog.h"
#include "core/db/databasemessages.h"

#include <functional>

// Database messages of the command line: lines on standard error, or lines of a service's log.
class CliDatabaseMessages : public DatabaseMessages
{
public:
    using Line = std::function<void(app::LogLevel level, const QString &text)>;
    CliDatabaseMessages() = default;
    explicit CliDatabaseMessages(Line line) : m_line(std::move(line)) {}

    void showMessage(const QString &text) override { write(app::LogLevel::Warning, text); }
    void showError(const QString &title, const QString &text) override
    {
        write(app::LogLevel::Error, title + QStringLiteral(": ") + text);
        errors = true;
    }
    // Nothing here clears it, so one error marks the object for good; use a fresh one for each
    // opening.
    bool errors = false;

private:
    void write(app::LogLevel level, const QString &text)
    {
        if (m_line) {
            m_line(level, text);
            return;
        }
        cliErr() << text << "\n";
        cliErr().flush();
    }
    Line m_line;
};
