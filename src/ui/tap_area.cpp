/*
 * Makes a filled rectangle that consumes touches and runs a callback when one ends.
 */
#include "ui/tap_area.h"

#include "engine/core/touch_event.h"
#include "engine/display/shape_objects.h"

namespace TapArea {

RectObject *add(GroupObject &parent, const QRectF &rect, const QColor &fill, std::function<void()> action)
{
    auto *area = new RectObject(&parent, rect.size());
    area->setAnchor(0, 0);
    area->setPos(rect.topLeft());
    area->setFillColor(fill);
    area->setTouchHandler([action = std::move(action)](const TouchEvent &event) {
        // An empty action is allowed: the area then just blocks what lies beneath.
        if (event.phase == TouchPhase::Ended && action)
            action();
        return true;
    });
    return area;
}

} // namespace TapArea
