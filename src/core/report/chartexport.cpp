/*
 * Draws a ReportChart into an image, a PNG or a WMF file, and fills a chart from a report run. The
 * drawing calls take the chart as it stands, so showRun() or setUp() has to come first. Each
 * picture goes through the chart's own paint() while a ChartOnPaper is alive, which changes the
 * caller's chart for that time and then puts it back. savePng() builds on image(); saveWmf() runs
 * the same painting on a metafile device.
 */
#include "core/report/chartexport.h"

#include "core/app/formats.h"
#include "core/app/outputfile.h"
#include "core/report/chartsettings.h"
#include "core/report/pngwriter.h"
#include "core/report/reportchart.h"
#include "core/report/reportjob.h"
#include "core/report/reportrun.h"
#include "core/report/wmfpaintdevice.h"

#include <QDir>
#include <QPainter>

namespace report {

// The initialiser list copies both settings before the body clears them. Only a reference to the
// chart is held, so the chart must outlive this object.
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
    // No fill: the chart paints its whole rectangle, background included.
    QImage img(size, QImage::Format_RGB32);
    // Declared before the painter and so destroyed after it: the settings return only once
    // painting has ended.
    const ChartOnPaper paper(chart);
    QPainter p(&img);
    chart.paint(p, QRect(QPoint(0, 0), size));
    return img;
}

bool ChartExport::savePng(ReportChart &chart, const QSize &size, const QString &path, const QString &databasePath,
                          QString *error)
{
    const QByteArray bytes = PngWriter::encode(image(chart, size));
    // An empty result counts as a failed encoding; the output file has not been touched yet, so an
    // older picture stays.
    if (bytes.isEmpty()) {
        *error = tr("Błąd zapisu pliku") + QLatin1Char(' ') + QDir::toNativeSeparators(path);
        return false;
    }
    return app::OutputFile::writeAll(path, bytes, databasePath, error);
}

bool ChartExport::saveWmf(ReportChart &chart, const QSize &size, const QString &path, const QString &databasePath,
                          QString *error)
{
    // The inner scope ends the painter before save() writes what the device recorded.
    WmfPaintDevice device(size);
    {
        const ChartOnPaper paper(chart);
        QPainter p(&device);
        chart.paint(p, QRect(QPoint(0, 0), size));
    }
    return device.save(path, error, databasePath);
}

void ChartExport::showRun(ReportChart &chart, const ReportRun &run, const QList<ChartSeries> &series)
{
    chart.series = series;
    chart.dataChanged();
    // With several channels the old subtitle text stays in the chart but is hidden.
    chart.subtitleVisible = run.reportSeries.size() == 1;
    if (chart.subtitleVisible) {
        chart.subtitle = run.reportSeries[0].displayName;
        chart.subtitleColor = run.reportSeries[0].channel.qcolor();
    }
    chart.legendVisible = true;
    chart.subfooter =
        QStringList{tr("Czas rozpoczęcia pomiarów:") + QLatin1Char(' ') + Formats::dateTime(run.startTime),
                    tr("Czas zakończenia pomiarów:") + QLatin1Char(' ') + Formats::dateTime(run.endTime)};
    chart.timeTitleVisible = true;
}

void ChartExport::setUp(ReportChart &chart, const ReportRun &run, const ChartSettings &s, const QString &unit,
                        const QStringList &head, const QStringList &foot)
{
    showRun(chart, run, ReportJob::chartSeries(run, s));
    chart.title = head;
    chart.titleVisible = !head.isEmpty();
    chart.footer = foot;
    chart.footerVisible = !foot.isEmpty();
    chart.valueTitle = unit;
    chart.valueTitleVisible = !unit.isEmpty();
    s.applyThresholds(chart);
    chart.marginPercent = s.offset;
    chart.cursorEnabled = false;
    applyAxisRange(chart, s.resizeLimit, run, s);
}

void ChartExport::applyAxisRange(ReportChart &chart, int mode, const ReportRun &run, const ChartSettings &s)
{
    // The thresholds count here even when their lines are switched off. A mode that is neither of
    // the two named gives the automatic range.
    if (mode == ChartSettings::ScaleToThresholds) {
        double mn = 0, mx = 0;
        ChartRange::scaleToThresholds(run.yMinAll, run.yMaxAll, s.lowerThreshold, s.upperThreshold, &mn, &mx);
        chart.setValueRange(mn, mx);
    } else if (mode == ChartSettings::Manual) {
        chart.setValueRange(s.ymanualMin, s.ymanualMax);
    } else {
        chart.setValueAutomatic();
    }
}

} // namespace report
