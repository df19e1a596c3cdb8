#pragma once
// The report chart the export benchmarks draw, and the timing they share.
#include "core/report/reportchart.h"
#include "core/report/seriesrows.h"

#include <QElapsedTimer>
#include <QString>

#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Channels of one-minute values from 2021-01-01: a slow swing with a quick ripple on top, each
// channel in its own colour, as a logger's year looks.
inline ReportChart loggerChart(int channels, int points)
{
    ReportChart chart;
    const QColor colors[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta};
    const qint64 t0 = SeriesRows::parseTime("2021-01-01 00:00:00", 19);
    for (int c = 0; c < channels; ++c) {
        auto rows = std::make_shared<SeriesRows>(c + 1, 0, 0, false);
        rows->points().reserve(size_t(points));
        for (int i = 0; i < points; ++i)
            rows->points().push_back({t0 + 60 * i, 20 + 8 * std::sin(i / 700.0 + c) + std::sin(i * 0.37)});
        ChartSeries s;
        s.rows = rows;
        s.active = true;
        s.color = colors[c % 4];
        s.title = QString::fromUtf8("Wilgotność %1").arg(c + 1);
        chart.series << s;
    }
    chart.valueTitle = QStringLiteral("Temperatura");
    chart.valueTitleVisible = true;
    chart.dataChanged();
    return chart;
}

// The best times in milliseconds of a piece of work: on the clock, and on the processor for the
// calling thread (which a machine busy with other work inflates far less).
struct Best
{
    double wall = 1e300;
    double cpu = 1e300;
};

inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The best times of each piece of work over several rounds, the pieces taking turns within a
// round, so that a machine busy with other work slows the anchor and the measured work alike.
inline std::vector<Best> bestInTurns(int rounds, const std::vector<std::function<void()>> &works)
{
    std::vector<Best> best(works.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < works.size(); ++i) {
            QElapsedTimer t;
            const double cpu0 = threadCpuMs();
            t.start();
            works[i]();
            best[i].wall = std::min(best[i].wall, double(t.nsecsElapsed()) / 1e6);
            best[i].cpu = std::min(best[i].cpu, threadCpuMs() - cpu0);
        }
    return best;
}

} // namespace bench
