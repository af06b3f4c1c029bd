/*
 * Draws the button's fill and label and turns touches on the fill into presses. The phases of a
 * touch go through onTouch, which updates the look with setPressed and runs the release callback
 * at the end.
 */
#include "ui/flat_button.h"

#include "engine/display/shape_objects.h"

FlatButton::FlatButton(GroupObject *parent, QSizeF size, const QString &label, const TextObject::Style &labelStyle,
                       const QColor &fill)
    : GroupObject(parent)
    , m_size(size)
    , m_fill(fill)
    , m_labelColour(labelStyle.color)
{
    m_background = new RectObject(this, size);
    m_background->setAnchor(0, 0);
    m_background->setFillColor(fill);
    m_label = new TextObject(this, label, labelStyle);
    m_label->setPos(size.width() / 2, size.height() / 2);
    m_background->setTouchHandler([this](const TouchEvent &event) { return onTouch(event); });
    m_background->setTapHandler([](const TapEvent &) { return true; });
}

QString FlatButton::label() const
{
    return m_label->text();
}

void FlatButton::setPressed(bool pressed)
{
    m_pressed = pressed;
    QColor fill = m_fill;
    QColor text = m_labelColour;
    // Scaled from the stored colours, not the shown ones, so repeated moves do not fade the button
    // further: a fill of alpha 0.5 shows 0.1 each time.
    if (pressed) {
        fill.setAlphaF(m_fill.alphaF() * 0.2f);
        text.setAlphaF(m_labelColour.alphaF() * 0.5f);
    }
    m_background->setFillColor(fill);
    m_label->setColor(text);
}

bool FlatButton::onTouch(const TouchEvent &event)
{
    switch (event.phase) {
    case TouchPhase::Began:
        event.setFocus(m_background);
        setPressed(true);
        break;
    case TouchPhase::Moved:
        // Sliding off the button lifts the pressed look, and sliding back restores it.
        setPressed(m_background->stageBounds().contains(event.position));
        break;
    case TouchPhase::Ended: {
        event.setFocus(nullptr);
        const bool onButton = m_background->stageBounds().contains(event.position);
        // Comes before the callback, so that the button is already back to normal when the
        // callback runs.
        setPressed(false);
        if (onButton && m_onRelease)
            m_onRelease();
        break;
    }
    case TouchPhase::Cancelled:
        event.setFocus(nullptr);
        setPressed(false);
        break;
    }
    return true;
}
