#pragma once
#include "core/app/commandline.h"

#include <QCoreApplication>

// A command of kelvara-cli; each registers itself:
//
//   static CliCommand::Registrar reg{"import", "import [--db FILE] ... FILE...", "Imports logger files", runImport};
//
// run() receives the arguments after the command's name; start-up (folders, configuration,
// language) has already run. Options are read with app::CommandOptions.
using CliCommand = app::Command;

// The texts that the command line's shared option readers write.
struct CommandLineTexts
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

inline QTextStream &cliOut()
{
    return app::standardOut();
}
inline QTextStream &cliErr()
{
    return app::standardErr();
}
