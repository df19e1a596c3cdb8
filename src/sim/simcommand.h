#pragma once
#include "core/app/commandline.h"

// A command of kelvara-sim ("generate", "serve"); each registers itself with a static
// SimCommand::Registrar and reads its options with SimOptions.
using SimCommand = app::Command;

inline QTextStream &simOut()
{
    return app::standardOut();
}
inline QTextStream &simErr()
{
    return app::standardErr();
}

class SimOptions : public app::CommandOptions
{
public:
    SimOptions(QCommandLineParser &parser, const char *command)
        : app::CommandOptions(parser, QStringLiteral("kelvara-sim ") + QString::fromLatin1(command))
    {}
};
