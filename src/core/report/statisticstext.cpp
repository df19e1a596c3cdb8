#include "core/report/statisticstext.h"

#include "core/app/msg.h"
#include "core/report/reportrun.h"
#include "core/report/reporttext.h"

namespace report {

QStringList statisticsLines(const seriestable &r, int decimals, QChar mark)
{
    const QString sep = QStringLiteral(": ");
    QStringList lines{Msg::tr("Ilość pomiarów") + sep + QString::number(r.c)};
    if (r.c < 1)
        return lines << QString() << QString() << QString() << QString();
    return lines << Msg::tr("Minimum") + sep + ReportText::general(r.ymin, mark)
                 << Msg::tr("Maksimum") + sep + ReportText::general(r.ymax, mark)
                 << Msg::tr("Średnia") + sep + ReportText::fixed7(r.yavg, decimals, mark)
                 << Msg::tr("Suma") + sep + ReportText::fixed7(r.ysum, decimals, mark);
}

} // namespace report
