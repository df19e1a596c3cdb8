#include "core/report/chartexport.h"

#include "core/app/msg.h"
#include "core/app/outputfile.h"
#include "core/report/chartsettings.h"
#include "core/report/reportchart.h"
#include "core/report/reportrun.h"
#include "core/report/reporttext.h"
#include "core/report/wmfpaintdevice.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <array>

namespace report {

ChartOnPaper::ChartOnPaper(ReportChart &chart) : m_chart(chart), m_cursor(chart.cursorEnabled), m_band(chart.zoomBand)
{
    chart.cursorEnabled = false;
    chart.zoomBand = QRect();
}

ChartOnPaper::~ChartOnPaper()
{
    m_chart.cursorEnabled = m_cursor;
    m_chart.zoomBand = m_band;
}

QImage ChartExport::image(ReportChart &chart, const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const ChartOnPaper paper(chart);
    QPainter p(&img);
    chart.paint(p, QRect(QPoint(0, 0), size));
    return img;
}

namespace {
// The picture with a colour table when it has at most 256 colours, as a chart of flat colours
// and greyed text has; a null image otherwise. Encoding a quarter of the bytes makes the file
// several times faster to write, and nothing is lost: every colour keeps its exact value.
QImage exactlyIndexed(const QImage &rgb)
{
    QImage out(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    constexpr int kSlots = 1024; // open addressing, at most a quarter full
    std::array<int, kSlots> slot;
    slot.fill(-1);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *line = out.scanLine(y);
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = in[x] | 0xFF000000u;
            if (lastIndex < 0 || c != last) {
                quint32 h = (c * 2654435761u) >> 22;
                while (slot[h] >= 0 && table[slot[h]] != c)
                    h = (h + 1) & (kSlots - 1);
                if (slot[h] < 0) {
                    if (table.size() == 256)
                        return QImage();
                    slot[h] = int(table.size());
                    table << c;
                }
                last = c;
                lastIndex = slot[h];
            }
            line[x] = uchar(lastIndex);
        }
    }
    out.setColorTable(table);
    return out;
}
} // namespace

bool ChartExport::savePng(ReportChart &chart, const QSize &size, const QString &path, const QString &databasePath,
                          QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage rgb = image(chart, size);
    const QImage indexed = exactlyIndexed(rgb);
    // A chart is a few flat colours: fast compression loses next to nothing in size.
    if (!(indexed.isNull() ? rgb : indexed).save(&buffer, "PNG", 80)) {
        *error = Msg::tr("Błąd zapisu pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path);
        return false;
    }
    return app::OutputFile::writeAll(path, bytes, databasePath, error);
}

bool ChartExport::saveWmf(ReportChart &chart, const QSize &size, const QString &path, const QString &databasePath,
                          QString *error)
{
    WmfPaintDevice device(size);
    {
        const ChartOnPaper paper(chart);
        QPainter p(&device);
        chart.paint(p, QRect(QPoint(0, 0), size));
    }
    return device.save(path, error, databasePath);
}

void ChartExport::setUp(ReportChart &chart, const ReportRun &run, const ChartSettings &s, const QString &unit,
                        const QStringList &head, const QStringList &foot)
{
    chart.series.clear();
    for (int i = 0; i < run.reportSeries.size(); ++i) {
        const seriestable &rec = run.reportSeries[i];
        ChartSeries cs;
        cs.rows = rec.Q;
        cs.color = rec.channel.qcolor();
        cs.title = rec.displayName;
        cs.showPoints = s.showPoint;
        cs.showMarks = s.showValue;
        cs.drawEvery = std::max(1, s.drawEvery);
        cs.circleMarkers = i == 0;
        cs.firstSeriesMarks = i == 0;
        cs.active = true;
        chart.series.append(cs);
    }
    chart.dataChanged();
    chart.title = head;
    chart.titleVisible = !head.isEmpty();
    chart.footer = foot;
    chart.footerVisible = !foot.isEmpty();
    chart.subtitleVisible = run.reportSeries.size() == 1;
    if (chart.subtitleVisible) {
        chart.subtitle = run.reportSeries[0].displayName;
        chart.subtitleColor = run.reportSeries[0].channel.qcolor();
    }
    chart.legendVisible = true;
    chart.subfooter = QStringList{
        Msg::tr("Czas rozpoczęcia pomiarów:") + QLatin1Char(' ') + ReportText::dateTime(run.startTime),
        Msg::tr("Czas zakończenia pomiarów:") + QLatin1Char(' ') + ReportText::dateTime(run.endTime)};
    chart.timeTitleVisible = true;
    chart.valueTitle = unit;
    chart.valueTitleVisible = !unit.isEmpty();
    chart.alarmLo = s.alarmLo;
    chart.alarmHi = s.alarmHi;
    chart.showAlarmLo = s.showAlarmLo;
    chart.showAlarmHi = s.showAlarmHi;
    chart.alarmLoColor = ReportChannel::windowsColor(s.alarm1color);
    chart.alarmHiColor = ReportChannel::windowsColor(s.alarm2color);
    chart.marginPercent = s.offset;
    chart.cursorEnabled = false;
    chart.helpVisible = false;
    applyAxisRange(chart, s.resizeLimit, run, s);
}

void ChartExport::applyAxisRange(ReportChart &chart, int mode, const ReportRun &run, const ChartSettings &s)
{
    if (mode == ChartSettings::ScaleToThresholds) {
        double mn = 0, mx = 0;
        ChartRange::scaleToThresholds(run.yMinAll, run.yMaxAll, s.alarmLo, s.alarmHi, &mn, &mx);
        chart.setValueRange(mn, mx);
    } else if (mode == ChartSettings::Manual) {
        chart.setValueRange(s.ymanualMin, s.ymanualMax);
    } else {
        chart.setValueAutomatic();
    }
}

} // namespace report
