#pragma once
#include <QObject>

class QAction;
class QDateTime;
class QPoint;
class QPrinter;
class QToolBar;
class ReportPage;

// What a report turns into: the printouts of the chart and of the table shown, and the exports
// to CSV, PNG, WMF and the whole report as PDF, with their buttons on the report tool bar and
// the chart's menu. They read what the page shows and talk to the user through its prompts.
class ReportOutputs : public QObject
{
    Q_OBJECT
public:
    // The printouts go on the first bar, the exports on the second.
    ReportOutputs(ReportPage &page, QToolBar *printBar, QToolBar *exportBar);

    // The buttons follow whether the report has rows.
    void setEnabled(bool on);

    void exportCsv();
    // "Drukuj wykres": the chart on one landscape page, without the measuring cursor.
    void DrukujWykresExecute();
    // "Drukuj tabelę": the channel table or the summary table shown.
    void PrintTable();
    // "Eksport do PNG", "Eksportuj do WMF": the chart at its size on the screen.
    void exportPng();
    void exportWmf();
    // "Eksportuj raport do PDF": the whole report in one file.
    void exportPdf();
    // The chart's (and the summary table's) menu.
    void chartMenu(const QPoint &globalPos);

    QAction *csvAction() const { return m_csv; }
    QAction *printChartAction() const { return m_printChart; }
    QAction *printTableAction() const { return m_printTable; }
    QAction *pngAction() const { return m_png; }
    QAction *wmfAction() const { return m_wmf; }
    QAction *pdfAction() const { return m_pdf; }

private:
    // Where a PDF of the report goes unless the user says otherwise: the reports' folder and
    // the PDF name rule.
    QString proposedPdf(const QDateTime &now) const;
    void proposeFile(QPrinter &printer) const;

    ReportPage &m_page;
    QAction *m_csv = nullptr;
    QAction *m_printChart = nullptr, *m_printTable = nullptr;
    QAction *m_png = nullptr, *m_wmf = nullptr, *m_pdf = nullptr;
};
