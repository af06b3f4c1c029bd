/*
 * Draws a ring of fading spokes and turns it with a repeating timer. start sets the timer going,
 * each tick moves m_phase on by one spoke and asks for a repaint, and paint derives every spoke's
 * brightness from m_phase.
 */
#include "ui/spinner_object.h"

#include <QPainter>
#include <QtMath>

SpinnerObject::SpinnerObject(GroupObject *parent, QSizeF size, Timers &timers)
    : DisplayObject(parent), m_size(size), m_timers(timers)
{
}

SpinnerObject::~SpinnerObject()
{
    // The timer's callback holds this object, so it must not outlive it.
    stop();
}

void SpinnerObject::start()
{
    // A second timer would overwrite the first one's id, and stop could no longer cancel that one.
    if (m_timer)
        return;
    m_timer = m_timers.performWithDelay(
        stepMs,
        [this](const TimerEvent &) {
            m_phase = (m_phase + 1) % spokes;
            update();
        },
        Timers::Forever);
}

void SpinnerObject::stop()
{
    if (m_timer)
        m_timers.cancel(*m_timer);
    m_timer.reset();
}

void SpinnerObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF box = localBounds();
    const QPointF centre = box.center();
    const double radius = std::min(box.width(), box.height()) / 2.0;
    painter->setRenderHint(QPainter::Antialiasing);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The spoke at the phase is the brightest; the ones behind it fade out.
        const int age = (m_phase - spoke + spokes) % spokes;
        // Opacity runs from 1.0 at age 0 down to 0.25 at age 11.
        QPen pen(QColor::fromRgbF(1, 1, 1, float(1.0 - 0.75 * age / (spokes - 1))));
        pen.setWidthF(radius / 4.0);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        const double angle = 2.0 * M_PI * spoke / spokes;
        // Spoke 0 points straight up and spoke 3 to the right, so the wheel turns clockwise.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter->drawLine(centre + direction * radius * 0.5, centre + direction * radius * 0.9);
    }
}
