#pragma once
#include <QColor>
#include <QString>

// One row of the report channel list: a channel ticked for the report whose device exists.
struct ReportChannel
{
    qint64 rowid = 0; // the channel's key, the pid of its measurements
    qint64 devid = 0;
    int channel = 0;
    QString munit;
    quint32 color = 255; // Windows colour value 0x00BBGGRR
    QString chname;
    QString dname;
    qint64 deviceID = 0;

    // The name shown in the legend, the channel choice and the statistics.
    QString displayName(bool addDeviceName) const { return addDeviceName ? dname + QLatin1Char('-') + chname : chname; }
    QColor qcolor() const { return windowsColor(color); }

    static QColor windowsColor(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
    static quint32 toWindowsColor(const QColor &c)
    {
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }
};
