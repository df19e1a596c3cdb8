#pragma once
#include <QCoreApplication>

namespace alarms {

// The alarms' texts that belong to no class: the alarm's description, the mail settings' checks,
// the limits' refusals and the outbox's log lines.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Alarms)
};

} // namespace alarms
