/*
 * Turns touches into presses and releases and shows the pressed look meanwhile. touched() drives
 * everything through two flags: m_tracking says that a press is still under way, m_over that the
 * pressed look is on. A finger may slide off and back during one press, which changes the look but
 * not the tracking. setOver() is the one place that switches between the looks.
 */
#include "engine/widgets/button.h"

#include "engine/core/touch_dispatcher.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/widgets/scroll_view.h"

#include <QLineF>

ButtonObject::ButtonObject(GroupObject *parent, const Options &options)
    : GroupObject(parent)
    , m_options(options)
{
    // Children are laid out around the button's position, its centre (anchor 0.5, 0.5).
    m_frame = new RoundedRectObject(this, options.size, options.cornerRadius);
    m_frame->setFillColor(options.fillColor);
    m_frame->setStroke(options.strokeColor, options.strokeWidth);
    if (!options.defaultImage.isEmpty()) {
        m_defaultImage = new ImageObject(this, options.defaultImage);
        m_defaultImage->setSize(options.size);
    }
    if (!options.overImage.isEmpty()) {
        m_overImage = new ImageObject(this, options.overImage);
        m_overImage->setSize(options.size);
        // Hidden until setOver() swaps it with the default picture.
        m_overImage->setVisible(false);
    }
    // A picture button has a label only when given one; a text button always has one.
    if (!options.label.isEmpty() || options.defaultImage.isEmpty())
        m_label = new TextObject(this, options.label, options.labelStyle);
    setTouchHandler([this](const TouchEvent &event) { return touched(event); });
}

QString ButtonObject::label() const
{
    return m_label ? m_label->text() : QString();
}

// Has no effect on a picture button that was created without a label.
void ButtonObject::setLabel(const QString &label)
{
    if (m_label)
        m_label->setText(label);
}

void ButtonObject::setLabelColor(const QColor &color)
{
    // The colour is stored even during a press; setOver(false) then applies it when the pressed
    // look ends.
    m_options.labelStyle.color = color;
    if (m_label && !m_over)
        m_label->setColor(color);
}

void ButtonObject::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // Disabling in mid-press drops the press, so enabling the button again before the finger
        // lifts does not bring a release.
        m_tracking = false;
        setOver(false);
    }
}

QRectF ButtonObject::localBounds() const
{
    const QSizeF own = size();
    // The origin is the centre: a button of 100 x 40 spans -50 to 50 across and -20 to 20 down.
    return {-own.width() / 2, -own.height() / 2, own.width(), own.height()};
}

bool ButtonObject::containsStagePoint(QPointF stagePoint) const
{
    return localBounds().contains(mapFromScene(stagePoint));
}

bool ButtonObject::touched(const TouchEvent &event)
{
    if (!m_enabled)
        return false;
    switch (event.phase) {
    case TouchPhase::Began:
        event.setFocus(this);
        m_tracking = true;
        setOver(true);
        call(m_onPress);
        break;
    case TouchPhase::Moved:
        // Once a press has been dropped, later moves must not light the button up again.
        if (!m_tracking)
            break;
        // The distance is the straight line from where the touch began: 3 across and 4 down count
        // as 5. Outside a scroll view no distance ends the press.
        if (ScrollView *scroll = ScrollView::enclosing(this);
            scroll && QLineF(event.startPosition, event.position).length() > TouchDispatcher::tapSlop) {
            // A drag that starts on a button in a list scrolls the list.
            m_tracking = false;
            // The press is ended before the scroll view takes the touch, so the button does not
            // stay lit while the list moves.
            setOver(false);
            scroll->takeOverTouch(event);
            break;
        }
        setOver(containsStagePoint(event.position));
        break;
    case TouchPhase::Ended: {
        // This is worked out before m_tracking is cleared, since a release counts only for a press
        // still under way that ends on the button.
        const bool inside = m_tracking && containsStagePoint(event.position);
        m_tracking = false;
        setOver(false);
        // The handler runs after the flags and the look are reset, so it finds the button at rest.
        if (inside)
            call(m_onRelease);
        break;
    }
    case TouchPhase::Cancelled:
        m_tracking = false;
        setOver(false);
        break;
    }
    return true;
}

void ButtonObject::setOver(bool over)
{
    if (m_over == over)
        return;
    m_over = over;
    m_frame->setFillColor(over ? m_options.overFillColor : m_options.fillColor);
    // The default picture is hidden only when there is an over picture to replace it; otherwise it
    // stays visible during the press.
    if (m_overImage) {
        m_overImage->setVisible(over);
        if (m_defaultImage)
            m_defaultImage->setVisible(!over);
    }
    if (m_label)
        m_label->setColor(over ? m_options.overLabelColor : m_options.labelStyle.color);
}

void ButtonObject::call(const Handler &handler)
{
    // The touch dispatcher guards the whole touch handler against errors.
    if (handler)
        handler(*this);
}
