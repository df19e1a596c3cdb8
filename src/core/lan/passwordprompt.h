#pragma once
#include <QString>

namespace lan {

class LoggerPasswordCheck;

// Asks the user for a per-file logger's four-digit password. The window shows its dialog,
// the command line answers from --password, tests answer from a script. Every answer goes
// through check.submit(); the prompt returns true once an answer was accepted and false when
// the user gave up.
class PasswordPrompt
{
public:
    virtual ~PasswordPrompt() = default;
    virtual bool askLoggerPassword(LoggerPasswordCheck &check) = 0;
};

} // namespace lan
