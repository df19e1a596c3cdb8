#pragma once
#include <QList>
#include <QString>

// One channel row of a channel grid (the registration and device editing dialogs): the channel
// number ("Lp"), its name and its unit. Index 0 of a ChannelGridRows is channel 1; the grid's
// header row is not part of the list. The dialogs copy these to and from their widgets.
struct ChannelGridRow
{
    QString number;
    QString name;
    QString unit;
};

using ChannelGridRows = QList<ChannelGridRow>;
