#pragma once
#include <QCoreApplication>

namespace logfile {

// The import's texts that belong to no class: the result lines, the file check's messages and
// the proposals for a new logger's registration.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Import)
};

} // namespace logfile
