#include "ui/chartview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

ChartView::ChartView(ReportChart *chart, QWidget *parent) : QWidget(parent), m_chart(chart)
{
    setObjectName(QStringLiteral("Chart1"));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    // How the mouse zooms and scrolls, where the pointer is anyway, without covering the plot.
    setToolTip(QStringList{tr("Zoom: wciśnij LPM i zaznacz obszar z lewej do prawej"),
                           tr("Scroll: wciśnij PPM i przesuń"),
                           tr("Anuluj Zoom i Scroll: podwójny klik LPM, klawisz ESC"), tr("LPM = lewy klawisz myszy"),
                           tr("PPM = prawy klawisz myszy")}
                   .join(QLatin1Char('\n')));
}

QImage ChartView::render() const
{
    QImage img(size(), QImage::Format_RGB32);
    QPainter p(&img);
    const QPoint mouse = m_chart->mouse;
    m_chart->mouse = QPoint(-1, -1); // the cursor belongs to the screen, not to the picture
    m_chart->paint(p, rect());
    m_chart->mouse = mouse;
    return img;
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_chart->paint(p, rect());
}

void ChartView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton) {
        m_dragButton = e->button();
        m_pressAt = m_lastAt = e->position().toPoint();
        m_dragged = false;
    }
}

void ChartView::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    m_chart->mouse = at;
    if (m_dragButton == Qt::LeftButton) {
        m_dragged = true;
        // normalized() is needed because the pointer may be above the start point; a drag to the
        // left shows no band.
        m_chart->zoomBand = at.x() > m_pressAt.x() ? QRect(m_pressAt, at).normalized() : QRect();
        update();
    } else if (m_dragButton == Qt::RightButton) {
        // Scrolls by the way since the last event, not since the press: x going from 100 to 110 to
        // 130 gives 10, then 20.
        const QPoint d = at - m_lastAt;
        if (!d.isNull()) {
            m_dragged = true;
            m_chart->scrollBy(d.x(), d.y());
            m_lastAt = at;
            update();
        }
    } else if (m_chart->cursorEnabled) {
        update();
    }
}

void ChartView::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    if (m_dragButton == Qt::LeftButton && e->button() == Qt::LeftButton) {
        m_chart->zoomBand = QRect();
        // A release at the same x as the press neither zooms nor undoes.
        if (m_dragged && at.x() > m_pressAt.x()) {
            m_chart->zoomTo(QRect(m_pressAt, at));
            if (m_chart->zoomed())
                Q_EMIT zoomed();
        } else if (m_dragged && at.x() < m_pressAt.x()) {
            m_chart->undoZoom(); // dragging to the left undoes, as the chart has always done
        }
        update();
    } else if (m_dragButton == Qt::RightButton && e->button() == Qt::RightButton && !m_dragged) {
        Q_EMIT menuRequested(e->globalPosition().toPoint());
    }
    m_dragButton = Qt::NoButton;
}

void ChartView::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Qt sends the second press here instead of to mousePressEvent(), so no drag starts with it.
    if (e->button() == Qt::LeftButton) {
        m_chart->undoZoom();
        update();
    }
}

void ChartView::wheelEvent(QWheelEvent *e)
{
    // One notch (15 degrees) away from the user zooms in by a fifth; towards the user, out again.
    // Touch pads send parts of a notch: they are gathered until a whole step is reached.
    e->accept();
    if (m_dragButton != Qt::NoButton)
        return; // a drag in progress owns the view
    m_wheelRest += e->angleDelta().y();
    // The division rounds towards zero: 150 gathered gives 1 step and leaves 30, -150 gives -1 and
    // leaves -30. The factor below is 0.8 for 1 step and 1.25 for -1.
    const int steps = m_wheelRest / 120;
    if (steps == 0)
        return;
    m_wheelRest -= steps * 120;
    const bool wasZoomed = m_chart->zoomed();
    m_chart->zoomAround(e->position().toPoint(), std::pow(0.8, steps));
    if (m_chart->zoomed())
        Q_EMIT zoomed();
    if (m_chart->zoomed() || wasZoomed)
        update();
}

void ChartView::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        m_chart->undoZoom();
        update();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ChartView::leaveEvent(QEvent *)
{
    m_chart->mouse = QPoint(-1, -1);
    if (m_chart->cursorEnabled)
        update();
}
