/*
 * Builds the texts of an alarm from small parts: deviceText() names the logger, channelText() adds
 * the channel, describe() puts them into the sentence for the alarm's kind, and changeLine() sets
 * the raised or cleared heading before it. The functions keep no state and read only the alarm
 * they are given. Missing names are replaced by numbers or left out.
 */
#include "core/alarms/alarmtext.h"

#include "core/alarms/alarmstexts.h"
#include "core/app/formats.h"

#include <QCoreApplication>

namespace alarms::AlarmText {

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Limit:
        return Texts::tr("przekroczenie limitu");
    case Kind::Silent:
        return Texts::tr("brak odpowiedzi");
    case Kind::Battery:
        return Texts::tr("niski stan baterii");
    case Kind::Stale:
        return Texts::tr("brak nowych pomiarów");
    }
    return QString();
}

QString deviceText(const Alarm &a)
{
    // An ID of 0 or below counts as no ID, so the result is the bare name and may be empty;
    // callers test for that. With ID 5 and no name it is "ID 5".
    if (a.deviceId <= 0)
        return a.deviceName;
    const QString id = QStringLiteral("ID %1").arg(a.deviceId);
    return a.deviceName.isEmpty() ? id : a.deviceName + QStringLiteral(" (") + id + QLatin1Char(')');
}

namespace {

QString channelText(const Alarm &a)
{
    // A channel without a name shows its pid instead: pid 12 gives "kanał #12".
    const QString channel =
        Texts::tr("kanał %1").arg(a.channelName.isEmpty() ? QStringLiteral("#%1").arg(a.pid) : a.channelName);
    const QString device = deviceText(a);
    return device.isEmpty() ? channel : device + QStringLiteral(", ") + channel;
}

} // namespace

QString describe(const Alarm &a, QChar mark)
{
    switch (a.kind) {
    case Kind::Limit: {
        // Any side other than "upper" is worded as the lower limit.
        const bool upper = a.side == QLatin1String("upper");
        // All four texts go in with one arg() call, so a "%2" inside a name is not taken for a
        // placeholder.
        QString text = (upper ? Texts::tr("%1: powyżej limitu %2, najwyższa wartość %3, od %4")
                              : Texts::tr("%1: poniżej limitu %2, najniższa wartość %3, od %4"))
                           .arg(channelText(a), Formats::formatGeneral(a.limit, mark),
                                Formats::formatGeneral(a.extreme, mark), Formats::dateTime(a.start));
        if (a.end.isValid())
            //: End time of an alarm: "until [date]"
            text += QLatin1Char(' ') + Texts::tr("do %1").arg(Formats::dateTime(a.end));
        return text;
    }
    case Kind::Silent: {
        // Without a device the task alone names the source.
        QString who = deviceText(a);
        who = who.isEmpty() ? Texts::tr("zadanie %1").arg(a.task)
                            : who + QStringLiteral(", ") + Texts::tr("zadanie %1").arg(a.task);
        QString text = Texts::tr("%1: urządzenie nie odpowiada lub jego pliki nie przeszły importu").arg(who);
        if (!a.reason.isEmpty())
            text += QStringLiteral(" (") + a.reason + QLatin1Char(')');
        return text;
    }
    case Kind::Battery:
        return Texts::tr("%1: niski stan baterii").arg(deviceText(a));
    case Kind::Stale: {
        QString text = Texts::tr("%1: brak nowych pomiarów od %2").arg(channelText(a), Formats::dateTime(a.start));
        if (a.end.isValid())
            text += QStringLiteral(", ") + Texts::tr("nowy pomiar z %1").arg(Formats::dateTime(a.end));
        return text;
    }
    }
    return QString();
}

QString changeLine(const Change &change, QChar mark)
{
    QString line = (change.type == Change::Raised ? Texts::tr("Alarm: %1") : Texts::tr("Koniec alarmu: %1"))
                       .arg(describe(change.alarm, mark));
    // Only alarms ended with a stored reason, as after a deletion, get the brackets.
    if (change.type == Change::Cleared && !change.alarm.clearReason.isEmpty())
        line += QStringLiteral(" (") + change.alarm.clearReason + QLatin1Char(')');
    return line;
}

} // namespace alarms::AlarmText
