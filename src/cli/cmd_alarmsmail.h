#pragma once
#include "core/app/commandline.h"

#include <QStringList>

// kelvara-cli alarms mail: the alarm e-mail's settings, and a test message.
int runAlarmsMail(const QStringList &args);
// Its options, which "alarms mail" reads itself.
app::Options alarmsMailOptions();
