/*
 * Draws a ring of fading spokes and, while started, advances the bright spoke with a repeating
 * engine timer. The timer callback changes only m_step and asks for a repaint; paint() derives the
 * whole picture from that step.
 */
#include "engine/widgets/spinner.h"

#include <QPainter>

#include <algorithm>

SpinnerObject::SpinnerObject(GroupObject *parent, Timers &timers, QSizeF size, QColor color)
    : DisplayObject(parent)
    , m_timers(timers)
    , m_size(size)
    , m_color(color)
{
}

SpinnerObject::~SpinnerObject()
{
    // The timer callback holds a bare pointer to this object, so it must be cancelled before the
    // object is gone.
    stop();
}

void SpinnerObject::start()
{
    // A second start() would otherwise overwrite the id of the running timer, which stop() could
    // then no longer cancel.
    if (m_timer)
        return;
    m_timer = m_timers.performWithDelay(
        stepMilliseconds,
        [this](const TimerEvent &) {
            m_step = (m_step + 1) % spokes;
            update();
        },
        Timers::Forever);
}

void SpinnerObject::stop()
{
    if (m_timer)
        m_timers.cancel(m_timer);
    // Zero means still, for isSpinning() and for the next start(). m_step is kept, so spinning
    // resumes from the same spoke.
    m_timer = 0;
}

void SpinnerObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF bounds = localBounds();
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(bounds.center());
    QPen pen(m_color, std::max(1.0, radius / 6), Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // Spokes fade behind the bright one, as the trail of a turning wheel.
        const int behind = (m_step - spoke + spokes) % spokes;
        QColor color = m_color;
        // Opacity falls from 1.0 at the bright spoke to 0.3125 at 11 spokes behind (1 - 0.75 * 11
        // / 12).
        color.setAlphaF(float(1.0 - 0.75 * behind / double(spokes)));
        pen.setColor(color);
        painter->setPen(pen);
        painter->drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.95));
        painter->rotate(360.0 / spokes);
    }
}
