#pragma once
#include "core/report/reportchart.h"

#include <QWidget>

// The report chart on screen: paints the ReportChart and turns the mouse into its zoom (left
// button dragged from left to right, or the wheel around the pointer), scroll (right button),
// undo (double click, ESC) and the measuring cursor. The chart itself is owned by the report page.
class ChartView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartView(ReportChart *chart, QWidget *parent = nullptr);
    ReportChart *chart() const { return m_chart; }
    // The chart at the widget's current size and state, as a bitmap (PNG export).
    QImage render() const;

Q_SIGNALS:
    void zoomed();
    void menuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ReportChart *m_chart;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_pressAt, m_lastAt;
    bool m_dragged = false;
    int m_wheelRest = 0; // eighths of a degree not yet turned into a zoom step
};
