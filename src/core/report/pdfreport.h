#pragma once
#include "core/alarms/alarm.h"
#include "core/report/excursions.h"

#include <QChar>
#include <QCoreApplication>
#include <QDateTime>
#include <QSize>
#include <QString>

#include <functional>

class QPdfWriter;
class ReportChart;
class ReportRun;
class SummaryRows;

namespace report {

// The whole report in one PDF, the document an auditor asks for: the chart on a landscape page
// (with the header template as its title), then each channel's statistics, the period's alarms
// when asked for, then the summary
// table when the report shows it, else each channel's table. Every page carries the footer
// template, the time of printing and its page number.
class PdfReport
{
    Q_DECLARE_TR_FUNCTIONS(PdfReport)

public:
    struct Input
    {
        ReportChart *chart = nullptr;
        QSize chartSize; // the chart laid out at this size and scaled onto its page; empty: the page's size
        const ReportRun *run = nullptr;
        const SummaryRows *summary = nullptr; // the summary table ("TableAll"); null: the channel tables
        QString unit;                         // the unit label
        int decimals = 3;                     // of the average and the sum
        QChar mark = QLatin1Char(',');        // decimal mark of the statistics
        QDateTime printed;                    // when printing started
        // The excursion figures per report channel and the thresholds they were computed
        // against; none when empty.
        QList<ExcursionFigures> excursions;
        ExcursionLimits limits;
        // The period's alarms, oldest first, in a section after the statistics when withAlarms
        // (an empty list there says that there were none).
        bool withAlarms = false;
        QList<alarms::Alarm> alarms;
        std::function<void()> letEventsThrough;
    };

    // Paints the report on a PDF writer that no painter is active on.
    static bool paint(QPdfWriter &writer, const Input &in);
    // Writes the report to path through the program's safe output; false with *error.
    static bool write(const Input &in, const QString &path, const QString &databasePath, QString *error);
    // "Raport-yyyy-MM-dd-HH-mm-ss.pdf", the name the save dialog proposes.
    static QString proposedName(const QDateTime &now);
};

} // namespace report
