/*
 * Keeps one on/off state and draws it in one of three styles. Taps go through userTapped(), which
 * changes the state by setOn() and then calls the change handler; code that calls setOn() itself
 * skips the handler. Radio buttons have no shared group object: each finds its rivals among the
 * children of its parent group and switches them off directly.
 */
#include "engine/widgets/switch_control.h"

#include "engine/display/group_object.h"

#include <QPainter>
#include <QPainterPath>

namespace {
QSizeF usualSize(SwitchStyle style)
{
    return style == SwitchStyle::OnOff ? QSizeF(51, 31) : QSizeF(24, 24);
}
} // namespace

SwitchObject::SwitchObject(GroupObject *parent, const Options &options)
    : DisplayObject(parent)
    , m_options(options)
    , m_size(options.size.isEmpty() ? usualSize(options.style) : options.size)
{
    // The options set the state without passing through setOn(), so a radio created on must clear
    // its group here.
    if (m_options.style == SwitchStyle::Radio && m_options.on)
        turnOtherRadiosOff();
    setTapHandler([this](const TapEvent &) {
        userTapped();
        return true;
    });
}

void SwitchObject::setOn(bool on)
{
    // Setting the state it already has neither repaints nor touches the other radios.
    if (m_options.on == on)
        return;
    m_options.on = on;
    if (m_options.style == SwitchStyle::Radio && on)
        turnOtherRadiosOff();
    update();
}

void SwitchObject::userTapped()
{
    if (m_options.style == SwitchStyle::Radio && m_options.on)
        return;
    // A radio gets this far only when it is off, so for it the flip always means on. The handler
    // runs last and sees the new state, with the other radios of the group already off.
    setOn(!m_options.on);
    if (m_onChange)
        m_onChange(*this);
}

void SwitchObject::turnOtherRadiosOff()
{
    GroupObject *group = parentGroup();
    // Without a parent group there are no siblings to turn off.
    if (!group)
        return;
    for (DisplayObject *sibling : group->children()) {
        auto *other = qobject_cast<SwitchObject *>(sibling);
        if (other && other != this && other->style() == SwitchStyle::Radio && other->m_options.on) {
            // The sibling's state is written directly, so its change handler is not called.
            other->m_options.on = false;
            other->update();
        }
    }
}

void SwitchObject::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The outlines below are 2 units wide and centred on the edge of the box; the inset of 1 keeps
    // them within the bounds.
    const QRectF box = localBounds().adjusted(1, 1, -1, -1);
    const QColor off(200, 200, 200);
    painter->setRenderHint(QPainter::Antialiasing);
    switch (m_options.style) {
    case SwitchStyle::OnOff: {
        const double radius = box.height() / 2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_options.on ? m_options.onColor : off);
        painter->drawRoundedRect(box, radius, radius);
        const double knob = box.height() - 4;
        // The knob keeps a gap of 2 on every side. At the usual 51 by 31 the box is 49 by 29 and
        // the knob 25 wide, so it travels from box.left() + 2 to box.left() + 22.
        const double x = m_options.on ? box.right() - 2 - knob : box.left() + 2;
        painter->setBrush(Qt::white);
        painter->drawEllipse(QRectF(x, box.top() + 2, knob, knob));
        break;
    }
    case SwitchStyle::Checkbox:
        painter->setPen(QPen(m_options.on ? m_options.onColor : off, 2));
        painter->setBrush(m_options.on ? m_options.onColor : QColor(Qt::white));
        painter->drawRoundedRect(box, 3, 3);
        if (m_options.on) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.2, box.center().y());
            tick.lineTo(box.left() + box.width() * 0.42, box.bottom() - box.height() * 0.22);
            tick.lineTo(box.right() - box.width() * 0.18, box.top() + box.height() * 0.25);
            painter->setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
        break;
    case SwitchStyle::Radio:
        painter->setPen(QPen(m_options.on ? m_options.onColor : off, 2));
        painter->setBrush(Qt::white);
        painter->drawEllipse(box);
        if (m_options.on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_options.onColor);
            // This overload takes a centre and two radii, so the dot is half as wide and high as
            // the box.
            painter->drawEllipse(box.center(), box.width() * 0.25, box.height() * 0.25);
        }
        break;
    }
}
