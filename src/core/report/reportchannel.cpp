/*
 * Builds channel names that differ where possible, adding detail in up to three rounds and only to
 * names that still clash.
 */
#include "core/report/reportchannel.h"

QStringList ReportChannel::distinctNames(const QList<ReportChannel> &channels, bool addDeviceName)
{
    QStringList names;
    for (const ReportChannel &c : channels)
        names << c.displayName(addDeviceName);
    const auto clash = [&names](qsizetype i) { return names.count(names.at(i)) > 1; };
    for (int level = 1; level <= 3; ++level) {
        // Clashes are gathered before renaming; otherwise changing the first of two equal names
        // would make the second look unique.
        QList<qsizetype> clashing;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (clash(i))
                clashing << i;
        if (clashing.isEmpty())
            break;
        for (const qsizetype i : std::as_const(clashing)) {
            const ReportChannel &c = channels.at(i);
            QStringList parts{c.dname};
            if (level >= 2)
                parts << QString::number(c.deviceID);
            if (level >= 3)
                parts << QString::number(c.channel);
            // Rebuilt from the display name, so each round's suffix replaces the previous one.
            names[i] = c.displayName(addDeviceName) + QStringLiteral(" (") + parts.join(QStringLiteral(", "))
                       + QLatin1Char(')');
        }
    }
    return names;
}
