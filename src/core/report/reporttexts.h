#pragma once
#include <QCoreApplication>

namespace report {

// The report's texts that belong to no class: the statistics' lines and the range options'
// refusals.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Report)
};

} // namespace report
