#include "screens/home/language_selector_button.h"

#include "engine/core/touch_dispatcher.h"
#include "engine/display/shape_objects.h"

#include <QLineF>

#include <memory>

namespace {

struct ButtonTouch
{
    bool down = false;     // a touch began on the button and has not ended
    bool dragging = false; // that touch became a drag
    double lastY = 0;
};

} // namespace

void makeSelectorButton(ShapeObject *shape, const QColor &normal, const QColor &pressed, SelectorButtonActions actions)
{
    shape->setFillColor(normal);
    auto touch = std::make_shared<ButtonTouch>();
    shape->setTouchHandler([shape, normal, pressed, actions = std::move(actions), touch](const TouchEvent &event) {
        const bool over = shape->containsStagePoint(event.position);
        switch (event.phase) {
        case TouchPhase::Began:
            *touch = {true, false, event.position.y()};
            event.setFocus(shape); // follow the finger even when it slides off
            shape->setFillColor(pressed);
            break;
        case TouchPhase::Moved:
            if (!touch->down)
                break;
            if (actions.dragged && !touch->dragging
                && QLineF(event.startPosition, event.position).length() > TouchDispatcher::tapSlop)
                touch->dragging = true;
            if (touch->dragging) {
                shape->setFillColor(normal);
                actions.dragged(event.position.y() - touch->lastY);
                touch->lastY = event.position.y();
            } else {
                shape->setFillColor(over ? pressed : normal);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            const bool pressedToTheEnd = touch->down && !touch->dragging && over && event.phase == TouchPhase::Ended;
            *touch = {};
            event.setFocus(nullptr);
            shape->setFillColor(normal);
            // Last: the action may redraw, which removes this very shape.
            if (pressedToTheEnd && actions.released)
                actions.released();
            break;
        }
        }
        return true;
    });
}
