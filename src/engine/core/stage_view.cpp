#include "engine/core/stage_view.h"

#include "engine/core/key_events.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace {
constexpr int mouseTouchId = TouchDispatcher::mouseTouchId;
// Content units one notch of a mouse wheel scrolls: about two rows of a list.
constexpr double notchDistance = 40.0;
constexpr double notchAngle = 120.0; // eighths of a degree, as Qt counts them
} // namespace

StageView::StageView(QGraphicsScene *scene, Stage &stage, TouchDispatcher &touches, KeyEvents &keys)
    : QGraphicsView(scene)
    , m_stage(stage)
    , m_touches(touches)
    , m_keys(keys)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setInteractive(false); // the engine dispatches input itself
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setBackgroundBrush(Qt::black);
}

bool StageView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        for (const QEventPoint &point : touch->points()) {
            const QPointF stagePoint = mapToScene(point.position().toPoint());
            TouchPhase phase = TouchPhase::Moved;
            if (event->type() == QEvent::TouchCancel)
                phase = TouchPhase::Cancelled;
            else if (point.state() == QEventPoint::Pressed)
                phase = TouchPhase::Began;
            else if (point.state() == QEventPoint::Released)
                phase = TouchPhase::Ended;
            else if (point.state() == QEventPoint::Stationary)
                continue;
            m_touches.touch(phase, stagePoint, point.id());
        }
        event->accept();
        return true;
    }
    default:
        return QGraphicsView::viewportEvent(event);
    }
}

void StageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseDown = true;
    m_touches.touch(TouchPhase::Began, mapToScene(event->position().toPoint()), mouseTouchId);
}

void StageView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouseDown)
        m_touches.touch(TouchPhase::Moved, mapToScene(event->position().toPoint()), mouseTouchId);
}

void StageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_mouseDown)
        return;
    m_mouseDown = false;
    m_touches.touch(TouchPhase::Ended, mapToScene(event->position().toPoint()), mouseTouchId);
}

void StageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The dispatcher counts taps itself; a double click is just a second press.
    mousePressEvent(event);
}

void StageView::keyPressEvent(QKeyEvent *event)
{
    if (m_keys.dispatch(*event))
        event->accept();
    else
        QGraphicsView::keyPressEvent(event);
}

void StageView::keyReleaseEvent(QKeyEvent *event)
{
    if (m_keys.dispatch(*event))
        event->accept();
    else
        QGraphicsView::keyReleaseEvent(event);
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    m_stage.windowResized(event->size());
}

// Qt ends the app with its last window, and a web page's engine or an alert may hold another
// one: the stage's window does not wait for them.
void StageView::closeEvent(QCloseEvent *event)
{
    QGraphicsView::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

// A touchpad reports pixels, which follow the fingers as a drag would; a mouse wheel reports
// notches.
void StageView::wheelEvent(QWheelEvent *event)
{
    QPointF delta;
    if (!event->pixelDelta().isNull())
        delta = mapToScene(event->pixelDelta()) - mapToScene(QPoint(0, 0));
    else
        delta = QPointF(event->angleDelta()) * (notchDistance / notchAngle);
    const bool moved = !delta.isNull() && m_touches.wheel(mapToScene(event->position().toPoint()), delta);
    // The stage never scrolls as a whole.
    event->setAccepted(moved);
}
