/*
 * Words one alarm for display: lineText picks the sentence by kind, takes its times from timeText
 * and falls back on kindName where a kind has no detail to give. No state is kept between calls.
 */
#include "core/alarm/alarmline.h"

#include "core/app/formats.h"
#include "core/app/msg.h"

namespace alarm {

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Limit:
        return Msg::tr("Przekroczenie progu");
    case Kind::Silent:
        return Msg::tr("Brak odpowiedzi rejestratora");
    case Kind::Battery:
        return Msg::tr("Słaba bateria");
    case Kind::Stale:
        return Msg::tr("Brak nowych pomiarów");
    }
    return QString();
}

QString timeText(const QDateTime &time)
{
    return time.isValid() ? Formats::formatDateTime(time) : QString();
}

QString lineText(const Alarm &alarm, QChar mark)
{
    switch (alarm.kind) {
    case Kind::Limit: {
        // Only the exact text "lower" gives the lower wording; another side, an empty one
        // included, reads as the upper.
        const QString side = alarm.side == QLatin1String("lower") ? Msg::tr("poniżej progu dolnego %1")
                                                                  : Msg::tr("powyżej progu górnego %1");
        QString text = side.arg(Formats::formatGeneral(alarm.limit, mark)) + QStringLiteral(", ")
                       + Msg::tr("wartość skrajna %1").arg(Formats::formatGeneral(alarm.extreme, mark));
        // A time that is not valid is left out together with its comma, so an alarm with no end
        // yet stops after its start.
        if (alarm.start.isValid())
            text += QStringLiteral(", ") + Msg::tr("od %1").arg(timeText(alarm.start));
        if (alarm.end.isValid())
            text += QStringLiteral(", ") + Msg::tr("do %1").arg(timeText(alarm.end));
        return text;
    }
    case Kind::Silent:
        return alarm.reason.isEmpty() ? kindName(alarm.kind)
                                      : kindName(alarm.kind) + QStringLiteral(": ") + alarm.reason;
    case Kind::Battery:
        return kindName(alarm.kind);
    case Kind::Stale:
        // Without a valid start there is no last measurement to name, so the kind stands alone.
        return alarm.start.isValid() ? Msg::tr("Ostatni pomiar %1").arg(timeText(alarm.start)) : kindName(alarm.kind);
    }
    return QString();
}

} // namespace alarm
