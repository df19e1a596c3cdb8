#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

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

    // The names of the channels of one report, each as displayName gives it, except that a name
    // two channels share gets its logger's name added, then the logger's ID, then the channel
    // number, until they read apart: every table, file name and heading of the report uses these.
    static QStringList distinctNames(const QList<ReportChannel> &channels, bool addDeviceName);

    static QColor windowsColor(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
    static quint32 toWindowsColor(const QColor &c)
    {
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }
};
