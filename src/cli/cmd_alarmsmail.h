#pragma once
#include <QStringList>

// kelvara-cli alarms mail: the alarm e-mail's settings, and a test message.
int runAlarmsMail(const QStringList &args);
